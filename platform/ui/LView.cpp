// Views: sub panes, image and scrolling.
#include "platform/ui/LView.h"

#include "platform/quickdraw/Rects.h"
#include "platform/ui/ContentHost.h"
#include "platform/ui/LStream.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/PaneIndex.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr size_t kPairFields = 2;
// Half the range, so that two such values can be added without overflowing SInt32.
constexpr SInt32 kMaxImage = std::numeric_limits<SInt32>::max() / 2;
constexpr SInt32 kMaxScrollUnit = 4096;

} // namespace

LView::LView() = default;

LView::LView(LStream* stream) : LPane(stream) {
    // The base constructor has already read the frame, so its size can serve as the default image
    // size. ReadNumbers returns two entries or throws, which makes the indexing below valid.
    const std::vector<SInt32> image = stream->ReadNumbers("image", kPairFields, 0, kMaxImage,
                                                          {mFrameSize.width, mFrameSize.height});
    mImageSize = SDimension32{image[0], image[1]};
    const std::vector<SInt32> position =
        stream->ReadNumbers("scrollPos", kPairFields, -kMaxImage, kMaxImage, {0, 0});
    mScrollPosition = SPoint32{position[0], position[1]};
    const std::vector<SInt32> unit = stream->ReadNumbers("scrollUnit", kPairFields, 1, kMaxScrollUnit, {1, 1});
    mScrollUnit = SPoint32{unit[0], unit[1]};
}

// The sub panes go first, while the list and the index they are taken out of still exist, and
// before the host that carries their widgets.
LView::~LView() {
    DeleteAllSubPanes();
    if (mContentHost != nullptr) mContentHost->Dispose();
}

// --- Sub panes --------------------------------------------------------------------------

namespace {

// A view counts even with id 0, because a pane below it may have the id that is searched for.
bool IsNamed(LPane* pane) {
    return pane->GetPaneID() != 0 || dynamic_cast<LView*>(pane) != nullptr;
}

} // namespace

void LView::AddSubPane(LPane* pane) {
    pane->mSubPaneSlot = mSubPanes.size();
    mSubPanes.push_back(pane);
    // The new pane is last in both lists, so appending keeps list order. A list marked invalid is
    // left alone, as NamedPanes rebuilds it from scratch.
    if (mNamedValid && IsNamed(pane)) mNamedPanes.push_back(pane);
    pane->mSuperView = this;
    mIndex.reset();
    ++sFrameGeneration;
}

void LView::RemoveSubPane(LPane* pane) {
    // The pane must be a direct sub pane of this view, since its slot is used unchecked. The entry
    // becomes null and the others keep their slots until SubPanes closes the gap.
    mSubPanes[pane->mSubPaneSlot] = nullptr;
    ++mHoles;
    // Trailing holes go at once, so the last entry is a pane (the last pane leaves first
    // when a view empties).
    while (!mSubPanes.empty() && mSubPanes.back() == nullptr) {
        mSubPanes.pop_back();
        --mHoles;
    }
    // Searched from the back, since the last pane leaves first when a view empties.
    if (auto at = std::find(mNamedPanes.rbegin(), mNamedPanes.rend(), pane); at != mNamedPanes.rend()) {
        // The base of a reverse iterator lies one element further on, so the step by one makes the
        // erase hit the pane that was found.
        mNamedPanes.erase(std::next(at).base());
    }
    pane->mSuperView = nullptr;
    mIndex.reset();
    ++sFrameGeneration;
}

// Any code that uses slots as positions must call this first. With [A, null, C] it leaves [A, C]
// and changes the slot of C from 2 to 1. The returned list is the live one, so adding or removing
// a pane during a loop over it breaks the loop.
const std::vector<LPane*>& LView::SubPanes() const {
    if (mHoles != 0) {
        std::erase(mSubPanes, nullptr);
        for (size_t slot = 0; slot < mSubPanes.size(); ++slot) mSubPanes[slot]->mSubPaneSlot = slot;
        mHoles = 0;
    }
    return mSubPanes;
}

const std::vector<LPane*>& LView::NamedPanes() {
    if (!mNamedValid) {
        mNamedPanes.clear();
        std::copy_if(SubPanes().begin(), SubPanes().end(), std::back_inserter(mNamedPanes), IsNamed);
        mNamedValid = true;
    }
    return mNamedPanes;
}

// Ends only because a deleted pane takes itself out of the list. RemoveSubPane drops trailing
// holes, so back() is never null here.
void LView::DeleteAllSubPanes() {
    while (!mSubPanes.empty()) delete mSubPanes.back();
}

void LView::SubPaneMoved() {
    mIndex.reset();
    ++sFrameGeneration;
}

void LView::NoteWidgetInside() {
    // Stops at the first view already marked, since the walk that marked it dealt with the views
    // above.
    for (LView* view = this; view != nullptr && !view->mHoldsWidgets; view = view->GetSuperView()) {
        view->mHoldsWidgets = true;
    }
}

