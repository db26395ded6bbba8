// An OpenGL view: a pane that owns a QOpenGLWidget (compatibility profile, depth 24,
// stencil 8) placed over its window's port. The widget is made on the window's host
// and never moved to another one, so its context and display lists live as long as the
// pane; hiding, showing and resizing keep them. Drawing happens in DrawGL, called from
// the widget's paint with its framebuffer bound and the viewport set in device pixels.
// Mouse input passes through the widget to the window's port, so the view's clicks reach
// panes as any pane's do.
#pragma once

#include "platform/ui/LWidgetPane.h"

#include <vector>

class GLViewWidget;

class LGLView : public LWidgetPane {
public:
    explicit LGLView(const Rect& frame);
    explicit LGLView(LStream* stream);
    ~LGLView() override;

    void WindowChanged() override;

    // Makes the view's context current (false before the view has one); DrawGL runs with
    // it current already.
    Boolean MakeCurrent();
    void DoneCurrent();
    // Binds the view's own framebuffer (a drawing that bound another one goes back here).
    void BindFramebuffer();
    // The framebuffer's size in device pixels.
    SInt32 DeviceWidth() const;
    SInt32 DeviceHeight() const;
    // Draws the view now and reads its framebuffer back as 0x00RRGGBB words, top row
    // first; false when the view has no context.
    Boolean ReadPixels(std::vector<UInt32>& pixels, SInt32& width, SInt32& height);
    // Whether the renderer is real hardware, not a software rasteriser.
    Boolean IsAccelerated();
    // Redraws in the next paint.
    void UpdateGL();
    // Draws the view now: with the context current and the framebuffer bound, DrawGL runs
    // before this returns (also while the window is hidden), and the next paint shows the
    // view anew; false without a context.
    Boolean DrawNow();

protected:
    // Called once with the new context current (make display lists and textures here).
    virtual void InitializeGL() {}
    // Called once when the view was shown but no context could be made for it.
    virtual void ContextFailed() {}
    virtual void DrawGL() {}
    // The new framebuffer size in device pixels (the viewport is already set).
    virtual void ResizeGL(SInt32, SInt32) {}
    bool MayMoveWidget() const override { return false; }

private:
    friend class GLViewWidget;
    GLViewWidget* mGLWidget = nullptr;
};
