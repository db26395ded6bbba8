// A bound framebuffer of a chosen size over Qt's framebuffer objects.
#include "platform/gl/StGLFramebuffer.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

StGLFramebuffer::StGLFramebuffer(SInt32 width, SInt32 height) {
    if (QOpenGLContext::currentContext() == nullptr || width <= 0 || height <= 0) return;
    mFramebuffer = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                              QOpenGLFramebufferObject::CombinedDepthStencil);
    mBound = mFramebuffer->isValid() && mFramebuffer->bind();
}

StGLFramebuffer::~StGLFramebuffer() {
    if (mBound) mFramebuffer->release();
}
