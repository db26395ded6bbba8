// A framebuffer of a chosen size, with depth and stencil, bound for the object's lifetime
// in the current context: drawings that must not depend on the screen's scale (an icon
// rendered from a view) go into it, then are read back before it goes.
#pragma once

#include "platform/MacTypes.h"

#include <memory>

class QOpenGLFramebufferObject;

class StGLFramebuffer {
public:
    // Needs a current context; IsBound tells whether the framebuffer could be made.
    StGLFramebuffer(SInt32 width, SInt32 height);
    ~StGLFramebuffer();
    StGLFramebuffer(const StGLFramebuffer&) = delete;
    StGLFramebuffer& operator=(const StGLFramebuffer&) = delete;

    bool IsBound() const { return mBound; }

private:
    std::unique_ptr<QOpenGLFramebufferObject> mFramebuffer;
    bool mBound = false;
};
