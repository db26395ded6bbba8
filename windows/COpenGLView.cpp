// COpenGLView: the OpenGL window's drawing area.
#include "windows/COpenGLView.h"

#include "windows/COpenGLWindow.h"

// Passes the view's clicks, context events and paints on to the COpenGLWindow that holds it; in a
// window of another kind the cast gives null and the event is dropped.
COpenGLWindow* COpenGLView::Owner() const {
    return dynamic_cast<COpenGLWindow*>(GetWindow());
}

void COpenGLView::ClickSelf(const SMouseDownEvent& event) {
    if (COpenGLWindow* window = Owner()) window->ClickInGLView(event);
}

void COpenGLView::InitializeGL() {
    if (COpenGLWindow* window = Owner()) window->ContextReady();
}

void COpenGLView::ContextFailed() {
    if (COpenGLWindow* window = Owner()) window->ContextFailed();
}

void COpenGLView::DrawGL() {
    if (COpenGLWindow* window = Owner()) window->PaintGL();
}
