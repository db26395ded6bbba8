// CItemDrawingHook: what item drawing needs to know of the layers above it: whether the
// document draws with OpenGL at all. The layout model registers its hook at start-up;
// until then items draw with OpenGL.
#pragma once

class CItemDrawingHook {
public:
    CItemDrawingHook() = default;
    virtual ~CItemDrawingHook() = default;
    CItemDrawingHook(const CItemDrawingHook&) = delete;
    CItemDrawingHook& operator=(const CItemDrawingHook&) = delete;

    // True when the document's renderer type is OpenGL (0): display lists, texture
    // binding and built-in item drawing act only then.
    virtual bool DrawsOpenGL() { return true; }

    // The registered hook, or one that draws with OpenGL.
    static CItemDrawingHook& Get();
    // Registers a hook; null goes back to none. The hook must outlive its registration.
    static void Register(CItemDrawingHook* hook);
};
