// The resizable pane attachment and its registry.
#include "util/ui/CResizePaneAttachment.h"

#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Regions.h"
#include "platform/ui/LView.h"
#include "util/ui/CResizePaneAttachmentFrame.h"
#include "util/ui/CViewUtil.h"

#include <algorithm>
#include <utility>

namespace {

// Bound attachments in the order they were bound.
using Registry = std::vector<std::pair<LPane*, CResizePaneAttachment*>>;

// A function-local static is built on first use, so an attachment created during static
// initialisation still finds a ready registry.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Linear search by pane address. It gives end() for an unknown pane, and also for null, since
// doFinishCreate never registers null. The iterator holds only until the next bind or erase.
Registry::iterator EntryOf(const LPane* pane) {
    Registry& registry = TheRegistry();
    return std::find_if(registry.begin(), registry.end(), [pane](const auto& entry) { return entry.first == pane; });
}

// The attachment must match as well as the pane: a second attachment bound to the same pane has no
// entry of its own, and its destruction must not remove the first one's.
void Unregister(const LPane* pane, const CResizePaneAttachment* attachment) {
    auto entry = EntryOf(pane);
    if (entry != TheRegistry().end() && entry->second == attachment) TheRegistry().erase(entry);
}

} // namespace

// With a null pane the attachment stays unbound and a later finish-create message can still bind
// it. The call runs this class's doFinishCreate even for a derived object, because the derived
// part does not exist yet.
CResizePaneAttachment::CResizePaneAttachment(LPane* pane, bool resizable, MessageT message, unsigned char executeHost)
    : LAttachment(message, executeHost), mResizable(resizable) {
    doFinishCreate(pane);
}

CResizePaneAttachment::CResizePaneAttachment(LStream*) : LAttachment(msg_AnyMessage, true) {}

CResizePaneAttachment::~CResizePaneAttachment() {
    // The frame forgets the attachment before it is deleted; otherwise its destructor would call
    // FrameDeleted on an object that is itself being destroyed.
    if (mFrame != nullptr) {
        CResizePaneAttachmentFrame* frame = std::exchange(mFrame, nullptr);
        frame->ForgetAttachment();
        delete frame;
    }
    // Only the address of the pane is compared here, so it does not matter whether the pane still
    // exists. A null mPane matches no entry.
    Unregister(mPane, this);
}

// --- The registry ---------------------------------------------------------------------

CResizePaneAttachment* CResizePaneAttachment::FindCResizePaneAttachment(LPane* pane) {
    auto entry = EntryOf(pane);
    return entry != TheRegistry().end() ? entry->second : nullptr;
}

// Searches the pane's own list instead of the registry, so it also finds an attachment that is
// still unbound or that lost the registry entry to an earlier one.
CResizePaneAttachment* CResizePaneAttachment::HasCResizePaneAttachment(LPane* pane) {
    if (pane == nullptr) return nullptr;
    for (const auto& attachment : pane->GetAttachments()) {
        if (auto* resize = dynamic_cast<CResizePaneAttachment*>(attachment.get())) return resize;
    }
    return nullptr;
}

void CResizePaneAttachment::SelectCResizePane(LPane* pane) {
    CResizePaneAttachment* attachment = FindCResizePaneAttachment(pane);
    // An already selected pane returns here, before the others are touched, so this call does not
    // clear a multiple selection that includes it.
    if (attachment == nullptr || attachment->IsSelected()) return;
    UnSelectCResizePane(nullptr);
    attachment->Select();
    pane->Refresh();
}

void CResizePaneAttachment::UnSelectCResizePane(LPane* pane) {
    if (pane != nullptr) {
        if (CResizePaneAttachment* attachment = FindCResizePaneAttachment(pane)) {
            attachment->UnSelect();
            pane->Refresh();
        }
        return;
    }
    // The loop runs over a copy of the registry, so a bind or erase caused by UnSelect or Refresh
    // cannot invalidate the iteration.
    for (const auto& [registered, attachment] : Registry(TheRegistry())) {
        attachment->UnSelect();
        registered->Refresh();
    }
}

