// What several parts of the renderer share: whether the renderer type draws with OpenGL,
// whether a frame is empty, and the far distance per side of the layout.
#pragma once

#include "model/CVantorelDocument.h"

namespace renderershared {

// Renderer type 1 has no drawing of its own: every OpenGL operation asks this first.
inline bool DrawsGL() {
    return CVantorelDocument::GetRendererType() == CVantorelDocument::kRendererOpenGL;
}

// Whether a control's or structure's frame encloses nothing.
inline bool IsEmptyFrame(const Rect& f) { return f.left >= f.right || f.top >= f.bottom; }

// The far clipping distance and sky size, per the layout's larger side.
constexpr double kFarPerSide = 100.0;

} // namespace renderershared
