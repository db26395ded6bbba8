// CDXF_3DFACE: the face list a DXF file gives a scene node (faces of 3 or 4 corners with
// a DXF colour index), with its bounds, counts, drawing and 'Dx3D' archive record.
#pragma once

#include "geometry/vertex.h"
#include "items3d/eDetail.h"
#include "platform/MacTypes.h"

#include <cstddef>
#include <memory>
#include <span>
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

    // A face to add.
    struct C3DFACE {
        SInt32 color = kDefaultColor;
        std::vector<vertex> corners;
    };
    // A face as held: all corners of the list lie in one array, so that reading and
    // drawing many thousands of faces allocates nothing per face.
    struct Face {
        SInt32 color;
        std::span<const vertex> corners;
    };
    class FaceList {
    public:
        explicit FaceList(const CDXF_3DFACE& list) : mList(list) {}
        std::size_t size() const { return mList.mFaces.size(); }
        bool empty() const { return mList.mFaces.empty(); }
        Face operator[](std::size_t index) const { return mList.GetFace(index); }
        class iterator {
        public:
            iterator(const CDXF_3DFACE& list, std::size_t index) : mList(&list), mIndex(index) {}
            Face operator*() const { return mList->GetFace(mIndex); }
            iterator& operator++() {
                ++mIndex;
                return *this;
            }
            bool operator!=(const iterator& other) const { return mIndex != other.mIndex; }

        private:
            const CDXF_3DFACE* mList;
            std::size_t mIndex;
        };
        iterator begin() const { return {mList, 0}; }
        iterator end() const { return {mList, size()}; }

    private:
        const CDXF_3DFACE& mList;
    };

    explicit CDXF_3DFACE(C3DObject* owner);

    C3DObject* GetOwner() const { return mOwner; }
    void Clear();
    // Widens the bounds by the face's corners and appends a copy.
    void AddC3DFACE(const C3DFACE& face) { AddC3DFACE(face.color, face.corners); }
    void AddC3DFACE(SInt32 color, std::span<const vertex> corners);
    // Makes room for the faces and corners a reader expects, so that the lists are made
    // once in their final size rather than grown and copied.
    void Reserve(std::size_t faces, std::size_t corners);
    // Corners in all faces, and faces.
    void Get3DInfo(SInt32& vertices, SInt32& faces) const;
    void GetMinMaxVertex(vertex& min, vertex& max) const;
    void UnArchive(std::string_view in);
    void Archive(std::string& out) const;
    FaceList GetFaces() const { return FaceList(*this); }
    Face GetFace(std::size_t index) const {
        const Entry& entry = mFaces[index];
        return {entry.color, std::span<const vertex>(mCorners).subspan(entry.first, entry.count)};
    }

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
    struct Entry {
        std::size_t first;
        UInt32 count;
        SInt32 color;
    };

    C3DObject* mOwner;
    std::vector<Entry> mFaces;
    std::vector<vertex> mCorners;
    vertex mMax;
    vertex mMin;
};
