// Scrolling and zooming with the mouse wheel.
#include "app/CScrollWheelHandler.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "platform/ui/LView.h"
#include "platform/ui/LWindow.h"
#include "windows/WheelZoomTable.h"

#include <algorithm>

namespace {

// Scrolls the editor's layers together, pinned to the grid, and keeps the bars in step.
void ScrollLayers(CMainTrackViewBase& base, SInt32 dh, SInt32 dv) {
    SDimension16 frame;
    base.GetFrameSize(frame);
    SDimension32 image{};
    // The layers move together, so the first view among them gives the image size for all. With
    // none, the size stays zero and the scroll range shrinks to 0.
    for (LPane* pane : base.GetSubPanes()) {
        if (auto* layer = dynamic_cast<LView*>(pane)) {
            layer->GetImageSize(image);
            break;
        }
    }
    const SPoint32& scroll = base.GetLayerScroll();
    // The sum is taken in 64 bits so it cannot overflow before the clamp. With an image 2000 wide,
    // a frame of 600 and a scroll of 1350, a dh of 100 gives 1450, pinned to 1400. The inner max
    // keeps the upper limit from going negative when the image is smaller than the frame.
    const SInt32 h = std::clamp<SInt64>(SInt64(scroll.h) + dh, 0, std::max<SInt32>(image.width - frame.width, 0));
    const SInt32 v = std::clamp<SInt64>(SInt64(scroll.v) + dv, 0, std::max<SInt32>(image.height - frame.height, 0));
    if (h == scroll.h && v == scroll.v) return;
    base.ScrollImageBy(h - scroll.h, v - scroll.v, true);
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->UpdateScrollBars();
}

} // namespace

CScrollWheelHandler::CScrollWheelHandler(bool scrollInactiveWindows, SInt32 linesPerStep)
    : mScrollInactiveWindows(scrollInactiveWindows), mLinesPerStep(linesPerStep) {
    // The lambda holds this, so the destructor must clear it. Its call is virtual and reaches a
    // derived class's DoScrollEvent.
    UScrollWheel::SetHandler([this](const SWheelEvent& event) { return DoScrollEvent(event); });
}

CScrollWheelHandler::~CScrollWheelHandler() {
    UScrollWheel::SetHandler(nullptr);
}

LView* CScrollWheelHandler::FindScrollerFromHitPane(const LPane* pane) {
    // The layer container is sought all the way up first, so a single layer is never picked and
    // scrolled out of step with the others.
    for (const LPane* up = pane; up != nullptr; up = up->GetSuperView()) {
        if (auto* base = dynamic_cast<const CMainTrackViewBase*>(up)) return const_cast<CMainTrackViewBase*>(base);
    }
    for (const LPane* up = pane; up != nullptr; up = up->GetSuperView()) {
        auto* view = dynamic_cast<const LView*>(up);
        if (view == nullptr || dynamic_cast<const LWindow*>(up) != nullptr) continue;
        SDimension32 image;
        view->GetImageSize(image);
        SDimension16 frame;
        view->GetFrameSize(frame);
        if (image.width > frame.width || image.height > frame.height) return const_cast<LView*>(view);
    }
    return nullptr;
}

Boolean CScrollWheelHandler::DoScrollEvent(const SWheelEvent& event) {
    LWindow* window = event.window;
    if (window == nullptr) return false;
    // The selected window is the front regular one: a floating palette never counts.
    if (!mScrollInactiveWindows && window != LWindow::FetchFrontRegularWindow()) return false;
    LView* view = FindScrollerFromHitPane(window->FindDeepSubPaneContaining(event.where.h, event.where.v));
    if (view == nullptr) return false;
    SPoint32 unit;
    view->GetScrollUnit(unit);
    // The sign turns round: a delta of 1 with 3 lines per step and a vertical unit of 16 gives -3
    // steps and a dv of -48.
    const SInt64 steps = -SInt64(event.delta) * mLinesPerStep;
    const auto dh = SInt32(event.vertical ? 0 : std::clamp<SInt64>(steps * unit.h, INT32_MIN / 2, INT32_MAX / 2));
    const auto dv = SInt32(event.vertical ? std::clamp<SInt64>(steps * unit.v, INT32_MIN / 2, INT32_MAX / 2) : 0);
    if (auto* base = dynamic_cast<CMainTrackViewBase*>(view)) {
        ScrollLayers(*base, dh, dv);
    } else {
        view->ScrollPinnedImageBy(dh, dv, true);
    }
    return true;
}

Boolean CAppScrollWheelHandler::DoScrollEvent(const SWheelEvent& event) {
    const Boolean scrolled = CScrollWheelHandler::DoScrollEvent(event);
    if (event.vertical) {
        for (const WheelZoomRow& row : WheelZoomRows()) {
            // The null test matters: an event without a window gets this far too, and would
            // otherwise match the row of a closed window.
            if (row.window() != nullptr && row.window() == event.window) {
                row.addZoom(-double(event.delta));
                row.updateZoom();
            }
        }
    }
    return scrolled;
}