void LView::WindowChanged() {
    if (mContentHost != nullptr) PlaceContentHost();
    for (LPane* pane : SubPanes()) pane->WindowChanged();
}

// Built on first use after a change. Its candidates are positions in SubPanes, so whatever alters
// the list or a sub pane's frame must reset mIndex.
const PaneIndex& LView::Index() const {
    if (!mIndex) mIndex = std::make_unique<PaneIndex>(SubPanes());
    return *mIndex;
}

LPane* LView::FindPaneByID(PaneIDT id) {
    if (id == mPaneID) return this;
    // A search for id 0 has to go through all sub panes, because the named list leaves out plain
    // panes with that id.
    for (LPane* pane : id != 0 ? NamedPanes() : SubPanes()) {
        if (LPane* found = pane->FindPaneByID(id)) return found;
    }
    return nullptr;
}

LPane* LView::FindSubPaneHitBy(SInt32 hPort, SInt32 vPort) const {
    const std::vector<LPane*>& panes = SubPanes();
    if (panes.size() < PaneIndex::kMinPanes) {
        // Small lists are walked from the back, as the last pane is on top and must win where
        // panes overlap.
        for (auto at = panes.rbegin(); at != panes.rend(); ++at) {
            if ((*at)->IsHitBy(hPort, vPort)) return *at;
        }
        return nullptr;
    }
    SPoint32 image;
    // The index works in image coordinates, so it stays valid while the view scrolls; only the
    // point is converted.
    PortToImagePoint(SPoint32{hPort, vPort}, image);
    thread_local std::vector<UInt32> candidates;
    Index().CandidatesAt(image.h, image.v, candidates);
    // The first candidate that is hit wins, so CandidatesAt has to give the topmost first. IsHitBy
    // still decides, in port coordinates.
    for (UInt32 i : candidates) {
        if (panes[i]->IsHitBy(hPort, vPort)) return panes[i];
    }
    return nullptr;
}

LPane* LView::FindDeepSubPaneContaining(SInt32 hPort, SInt32 vPort) const {
    LPane* hit = FindSubPaneHitBy(hPort, vPort);
    if (auto* view = dynamic_cast<LView*>(hit)) {
        if (LPane* deeper = view->FindDeepSubPaneContaining(hPort, vPort)) return deeper;
    }
    return hit;
}

size_t LView::IndexOfSubPane(const LPane* pane) const {
    if (pane == nullptr || pane->mSuperView != this) return 0;
    // Called for its effect: it closes the holes, so that the slot is the true position.
    SubPanes();
    return pane->mSubPaneSlot + 1;
}

void LView::MoveSubPane(LPane* pane, size_t toIndex) {
    const size_t from = IndexOfSubPane(pane);
    // An index out of range, or a pane that is not a direct sub pane, changes nothing.
    if (from == 0 || toIndex < 1 || toIndex > mSubPanes.size() || from == toIndex) return;
    mSubPanes.erase(mSubPanes.begin() + std::ptrdiff_t(from - 1));
    // toIndex is the place after the removal. Moving B in [A, B, C, D] to 4 leaves [A, C, D] and
    // then gives [A, C, D, B]; only slots 1 to 3 need new numbers.
    mSubPanes.insert(mSubPanes.begin() + std::ptrdiff_t(toIndex - 1), pane);
    for (size_t slot = std::min(from, toIndex) - 1; slot < std::max(from, toIndex); ++slot) {
        mSubPanes[slot]->mSubPaneSlot = slot;
    }
    mIndex.reset();
    // The named list must follow list order too, so it is rebuilt on next use.
    mNamedValid = false;
    pane->Refresh();
}

void LView::SwapSubPanes(size_t first, size_t second) {
    const std::vector<LPane*>& panes = SubPanes();
    if (first < 1 || second < 1 || first > panes.size() || second > panes.size()) return;
    std::swap(mSubPanes[first - 1], mSubPanes[second - 1]);
    mSubPanes[first - 1]->mSubPaneSlot = first - 1;
    mSubPanes[second - 1]->mSubPaneSlot = second - 1;
    mIndex.reset();
    mNamedValid = false;
}

void LView::OrderSubPaneTopBottom(LPane* pane, Boolean top) {
    MoveSubPane(pane, top ? SubPanes().size() : 1);
}

// --- Image and scrolling ----------------------------------------------------------------

SPoint32 LView::PortImageOrigin() const {
    // With the frame at port h 100 and a scroll position of 30, the image origin is at 70, and
    // image h 50 maps to port h 120.
    const SPoint32 frame = PortFrameOrigin();
    return SPoint32{frame.h - mScrollPosition.h, frame.v - mScrollPosition.v};
}

void LView::ImageToPortPoint(const SPoint32& image, SPoint32& port) const {
    const SPoint32 origin = PortImageOrigin();
    port = SPoint32{image.h + origin.h, image.v + origin.v};
}

