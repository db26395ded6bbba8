// Panes: tree, frame, states, text, clicks and drawing.
#include "platform/ui/LPane.h"

#include "platform/PascalString.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LStream.h"
#include "platform/ui/LView.h"
#include "platform/ui/LWindow.h"

#include <algorithm>
#include <limits>

namespace {

// Frames stay within 16-bit coordinates.
constexpr SInt32 kMaxCoordinate = std::numeric_limits<SInt16>::max();
constexpr SInt32 kMinCoordinate = std::numeric_limits<SInt16>::min();
constexpr size_t kFrameFields = 4;
constexpr size_t kBindFields = 4;

// The sides come in as 64-bit sums and are narrowed only after the test, so a far-off frame gives
// false and leaves r alone instead of wrapping round. A left of 32760 with a width of 10 makes a
// right of 32770, above 32767, and is refused.
bool FitsRect(SInt64 left, SInt64 top, SInt64 right, SInt64 bottom, Rect& r) {
    if (left < kMinCoordinate || top < kMinCoordinate || right > kMaxCoordinate ||
        bottom > kMaxCoordinate) {
        return false;
    }
    r = Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
    return true;
}

} // namespace

LPane::LPane() = default;

LPane::LPane(LStream* stream) {
    mPaneID = SInt32(stream->ReadCode("id", 0));
    const std::vector<SInt32> frame =
        stream->ReadNumbers("frame", kFrameFields, kMinCoordinate, kMaxCoordinate, {0, 0, 0, 0});
    // The range above admits negative numbers, which suit a location but not a size, so the last
    // two fields are tested again.
    if (frame[2] < 0 || frame[3] < 0) stream->Fail("frame", "negative width or height");
    mFrameLocation = SPoint32{frame[0], frame[1]};
    mFrameSize = SDimension16{SInt16(frame[2]), SInt16(frame[3])};
    mShown = stream->ReadFlag("visible", true);
    mEnabled = stream->ReadFlag("enabled", true);
    const std::vector<SInt32> bind = stream->ReadNumbers("bind", kBindFields, 0, 1, {0, 0, 0, 0});
    mFrameBinding = SBooleanRect{bind[0] != 0, bind[1] != 0, bind[2] != 0, bind[3] != 0};
    mUserCon = stream->ReadNumber("userCon", 0);
}

LPane::~LPane() {
    if (mSuperView != nullptr) {
        // Comes before the removal: once out of the tree the pane has no window in which to mark
        // its area.
        Refresh();
        mSuperView->RemoveSubPane(this);
    }
}

void LPane::SetPaneID(PaneIDT id) {
    mPaneID = id;
    if (mSuperView != nullptr) mSuperView->NoteNamedPaneChanged();
}

// --- Tree -------------------------------------------------------------------------------

void LPane::PutInside(LView* view) {
    if (view == mSuperView) return;
    // Noted while the pane is still in its old tree, so that WindowChanged also runs when the pane
    // is taken out of a window. A move between two views of one window calls it as well.
    const bool hadWindow = GetWindow() != nullptr;
    if (mSuperView != nullptr) {
        // Marks the old place while the window can still be reached; the Refresh at the end marks
        // the new one.
        Refresh();
        mSuperView->RemoveSubPane(this);
    }
    if (view != nullptr) view->AddSubPane(this);
    if (hadWindow || GetWindow() != nullptr) WindowChanged();
    Refresh();
}

// Climbs to the root and asks it, so a tree whose root is not a window gives null.
LWindow* LPane::GetWindow() const {
    const LPane* root = this;
    while (root->mSuperView != nullptr) root = root->mSuperView;
    return const_cast<LPane*>(root)->AsWindow();
}

LPane* LPane::FindPaneByID(PaneIDT id) {
    return id == mPaneID ? this : nullptr;
}

// --- Frame ------------------------------------------------------------------------------

void LPane::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    // Refresh works from the present frame, so the old area is marked before the change and the
    // new one after it. PlaceInSuperImageAt keeps the same order.
    if (refresh) Refresh();
    mFrameSize = SDimension16{std::max<SInt16>(width, 0), std::max<SInt16>(height, 0)};
    if (mSuperView != nullptr) mSuperView->SubPaneMoved();
    AdaptToSuperScroll();
    if (refresh) Refresh();
}