LPane* CResizePaneAttachment::FindSelectCResizePane() {
    for (const auto& [pane, attachment] : TheRegistry()) {
        if (attachment->IsSelected() && pane->IsVisible()) return pane;
    }
    return nullptr;
}

void CResizePaneAttachment::FindSelectCResizePane(std::vector<LPane*>& panes) {
    panes.clear();
    for (const auto& [pane, attachment] : TheRegistry()) {
        if (attachment->IsSelected() && pane->IsVisible()) panes.push_back(pane);
    }
}

// Needs the port to be focused already, as the rectangle is in its current coordinates. The
// caller's clip and pen are saved first and put back at the end. If no region can be allocated,
// nothing is drawn.
void CResizePaneAttachment::drawMarqueeFrame(Rect& rect, short) {
    RgnHandle clip = NewRgn();
    if (clip == nullptr) return;
    GetClip(clip);
    PenState pen;
    GetPenState(&pen);
    PenNormal();
    PenMode(patXor);
    Pattern darkGray;
    PenPat(GetQDGlobalsDarkGray(&darkGray));
    FrameRect(&rect);
    PenNormal();
    SetClip(clip);
    SetPenState(&pen);
    DisposeRgn(clip);
}

// The squares are painted with the normal pen, not XORed, so unlike the outline a second drawing
// does not remove them. The caller's pen state is restored.
void CResizePaneAttachment::drawSelectHandleRect(Rect& rect) {
    PenState pen;
    GetPenState(&pen);
    PenNormal();
    constexpr SInt16 kSize = CResizePaneAttachmentFrame::kHandleSize;
    // Rect fields run top, left, bottom, right. For a rectangle 0, 0, 50, 100 the top right handle
    // is 0, 95, 5, 100, so it ends flush with the corner.
    const Rect handles[] = {
        {rect.top, rect.left, SInt16(rect.top + kSize), SInt16(rect.left + kSize)},
        {rect.top, SInt16(rect.right - kSize), SInt16(rect.top + kSize), rect.right},
        {SInt16(rect.bottom - kSize), rect.left, rect.bottom, SInt16(rect.left + kSize)},
        {SInt16(rect.bottom - kSize), SInt16(rect.right - kSize), rect.bottom, rect.right},
    };
    for (const Rect& handle : handles) PaintRect(&handle);
    SetPenState(&pen);
}

// --- One attachment -------------------------------------------------------------------

void CResizePaneAttachment::ExecuteSelf(MessageT message, void* ioParam) {
    if (message == msg_Click) doClick(ioParam);
    else if (message == msg_FinishCreate) doFinishCreate(ioParam);
}

// The selected flag is set even without a frame. With one, Show first refits it to the pane, then
// the frame is moved to the top of the super view's panes so that no sibling covers its handles.
void CResizePaneAttachment::Select() {
    mSelected = true;
    if (mFrame == nullptr) return;
    mFrame->Show();
    LView* super = mFrame->GetSuperView();
    LPane* top = CViewUtil::FindTopSubPane(super);
    if (top != nullptr && top != mFrame) CViewUtil::MoveSubPane(mFrame, top);
}

// The pane is refreshed as well as the frame, because the outline and handles were drawn over it
// and have to be painted away.
void CResizePaneAttachment::UnSelect() {
    mSelected = false;
    if (mFrame != nullptr) {
        mFrame->Hide();
        mFrame->Refresh();
    }
    if (mPane != nullptr) mPane->Refresh();
}