void LView::PortToImagePoint(const SPoint32& port, SPoint32& image) const {
    const SPoint32 origin = PortImageOrigin();
    image = SPoint32{port.h - origin.h, port.v - origin.v};
}

void LView::ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh) {
    mImageSize = SDimension32{std::max(width, SInt32(0)), std::max(height, SInt32(0))};
    if (refresh) Refresh();
}

void LView::ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    if (dh == 0 && dv == 0) return;
    // The position changes first, because the sub panes work out their new places from it.
    mScrollPosition.h += dh;
    mScrollPosition.v += dv;
    // An own host carries its widgets along; otherwise each widget follows by itself.
    if (mContentHost != nullptr) {
        // The content moves against the scroll: scrolling by 10 to the right shifts the widgets 10
        // to the left.
        mContentHost->MoveContent(-dh, -dv);
    } else if (mHoldsWidgets) {
        for (LPane* pane : SubPanes()) pane->AdaptToSuperScroll();
    }
    Rect revealed;
    LWindow* window = GetWindow();
    if (!refresh || window == nullptr || !RevealedPortRect(revealed)) return;
    window->ScrollPortArea(revealed, SInt16(-dh), SInt16(-dv));
}

// Keeps the frame inside the image. With image width 500 and frame width 200 the highest position
// is 300, so a scroll by 50 from 280 moves only 20. An image smaller than the frame is pinned to
// 0.
void LView::ScrollPinnedImageBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    const SInt32 maxH = std::max(SInt32(0), mImageSize.width - mFrameSize.width);
    const SInt32 maxV = std::max(SInt32(0), mImageSize.height - mFrameSize.height);
    const SInt32 h = std::clamp(mScrollPosition.h + dh, SInt32(0), maxH);
    const SInt32 v = std::clamp(mScrollPosition.v + dv, SInt32(0), maxV);
    ScrollImageBy(h - mScrollPosition.h, v - mScrollPosition.v, refresh);
}

void LView::ScrollImageTo(SInt32 h, SInt32 v, Boolean refresh) {
    ScrollImageBy(h - mScrollPosition.h, v - mScrollPosition.v, refresh);
}

// --- Pane overrides ---------------------------------------------------------------------

void LView::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    // The differences must be taken before the base class stores the new size; afterwards both
    // would be 0.
    const SInt32 dWidth = width - mFrameSize.width;
    const SInt32 dHeight = height - mFrameSize.height;
    LPane::ResizeFrameTo(width, height, refresh);
    // Runs over a copy, so that a pane which changes the list while it adapts does not break the
    // loop.
    for (LPane* pane : std::vector<LPane*>(SubPanes())) pane->AdaptToSuperFrameSize(dWidth, dHeight, refresh);
}

void LView::AdaptToSuperScroll() {
    if (mContentHost != nullptr) {
        // Moving the own host moves the widgets inside it, so the sub panes need no visit.
        PlaceContentHost();
        return;
    }
    if (!mHoldsWidgets) return;
    for (LPane* pane : SubPanes()) pane->AdaptToSuperScroll();
}

void LView::StateChanged() {
    if (mContentHost != nullptr) PlaceContentHost();
    for (LPane* pane : SubPanes()) pane->StateChanged();
}

void LView::Click(SMouseDownEvent& event) {
    if (LPane* hit = FindSubPaneHitBy(event.wherePort.h, event.wherePort.v)) {
        hit->Click(event);
        return;
    }
    LPane::Click(event);
}

void LView::DrawInPort(const Rect& portArea) {
    Rect revealed;
    // Narrowed at each level, so a sub pane is never asked to draw outside the visible part of its
    // super view.
    if (!RevealedPortRect(revealed) || !SectRect(&revealed, &portArea, &revealed)) return;
    // The view draws itself first, so that its sub panes come out on top.
    LPane::DrawInPort(revealed);
    const std::vector<LPane*>& panes = SubPanes();
    if (panes.size() < PaneIndex::kMinPanes) {
        for (LPane* pane : panes) pane->DrawInPort(revealed);
        return;
    }
    SPoint32 topLeft;
    SPoint32 bottomRight;
    PortToImagePoint(SPoint32{revealed.left, revealed.top}, topLeft);
    PortToImagePoint(SPoint32{revealed.right, revealed.bottom}, bottomRight);
    // A local list, unlike the one in FindSubPaneHitBy: drawing a candidate may enter this method
    // again for a nested view, which would overwrite a shared list during the loop.
    std::vector<UInt32> candidates;
    Index().CandidatesIn(SRect32{topLeft.h, topLeft.v, bottomRight.h, bottomRight.v}, candidates);
    // The candidates have to come in list order, or a lower pane would be drawn over a higher one.
    for (UInt32 i : candidates) panes[i]->DrawInPort(revealed);
}
