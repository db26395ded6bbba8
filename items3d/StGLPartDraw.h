// StGLPartDraw: the OpenGL state around drawing one geometry part of a scene node (DXF
// faces, RIB polygons): pushes the model-view matrix, turns 2D texturing off and makes
// clockwise faces front faces when asked (not for two-sided parts, which draw both ways);
// restores the winding and the matrix when destroyed.
#pragma once

#include "items3d/StGLColor.h"

#include <GL/gl.h>

class StGLPartDraw {
public:
    StGLPartDraw(bool clockwise, bool twoSided) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glDisable(GL_TEXTURE_2D);
        if (clockwise && !twoSided) mFrontFace.SetFrontFace(GL_CW);
        mCounterClockwise = !(clockwise && !twoSided) && mFrontFace.GetFrontFace() == GL_CCW;
    }
    ~StGLPartDraw() {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    StGLPartDraw(const StGLPartDraw&) = delete;
    StGLPartDraw& operator=(const StGLPartDraw&) = delete;

    // Whether counter-clockwise faces are front faces while drawing.
    bool CounterClockwise() const { return mCounterClockwise; }

private:
    StGLFrontFace mFrontFace;
    bool mCounterClockwise = true;
};
