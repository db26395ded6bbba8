// The imported model's vectors, matrices and bounding box.
#include "items3d/import/GLModel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Does the arithmetic behind the model's bounds and its centring. Matrices are kept column by
// column, as OpenGL keeps them, so that products made here match the same sequence of OpenGL
// calls. A box starts out empty and gets its eight corners from initVertices once its limits are
// known; the centre, the ranges and the outline are read from those corners, so they describe the
// box only after initVertices has returned true.
constexpr int kCornersPerFace = 4;
// The side faces of the box by corner, drawn as line loops.
constexpr int kSideFaces[4][kCornersPerFace] = {{0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};

float Distance(const GLModel::Vertexf3& a, const GLModel::Vertexf3& b) {
    GLModel::Vertexf3 d = a;
    d.sub(b);
    return d.length();
}

} // namespace

void GLModel::Vertexf3::sub(const Vertexf3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
}

void GLModel::Vertexf3::scalarProduct(float f) {
    x *= f;
    y *= f;
    z *= f;
}

float GLModel::Vertexf3::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

void GLModel::Vertexf3::normalize() {
    const float l = length();
    if (l != 0)
        scalarProduct(1.0f / l);
}

// Row order has the translation at 3, 7 and 11; here it lands in m[12], m[13] and m[14].
GLModel::Matrixf43::Matrixf43(const float* rowOrder) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[4 * c + r] = rowOrder[4 * r + c];
}

void GLModel::Matrixf43::identity() {
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void GLModel::Matrixf43::initTranslate(float x, float y, float z) {
    identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

void GLModel::Matrixf43::initScale(float x, float y, float z) {
    identity();
    m[0] = x;
    m[5] = y;
    m[10] = z;
}

void GLModel::Matrixf43::initRotate(float angle, float x, float y, float z) {
    identity();
    Vertexf3 axis(x, y, z);
    if (axis.length() == 0)
        return;
    axis.normalize();
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    // The rotation as glRotatef builds it, stored column by column.
    m[0] = t * axis.x * axis.x + c;
    // For 90 degrees about z, s is 1 and c about 0, so the first column becomes (0, 1, 0): the x
    // axis turns onto the y axis.
    m[1] = t * axis.x * axis.y + s * axis.z;
    m[2] = t * axis.x * axis.z - s * axis.y;
    m[4] = t * axis.x * axis.y - s * axis.z;
    m[5] = t * axis.y * axis.y + c;
    m[6] = t * axis.y * axis.z + s * axis.x;
    m[8] = t * axis.x * axis.z + s * axis.y;
    m[9] = t * axis.y * axis.z - s * axis.x;
    m[10] = t * axis.z * axis.z + c;
}

// out is written while a and b are still being read, so it must be neither of them.
void GLModel::Matrixf43::product(const Matrixf43& a, const Matrixf43& b, Matrixf43& out) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[4 * i + k] * b.m[4 * k + j];
            out.m[4 * i + j] = sum;
        }
}

void GLModel::Matrixf43::product(const Matrixf43& other) {
    Matrixf43 result;
    // The new transform acts on a point before the earlier ones: after a translation of 10 in x, a
    // scale of 2 takes x = 1 to 2 and then to 12.
    product(other, *this, result);
    *this = result;
}

GLModel::Box::Box()
    : min(kEmptyMin, kEmptyMin, kEmptyMin), max(kEmptyMax, kEmptyMax, kEmptyMax) {}

bool GLModel::Box::isValid() const {
    // A model that is flat along one axis fails this as well as one without vertices.
    return min.x < max.x && min.y < max.y && min.z < max.z;
}

bool GLModel::Box::initVertices() {
    if (!isValid())
        return false;
    const float xs[4] = {min.x, min.x, max.x, max.x};
    const float zs[4] = {min.z, max.z, max.z, min.z};
    for (int i = 0; i < 4; ++i) {
        // Corners 0 to 3 go round the top and each i + 4 lies straight below i, so 0 and 6 are
        // diagonal opposites, as getCenter needs.
        corners[i] = Vertexf3(xs[i], max.y, zs[i]);
        corners[i + 4] = Vertexf3(xs[i], min.y, zs[i]);
    }
    return true;
}

void GLModel::Box::getCenter(Vertexf3& out) const {
    const Vertexf3& a = corners[0];
    const Vertexf3& b = corners[6];
    out = Vertexf3(a.x + (b.x - a.x) * 0.5f, a.y + (b.y - a.y) * 0.5f, a.z + (b.z - a.z) * 0.5f);
}

void GLModel::Box::getRange(Vertexf3& out) const {
    // The order is x extent, z extent, y extent: a box 2 wide in x, 3 in y and 4 in z gives (2, 4,
    // 3).
    out = Vertexf3(Distance(corners[3], corners[0]), Distance(corners[1], corners[0]),
                   Distance(corners[4], corners[0]));
}

float GLModel::Box::getWidth() const {
    Vertexf3 range;
    getRange(range);
    return std::max({range.x, range.y, range.z});
}

void GLModel::Box::draw() {
    if (!isValid())
        return;
    // The loops are made on the first draw and kept, so later changes to the corners do not show.
    // Four side faces are enough, as they contain all 12 edges.
    if (mLineLoops.empty()) {
        for (const auto& face : kSideFaces) {
            std::array<float, 12> loop{};
            for (int i = 0; i < kCornersPerFace; ++i) {
                loop[3 * i] = corners[face[i]].x;
                loop[3 * i + 1] = corners[face[i]].y;
                loop[3 * i + 2] = corners[face[i]].z;
            }
            mLineLoops.push_back(loop);
        }
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const auto& loop : mLineLoops) {
        glVertexPointer(3, GL_FLOAT, 0, loop.data());
        glDrawArrays(GL_LINE_LOOP, 0, kCornersPerFace);
    }
}
