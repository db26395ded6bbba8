// The faces of a box centred on the origin: the table the GL cube drawers walk, shared with
// the renderer's drawers that place the same box on the CPU.
#pragma once

#include "geometry/COpenGLUtil.h"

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

using enum Repeat;
constexpr CentredFace kCentredFaces[6] = {
    {COpenGLUtil::cube_pipe_z,
     {0, 0, 1},
     {0, 1, 3, 2},
     {{kS, kZero}, {kZero, kZero}, {kS, kT}, {kZero, kT}}},
    {COpenGLUtil::cube_pipe_x,
     {1, 0, 0},
     {0, 3, 4, 7},
     {{kZero, kZero}, {kZero, kT}, {kS, kZero}, {kS, kT}}},
    {COpenGLUtil::cube_pipe_y,
     {0, 1, 0},
     {0, 4, 1, 5},
     {{kT, kS}, {kT, kZero}, {kZero, kS}, {kZero, kZero}}},
    {COpenGLUtil::cube_pipe_x,
     {-1, 0, 0},
     {1, 5, 2, 6},
     {{kS, kZero}, {kZero, kZero}, {kS, kT}, {kZero, kT}}},
    {COpenGLUtil::cube_pipe_y,
     {0, -1, 0},
     {2, 6, 3, 7},
     {{kT, kS}, {kT, kZero}, {kZero, kS}, {kZero, kZero}}},
    {COpenGLUtil::cube_pipe_z,
     {0, 0, -1},
     {4, 7, 5, 6},
     {{kZero, kZero}, {kZero, kT}, {kS, kZero}, {kS, kT}}},
};

constexpr double RepeatValue(Repeat r, double s, double t) {
    return r == kS ? s : (r == kT ? t : 0.0);
}

} // namespace geometry