// Exchanges the pane with the next later sub pane that carries such an attachment, passing over
// plain ones: in the order A, plain, B the partner of A is B. The last resizable pane stays where
// it is.
void CResizePaneAttachment::Swap() {
    LView* super = mPane != nullptr ? mPane->GetSuperView() : nullptr;
    if (super == nullptr) return;
    const std::vector<LPane*> panes = super->GetSubPanes();
    const auto own = std::find(panes.begin(), panes.end(), mPane);
    const auto later = std::find_if(own + 1, panes.end(), [](LPane* pane) { return HasCResizePaneAttachment(pane) != nullptr; });
    if (own == panes.end() || later == panes.end()) return;
    CViewUtil::SwapSubPane(mPane, *later);
    super->Refresh();
}

void CResizePaneAttachment::Delete() {
    if (mFrame != nullptr) {
        // Clearing mFrame and making the frame forget its attachment cuts the link both ways, so
        // deleting the frame does not call back into this object.
        CResizePaneAttachmentFrame* frame = std::exchange(mFrame, nullptr);
        frame->ForgetAttachment();
        frame->PutInside(nullptr);
        delete frame;
    }
    // mPane is cleared before the pane goes, so the destructor's Unregister finds nothing left to
    // do. The attachment also leaves the pane's list before the pane is deleted, as it deletes
    // itself below.
    if (LPane* pane = std::exchange(mPane, nullptr)) {
        Unregister(pane, this);
        pane->RemoveAttachment(this);
        pane->PutInside(nullptr);
        delete pane;
    }
    // The object must have been created with new, and a caller must not touch it after Delete
    // returns.
    delete this;
}

void CResizePaneAttachment::Refresh() {
    if (mPane != nullptr) mPane->Refresh();
}

void CResizePaneAttachment::doClick(void* mouseDown) {
    if (mouseDown == nullptr) return;
    const auto& event = *static_cast<const SMouseDownEvent*>(mouseDown);
    // This deselects every registered pane, this one included, so Select has to come after it.
    UnSelectCResizePane(nullptr);
    Select();
    if (mFrame == nullptr) return;
    mFrame->FocusDraw();
    mFrame->setupCursor(event.wherePort);
    // The press was delivered to the pane, not to the frame that has just been shown. Handing it
    // on lets the same press select the pane and start the drag.
    mFrame->ClickSelf(event);
}

void CResizePaneAttachment::doDraw(void* frameRect) {
    if (!mSelected || frameRect == nullptr) return;
    Rect rect = *static_cast<const Rect*>(frameRect);
    // The inset works on a copy, so the caller's rectangle is unchanged. It matches the inset in
    // the frame's DrawSelf.
    InsetRect(&rect, 1, 1);
    drawMarqueeFrame(rect, 0);
    drawSelectHandleRect(rect);
}

void CResizePaneAttachment::doFinishCreate(void* pane) {
    // Binding happens once: a second finish-create message, or one after the binding constructor,
    // is ignored.
    if (mPane != nullptr || pane == nullptr) return;
    mPane = static_cast<LPane*>(pane);
    // The first attachment bound to a pane keeps the entry. A later one still gets mPane and a
    // frame, but the registry functions do not reach it.
    if (EntryOf(mPane) == TheRegistry().end()) TheRegistry().emplace_back(mPane, this);
    createCResizePaneAttachmentFrame();
}

void CResizePaneAttachment::doSelectedDoubleClick() {
    if (mPane != nullptr) BroadcastMessage(msg_ResizePaneDoubleClick, mPane);
}

void CResizePaneAttachment::createCResizePaneAttachmentFrame() {
    // One frame at a time. After FrameDeleted has cleared mFrame, this can build a new one.
    if (mPane == nullptr || mFrame != nullptr) return;
    mFrame = new CResizePaneAttachmentFrame(*mPane, this);
    mFrame->FinishCreate();
}

void CResizePaneAttachment::FrameDeleted(const CResizePaneAttachmentFrame* frame) {
    // Reached when something other than this attachment deletes the frame, since its own deletions
    // call ForgetAttachment first. The comparison keeps a stale frame from clearing a newer one.
    if (mFrame == frame) mFrame = nullptr;
}
