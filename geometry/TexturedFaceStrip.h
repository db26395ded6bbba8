// Boxes drawn as one triangle strip of faces, each face textured whole, through any emitter:
// the cube of three sizes and the skybox share it.
#pragma once

#include "geometry/GLEmitter.h"

#include <GL/gl.h>
#include <cstddef>

namespace geometry {

// The texture coordinates of the four corners of every face of the strip.
constexpr GLfloat kFaceStripTexture[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};

// Draws the faces, each with its normal (face.normal) and its four corners
// (corners[face.corner[k]]), as one triangle strip through the emitter. Faces start at even
// places of the strip, so all of them face the way their corners are listed.
template <class Emitter, class Face, std::size_t N>
void TexturedFaceStrip(Emitter& out, const Face (&faces)[N], const GLfloat (*corners)[3]) {
    out.Begin(GL_TRIANGLE_STRIP);
    for (const Face& face : faces) {
        out.Normal(face.normal[0], face.normal[1], face.normal[2]);
        for (int k = 0; k < 4; ++k) {
            out.TexCoord(kFaceStripTexture[k][0], kFaceStripTexture[k][1]);
            const GLfloat* c = corners[face.corner[k]];
            out.Vertex(c[0], c[1], c[2]);
        }
    }
    out.End();
}

// The same straight to GL.
template <class Face, std::size_t N>
void DrawTexturedFaceStrip(const Face (&faces)[N], const GLfloat (*corners)[3]) {
    GLEmitter out;
    TexturedFaceStrip(out, faces, corners);
}

} // namespace geometry