void LPane::ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, Boolean refresh) {
    ResizeFrameTo(SInt16(mFrameSize.width + dWidth), SInt16(mFrameSize.height + dHeight), refresh);
}

void LPane::PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh) {
    if (refresh) Refresh();
    mFrameLocation = SPoint32{h, v};
    if (mSuperView != nullptr) mSuperView->SubPaneMoved();
    AdaptToSuperScroll();
    if (refresh) Refresh();
}

void LPane::MoveBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    PlaceInSuperImageAt(mFrameLocation.h + dh, mFrameLocation.v + dv, refresh);
}

Boolean LPane::CalcLocalFrameRect(Rect& frame) const {
    return FitsRect(mFrameLocation.h, mFrameLocation.v, SInt64(mFrameLocation.h) + mFrameSize.width,
                    SInt64(mFrameLocation.v) + mFrameSize.height, frame);
}

SPoint32 LPane::PortFrameOrigin() const {
    // Without a super view the location is taken as a port point already.
    if (mSuperView == nullptr) return mFrameLocation;
    SPoint32 port;
    mSuperView->ImageToPortPoint(mFrameLocation, port);
    return port;
}

Boolean LPane::CalcPortFrameRect(Rect& frame) const {
    const SPoint32 at = PortFrameOrigin();
    return FitsRect(at.h, at.v, SInt64(at.h) + mFrameSize.width, SInt64(at.v) + mFrameSize.height, frame);
}

namespace {

// A pane's port frame origin and the part of its frame its super views all reveal, from its
// super view's, so the tree is walked once (false when a frame leaves 16-bit coordinates or
// nothing is revealed).
bool OriginAndRevealed(const LPane* pane, SPoint32& origin, Rect& revealed) {
    SPoint32 location;
    pane->GetFrameLocation(location);
    SDimension16 size;
    pane->GetFrameSize(size);
    const LView* super = pane->GetSuperView();
    Rect superRevealed;
    if (super == nullptr) {
        origin = location;
    } else {
        SPoint32 superOrigin;
        // A super view that reveals nothing settles the answer for the panes inside it.
        if (!OriginAndRevealed(super, superOrigin, superRevealed)) return false;
        SPoint32 scroll;
        super->GetScrollPosition(scroll);
        // Scrolling moves the image against the frame, so the scroll position is taken off. With a
        // super view at 100, scrolled by 30, a pane at 50 in its image starts at port 120.
        origin = SPoint32{superOrigin.h - scroll.h + location.h, superOrigin.v - scroll.v + location.v};
    }
    if (!FitsRect(origin.h, origin.v, SInt64(origin.h) + size.width, SInt64(origin.v) + size.height, revealed)) {
        return false;
    }
    // A root has nothing above to clip it, so only an empty frame fails there. Elsewhere SectRect
    // gives false when the two rectangles share no area, as for a pane scrolled out of sight.
    return super == nullptr ? !EmptyRect(&revealed) : SectRect(&revealed, &superRevealed, &revealed);
}

} // namespace

Boolean LPane::CalcRevealedRect(Rect& revealed) const {
    SPoint32 origin;
    return OriginAndRevealed(this, origin, revealed);
}

// CalcRevealedRect looks at frames alone, so the shown states are tested here; drawing and
// refreshing ask this method first.
Boolean LPane::RevealedPortRect(Rect& revealed) const {
    return IsVisible() && CalcRevealedRect(revealed);
}

void LPane::LocalToPortPoint(Point& point) const {
    // Local coordinates are those of the super view's image, so the offset is that image's origin
    // and not the corner of the pane's own frame.
    const SPoint32 origin = mSuperView != nullptr ? mSuperView->PortImageOrigin() : SPoint32{};
    point.h = SInt16(point.h + origin.h);
    point.v = SInt16(point.v + origin.v);
}

void LPane::PortToLocalPoint(Point& point) const {
    const SPoint32 origin = mSuperView != nullptr ? mSuperView->PortImageOrigin() : SPoint32{};
    point.h = SInt16(point.h - origin.h);
    point.v = SInt16(point.v - origin.v);
}

