// Box tests of COpenGLUtil: conversions between the two box forms, lines through
// polygons and boxes, and collisions with upright cylinders.
#include "geometry/COpenGLUtil.h"

#include "geometry/CVector.h"
#include "geometry/GeometryConstants.h"
#include "geometry/MinMaxBox.h"

namespace {

// The corners of the six faces (top, -x, +z, +x, -z, bottom), ordered so that the normal
// of the first three points out of the box.
constexpr int kFaces[6][4] = {
    {4, 5, 6, 7}, {4, 0, 1, 5}, {5, 1, 2, 6}, {6, 2, 3, 7}, {7, 3, 0, 4}, {3, 2, 1, 0},
};

// The centre of the bottom face, at height 0.
vertex BottomCentre(const vertexBox& box) {
    const vertex& a = box[0];
    const vertex& c = box[2];
    return {a.x + (c.x - a.x) * 0.5, 0.0, a.z + (c.z - a.z) * 0.5};
}

} // namespace

void COpenGLUtil::convertMinMaxVertex2VertexBox(const vertex& min, const vertex& max,
                                                vertexBox& box) {
    box[0] = {min.x, min.y, min.z};
    box[1] = {min.x, min.y, max.z};
    box[2] = {max.x, min.y, max.z};
    box[3] = {max.x, min.y, min.z};
    for (int i = 0; i < 4; ++i)
        box[i + 4] = {box[i].x, max.y, box[i].z};
}

void COpenGLUtil::convertVertexBox2MinMaxVertex(const vertexBox& box, vertex& min, vertex& max) {
    constexpr double limit = geometry::kBoxBoundsLimit;
    min = {limit, limit, limit};
    max = {-limit, -limit, -limit};
    for (int i = 0; i < 4; ++i) {
        geometry::WidenMinMaxBox(box[i], box[i], min, max);
        geometry::WidenMinMaxBox(box[i + 4], box[i + 4], min, max);
    }
}

bool COpenGLUtil::calc_cross(const vertex& a, const vertex& b, SInt32 n, const vertex* points) {
    if (points == nullptr || n < 3) return false;
    // b must lie on the same side of every plane through a and an edge.
    double sign = 0.0;
    for (SInt32 i = 0; i < n; ++i) {
        const vertex& p = points[i];
        vertex normal;
        CVector::calc_normal(p, points[(i + 1) % n], a, normal);
        vertex toB;
        CVector::sub(b, p, toB);
        const double s = CVector::inner_product(normal, toB);
        if (sign == 0.0)
            sign = s;
        else if ((sign < 0.0 && s > 0.0) || (sign > 0.0 && s < 0.0))
            return false;
    }
    return true;
}

bool COpenGLUtil::calc_cross(const vertex& a, const vertex& b, const vertexBox& box) {
    vertex direction;
    CVector::sub(b, a, direction);
    CVector::normalize(direction);
    for (const auto& face : kFaces) {
        const vertex corners[4] = {box[face[0]], box[face[1]], box[face[2]], box[face[3]]};
        vertex normal;
        CVector::calc_normal(corners[0], corners[1], corners[2], normal);
        if (CVector::inner_product(normal, direction) >= 0.0 && calc_cross(a, b, 4, corners))
            return true;
    }
    return false;
}

bool COpenGLUtil::calc_collision(const vertexBox& box, const vertexCylinder& cylinder) {
    const vertex centre = BottomCentre(box);
    const vertex axis = {cylinder.x, 0.0, cylinder.z};
    const double reach = 0.5 * CVector::distance(box[0], box[2]) + cylinder.radius;
    return CVector::distance(centre, axis) < reach && box[0].y < cylinder.y + cylinder.height &&
           cylinder.y < box[4].y;
}

bool COpenGLUtil::calc_collision(const vertexBox& /*a*/, const vertexBox& /*b*/) {
    return false;
}
