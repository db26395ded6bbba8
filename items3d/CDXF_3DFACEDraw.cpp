// CDXF_3DFACE: drawing the faces in the colours of their DXF colour index, the box mesh
// for shadow volumes, and the progressive-mesh walk (which DXF faces take no part in).
#include "items3d/CDXF_3DFACE.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"
#include "items3d/CPolygonMesh.h"
#include "items3d/StGLPartDraw.h"
#include "items3d/import/CDXF.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr std::size_t kTriangle = 3;
constexpr std::size_t kQuad = 4;
// Faces with more distinct corners than a quad draw nothing, so counting stops here.
constexpr std::size_t kTooMany = kQuad + 1;
constexpr float kWordMax = 65535.0f;

// The face's distinct corners, scaled, in order; counting stops at kTooMany.
std::size_t DistinctCorners(const CDXF_3DFACE::Face& face, double scale, vertex* out) {
    std::size_t count = 0;
    for (const vertex& corner : face.corners) {
        const vertex scaled{corner.x * scale, corner.y * scale, corner.z * scale};
        const auto same = [&scaled](const vertex& v) {
            return v.x == scaled.x && v.y == scaled.y && v.z == scaled.z;
        };
        if (std::find_if(out, out + count, same) != out + count) continue;
        out[count++] = scaled;
        if (count == kTooMany) break;
    }
    return count;
}

// Consecutive triangles share one glBegin/glEnd (colours and normals may change between
// them), so a recorded list replays as few draws.
class TriangleBatch {
public:
    TriangleBatch() = default;
    ~TriangleBatch() { End(); }
    TriangleBatch(const TriangleBatch&) = delete;
    TriangleBatch& operator=(const TriangleBatch&) = delete;

    void Add(const vertex* corners, bool counterClockwise) {
        vertex normal;
        if (counterClockwise)
            CVector::calc_normal(corners[0], corners[1], corners[2], normal);
        else
            CVector::calc_normal(corners[2], corners[1], corners[0], normal);
        if (!mOpen) glBegin(GL_TRIANGLES);
        mOpen = true;
        glNormal3d(normal.x, normal.y, normal.z);
        for (std::size_t i = 0; i < kTriangle; ++i)
            glVertex3d(corners[i].x, corners[i].y, corners[i].z);
    }
    void End() {
        if (mOpen) glEnd();
        mOpen = false;
    }

private:
    bool mOpen = false;
};

} // namespace

void CDXF_3DFACE::DrawGL(double scale, bool keepColor, eDetail, bool clockwise,
                         bool twoSided) const {
    const StGLPartDraw state(clockwise, twoSided);
    if (!keepColor) glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Quads go to the concave-quad routine through one list, made once per draw.
    std::vector<vertex> quad(kQuad);
    const int passes = twoSided ? 2 : 1;
    TriangleBatch triangles;
    for (const Face face : GetFaces()) {
        if (!keepColor) {
            RGBColor color;
            CDXF::DXFColorNumber(face.color, color);
            glColor4f(color.red / kWordMax, color.green / kWordMax, color.blue / kWordMax, 1.0f);
        }
        if (face.corners.size() < kTriangle) continue;
        vertex corners[kTooMany];
        const std::size_t count = DistinctCorners(face, scale, corners);
        if (count != kTriangle && count != kQuad) continue;
        for (int pass = 0; pass < passes; ++pass) {
            if (pass == 1) std::reverse(corners, corners + count);
            if (count == kTriangle) {
                triangles.Add(corners, state.CounterClockwise());
            } else {
                triangles.End();
                std::copy(corners, corners + kQuad, quad.begin());
                COpenGLUtil::concave_gl_quads(quad);
            }
        }
    }
    triangles.End();
}

std::unique_ptr<CPolygonMesh> CDXF_3DFACE::CreateCPolygonMesh() const {
    vertex min;
    vertex max;
    GetMinMaxVertex(min, max);
    return CPolygonMesh::NewBoxMesh(min, max);
}

void CDXF_3DFACE::RecalcProgressMeshInfo(CRootProgressMeshInfo*) {}
