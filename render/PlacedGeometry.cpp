// Geometry placed on the CPU: the matrix stack, the emitted vertices and the drawing calls
// that go to the current placement or to GL.
#include "render/PlacedGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace placed {

namespace {

// Sends each drawing call either to the placement current on this thread or straight to GL. A
// placement transforms points and normals as they arrive, collects the vertices between Begin and
// End, and End replays them to GL with faces split into triangles. Attributes set after the last
// vertex reach GL through Finish. The two scope classes switch the current placement and the
// winding, and undo that in their destructors, so they must nest.
thread_local PlacedGeometry* sCurrent = nullptr;

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// a * b, column-major.
Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
    return out;
}

// The corners of a primitive's i-th triangle as GL splits the primitive, in the order that
// faces the way GL would; false past its last triangle (and for points and lines).
bool TriangleCorners(GLenum mode, std::size_t n, std::size_t i, std::size_t (&c)[3]) {
    // Vertices left over after the last full triangle or quad are dropped, since each case checks
    // that all the corners it needs exist.
    switch (mode) {
    case GL_TRIANGLES:
        if (3 * i + 3 > n) return false;
        c[0] = 3 * i, c[1] = 3 * i + 1, c[2] = 3 * i + 2;
        return true;
    case GL_TRIANGLE_STRIP:
        if (i + 3 > n) return false;
        // Every second triangle of a strip turns its first two corners round.
        c[0] = i % 2 == 0 ? i : i + 1, c[1] = i % 2 == 0 ? i + 1 : i, c[2] = i + 2;
        return true;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        if (i + 3 > n) return false;
        c[0] = 0, c[1] = i + 1, c[2] = i + 2;
        return true;
    case GL_QUADS: {
        // Two triangles share each quad, so i / 2 picks the quad and i % 2 the half. For i = 3, q
        // is 4 and the corners are 4, 6, 7; for i = 2 they are 4, 5, 6.
        const std::size_t q = 4 * (i / 2);
        if (q + 4 > n) return false;
        c[0] = q, c[1] = q + 1 + i % 2, c[2] = q + 2 + i % 2;
        return true;
    }
    case GL_QUAD_STRIP: {
        // The quad of pairs k and k + 1 runs 2k, 2k + 1, 2k + 3, 2k + 2.
        const std::size_t q = 2 * (i / 2);
        if (q + 4 > n) return false;
        if (i % 2 == 0) c[0] = q, c[1] = q + 1, c[2] = q + 3;
        else c[0] = q, c[1] = q + 3, c[2] = q + 2;
        return true;
    }
    default: return false;
    }
}

bool HasFaces(GLenum mode) {
    return mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN ||
           mode == GL_QUADS || mode == GL_QUAD_STRIP || mode == GL_POLYGON;
}

} // namespace

// The stack starts with the identity and never becomes empty, which lets the other methods use
// back() unchecked.
PlacedGeometry::PlacedGeometry() : mStack{kIdentity} {}

void PlacedGeometry::Push() { mStack.push_back(mStack.back()); }

void PlacedGeometry::Pop() {
    if (mStack.size() > 1) mStack.pop_back();
}

