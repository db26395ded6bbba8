// LineItem: construction, the registry of live lines, accessors and the editing of the
// point list (set, turn, mirror, shift), after which the shape and positions follow.
#include "model/LineItem.h"

#include "model/CTrackItem.h"
#include "model/CellUnits.h"

namespace {

// Keeps a line's point list and what is derived from it in step. SetPtList and translate, through
// which the turns, mirrors and shifts go, reset the heights, cut the joints and then call
// RecalcPtList for shape and positions. The registry below holds the lines from the end of
// construction until destruction, which lets a kept pointer be checked before use; it is built on
// first call, so lines made during static initialisation find it ready.
LivePointerSet<LineItem>& LiveLines() {
    static LivePointerSet<LineItem> sLines;
    return sLines;
}

using cellunits::kCell;
constexpr SInt32 kQuarterTurn = 90;

} // namespace

// Registered last, so the line cannot be found before its shape is set. Virtual calls made here
// run LineItem's own versions, not those of a derived class.
LineItem::LineItem(std::vector<Pt>& list, CTrackItem* owner) {
    initConstructMember();
    trackItem = owner;
    SetPtList(list);
    Register();
}

LineItem::LineItem(eRailType shape, CTrackItem* owner) {
    initConstructMember();
    trackItem = owner;
    std::vector<Pt> list;
    // The cast relies on both enums giving a shape the same number.
    InitPtList(static_cast<eTrackType>(shape), list);
    SetPtList(list);
    Register();
}

LineItem::~LineItem() {
    // Done while the line is still registered.
    CutoffJointLine();
    LiveLines().Erase(this);
    ptList.clear();
    ReleaseAtiFlyPath();
    // The line has already been erased, so an empty registry means it was the last one.
    if (LiveLines().empty()) DisposeAllAtiFlyPath();
}

void LineItem::initConstructMember() {
    railType = kRailTooShort;
    lineItemType = kLineNone;
    trackItem = nullptr;
    ptList.clear();
    railInfo = RailInfo{};
    beginJoint = StepInfo{};
    endJoint = StepInfo{};
    flyPath = nullptr;
    flyBegin = 0.0;
    flyEnd = 0.0;
    beginSurplusZ = beginSurplusX = endSurplusZ = endSurplusX = 0;
}

void LineItem::Register() {
    LiveLines().Insert(this);
}

const LivePointerSet<LineItem>& LineItem::GetLineItemMap() {
    return LiveLines();
}

LineItem* LineItem::FindLineItem(LineItem* line) {
    return LiveLines().Contains(line) ? line : nullptr;
}

LineItem::Ref LineItem::RefLineItem(const LineItem* line) {
    return LiveLines().RefOf(line);
}

LineItem* LineItem::FindLineItem(const Ref& line) {
    return LiveLines().Contains(line) ? line.object : nullptr;
}

CTrackItem* LineItem::GetCTrackItem() const {
    return CTrackItem::FindTrackCell(trackItem);
}

TrackCell LineItem::GetTrackCell() const {
    const CTrackItem* owner = GetCTrackItem();
    return owner != nullptr ? owner->GetTrackCell() : TrackCell{};
}

void LineItem::SetPtList(std::vector<Pt> const& list) {
    ptList = list;
    railType = GetRailType(ptList);
    // Must precede RecalcPtList, which copies each depth into position.y.
    ClearDepth();
    CutoffJointLine();
    RecalcPtList();
}

void LineItem::RecalcPtList() {
    // Also keeps a single point from dividing by zero below.
    if (ptList.size() < 2) {
        railType = kRailTooShort;
        railInfo = RailInfo{};
        return;
    }
    railType = GetRailInfo(ptList, railInfo);
    if (railType < kRailStraight) return;
    const double last = static_cast<double>(ptList.size() - 1);
    for (std::size_t i = 0; i < ptList.size(); ++i) {
        Pt& p = ptList[i];
        // Points are spread evenly over the shape: five of them stand at t = 0, 0.25, 0.5, 0.75
        // and 1. The height is then put back from depth.
        CalcRailPoint(railType, static_cast<double>(i) / last, railInfo, p.position, nullptr);
        p.position.y = p.depth;
    }
}

void LineItem::ClearDepth() {
    for (Pt& p : ptList) {
        p.depth = Pt::kUnknownDepth;
        p.position.y = Pt::kUnknownDepth;
    }
}

// 0.0 stands for an empty list only; a point whose height was reset gives kUnknownDepth.
double LineItem::GetBeginDepth() const {
    return ptList.empty() ? 0.0 : ptList.front().depth;
}

double LineItem::GetEndDepth() const {
    return ptList.empty() ? 0.0 : ptList.back().depth;
}

// Moves the 3D position along with x and y, as RecalcPtList leaves positions alone when the list
// has no shape. Mirroring takes 10 to 40 - 10 = 30 and keeps the centre, 20, in place.
void LineItem::translate(Pt::eTranslate how, SInt32 n) {
    for (Pt& p : ptList) {
        switch (how) {
        case Pt::kRotate: p.Rotate(kQuarterTurn); break;
        case Pt::kReverseH:
            p.x = kCell - p.x;
            p.position.x = kCell - p.position.x;
            break;
        case Pt::kReverseV:
            p.y = kCell - p.y;
            p.position.z = kCell - p.position.z;
            break;
        case Pt::kShiftH:
            p.x += n;
            p.position.x += n;
            break;
        case Pt::kShiftV:
            p.y += n;
            p.position.z += n;
            break;
        }
    }
    ClearDepth();
    CutoffJointLine();
    RecalcPtList();
}

// The angle is ignored: each call makes one quarter turn.
void LineItem::Rotate(SInt32) {
    translate(Pt::kRotate, 0);
}

void LineItem::Reverse_H() {
    translate(Pt::kReverseH, 0);
}

void LineItem::Reverse_V() {
    translate(Pt::kReverseV, 0);
}

// n is in cell units, so 40 moves the line by a whole cell; the points are not clipped to the
// cell.
void LineItem::Shift_H(SInt32 n) {
    translate(Pt::kShiftH, n);
}

void LineItem::Shift_V(SInt32 n) {
    translate(Pt::kShiftV, n);
}
