// The emitter of OpenGL's own calls: the shape templates of the geometry layer draw through
// it straight to GL and its model-view matrix; a placing emitter of the same calls records
// the same shapes already placed.
#pragma once

#include <GL/gl.h>

namespace geometry {

struct GLEmitter {
    static void PushMatrix() {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    static void PopMatrix() {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    static void Translate(double x, double y, double z) { glTranslated(x, y, z); }
    static void Rotate(double degrees, double x, double y, double z) {
        glRotated(degrees, x, y, z);
    }
    static void Normal(double x, double y, double z) { glNormal3d(x, y, z); }
    static void TexCoord(double s, double t) { glTexCoord2d(s, t); }
    static void Begin(GLenum mode) { glBegin(mode); }
    static void Vertex(double x, double y, double z) { glVertex3d(x, y, z); }
    static void End() { glEnd(); }
};

} // namespace geometry
