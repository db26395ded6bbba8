// The rows of the wheel's zoom table.
#include "windows/WheelZoomTable.h"

#include "render/CDocumentRenderer.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/C3DViewWindow.h"

namespace {

// The 3D view zooms its renderer's field of view, shown by its zoom slider.
LWindow* ViewWindow() {
    C3DViewWindow* window = C3DViewWindow::GetC3DViewWindow();
    return window != nullptr && CDocumentRenderer::GetCDocumentRenderer() != nullptr ? window : nullptr;
}

void AddViewZoom(double delta) {
    if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer()) renderer->AddZoom(delta);
}

void UpdateViewZoom() {
    if (C3DViewWindow* window = C3DViewWindow::GetC3DViewWindow()) window->updateZoom();
}

// The item editor zooms its preview.
LWindow* ItemEditWindow() {
    return C3DItemEditWindow::GetC3DItemEditWindow();
}

void AddItemEditZoom(double delta) {
    if (C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow()) window->AddZoom(delta);
}

void UpdateItemEditZoom() {
    if (C3DItemEditWindow* window = C3DItemEditWindow::GetC3DItemEditWindow()) window->updateZoom();
}

} // namespace

const std::vector<WheelZoomRow>& WheelZoomRows() {
    static const std::vector<WheelZoomRow> sRows{
        {ViewWindow, AddViewZoom, UpdateViewZoom},
        {ItemEditWindow, AddItemEditZoom, UpdateItemEditZoom},
    };
    return sRows;
}
