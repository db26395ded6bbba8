// EGL offscreen contexts on Mesa's surfaceless platform.
#include "platform/gl/COffscreenGLContext.h"

#include "platform/gl/CGLContextHandle.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace {

// The process's EGL display on the surfaceless platform, initialised once and kept.
EGLDisplay SurfacelessDisplay() {
    static EGLDisplay display = [] {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = EGL_NO_DISPLAY;
        if (getPlatformDisplay != nullptr)
            d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (d == EGL_NO_DISPLAY || eglInitialize(d, &major, &minor) != EGL_TRUE) {
            std::fprintf(stderr, "EGL: no surfaceless display (error 0x%x)\n", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

} // namespace

struct COffscreenGLContext::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

COffscreenGLContext::COffscreenGLContext(int width, int height)
    : mState(std::make_unique<State>()), mWidth(width), mHeight(height) {
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY || width <= 0 || height <= 0) return;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_DEPTH_SIZE,
                                       24,
                                       EGL_STENCIL_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) != EGL_TRUE || count < 1) {
        std::fprintf(stderr, "EGL: no pbuffer configuration (error 0x%x)\n", eglGetError());
        return;
    }
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return;
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    mState->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    mState->surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (mState->context == EGL_NO_CONTEXT || mState->surface == EGL_NO_SURFACE) {
        std::fprintf(stderr, "EGL: cannot create an offscreen context (error 0x%x)\n",
                     eglGetError());
        if (mState->context != EGL_NO_CONTEXT) eglDestroyContext(display, mState->context);
        if (mState->surface != EGL_NO_SURFACE) eglDestroySurface(display, mState->surface);
        mState->context = EGL_NO_CONTEXT;
        mState->surface = EGL_NO_SURFACE;
        return;
    }
    mState->display = display;
    StCurrentGLContextSaver saver;
    if (MakeCurrent()) CGLContextHandle::RegisterLive(CGLContextHandle::Current(), nullptr);
}

COffscreenGLContext::~COffscreenGLContext() {
    if (!IsValid()) return;
    {
        StCurrentGLContextSaver saver;
        if (MakeCurrent()) CGLContextHandle::UnregisterLive(CGLContextHandle::Current());
    }
    if (eglGetCurrentContext() == mState->context) ReleaseCurrent();
    eglDestroySurface(mState->display, mState->surface);
    eglDestroyContext(mState->display, mState->context);
}

bool COffscreenGLContext::IsValid() const {
    return mState->context != EGL_NO_CONTEXT;
}

bool COffscreenGLContext::MakeCurrent() {
    const bool made = IsValid() && eglMakeCurrent(mState->display, mState->surface,
                                                  mState->surface, mState->context) == EGL_TRUE;
    CGLContextHandle::NoteSwitch();
    return made;
}

void COffscreenGLContext::ReleaseCurrent() {
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    CGLContextHandle::NoteSwitch();
}

StCurrentGLContextSaver::StCurrentGLContextSaver()
    : mDisplay(eglGetCurrentDisplay()), mDraw(eglGetCurrentSurface(EGL_DRAW)),
      mRead(eglGetCurrentSurface(EGL_READ)), mContext(eglGetCurrentContext()) {}

StCurrentGLContextSaver::~StCurrentGLContextSaver() {
    if (mContext != EGL_NO_CONTEXT && mDisplay != EGL_NO_DISPLAY) {
        eglMakeCurrent(mDisplay, mDraw, mRead, mContext);
        CGLContextHandle::NoteSwitch();
    } else {
        COffscreenGLContext::ReleaseCurrent();
    }
}
