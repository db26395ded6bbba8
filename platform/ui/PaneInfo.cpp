// Panes described by code.
#include "platform/ui/PaneInfo.h"

#include "platform/ui/LView.h"

// Turns a plain description into calls on a pane or view. The frame, bindings and states are set
// before the pane goes into its super view, and a view gets all of that before its image is sized
// and scrolled.
void ApplyPaneInfo(LPane& pane, const SPaneInfo& info) {
    pane.SetPaneID(info.paneID);
    pane.ResizeFrameTo(info.width, info.height, false);
    pane.PlaceInSuperImageAt(info.left, info.top, false);
    pane.SetFrameBinding(info.bindings);
    pane.SetUserCon(info.userCon);
    if (!info.visible) pane.Hide();
    if (!info.enabled) pane.Disable();
    if (info.superView != nullptr) pane.PutInside(info.superView);
}

void ApplyViewInfo(LView& view, const SPaneInfo& info, const SViewInfo& viewInfo) {
    ApplyPaneInfo(view, info);
    view.ResizeImageTo(viewInfo.imageSize.width, viewInfo.imageSize.height, false);
    view.SetScrollUnit(viewInfo.scrollUnit);
    view.ScrollImageTo(viewInfo.scrollPos.h, viewInfo.scrollPos.v, false);
}