void LPane::AdaptToSuperFrameSize(SInt32 dWidth, SInt32 dHeight, Boolean refresh) {
    SInt32 width = mFrameSize.width;
    SInt32 height = mFrameSize.height;
    SPoint32 at = mFrameLocation;
    // Bound right alone, the pane moves; bound left and right, it stretches; otherwise it keeps
    // its place and width. When the super view grows by 20, a pane 100 wide becomes 120 wide if
    // bound on both sides, and shifts by 20 if bound on the right only. Top and bottom work alike.
    if (mFrameBinding.right) {
        if (mFrameBinding.left) width += dWidth;
        else at.h += dWidth;
    }
    if (mFrameBinding.bottom) {
        if (mFrameBinding.top) height += dHeight;
        else at.v += dHeight;
    }
    if (at.h != mFrameLocation.h || at.v != mFrameLocation.v) PlaceInSuperImageAt(at.h, at.v, refresh);
    if (width != mFrameSize.width || height != mFrameSize.height) {
        // The clamp precedes the narrowing to 16 bits: a pane 10 wide whose super view shrinks by
        // 30 ends at 0 and not at -20.
        ResizeFrameTo(SInt16(std::clamp(width, SInt32(0), kMaxCoordinate)),
                      SInt16(std::clamp(height, SInt32(0), kMaxCoordinate)), refresh);
    }
}

// --- States -----------------------------------------------------------------------------

Boolean LPane::IsVisible() const {
    // The pane's own flag stays apart from what its super views impose, so showing a view again
    // does not bring back a sub pane that was hidden itself. IsEnabled and IsActive combine their
    // flags in the same way.
    return mShown && (mSuperView == nullptr || mSuperView->IsVisible());
}

void LPane::Show() {
    if (mShown) return;
    mShown = true;
    StateChanged();
    Refresh();
}

void LPane::Hide() {
    if (!mShown) return;
    // Must precede the change of flag: Refresh marks nothing for a pane that is not shown, so the
    // area it leaves would not be drawn again. Show refreshes after its change for the same
    // reason.
    Refresh();
    mShown = false;
    StateChanged();
}

Boolean LPane::IsEnabled() const {
    return mEnabled && (mSuperView == nullptr || mSuperView->IsEnabled());
}

void LPane::Enable() {
    if (mEnabled) return;
    mEnabled = true;
    StateChanged();
    Refresh();
}

void LPane::Disable() {
    if (!mEnabled) return;
    mEnabled = false;
    StateChanged();
    Refresh();
}

Boolean LPane::IsActive() const {
    return mActive && (mSuperView == nullptr || mSuperView->IsActive());
}

void LPane::Activate() {
    if (mActive) return;
    mActive = true;
    StateChanged();
    Refresh();
}

void LPane::Deactivate() {
    if (!mActive) return;
    mActive = false;
    StateChanged();
    Refresh();
}

// --- Text -------------------------------------------------------------------------------

StringPtr LPane::GetDescriptor(Str255 outDescriptor) const {
    // A plain pane has no text; a length byte of 0 makes an empty string.
    outDescriptor[0] = 0;
    return outDescriptor;
}

void LPane::SetDescriptor(ConstStringPtr) {}

// --- Clicks -----------------------------------------------------------------------------

Boolean LPane::PointIsInFrame(SInt32 hPort, SInt32 vPort) const {
    const SPoint32 at = PortFrameOrigin();
    // The right and bottom sides lie outside the frame, so two panes that share an edge do not
    // both take a point on it. A frame at 10 with a width of 20 takes 10 to 29.
    return hPort >= at.h && vPort >= at.v && SInt64(hPort) < SInt64(at.h) + mFrameSize.width &&
           SInt64(vPort) < SInt64(at.v) + mFrameSize.height;
}

Boolean LPane::IsHitBy(SInt32 hPort, SInt32 vPort) const {
    // Tests the pane's own flag alone; the states and clipping of the super views play no part
    // here.
    return mShown && PointIsInFrame(hPort, vPort);
}

void LPane::Click(SMouseDownEvent& event) {
    // The local point is filled in before the attachments run, so they and ClickSelf can both use
    // it. The attachments of a disabled pane still run; only ClickSelf is held back.
    event.whereLocal = event.wherePort;
    PortToLocalPoint(event.whereLocal);
    if (ExecuteAttachments(msg_Click, &event) && IsEnabled()) ClickSelf(event);
}

