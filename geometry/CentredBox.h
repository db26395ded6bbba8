// The centred box and the square tube, and a box or tube laid between two points, written
// once for any emitter (geometry/GLEmitter.h draws them straight to GL).
#pragma once

#include "geometry/COpenGLUtil.h"
#include "geometry/TexturedFaceStrip.h"
#include "geometry/TurnToSegment.h"

#include <GL/gl.h>

namespace geometry {

// Corners V0..V7 of a centred box as signs of half its width, height and depth.
constexpr double kBoxSigns[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                    {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};

// A texture coordinate of the seven-argument box: 0, the s repeat or the t repeat.
enum class Repeat { kZero, kS, kT };

// One face of a centred box: the axis on which it is left out, its outward normal, its
// strip of four corners and their texture coordinates in the seven-argument box.
struct CentredFace {
    COpenGLUtil::cube_pipe_axis axis;
    GLfloat normal[3];
    int corner[4];
    Repeat texture[4][2];
};

inline constexpr CentredFace kCentredFaces[6] = {
    {COpenGLUtil::cube_pipe_z,
     {0, 0, 1},
     {0, 1, 3, 2},
     {{Repeat::kS, Repeat::kZero}, {Repeat::kZero, Repeat::kZero}, {Repeat::kS, Repeat::kT}, {Repeat::kZero, Repeat::kT}}},
    {COpenGLUtil::cube_pipe_x,
     {1, 0, 0},
     {0, 3, 4, 7},
     {{Repeat::kZero, Repeat::kZero}, {Repeat::kZero, Repeat::kT}, {Repeat::kS, Repeat::kZero}, {Repeat::kS, Repeat::kT}}},
    {COpenGLUtil::cube_pipe_y,
     {0, 1, 0},
     {0, 4, 1, 5},
     {{Repeat::kT, Repeat::kS}, {Repeat::kT, Repeat::kZero}, {Repeat::kZero, Repeat::kS}, {Repeat::kZero, Repeat::kZero}}},
    {COpenGLUtil::cube_pipe_x,
     {-1, 0, 0},
     {1, 5, 2, 6},
     {{Repeat::kS, Repeat::kZero}, {Repeat::kZero, Repeat::kZero}, {Repeat::kS, Repeat::kT}, {Repeat::kZero, Repeat::kT}}},
    {COpenGLUtil::cube_pipe_y,
     {0, -1, 0},
     {2, 6, 3, 7},
     {{Repeat::kT, Repeat::kS}, {Repeat::kT, Repeat::kZero}, {Repeat::kZero, Repeat::kS}, {Repeat::kZero, Repeat::kZero}}},
    {COpenGLUtil::cube_pipe_z,
     {0, 0, -1},
     {4, 7, 5, 6},
     {{Repeat::kZero, Repeat::kZero}, {Repeat::kZero, Repeat::kT}, {Repeat::kS, Repeat::kZero}, {Repeat::kS, Repeat::kT}}},
};

// The square tube: corner normals of the four long edges, and the texture's t at each.
constexpr double kDiagonal = 0.7071067811865475;
constexpr GLdouble kPipeNormals[4][3] = {{-kDiagonal, kDiagonal, 0},
                                         {kDiagonal, kDiagonal, 0},
                                         {kDiagonal, -kDiagonal, 0},
                                         {-kDiagonal, -kDiagonal, 0}};
constexpr double kPipeQuarter = 0.25;

constexpr double RepeatValue(Repeat r, double s, double t) {
    return r == Repeat::kS ? s : (r == Repeat::kT ? t : 0.0);
}

// A box centred on the origin, without the pair of faces on the axis; inverted, its
// normals point in.
template <class Emitter>
void CentredBox(Emitter& out, double width, double height, double depth, double repeatS,
                double repeatT, COpenGLUtil::cube_pipe_axis axis, bool inverted) {
    const double half[3] = {width / 2, height / 2, depth / 2};
    const double sign = inverted ? -1.0 : 1.0;
    for (const CentredFace& face : kCentredFaces) {
        if (face.axis == axis) continue;
        out.Normal(sign * face.normal[0], sign * face.normal[1], sign * face.normal[2]);
        out.Begin(GL_TRIANGLE_STRIP);
        for (int k = 0; k < 4; ++k) {
            const double* v = kBoxSigns[face.corner[k]];
            out.TexCoord(RepeatValue(face.texture[k][0], repeatS, repeatT),
                         RepeatValue(face.texture[k][1], repeatS, repeatT));
            out.Vertex(v[0] * half[0], v[1] * half[1], v[2] * half[2]);
        }
        out.End();
    }
}

// The centred box of the three-size cube: one strip of its six faces, each textured whole,
// its corners narrowed to single precision.
template <class Emitter>
void FaceStripBox(Emitter& out, double width, double height, double depth) {
    GLfloat corners[8][3];
    for (int i = 0; i < 8; ++i) {
        corners[i][0] = GLfloat(kBoxSigns[i][0] * (width / 2));
        corners[i][1] = GLfloat(kBoxSigns[i][1] * (height / 2));
        corners[i][2] = GLfloat(kBoxSigns[i][2] * (depth / 2));
    }
    TexturedFaceStrip(out, kCentredFaces, corners);
}

// The open square tube along z, centred on the origin.
template <class Emitter> void PipeBox(Emitter& out, double width, double height, double length) {
    const double w = width / 2;
    const double h = height / 2;
    const double l = length / 2;
    // The four long edges, at the near end (z = -l) and the far end (z = +l).
    const GLdouble edges[4][2] = {{-w, h}, {w, h}, {w, -h}, {-w, -h}};
    out.Begin(GL_QUAD_STRIP);
    for (int k = 0; k <= 4; ++k) {
        const int edge = k % 4;
        const double t = k * kPipeQuarter;
        out.Normal(kPipeNormals[edge][0], kPipeNormals[edge][1], kPipeNormals[edge][2]);
        out.TexCoord(1, t);
        out.Vertex(edges[edge][0], edges[edge][1], -l);
        out.TexCoord(0, t);
        out.Vertex(edges[edge][0], edges[edge][1], l);
    }
    out.End();
}

// A box (or, for cube_pipe_z, a tube) of the given section laid from a to b.
template <class Emitter>
void StickBox(Emitter& out, double width, double height, const vertex& a, const vertex& b,
              COpenGLUtil::cube_pipe_axis axis, bool inverted) {
    out.PushMatrix();
    const double length = TurnToSegment(out, a, b);
    if (axis == COpenGLUtil::cube_pipe_z)
        PipeBox(out, width, height, length);
    else
        CentredBox(out, width, height, length, 1.0, 1.0, axis, inverted);
    out.PopMatrix();
}

} // namespace geometry
