// CDXF_3DFACE: the face list a DXF file gives a scene node (faces of 3 or 4 corners with
// a DXF colour index), with its bounds, counts, drawing and 'Dx3D' archive record.
#pragma once

#include "geometry/vertex.h"
#include "items3d/eDetail.h"
#include "platform/MacTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class C3DObject;
class CPolygonMesh;
class CRootProgressMeshInfo;

class CDXF_3DFACE {
public:
    static constexpr FourCharCode kTag = FOUR_CHAR_CODE("Dx3D");
    static constexpr SInt32 kHeadSize = 140;
    static constexpr SInt32 kDefaultColor = 7;

    struct C3DFACE {
        SInt32 color = kDefaultColor;
        std::vector<vertex> corners;
    };

    explicit CDXF_3DFACE(C3DObject* owner);

    C3DObject* GetOwner() const { return mOwner; }
    void Clear();
    // Widens the bounds by the face's corners and appends a copy.
    void AddC3DFACE(C3DFACE face);
    // Corners in all faces, and faces.
    void Get3DInfo(SInt32& vertices, SInt32& faces) const;
    void GetMinMaxVertex(vertex& min, vertex& max) const;
    void UnArchive(std::string_view in);
    void Archive(std::string& out) const;
    const std::vector<C3DFACE>& GetFaces() const { return mFaces; }

    // --- Drawing (CDXF_3DFACEDraw.cpp) -------------------------------------------------
    // Draws every face of 3 or 4 distinct corners (times the scale) in its colour, unless
    // keepColor leaves the caller's colour; clockwise makes clockwise faces front faces;
    // twoSided draws each face a second time, reversed. The detail is not used.
    void DrawGL(double scale, bool keepColor, eDetail detail, bool clockwise,
                bool twoSided) const;
    // The shadow mesh: the six sides of the faces' bounding box.
    std::unique_ptr<CPolygonMesh> CreateCPolygonMesh() const;
    // DXF faces take no part in progressive mesh detail.
    void RecalcProgressMeshInfo(CRootProgressMeshInfo* info);

private:
    C3DObject* mOwner;
    std::vector<C3DFACE> mFaces;
    vertex mMax;
    vertex mMin;
};
