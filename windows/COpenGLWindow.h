// COpenGLWindow: the base of a window that draws with OpenGL into its view 'oglV' (a GL
// view in the GL views' one share group). It keeps the snapshot buffer into which a
// finished frame is read back as a top-down 32-bit picture (picture export and movie
// recording), and the list of its live instances.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LWindow.h"

#include <memory>
#include <vector>

class COpenGLView;

class COpenGLWindow : public LWindow {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("OGLW");

    explicit COpenGLWindow(LStream* stream);
    ~COpenGLWindow() override;

    // Builds the window of the layout, finishes it and shows it; null (the reason on
    // standard error) when the layout builds no OpenGL window.
    static COpenGLWindow* CreateWindow(ResIDT layoutID, LCommander* superCommander);
    // Turns a picture read back bottom row first into one top row first, in place; the
    // scratch holds as many bytes. Nothing happens when either is null.
    static void invertGLImage(char* image, char* scratch, SInt32 byteCount, SInt32 rowBytes);
    // Reads the bound framebuffer's width x height pixels as host words 0xAARRGGBB into
    // image, top row first; scratch holds as many bytes (its contents are lost).
    static void ReadFrameTopDown(char* image, char* scratch, SInt32 width, SInt32 height);
    // Copies the live windows, in order of construction; whether there are any.
    static bool GetCOpenGLWindowList(std::vector<COpenGLWindow*>& windows);

    // --- Creation and drawing ----------------------------------------------------------------
    // Runs once the layout is built; the base initialises OpenGL.
    virtual void FinishCreateSelf();
    // Marks the window ready to draw; subclasses set up their renderer here.
    virtual void initGL();
    // Draws one frame with the context current and the view's framebuffer bound.
    virtual void drawGL() {}
    // The view's paint: a frame when the window is ready.
    void PaintGL();
    // Invalidates the window and asks its view for a new frame.
    void Refresh();
    // Draws a frame now (when the view has a context), also while the window is hidden.
    bool DrawGLNow();
    void Activate() override;
    // The port under the header and the controls, in the style's window colour.
    void DrawSelf() override;
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;

    // --- The GL view ---------------------------------------------------------------------------
    COpenGLView* GetGLView() const;
    // Whether the view has made its context.
    bool HasContext() const;
    // The view reports its new context (current now), or that none could be made.
    virtual void ContextReady() { initGL(); }
    virtual void ContextFailed() {}
    // A click in the view.
    virtual void ClickInGLView(const SMouseDownEvent&) {}
    // The drawing area's size in device pixels (the window's when it has no GL view).
    void GetGLSize(SInt32& width, SInt32& height) const;
    bool IsGLReady() const { return mGLReady != 0; }

    // --- Snapshots -----------------------------------------------------------------------------
    // Reads the finished frame of the bound framebuffer into the snapshot image.
    virtual bool snapshotGL();
    // Sizes the buffer to the drawing area.
    virtual bool initSnapshotBuffer();
    bool initSnapshotBuffer(SInt32 x, SInt32 y, SInt32 width, SInt32 height);
    void disposeSnapshotBuffer();
    bool checkSnapshotBuffer() const;
    // 1 while every finished frame is read back.
    void SetSnapshotFlag(bool on) { mSnapshotFlag = on ? 1 : 0; }
    bool GetSnapshotFlag() const { return mSnapshotFlag != 0; }
    // The last frame read back: 32-bit pixels 0xAARRGGBB, top row first; null before one.
    GWorldPtr GetSnapshotImage() const { return mSnapshotImage; }
    // How many frames were read back since the buffer was made.
    UInt32 GetSnapshotCount() const { return mSnapshotCount; }

protected:
    SInt32 mGLReady = 0;

private:
    SInt32 mSnapshotWidth = 0;
    SInt32 mSnapshotHeight = 0;
    std::unique_ptr<char[]> mPixelsA;
    std::unique_ptr<char[]> mPixelsB;
    GWorldPtr mSnapshotImage = nullptr;
    SInt32 mSnapshotFlag = 0;
    UInt32 mSnapshotCount = 0;
};
