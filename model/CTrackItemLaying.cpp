// CTrackItem: laying palette shapes into a cell, clearing it, turning and mirroring it as a
// whole, the summary of where its line ends reach and the free spot for an icon.
#include "model/CImageItem.h"
#include "model/CTrackItemPaneHook.h"
#include "model/CTrackItemRegistry.h"
#include "model/CTrackStructureItem.h"
#include "model/CellUnits.h"

using namespace cellunits;

namespace {

constexpr SInt32 kQuarterTurn = 90;

// The icon spots in search order: corners first, then sides.
enum eSpot { kTopLeft, kBottomLeft, kBottomRight, kTopRight, kLeft, kTop, kRight, kBottom,
             kSpotCount };

// The table is indexed by eSpot, so its rectangles must stay in the order of that enum. The value
// kSpotCount has no rectangle and must not be passed.
Rect SpotRect(int spot) {
    static const Rect kSpots[kSpotCount] = {
        MakeRect(0, 0, 10, 10),  MakeRect(0, 31, 10, 41),  MakeRect(31, 31, 41, 41),
        MakeRect(31, 0, 41, 10), MakeRect(0, 15, 10, 25),  MakeRect(15, 0, 25, 10),
        MakeRect(31, 15, 41, 25), MakeRect(15, 31, 25, 41)};
    return kSpots[spot];
}

// The spot a line end at (x, y) takes, or kSpotCount for none.
int SpotOfEnd(SInt32 x, SInt32 y) {
    // Corners accept a range of positions, while the side spots further down need the exact middle
    // of a side. An end at (0, kNearMid) therefore takes the top left corner although it lies on
    // the left edge.
    if (x <= kNearMid && y <= kNearMid) return kTopLeft;
    if (x <= kNearMid && y >= kPastMid) return kBottomLeft;
    if (x >= kPastMid && y >= kPastMid) return kBottomRight;
    if (x >= kPastMid && y <= kNearMid) return kTopRight;
    if (x == 0 && y == kMid) return kLeft;
    if (x == kMid && y == 0) return kTop;
    if (x == kCell && y == kMid) return kRight;
    if (x == kMid && y == kCell) return kBottom;
    return kSpotCount;
}

void MarkEnd(const Pt& p, eRailType shape, CTrackItem::BoolRect& flags) {
    using B = CTrackItem::BoolRect;
    // The two curve shapes pass both this test and the next, diagonals just this one and other
    // shapes just the next. At (0, kNearMid) a side curve flags top left and left, a diagonal top
    // left alone.
    if (shape == kRailLongCurve || shape == kRailSideCurve || shape == kRailDiagonal) {
        if (p.x <= kNearMid && p.y <= kNearMid) flags.flag[B::kTopLeft] = 1;
        if (p.x >= kPastMid && p.y <= kNearMid) flags.flag[B::kTopRight] = 1;
        if (p.x >= kPastMid && p.y >= kPastMid) flags.flag[B::kBottomRight] = 1;
        if (p.x <= kNearMid && p.y >= kPastMid) flags.flag[B::kBottomLeft] = 1;
    }
    if (shape != kRailDiagonal) {
        if (p.x == 0) flags.flag[B::kLeft] = 1;
        if (p.y == 0) flags.flag[B::kTop] = 1;
        if (p.x == kCell) flags.flag[B::kRight] = 1;
        if (p.y == kCell) flags.flag[B::kBottom] = 1;
    }
}

} // namespace

// The old lines are removed even for kTrackTypeNone, which is how ClearTrack empties the cell.
// Unlike AppnedTrackRail, this does not generate controls.
void CTrackItem::InitTrackRail(eTrackType type) {
    mTrack.Clear();
    if (type == kTrackTypeNone) return;
    std::vector<Pt> list;
    InitPtList(type, list);
    mTrack.SetPtList(list, LineItem::kLineRail);
}

void CTrackItem::AppnedTrackRail(eTrackType type, LineItem::eLineItemType kind) {
    if (type != kTrackTypeNone) {
        std::vector<Pt> list;
        InitPtList(type, list);
        mTrack.AppnedPtList(list, kind);
        GenerateTrackRailControl();
    }
    // An empty cell must not stay the selected one. This check also runs for kTrackTypeNone, when
    // nothing was added.
    if (IsEmpty() && GetSelectTrack() == this) SetSelectTrack(nullptr);
}

