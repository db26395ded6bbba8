// Geometry placed on the CPU while a display list records: a matrix stack that stands in for
// the model-view matrix, and vertices emitted already placed with their normal, colour and
// texture coordinates inside their glBegin/glEnd, every face as a separate triangle. A list
// recorded so holds no matrix calls and no attribute changes between primitives of one mode,
// which is what lets Mesa's list compiler merge them into one draw. Builders draw through the free functions below: to the current
// placement while one is active on this thread, else straight to GL as before.
#pragma once

#include "geometry/vertex.h"

#include <GL/gl.h>

#include <array>
#include <vector>

namespace placed {

// Column-major, as GL keeps its matrices.
using Matrix = std::array<double, 16>;

class PlacedGeometry {
public:
    PlacedGeometry();

    // The matrix stack: the same products as the GL calls of the same names.
    void Push();
    void Pop(); // never below the first matrix
    void Translate(double x, double y, double z);
    void Rotate(double degrees, double x, double y, double z);
    void Scale(double x, double y, double z);
    void Multiply(const Matrix& m);
    const Matrix& Top() const { return mStack.back(); }

    // A point, and a normal (by the inverse transpose, not normalised, as GL does).
    vertex Place(const vertex& p) const;
    vertex PlaceNormal(const vertex& n) const;

    // The front faces' winding as glFrontFace would turn it: while reversed, every face is
    // emitted with its corners in the opposite order instead.
    void ReverseWinding() { mReversed = !mReversed; }
    bool WindingReversed() const { return mReversed; }

    // The current attributes, as glColor, glNormal and glTexCoord set them; each vertex
    // carries those set so far in this placement (those never set are left to GL's own).
    void Color(float r, float g, float b, float a);
    void Normal(double x, double y, double z);
    void TexCoord(double s, double t);

    void Begin(GLenum mode);
    void Vertex(double x, double y, double z);
    void End();

    // Leaves GL's current colour, normal and texture coordinates as the calls made them:
    // called once after the last primitive, before the list ends.
    void Finish();

private:
    struct Emitted {
        vertex point;
        vertex direction; // the normal, placed
        float rgba[4];
        double s, t;
        bool color, normal, texCoord; // which were set before this vertex
    };
    void Emit(const Emitted& v) const;

    std::vector<Matrix> mStack;
    std::vector<Emitted> mPrimitive; // the vertices since Begin
    GLenum mMode = GL_POINTS;
    bool mOpen = false;
    bool mReversed = false;
    Emitted mCurrent{};
    bool mHasColor = false, mHasNormal = false, mHasTexCoord = false;
    // Set after the last vertex: to be handed to GL by Finish.
    bool mColorPending = false, mNormalPending = false, mTexCoordPending = false;
};

// The placement active on this thread, or none.
PlacedGeometry* Current();

// Makes a placement current for the object's life (the one before comes back after).
class StPlacement {
public:
    explicit StPlacement(PlacedGeometry& placement);
    ~StPlacement();
    StPlacement(const StPlacement&) = delete;
    StPlacement& operator=(const StPlacement&) = delete;

private:
    PlacedGeometry* mPrevious;
};

// Reverses the front faces' winding for the object's life: the current placement's, else
// GL's front face.
class StReversedWinding {
public:
    explicit StReversedWinding(bool reverse = true);
    ~StReversedWinding();
    StReversedWinding(const StReversedWinding&) = delete;
    StReversedWinding& operator=(const StReversedWinding&) = delete;

private:
    bool mReversed = false;
    GLint mFrontFace = GL_CCW;
};

// The drawing calls of the builders: to the current placement, else to GL (the model-view
// matrix for the matrix calls).
void PushMatrix();
void PopMatrix();
void Translate(double x, double y, double z);
void Rotate(double degrees, double x, double y, double z);
void Scale(double x, double y, double z);
void Color(float r, float g, float b, float a);
void Normal(double x, double y, double z);
inline void Normal(const vertex& n) { Normal(n.x, n.y, n.z); }
void TexCoord(double s, double t);
void Begin(GLenum mode);
void Vertex(double x, double y, double z);
inline void Vertex(const vertex& v) { Vertex(v.x, v.y, v.z); }
void End();
// Hands the attributes set since the last vertex to GL now (the current placement's
// Finish): before a GL state call that reads them, as colour material reads the colour.
void FlushAttributes();

// The drawing calls as an emitter for the geometry layer's shape templates
// (geometry/GLEmitter.h): to the current placement, else to GL.
struct Emitter {
    static void PushMatrix() { placed::PushMatrix(); }
    static void PopMatrix() { placed::PopMatrix(); }
    static void Translate(double x, double y, double z) { placed::Translate(x, y, z); }
    static void Rotate(double degrees, double x, double y, double z) {
        placed::Rotate(degrees, x, y, z);
    }
    static void Normal(double x, double y, double z) { placed::Normal(x, y, z); }
    static void TexCoord(double s, double t) { placed::TexCoord(s, t); }
    static void Begin(GLenum mode) { placed::Begin(mode); }
    static void Vertex(double x, double y, double z) { placed::Vertex(x, y, z); }
    static void End() { placed::End(); }
};

} // namespace placed
