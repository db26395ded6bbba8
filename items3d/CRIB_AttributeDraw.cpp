// CRIB_Attribute: drawing the colours and polygons of the list. Corner counts and point
// indices come from files, so corners are taken only while the lists hold them, counted in
// 64 bits.
#include "items3d/CRIB_Attribute.h"

#include "geometry/CVector.h"
#include "items3d/StGLPartDraw.h"

#include <GL/gl.h>

namespace {

constexpr std::size_t kPointSize = 3;
constexpr std::size_t kNormalCorners = 3;

// The point (scaled) or normal (scale 1) at index when the list holds all of it.
bool Take(const std::vector<float>& list, SInt64 index, double scale, vertex& out) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() / kPointSize) return false;
    const float* p = list.data() + static_cast<std::size_t>(index) * kPointSize;
    out = {p[0] * scale, p[1] * scale, p[2] * scale};
    return true;
}

// The polygon's own normal: that of its first three corners, else zero.
vertex FaceNormal(const std::vector<vertex>& corners) {
    vertex normal;
    if (corners.size() >= kNormalCorners)
        CVector::calc_normal(corners[0], corners[1], corners[2], normal);
    return normal;
}

void DrawPolygon(const std::vector<vertex>& corners, const std::vector<vertex>& normals) {
    const vertex face = FaceNormal(corners);
    glBegin(GL_POLYGON);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const vertex& n = i < normals.size() ? normals[i] : face;
        glNormal3d(n.x, n.y, n.z);
        glVertex3d(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
}

// The corners of one polygon from the running position in the corner source (points for
// general polygons, point indices for points polygons).
struct PolygonWalk {
    const CRIB_Attribute::RIBAttribute& entry;
    double scale;
    std::vector<vertex>& corners;
    std::vector<vertex>& normals;

    void General(SInt64 first, SInt64 count) {
        const SInt64 available = SInt64(entry.points.size() / kPointSize) - first;
        vertex point;
        for (SInt64 k = 0; k < count && k < available; ++k)
            if (Take(entry.points, first + k, scale, point)) corners.push_back(point);
    }
    void Indexed(SInt64 first, SInt64 count) {
        const SInt64 available = SInt64(entry.indices.size()) - first;
        vertex value;
        for (SInt64 k = 0; k < count && k < available; ++k) {
            const SInt32 index = entry.indices[static_cast<std::size_t>(first + k)];
            if (Take(entry.points, index, scale, value)) corners.push_back(value);
            if (Take(entry.normals, index, 1.0, value)) normals.push_back(value);
        }
    }
};

} // namespace

void CRIB_Attribute::DrawGL(double scale, bool, eDetail, bool clockwise, bool twoSided) const {
    const StGLPartDraw state(clockwise, twoSided);
    // Reused for every polygon of the draw.
    std::vector<vertex> corners;
    std::vector<vertex> normals;
    for (const RIBAttribute& entry : mAttributes) {
        if (entry.type == kColor) {
            glColor4f(entry.red, entry.green, entry.blue, 1.0f);
            continue;
        }
        if (entry.type != kGeneralPolygon && entry.type != kPointsPolygons) continue;
        PolygonWalk walk{entry, scale, corners, normals};
        SInt64 position = 0;
        for (const SInt32 count : entry.counts) {
            corners.clear();
            normals.clear();
            if (count > 0) {
                if (entry.type == kGeneralPolygon)
                    walk.General(position, count);
                else
                    walk.Indexed(position, count);
                position += count;
            }
            if (!corners.empty()) DrawPolygon(corners, normals);
        }
    }
}