void CTrackItem::ClearTrack() {
    // Done here as well because ClearImage leaves the pane alone when the cell has no picture.
    if (mPane != nullptr) CTrackItemPaneHook::Get().ClearIconImage(mPane);
    mElevatedDepth = 0;
    InitTrackRail(kTrackTypeNone);
    ClearImage();
    SetTrackStructureItem(nullptr);
    DeleteControls();
    initTunnelTrackInfo();
    InitBoundingBoxDepth();
    // Refreshing waits until lines, picture, structure and controls are gone, so that it works
    // from the emptied cell.
    RefreshTrack();
    DisposeTrackDisplayList();
}

template <class Transform, class TransformImage>
void CTrackItem::TransformCell(Pt::eTranslate how, Transform apply, TransformImage applyImage) {
    // Lines, picture, structure and controls must all undergo the same change, or they would no
    // longer lie in the same places relative to each other. The joint lines and the refresh follow
    // once every part is in its new position.
    mTrack.translate(how, 0);
    if (mImage != nullptr) {
        applyImage(*mImage);
        // The pane's cached icon shows the picture as it was.
        if (mPane != nullptr) CTrackItemPaneHook::Get().ClearIconImage(mPane);
    }
    if (mStructure != nullptr) apply(*mStructure);
    for (auto& entry : mControls) apply(*entry.second);
    CutoffJointLine();
    RefreshTrack();
}

void CTrackItem::Rotate() {
    // The picture's Rotate takes no angle, so kQuarterTurn and Pt::kRotate have to describe the
    // same turn that it makes.
    TransformCell(Pt::kRotate, [](CTrackItemobject& o) { o.Rotate(kQuarterTurn); },
                  [](CImageItem& image) { image.Rotate(); });
}

void CTrackItem::Reverse_H() {
    TransformCell(Pt::kReverseH, [](CTrackItemobject& o) { o.Reverse_H(); },
                  [](CImageItem& image) { image.Reverse_H(); });
}

void CTrackItem::Reverse_V() {
    TransformCell(Pt::kReverseV, [](CTrackItemobject& o) { o.Reverse_V(); },
                  [](CImageItem& image) { image.Reverse_V(); });
}

// The list in ends gets two entries for each line that has points, first end then last, with
// repeats kept where lines share an end. The result tells whether the cell has lines, not whether
// a flag was set.
bool CTrackItem::GetLineThreshold(BoolRect& flags, std::vector<Point>* ends) const {
    flags = BoolRect{};
    if (ends != nullptr) ends->clear();
    for (const LineItem* line : mTrack.GetLineItemList()) {
        const std::vector<Pt>& list = line->GetPtList();
        if (list.empty()) continue;
        // A line of one point passes through here twice with the same point, which leaves the
        // flags unaffected but adds it to ends twice.
        for (const Pt* p : {&list.front(), &list.back()}) {
            MarkEnd(*p, line->GetRailType(), flags);
            if (ends != nullptr) {
                Point end;
                end.h = static_cast<SInt16>(p->x);
                end.v = static_cast<SInt16>(p->y);
                ends->push_back(end);
            }
        }
    }
    return mTrack.GetLineCount() > 0;
}

bool CTrackItem::FindTrackRailEmptySpase(Rect& out, bool withControls) const {
    out = Rect{};
    bool taken[kSpotCount + 1] = {}; // the last entry collects ends that take no spot
    for (const LineItem* line : mTrack.GetLineItemList()) {
        const std::vector<Pt>& list = line->GetPtList();
        if (list.empty()) continue;
        taken[SpotOfEnd(list.front().x, list.front().y)] = true;
        taken[SpotOfEnd(list.back().x, list.back().y)] = true;
    }
    if (withControls) {
        for (const auto& entry : mControls) {
            // Other kinds of control do not keep a spot from being used.
            if (entry.first != CTrackControlItem::kSwitch &&
                entry.first != CTrackControlItem::kSignal)
                continue;
            Rect frame;
            entry.second->GetFrame(frame);
            // A control takes a spot just when its frame equals the spot's rectangle; one that
            // merely overlaps it leaves the spot free.
            for (int spot = 0; spot < kSpotCount; ++spot)
                if (SameRect(frame, SpotRect(spot))) taken[spot] = true;
        }
    }
    // The first free spot in enum order wins: a line from the middle of the left side to the
    // middle of the right takes those two, so the top left corner is returned.
    for (int spot = 0; spot < kSpotCount; ++spot) {
        if (!taken[spot]) {
            out = SpotRect(spot);
            return true;
        }
    }
    // With all eight spots taken, out stays the empty rectangle set at the start.
    return false;
}
