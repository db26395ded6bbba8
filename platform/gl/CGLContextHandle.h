// A handle of the OpenGL context current on the calling thread (made current through EGL or
// GLX) with its drawables, so that it can be made current again later: an object whose GL
// names live in one context tears them down in that context, whatever is current then.
#pragma once

class CGLContextHandle {
public:
    // No context.
    CGLContextHandle() = default;

    // The context current now; an invalid handle when none is.
    static CGLContextHandle Current();

    bool IsValid() const { return mContext != nullptr; }
    // True when this context is the current one.
    bool IsCurrent() const;
    // Makes the context current with its drawables; false when it is invalid or that fails.
    bool MakeCurrent() const;
    // Releases whatever context is current on the calling thread.
    static void ReleaseCurrent();
    // Tells a living StGLCurrentContextCache that a context was made current (or released)
    // other than through this class.
    static void NoteSwitch();

    bool operator==(const CGLContextHandle&) const = default;

    // Live contexts and their share groups. Contexts register when made and go out of the
    // registry before they are destroyed, so a GL name remembers its context and is freed
    // there, used in any context of the group, or forgotten once its context is gone.
    // A null group makes the context a group of its own.
    static void RegisterLive(const CGLContextHandle& context, const void* group);
    static void UnregisterLive(const CGLContextHandle& context);
    // True while the context is registered.
    bool IsLive() const;
    // True when both are the same context, or live and of one share group.
    bool SharesNamesWith(const CGLContextHandle& other) const;

private:
    friend class StGLCurrentContextCache;
    // The context current now, asked of EGL and GLX.
    static CGLContextHandle Query();

    enum class Api { kNone, kEGL, kGLX };
    Api mApi = Api::kNone;
    void* mDisplay = nullptr;
    unsigned long mDraw = 0; // EGL surfaces and GLX drawables, as numbers
    unsigned long mRead = 0;
    void* mContext = nullptr;
};

// Makes a recorded context current for the object's lifetime, then puts back the context
// that was current before (or none). With an invalid handle no context is current meanwhile,
// so that stray GL calls reach nobody's objects.
class StGLContextMakeCurrent {
public:
    explicit StGLContextMakeCurrent(const CGLContextHandle& context);
    ~StGLContextMakeCurrent();

    StGLContextMakeCurrent(const StGLContextMakeCurrent&) = delete;
    StGLContextMakeCurrent& operator=(const StGLContextMakeCurrent&) = delete;

    // True when the recorded context is current: GL calls reach it.
    bool IsReady() const { return mReady; }

private:
    CGLContextHandle mPrevious;
    bool mSwitched = false;
    bool mReady = false;
};

// While one lives on a thread, CGLContextHandle::Current() there answers from a copy taken
// when the outermost was made and kept up to date by every context switch made through
// these classes: a walk that asks at every node (an item tree's lists and textures) asks
// the window system once instead of several times per node.
class StGLCurrentContextCache {
public:
    StGLCurrentContextCache();
    ~StGLCurrentContextCache();

    StGLCurrentContextCache(const StGLCurrentContextCache&) = delete;
    StGLCurrentContextCache& operator=(const StGLCurrentContextCache&) = delete;
};
