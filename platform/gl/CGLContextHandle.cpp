// Context handles over EGL and GLX.
#include "platform/gl/CGLContextHandle.h"

#include <EGL/egl.h>
#include <GL/glx.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace {

unsigned long AsNumber(void* pointer) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pointer));
}

void* AsPointer(unsigned long number) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(number));
}

// Live contexts by native context, with their share group.
struct LiveContexts {
    std::mutex lock;
    std::map<const void*, const void*> groups;
};

LiveContexts& Live() {
    static LiveContexts live;
    return live;
}

// The calling thread's cached current context, while a cache lives.
struct CachedCurrent {
    int depth = 0;
    CGLContextHandle handle;
};
thread_local CachedCurrent tCached;

} // namespace

CGLContextHandle CGLContextHandle::Current() {
    return tCached.depth > 0 ? tCached.handle : Query();
}

void CGLContextHandle::NoteSwitch() {
    if (tCached.depth > 0) tCached.handle = Query();
}

StGLCurrentContextCache::StGLCurrentContextCache() {
    if (tCached.depth++ == 0) tCached.handle = CGLContextHandle::Query();
}

StGLCurrentContextCache::~StGLCurrentContextCache() {
    if (--tCached.depth == 0) tCached.handle = {};
}

CGLContextHandle CGLContextHandle::Query() {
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
    bool made = false;
    switch (mApi) {
    case Api::kEGL:
        made = eglMakeCurrent(mDisplay, AsPointer(mDraw), AsPointer(mRead), mContext) == EGL_TRUE;
        break;
    case Api::kGLX:
        made = glXMakeContextCurrent(static_cast<Display*>(mDisplay), mDraw, mRead,
                                     static_cast<GLXContext>(mContext)) == True;
        break;
    case Api::kNone:
        break;
    }
    NoteSwitch();
    return made;
}

void CGLContextHandle::ReleaseCurrent() {
    if (EGLDisplay display = eglGetCurrentDisplay(); display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (Display* display = glXGetCurrentDisplay(); display != nullptr)
        glXMakeContextCurrent(display, None, None, nullptr);
    NoteSwitch();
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

void CGLContextHandle::RegisterLive(const CGLContextHandle& context, const void* group) {
    if (!context.IsValid()) return;
    LiveContexts& live = Live();
    const std::lock_guard guard(live.lock);
    live.groups[context.mContext] = group != nullptr ? group : context.mContext;
}

void CGLContextHandle::UnregisterLive(const CGLContextHandle& context) {
    LiveContexts& live = Live();
    const std::lock_guard guard(live.lock);
    live.groups.erase(context.mContext);
}

bool CGLContextHandle::IsLive() const {
    if (!IsValid()) return false;
    LiveContexts& live = Live();
    const std::lock_guard guard(live.lock);
    return live.groups.contains(mContext);
}

bool CGLContextHandle::SharesNamesWith(const CGLContextHandle& other) const {
    if (!IsValid() || !other.IsValid()) return false;
    if (mContext == other.mContext) return true;
    LiveContexts& live = Live();
    const std::lock_guard guard(live.lock);
    const auto mine = live.groups.find(mContext);
    const auto theirs = live.groups.find(other.mContext);
    return mine != live.groups.end() && theirs != live.groups.end() &&
           mine->second == theirs->second;
}
