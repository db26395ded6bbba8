// CIndexedFaceSet: the polygon geometry of a scene node: points, texture points and
// polygons as runs of point indices ended by -1, with its 'IxFS' archive record.
#pragma once

#include "geometry/vertex.h"
#include "items3d/CGLGeometryList.h"
#include "items3d/eDetail.h"
#include "platform/MacTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class C3DObject;
class CPolygonMesh;
class CRootProgressMeshInfo;

class CIndexedFaceSet {
public:
    // One vertex of the cached triangles: position (times the draw scale), unit normal and
    // texture coordinates, interleaved for one glDrawArrays.
    struct TrianglesElements {
        float position[3];
        float normal[3];
        float texture[2];
    };
    // The unit face normals of the polygons that use each point, in polygon order: those
    // of point p are normals[first[p]] up to normals[first[p + 1]].
    struct CalcNormalParam {
        std::vector<UInt32> first;
        std::vector<vertex> normals;
    };
    static constexpr FourCharCode kTag = FOUR_CHAR_CODE("IxFS");
    static constexpr SInt32 kHeadSize = 156;
    static constexpr double kDefaultCreaseAngle = 0.5;

    explicit CIndexedFaceSet(C3DObject* owner);
    ~CIndexedFaceSet() = default;

    C3DObject* GetOwner() const { return mOwner; }
    // Values go x, y, z, point after point; the bounds follow them.
    void AddCoordinatePoint(double value);
    void AddTextureCoordinatePoint(double value) { mTexCoords.push_back(value); }
    void AddCoordIndex(SInt32 index) { mCoordIndex.push_back(index); }
    void AddTexCoordIndex(SInt32 index) { mTexCoordIndex.push_back(index); }
    void SetColorPerVertex(bool on) { mColorPerVertex = on; }
    void SetCreaseAngle(double angle) { mCreaseAngle = angle; }
    void SetSolid(bool on) { mSolid = on; }
    void SetCcw(bool on) { mCcw = on; }
    bool GetColorPerVertex() const { return mColorPerVertex; }
    double GetCreaseAngle() const { return mCreaseAngle; }
    bool GetSolid() const { return mSolid; }
    bool GetCcw() const { return mCcw; }
    // Vertex references and polygons.
    void Get3DInfo(SInt32& vertices, SInt32& faces) const;
    void GetMinMaxVertex(vertex& min, vertex& max) const;
    // The shadow mesh of the set: the six sides of its bounding box.
    std::unique_ptr<CPolygonMesh> CreateCPolygonMesh() const;
    void UnArchive(std::string_view in);
    void Archive(std::string& out) const;
    // Appends the record to out (which keeps what it holds).
    void AppendArchive(std::string& out) const;
    // Copies the other set's points (the bounds stay) or texture points.
    void CopyCoordinatePoint(const CIndexedFaceSet* other);
    void CopyTextureCoordinatePoint(const CIndexedFaceSet* other);
    void Clear();
    // --- Drawing (CIndexedFaceSetDraw.cpp) -------------------------------------------
    // Draws the cached triangles, building them at this scale when there are none. With
    // keepColor the current colour is left alone and nothing is blended.
    void DrawGL(double scale, bool keepColor, float alpha, eDetail detail, bool clockwise,
                bool twoSided);
    void DrawElementsArray(double scale, bool keepColor, float alpha, bool clockwise,
                           bool twoSided);
    void CreateDrawElementsArray(double scale);
    // Drops the array and its list.
    void DisposeDrawElementsArray();
    const std::vector<TrianglesElements>& GetDrawElements() const { return mElements; }
    void CalcNormalIndex(double scale, CalcNormalParam& table, bool reverse) const;
    // Replaces the face normal by the vertex's normal smoothed over the neighbouring faces
    // within the crease angle; false (normal kept) when none takes part.
    bool GetNormalIndex(SInt32 point, const CalcNormalParam& table, vertex& normal) const;
    // The outlines of the polygons large enough for the detail level (by the root's
    // progress-mesh information; none without it).
    void DrawGL_WireFrame(double scale, bool keepColor, eDetail detail, bool clockwise,
                          bool twoSided);
    // Registers the first triangle of every polygon, in model units.
    void RecalcProgressMeshInfo(CRootProgressMeshInfo* table) const;

    // Face sets may hold polygons of four corners.
    bool hasQuadsPolygon() const { return true; }

    const std::vector<double>& GetCoordinates() const { return mCoords; }
    const std::vector<double>& GetTextureCoordinates() const { return mTexCoords; }
    const std::vector<SInt32>& GetCoordIndex() const { return mCoordIndex; }
    const std::vector<SInt32>& GetTexCoordIndex() const { return mTexCoordIndex; }

private:
    // Widens the bounds by every stored coordinate, as AddCoordinatePoint does one by one.
    void WidenBounds();
    // The array's triangles, with texture coordinates when textured.
    void DrawArrays(bool textured) const;

    C3DObject* mOwner;
    std::vector<double> mCoords;
    std::vector<double> mTexCoords;
    std::vector<SInt32> mCoordIndex;
    std::vector<SInt32> mTexCoordIndex;
    bool mColorPerVertex = true;
    double mCreaseAngle = kDefaultCreaseAngle;
    bool mSolid = true;
    bool mCcw = true;
    vertex mMax;
    vertex mMin;
    std::vector<TrianglesElements> mElements;
    // Set once the array is built, also when it holds no triangles, so that a set without
    // triangles is not walked again every frame.
    bool mElementsBuilt = false;
    CGLGeometryList mElementsList;
};
static_assert(sizeof(CIndexedFaceSet::TrianglesElements) == 32);
