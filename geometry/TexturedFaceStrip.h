// Boxes drawn as one triangle strip of faces, each face textured whole: the cube of three
// sizes and the skybox share it.
#pragma once

#include <GL/gl.h>
#include <cstddef>

namespace geometry {

// The texture coordinates of the four corners of every face of the strip.
constexpr GLfloat kFaceStripTexture[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};

// Draws the faces, each with its normal (face.normal) and its four corners
// (corners[face.corner[k]]), as one triangle strip. Faces start at even places of the
// strip, so all of them face the way their corners are listed.
template <class Face, std::size_t N>
void DrawTexturedFaceStrip(const Face (&faces)[N], const GLfloat (*corners)[3]) {
    glBegin(GL_TRIANGLE_STRIP);
    for (const Face& face : faces) {
        glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(kFaceStripTexture[k][0], kFaceStripTexture[k][1]);
            glVertex3fv(corners[face.corner[k]]);
        }
    }
    glEnd();
}

} // namespace geometry