// --- Drawing ----------------------------------------------------------------------------

namespace {

// The port area of the drawing under way, or null.
const Rect* sDrawingPortArea = nullptr;

} // namespace

Boolean LPane::GetDrawingPortArea(Rect& area) {
    if (sDrawingPortArea == nullptr) return false;
    area = *sDrawingPortArea;
    return true;
}

Boolean LPane::FocusDraw() {
    LWindow* window = GetWindow();
    if (window == nullptr || window->GetMacPort() == nullptr) return false;
    SetGWorld(window->GetMacPort(), nullptr);
    const SPoint32 origin = mSuperView != nullptr ? mSuperView->PortImageOrigin() : SPoint32{};
    // Shifts the port so that local coordinates land on the right pixels. With the image's origin
    // at port point (40, 25) the port's corner becomes (-40, -25), and local (0, 0) falls on that
    // point.
    SetOrigin(SInt16(-origin.h), SInt16(-origin.v));
    Rect clip;
    // A pane with nothing revealed still gets the focus and a result of true, but with an empty
    // clip, so its drawing leaves no mark.
    if (!CalcRevealedRect(clip)) clip = Rect{};
    if (sDrawingPortArea != nullptr && !SectRect(&clip, sDrawingPortArea, &clip)) clip = Rect{};
    // The clip was worked out in port coordinates, while ClipRect takes local ones under the
    // origin just set, so the rectangle is moved by the difference.
    Point topLeft{clip.top, clip.left};
    PortToLocalPoint(topLeft);
    OffsetRect(&clip, SInt16(topLeft.h - clip.left), SInt16(topLeft.v - clip.top));
    ClipRect(&clip);
    return true;
}

void LPane::DrawInPort(const Rect& portArea) {
    Rect revealed;
    if (!RevealedPortRect(revealed) || !SectRect(&revealed, &portArea, &revealed)) return;
    if (!FocusDraw()) return;
    Point topLeft{revealed.top, revealed.left};
    PortToLocalPoint(topLeft);
    Rect local = revealed;
    OffsetRect(&local, SInt16(topLeft.h - revealed.left), SInt16(topLeft.v - revealed.top));
    // Replaces the clip set by FocusDraw, which knew only the area of an outer drawing, with the
    // part asked for here.
    ClipRect(&local);
    // The outer area is kept and put back, so one drawing can run inside another. A FocusDraw made
    // by an attachment or DrawSelf reads the area through this pointer and clips to it. The
    // pointer refers to a local variable, so it must not outlast this call.
    const Rect* outer = sDrawingPortArea;
    sDrawingPortArea = &revealed;
    if (ExecuteAttachments(msg_DrawOrPrint, &local)) DrawSelf();
    sDrawingPortArea = outer;
}

void LPane::Draw(const Rect* portArea) {
    LWindow* window = GetWindow();
    Rect area;
    if (window == nullptr || !RevealedPortRect(area)) return;
    if (portArea != nullptr && !SectRect(&area, portArea, &area)) return;
    window->DrawPortArea(area);
}

void LPane::Refresh() {
    Rect revealed;
    if (LWindow* window = GetWindow(); window != nullptr && RevealedPortRect(revealed)) {
        window->InvalPortRect(revealed);
    }
}

void LPane::RefreshRect(const Rect& local) {
    Rect revealed;
    LWindow* window = GetWindow();
    if (window == nullptr || !RevealedPortRect(revealed)) return;
    Point topLeft{local.top, local.left};
    LocalToPortPoint(topLeft);
    Rect port = local;
    OffsetRect(&port, SInt16(topLeft.h - local.left), SInt16(topLeft.v - local.top));
    // Cut to the revealed part, so a rectangle that reaches past the pane marks nothing outside
    // it.
    if (SectRect(&port, &revealed, &port)) window->InvalPortRect(port);
}

void LPane::DontRefresh() {
    Rect revealed;
    if (LWindow* window = GetWindow(); window != nullptr && RevealedPortRect(revealed)) {
        window->ValidPortRect(revealed);
    }
}