void PlacedGeometry::Translate(double x, double y, double z) {
    Matrix& m = mStack.back();
    // Multiplying by a translation on the right changes only the last column. The offset passes
    // through the existing matrix: after a scale by 2, a translation of 1 along x adds 2 to m[12].
    for (int row = 0; row < 4; ++row) m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void PlacedGeometry::Rotate(double degrees, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    // A zero-length axis leaves the matrix unchanged. The negated comparison also catches NaN,
    // which a plain test for length <= 0 would let through.
    if (!(length > 0.0) || !std::isfinite(length)) return;
    x /= length, y /= length, z /= length;
    const double c = std::cos(degrees * kRadiansPerDegree);
    const double s = std::sin(degrees * kRadiansPerDegree);
    const double d = 1.0 - c;
    // Each source line is one column, not one row. At 90 degrees about z, c is 0 and s is 1, so
    // the first column is 0, 1, 0 and the x axis turns onto y.
    const Matrix r = {x * x * d + c,     y * x * d + z * s, x * z * d - y * s, 0,
                      x * y * d - z * s, y * y * d + c,     y * z * d + x * s, 0,
                      x * z * d + y * s, y * z * d - x * s, z * z * d + c,     0,
                      0,                 0,                 0,                 1};
    Multiply(r);
}

void PlacedGeometry::Scale(double x, double y, double z) {
    Matrix& m = mStack.back();
    for (int row = 0; row < 4; ++row) m[row] *= x, m[4 + row] *= y, m[8 + row] *= z;
}

// The new matrix goes on the right, so the latest call acts on a point first, as in GL.
void PlacedGeometry::Multiply(const Matrix& m) { mStack.back() = Product(mStack.back(), m); }

// The bottom row is ignored and nothing is divided by w, so the matrix must be affine.
vertex PlacedGeometry::Place(const vertex& p) const {
    const Matrix& m = Top();
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// The inverse transpose of the upper 3 x 3 is its cofactor matrix over its determinant.
vertex PlacedGeometry::PlaceNormal(const vertex& n) const {
    const Matrix& m = Top();
    auto at = [&m](int row, int column) { return m[column * 4 + row]; };
    // Taking the next two rows and columns modulo 3 builds the sign into the cofactor, so no
    // separate sign table is needed.
    auto cofactor = [&at](int row, int column) {
        const int r0 = (row + 1) % 3, r1 = (row + 2) % 3;
        const int c0 = (column + 1) % 3, c1 = (column + 2) % 3;
        return at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0);
    };
    const double det = at(0, 0) * cofactor(0, 0) + at(0, 1) * cofactor(0, 1) +
                       at(0, 2) * cofactor(0, 2);
    // A singular matrix has no inverse, so its cofactors are used unscaled. For a scale of 2, 1, 1
    // the determinant is 2 and the first cofactor 1, which halves the normal's x.
    const double scale = det != 0.0 && std::isfinite(det) ? 1.0 / det : 1.0;
    const double in[3] = {n.x, n.y, n.z};
    double out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = scale * (cofactor(row, 0) * in[0] + cofactor(row, 1) * in[1] +
                            cofactor(row, 2) * in[2]);
    return {out[0], out[1], out[2]};
}

void PlacedGeometry::Color(float r, float g, float b, float a) {
    mCurrent.rgba[0] = r, mCurrent.rgba[1] = g, mCurrent.rgba[2] = b, mCurrent.rgba[3] = a;
    mHasColor = mColorPending = true;
}

void PlacedGeometry::Normal(double x, double y, double z) {
    // The normal is transformed here with the matrix on top now; later matrix calls do not alter
    // it.
    mCurrent.direction = PlaceNormal({x, y, z});
    mHasNormal = mNormalPending = true;
}

void PlacedGeometry::TexCoord(double s, double t) {
    mCurrent.s = s, mCurrent.t = t;
    mHasTexCoord = mTexCoordPending = true;
}

void PlacedGeometry::Begin(GLenum mode) {
    mMode = mode;
    mOpen = true;
    mPrimitive.clear();
}

// The point is placed at once and the current attributes are copied along, so later matrix or
// attribute calls cannot change a vertex already collected.
void PlacedGeometry::Vertex(double x, double y, double z) {
    Emitted v = mCurrent;
    v.point = Place({x, y, z});
    v.color = mHasColor, v.normal = mHasNormal, v.texCoord = mHasTexCoord;
    // This vertex now carries the attributes to GL, so Finish need not send them again.
    mColorPending = mNormalPending = mTexCoordPending = false;
    if (mOpen) mPrimitive.push_back(v);
}

// Faces go to GL as separate triangles, whatever their primitive: consecutive primitives of
// one mode are what Mesa merges into one draw, and a reversed winding needs no glFrontFace.
void PlacedGeometry::End() {
    if (!mOpen) return;
    mOpen = false;
    // Points and lines have no faces to split or reverse, so they keep their own mode.
    if (!HasFaces(mMode)) {
        glBegin(mMode);
        for (const Emitted& v : mPrimitive) Emit(v);
        glEnd();
        return;
    }
    glBegin(GL_TRIANGLES);
    std::size_t c[3];
    for (std::size_t i = 0; TriangleCorners(mMode, mPrimitive.size(), i, c); ++i) {
        // Swapping the last two corners turns 0, 1, 2 into 0, 2, 1. The flag is read here, so the
        // winding in force at End applies to the whole primitive.
        if (mReversed) std::swap(c[1], c[2]);
        for (std::size_t k : c) Emit(mPrimitive[k]);
    }
    glEnd();
}

// The vertex call must come last, because GL attaches the attributes current at that moment.
void PlacedGeometry::Emit(const Emitted& v) const {
    if (v.color) glColor4fv(v.rgba);
    if (v.normal) glNormal3d(v.direction.x, v.direction.y, v.direction.z);
    if (v.texCoord) glTexCoord2d(v.s, v.t);
    glVertex3d(v.point.x, v.point.y, v.point.z);
}

// Clearing the flags makes a repeated call send nothing until an attribute is set again.
void PlacedGeometry::Finish() {
    if (mColorPending) glColor4fv(mCurrent.rgba);
    if (mNormalPending)
        glNormal3d(mCurrent.direction.x, mCurrent.direction.y, mCurrent.direction.z);
    if (mTexCoordPending) glTexCoord2d(mCurrent.s, mCurrent.t);
    mColorPending = mNormalPending = mTexCoordPending = false;
}

PlacedGeometry* Current() { return sCurrent; }

// The previous placement is remembered, so an inner scope can take over and hand back. The
// placement must outlive this object, which stores only its address.
StPlacement::StPlacement(PlacedGeometry& placement) : mPrevious(sCurrent) {
    sCurrent = &placement;
}

StPlacement::~StPlacement() { sCurrent = mPrevious; }

StReversedWinding::StReversedWinding(bool reverse) : mReversed(reverse) {
    if (!mReversed) return;
    // With a placement active, the corner order is flipped instead of GL's state, so no front-face
    // call comes between primitives.
    if (sCurrent != nullptr) {
        sCurrent->ReverseWinding();
        return;
    }
    glGetIntegerv(GL_FRONT_FACE, &mFrontFace);
    glFrontFace(mFrontFace == GL_CW ? GL_CCW : GL_CW);
}

StReversedWinding::~StReversedWinding() {
    if (!mReversed) return;
    // ReverseWinding is a toggle, so a second call restores the earlier state. The same placement,
    // or none, must be current here as in the constructor.
    if (sCurrent != nullptr) sCurrent->ReverseWinding();
    else glFrontFace(GLenum(mFrontFace));
}

void PushMatrix() {
    if (sCurrent != nullptr) return sCurrent->Push();
    // GL pushes onto the stack of the selected matrix mode, so model-view is selected first and
    // stays selected afterwards.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void PopMatrix() {
    if (sCurrent != nullptr) return sCurrent->Pop();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void Translate(double x, double y, double z) {
    if (sCurrent != nullptr) return sCurrent->Translate(x, y, z);
    glTranslated(x, y, z);
}

void Rotate(double degrees, double x, double y, double z) {
    if (sCurrent != nullptr) return sCurrent->Rotate(degrees, x, y, z);
    glRotated(degrees, x, y, z);
}

void Scale(double x, double y, double z) {
    if (sCurrent != nullptr) return sCurrent->Scale(x, y, z);
    glScaled(x, y, z);
}

void Color(float r, float g, float b, float a) {
    if (sCurrent != nullptr) return sCurrent->Color(r, g, b, a);
    glColor4f(r, g, b, a);
}

void Normal(double x, double y, double z) {
    if (sCurrent != nullptr) return sCurrent->Normal(x, y, z);
    glNormal3d(x, y, z);
}

void TexCoord(double s, double t) {
    if (sCurrent != nullptr) return sCurrent->TexCoord(s, t);
    glTexCoord2d(s, t);
}

void Begin(GLenum mode) {
    if (sCurrent != nullptr) return sCurrent->Begin(mode);
    glBegin(mode);
}

void Vertex(double x, double y, double z) {
    if (sCurrent != nullptr) return sCurrent->Vertex(x, y, z);
    glVertex3d(x, y, z);
}

void End() {
    if (sCurrent != nullptr) return sCurrent->End();
    glEnd();
}

void FlushAttributes() {
    // Without a placement there is nothing to hand over, as the attribute calls already went
    // straight to GL.
    if (sCurrent != nullptr) sCurrent->Finish();
}

} // namespace placed
