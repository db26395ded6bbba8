// COpenGLView: the drawing area 'oglV' of an OpenGL window: a GL view whose context,
// paints, size changes and clicks are handed to the window that holds it.
#pragma once

#include "platform/ui/LGLView.h"

class COpenGLWindow;

class COpenGLView : public LGLView {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("OGLv");
    static constexpr PaneIDT kPaneID = FOUR_CHAR_CODE("oglV");

    explicit COpenGLView(LStream* stream) : LGLView(stream) {}
    explicit COpenGLView(const Rect& frame) : LGLView(frame) {}

    void ClickSelf(const SMouseDownEvent& event) override;

protected:
    void InitializeGL() override;
    void ContextFailed() override;
    void DrawGL() override;

private:
    COpenGLWindow* Owner() const;
};
