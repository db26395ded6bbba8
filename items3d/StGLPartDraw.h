// StGLPartDraw: the OpenGL state around drawing one geometry part of a scene node (DXF
// faces, RIB polygons): pushes the model-view matrix, turns 2D texturing off and makes
// clockwise faces front faces when asked (not for two-sided parts, which draw both ways);
// restores the winding and the matrix when destroyed.
#pragma once

#include <GL/gl.h>

class StGLPartDraw {
public:
    StGLPartDraw(bool clockwise, bool twoSided) {
        glGetIntegerv(GL_FRONT_FACE, &mSavedFrontFace);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glDisable(GL_TEXTURE_2D);
        if (clockwise && !twoSided) glFrontFace(GL_CW);
        GLint front = GL_CCW;
        glGetIntegerv(GL_FRONT_FACE, &front);
        mCounterClockwise = front == GL_CCW;
    }
    ~StGLPartDraw() {
        glFrontFace(static_cast<GLenum>(mSavedFrontFace));
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    StGLPartDraw(const StGLPartDraw&) = delete;
    StGLPartDraw& operator=(const StGLPartDraw&) = delete;

    // Whether counter-clockwise faces are front faces while drawing.
    bool CounterClockwise() const { return mCounterClockwise; }

private:
    GLint mSavedFrontFace = GL_CCW;
    bool mCounterClockwise = true;
};
