// Context handles over EGL and GLX.
#include "platform/gl/CGLContextHandle.h"

#include <EGL/egl.h>
#include <GL/glx.h>

#include <cstdint>

namespace {

unsigned long AsNumber(void* pointer) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pointer));
}

void* AsPointer(unsigned long number) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(number));
}

} // namespace

CGLContextHandle CGLContextHandle::Current() {
    CGLContextHandle handle;
    if (EGLContext context = eglGetCurrentContext(); context != EGL_NO_CONTEXT) {
        handle.mApi = Api::kEGL;
        handle.mDisplay = eglGetCurrentDisplay();
        handle.mDraw = AsNumber(eglGetCurrentSurface(EGL_DRAW));
        handle.mRead = AsNumber(eglGetCurrentSurface(EGL_READ));
        handle.mContext = context;
    } else if (GLXContext glx = glXGetCurrentContext(); glx != nullptr) {
        handle.mApi = Api::kGLX;
        handle.mDisplay = glXGetCurrentDisplay();
        handle.mDraw = glXGetCurrentDrawable();
        handle.mRead = glXGetCurrentReadDrawable();
        handle.mContext = glx;
    }
    return handle;
}

bool CGLContextHandle::IsCurrent() const {
    return IsValid() && Current() == *this;
}

bool CGLContextHandle::MakeCurrent() const {
    switch (mApi) {
    case Api::kEGL:
        return eglMakeCurrent(mDisplay, AsPointer(mDraw), AsPointer(mRead), mContext) == EGL_TRUE;
    case Api::kGLX:
        return glXMakeContextCurrent(static_cast<Display*>(mDisplay), mDraw, mRead,
                                     static_cast<GLXContext>(mContext)) == True;
    case Api::kNone:
        break;
    }
    return false;
}

void CGLContextHandle::ReleaseCurrent() {
    if (EGLDisplay display = eglGetCurrentDisplay(); display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (Display* display = glXGetCurrentDisplay(); display != nullptr)
        glXMakeContextCurrent(display, None, None, nullptr);
}

StGLContextMakeCurrent::StGLContextMakeCurrent(const CGLContextHandle& context)
    : mPrevious(CGLContextHandle::Current()) {
    if (context == mPrevious) {
        mReady = context.IsValid();
        return;
    }
    mSwitched = true;
    if (context.IsValid())
        mReady = context.MakeCurrent();
    else
        CGLContextHandle::ReleaseCurrent();
}

StGLContextMakeCurrent::~StGLContextMakeCurrent() {
    if (!mSwitched) return;
    if (mPrevious.IsValid())
        mPrevious.MakeCurrent();
    else
        CGLContextHandle::ReleaseCurrent();
}
