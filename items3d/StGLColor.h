// StGLColor and StGLFrontFace: stack objects that save the current OpenGL colour or
// front-face winding when made and set it back when they go.
#pragma once

#include <GL/gl.h>

class StGLColor {
public:
    StGLColor() { glGetFloatv(GL_CURRENT_COLOR, mColor); }
    virtual ~StGLColor() { glColor4fv(mColor); }
    StGLColor(const StGLColor&) = delete;
    StGLColor& operator=(const StGLColor&) = delete;

private:
    GLfloat mColor[4] = {};
};

class StGLFrontFace {
public:
    StGLFrontFace() { glGetIntegerv(GL_FRONT_FACE, &mSaved); }
    virtual ~StGLFrontFace() { glFrontFace(static_cast<GLenum>(mSaved)); }
    StGLFrontFace(const StGLFrontFace&) = delete;
    StGLFrontFace& operator=(const StGLFrontFace&) = delete;

    virtual void SetFrontFace(GLint mode) { glFrontFace(static_cast<GLenum>(mode)); }
    virtual GLint GetFrontFace() const { return mSaved; }
    // Swaps clockwise and counter-clockwise from the saved winding.
    void ReverseFrontFace() { SetFrontFace(mSaved == GL_CW ? GL_CCW : GL_CW); }

private:
    GLint mSaved = GL_CCW;
};
