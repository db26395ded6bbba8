// The view frustum tests: eye-space clipping of a cylinder plane by plane, the world-space
// front end and the box-to-cylinder conversion.
#include "geometry/Frustum.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/GeometryConstants.h"
#include "geometry/Q3Math.h"

#include <algorithm>
#include <cmath>

namespace {

// Half of the 45-degree default horizontal field of view, in radians.
constexpr double kDefaultHalfField = 0.39269908125;
constexpr float kDefaultNear = 0.001f;
constexpr float kDefaultFar = 1000.0f;
// Widens the radius from the larger half-extent to the box's corners.
constexpr double kCornerFactor = 1.41421356;

// 1 / sqrt(e^2 + b^2): the square in single precision, the root and division in double.
float InverseHypot(float e, float b) {
    return static_cast<float>(1.0 / std::sqrt(static_cast<double>(e * e + b * b)));
}

// How far a cylinder of radius r reaches across a plane whose normal makes the cosine c
// with its axis; rounding can push c^2 just past 1.
float Reach(float r, float c) {
    return static_cast<float>(r * std::sqrt(std::max(0.0, 1.0 - static_cast<double>(c * c))));
}

float Dot(const vector3& a, const vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

vector3 Along(const vector3& p1, const vector3& p2, float t) {
    return {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y), p1.z + t * (p2.z - p1.z)};
}

vector3 Scaled(const vector3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

vector3 Plus(const vector3& a, const vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

TQ3Vector3D ToQ3(const vector3& v) {
    return {v.x, v.y, v.z};
}

} // namespace

Frustum::Frustum() {
    Init(static_cast<float>(1.0 / std::tan(kDefaultHalfField)), 1.0f, kDefaultNear, kDefaultFar);
}

Frustum::Frustum(float e, float a, float n, float f) {
    Init(e, a, n, f);
}

void Frustum::Init(float e, float a, float n, float f) {
    mNear = n;
    mFar = f;
    mXb = InverseHypot(e, 1.0f);
    mXa = e * mXb;
    const float y = InverseHypot(e, a);
    mYa = e * y;
    mYb = a * y;
}

bool Frustum::CylinderVisible(vector3 p1, vector3 p2, float r) const {
    vector3 axis = p2 - p1;
    axis.normalize();
    float reach[5];
    Reaches(axis, reach);
    return ClipCylinder(p1, p2, axis, reach, r);
}

// The planes in the order of the reaches: near and far (by the axis's depth), the two sides,
// the top, and the bottom.
void Frustum::Reaches(const vector3& axis, float reach[5]) const {
    const vector3 normals[4] = {{mXa, 0.0f, -mXb}, {-mXa, 0.0f, -mXb}, {0.0f, -mYa, -mYb},
                                {0.0f, mYa, -mYb}};
    reach[0] = Reach(1.0f, axis.z);
    for (int i = 0; i < 4; ++i) reach[1 + i] = Reach(1.0f, Dot(normals[i], axis));
}

bool Frustum::ClipCylinder(vector3 p1, vector3 p2, const vector3& axis, const float reach[5],
                           float r) const {

    // Near plane: an end is inside when -z > limit.
    const float depthReach = r * reach[0];
    float limit = mNear - depthReach;
    const bool in1 = -p1.z > limit;
    const bool in2 = -p2.z > limit;
    if (!in1 && !in2) return false;
    if (!in1 || !in2) {
        const float k = (p1.z + limit) / axis.z;
        const vector3 clipped = {p1.x - k * axis.x, p1.y - k * axis.y, -limit};
        (in1 ? p2 : p1) = clipped;
    }

    // Far plane: an end is inside when -z < limit.
    limit = mFar + depthReach;
    const bool farIn1 = -p1.z < limit;
    const bool farIn2 = -p2.z < limit;
    if (!farIn1 && !farIn2) return false;
    if (!farIn1 || !farIn2) {
        const float k = (limit + p1.z) / (p2.z - p1.z);
        const vector3 clipped = {p1.x - k * (p2.x - p1.x), p1.y - k * (p2.y - p1.y), -limit};
        (farIn1 ? p2 : p1) = clipped;
    }

    // Side planes through the eye, by their inward normals; the bottom one only decides.
    const vector3 sides[3] = {{mXa, 0.0f, -mXb}, {-mXa, 0.0f, -mXb}, {0.0f, -mYa, -mYb}};
    for (int i = 0; i < 3; ++i) {
        const vector3& normal = sides[i];
        const float d1 = Dot(normal, p1);
        const float d2 = Dot(normal, p2);
        const float rr = -(r * reach[1 + i]);
        const bool sideIn1 = d1 > rr;
        const bool sideIn2 = d2 > rr;
        if (!sideIn1 && !sideIn2) return false;
        if (!sideIn1 || !sideIn2) (sideIn1 ? p2 : p1) = Along(p1, p2, (rr - d1) / (d2 - d1));
    }
    const vector3 bottom = {0.0f, mYa, -mYb};
    const float rr = -(r * reach[4]);
    return Dot(bottom, p1) > rr || Dot(bottom, p2) > rr;
}

Frustum::View Frustum::MakeView(vector3 eye, vector3 at) {
    View view;
    view.eye = eye;
    TQ3Vector3D dir = ToQ3(at - eye);
    vector_normalize(&dir);
    if (dir.z == 1.0f) {
        // Looking straight down +z the shortest arc is undefined: turn half-way round y.
        view.halfTurn = true;
    } else {
        const TQ3Vector3D minusZ = {0.0f, 0.0f, -1.0f};
        Q3Quaternion_SetRotateVectorToVector(&view.turn, &dir, &minusZ);
    }
    return view;
}

bool Frustum::CylinderVisible(vector3 eye, vector3 at, vector3 p1, vector3 p2, float r) const {
    return CylinderVisible(MakeView(eye, at), p1, p2, r);
}

Frustum::View Frustum::MakeBoxView(vector3 eye, vector3 at) const {
    View view = MakeView(eye, at);
    const vector3 world[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        view.axes[i] = world[i];
        ToEye(view, view.axes[i]);
        Reaches(view.axes[i], view.reach[i]);
    }
    view.prepared = true;
    return view;
}

// Turns a vector from the eye into eye space.
void Frustum::ToEye(const View& view, vector3& p) {
    TQ3Vector3D e = ToQ3(p);
    if (view.halfTurn) e = {-e.x, e.y, -e.z};
    else Q3Vector3D_TransformQuaternion(&e, &view.turn, &e);
    p = vector3(e.x, e.y, e.z);
}

bool Frustum::CylinderVisible(const View& view, vector3 p1, vector3 p2, float r) const {
    vector3 e1 = p1 - view.eye;
    vector3 e2 = p2 - view.eye;
    ToEye(view, e1);
    ToEye(view, e2);
    const float behind = std::fabs(r);
    if (e1.z > behind && e2.z > behind) return false;
    return CylinderVisible(e1, e2, r);
}

bool Frustum::BoxCylinderVisible(vector3 eye, vector3 at, const vertexBox& box, bool tight) const {
    return BoxCylinderVisible(MakeView(eye, at), box, tight);
}

vector3 Frustum::ToEyeByAxes(const View& view, const vector3& p) {
    const vector3* a = view.axes;
    return {p.x * a[0].x + p.y * a[1].x + p.z * a[2].x, p.x * a[0].y + p.y * a[1].y + p.z * a[2].y,
            p.x * a[0].z + p.y * a[1].z + p.z * a[2].z};
}

bool Frustum::BoxCylinderVisible(const View& view, const vertexBox& box, bool tight) const {
    return BoxCylinderVisible(view, MakeBoxCylinder(box, tight));
}

Frustum::BoxCylinder Frustum::MakeBoxCylinder(const vertexBox& box, bool tight) {
    BoxCylinder cylinder;
    vertex min;
    vertex max;
    COpenGLUtil::convertVertexBox2MinMaxVertex(box, min, max);
    // A bound still at its start value: the box has no corner there.
    constexpr double limit = geometry::kBoxBoundsLimit;
    if (min.x == limit || min.y == limit || min.z == limit || max.x == -limit || max.y == -limit ||
        max.z == -limit)
        return cylinder;

    const float dx = static_cast<float>(max.x - min.x);
    const float dy = static_cast<float>(max.y - min.y);
    const float dz = static_cast<float>(max.z - min.z);
    cylinder.center = {static_cast<float>(min.x + dx * 0.5), static_cast<float>(min.y + dy * 0.5),
                       static_cast<float>(min.z + dz * 0.5)};
    // The longest extent is the axis; ties go to y, then x.
    float r = 0.0f;
    if (dy >= dx && dy >= dz) {
        cylinder.axis = 1;
        cylinder.halfLength = dy * 0.5f;
        r = std::max(dx * 0.5f, dz * 0.5f);
    } else if (dx >= dy && dx >= dz) {
        cylinder.axis = 0;
        cylinder.halfLength = dx * 0.5f;
        r = std::max(dy * 0.5f, dz * 0.5f);
    } else if (dz >= dx && dz >= dy) {
        cylinder.axis = 2;
        cylinder.halfLength = dz * 0.5f;
        r = std::max(dx * 0.5f, dy * 0.5f);
    }
    if (!tight) r *= kCornerFactor;
    // Not above 0 also catches a radius that is not a number.
    cylinder.r = r > 0.0f ? r : 0.0f;
    return cylinder;
}

bool Frustum::BoxCylinderVisible(const View& view, const BoxCylinder& cylinder) const {
    const float r = cylinder.r;
    if (!(r > 0.0f)) return false;
    const vector3 world[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    const vector3 half = Scaled(world[cylinder.axis], cylinder.halfLength);
    if (!view.prepared)
        return CylinderVisible(view, cylinder.center - half, Plus(cylinder.center, half), r);
    // The axis runs along a world axis: its direction and reaches are the view's, and its
    // ends lie half its length either side of the centre.
    const vector3 center = ToEyeByAxes(view, cylinder.center - view.eye);
    const vector3 along = Scaled(view.axes[cylinder.axis], cylinder.halfLength);
    const vector3 p1 = center - along;
    const vector3 p2 = Plus(center, along);
    if (p1.z > r && p2.z > r) return false;
    return ClipCylinder(p1, p2, view.axes[cylinder.axis], view.reach[cylinder.axis], r);
}
