// CTrackItem: heights of cells and of line ends and points, the ports of lines in layout
// space, and which sides of a raised cell lead down a level.
#include "model/CTrackItemRegistry.h"
#include "model/CellUnits.h"
#include "model/LiveTrack.h"

using namespace cellunits;

namespace {

// mElevatedDepth is a count of thirds of a level, which this turns into a fraction of a level.
constexpr double kThirdsPerLevel = 3.0;
constexpr double kHalfway = 0.5;

// A line end in layout pixels.
vertex PortPixel(const CTrackItem* item, const Pt& p) {
    // Point coordinates are relative to their cell, so the cell's column and row offset must be
    // added before points of two cells can be compared. The height stays 0 here and is filled in
    // by EndPorts.
    const TrackCell cell = item->GetTrackCell();
    return {double(cell.column * kCell + p.x), 0.0, double(cell.row * kCell + p.y)};
}

// The cell height of the line continuing a line at one of its ports, or h without one.
double NeighbourHeight(LiveLine at, bool begin, double h) {
    // Answering h where nothing continues the line makes the midpoint taken in EndDepths come out
    // as h, so a loose end stays at the height of its own cell.
    LiveLine next;
    return livetrack::Next(begin, at.item, at.line, next, nullptr) ? next.item->CalcTrackDepth()
                                                                   : h;
}

// The port of a long diagonal where it meets the line continuing it.
vertex DiagonalPort(LiveLine at, bool begin, const vertex& own) {
    LiveLine next;
    bool reversed = false;
    if (!livetrack::Next(begin, at.item, at.line, next, &reversed)) return own;
    const std::vector<Pt>& list = next.line->GetPtList();
    // A reversed neighbour is met at the last point of its list, so that end is the one to compare
    // with.
    const vertex entry = PortPixel(next.item, reversed ? list.back() : list.front());
    // A neighbour of another shape does not move its own port, so the diagonal has to go the whole
    // way to it.
    if (next.line->GetRailType() != kRailDiagonal) return entry;
    // Two diagonals each give way by half and so arrive at the same place: with own x at 10 and
    // the neighbour's at 14, this side yields 12, and the other side, starting from 14, yields 12
    // as well.
    return {own.x + (entry.x - own.x) * kHalfway, 0.0, own.z + (entry.z - own.z) * kHalfway};
}

} // namespace

// The ground level and levels out of range stand at 0, and mElevatedDepth has no effect there.
// Otherwise it lowers the cell: level 2 with mElevatedDepth 1 gives 2 - 1/3, about 1.67.
double CTrackItem::CalcTrackDepth() const {
    if (mLevel < 1 || mLevel >= kLevelCount) return 0.0;
    return mLevel - mElevatedDepth / kThirdsPerLevel;
}

void livetrack::EndDepths(LiveLine at, double& begin, double& end) {
    const double h = at.item->CalcTrackDepth();
    begin = end = h;
    const std::vector<Pt>& list = at.line->GetPtList();
    // Stored heights win, but just as a pair: if either end is still unknown, both are estimated
    // from the cells instead. Resetting the depths to kUnknownDepth is thus what brings the
    // estimate back.
    if (list.size() > 1 && list.front().depth != Pt::kUnknownDepth &&
        list.back().depth != Pt::kUnknownDepth) {
        begin = list.front().depth;
        end = list.back().depth;
        return;
    }
    if (at.item->GetLevel() == 0) return;
    // Each end lies halfway between the two cells' heights, so neighbours agree where they meet.
    // With no lowering, a level 2 cell beside a level 1 cell gets 2 + (1 - 2) * 0.5 = 1.5, and the
    // lower one gets 1 + (2 - 1) * 0.5 = 1.5.
    begin = h + (NeighbourHeight(at, true, h) - h) * kHalfway;
    end = h + (NeighbourHeight(at, false, h) - h) * kHalfway;
}

// The height comes from the cell that owns the line, which need not be this one. When the line is
// not found, has no points or has no owner, begin and end keep the caller's values, so callers
// must set them first.
void CTrackItem::CalcLineBeginEndDepth(LineItem* line, double& begin, double& end) const {
    if (LineItem::FindLineItem(line) == nullptr || line->GetPtList().empty()) return;
    if (CTrackItem* owner = line->GetCTrackItem()) livetrack::EndDepths({owner, line}, begin, end);
}

double CTrackItem::CalcPointDepth(LineItem* line, SInt32 index, bool recompute) const {
    if (LineItem::FindLineItem(line) == nullptr) return 0.0;
    const std::vector<Pt>& list = line->GetPtList();
    if (index < 0 || index >= static_cast<SInt32>(list.size())) return 0.0;
    // Passing recompute skips this point's stored height, yet EndDepths still starts from the
    // stored heights of the two ends when both are known.
    if (!recompute && list[index].depth != Pt::kUnknownDepth) return list[index].depth;
    double begin = 0.0, end = 0.0;
    CalcLineBeginEndDepth(line, begin, end);
    // A line of one point has no length to interpolate over: it stands at its begin.
    if (list.size() < 2) return begin;
    // Points are taken as evenly spaced: from 2 down to 1 over five points, index 1 lies at 2 + (1
    // - 2) / 4 * 1 = 1.75.
    return begin + (end - begin) / static_cast<double>(list.size() - 1) * index;
}

void CTrackItem::CalcLinePointDepthList(LineItem* line, std::vector<double>& list) const {
    list.clear();
    if (LineItem::FindLineItem(line) == nullptr) return;
    const SInt32 count = static_cast<SInt32>(line->GetPtList().size());
    for (SInt32 i = 0; i < count; ++i) list.push_back(CalcPointDepth(line, i, false));
}

// The line must have at least one point, since front and back are read unchecked. Diagonals alone
// have their ports moved to meet a neighbour.
void livetrack::EndPorts(LiveLine at, vertex& begin, vertex& end) {
    const std::vector<Pt>& list = at.line->GetPtList();
    const vertex ownBegin = PortPixel(at.item, list.front());
    const vertex ownEnd = PortPixel(at.item, list.back());
    const bool diagonal = at.line->GetRailType() == kRailDiagonal;
    begin = diagonal ? DiagonalPort(at, true, ownBegin) : ownBegin;
    end = diagonal ? DiagonalPort(at, false, ownEnd) : ownEnd;
    // The heights have to come last, because the assignments above overwrite the whole vertex,
    // including y.
    EndDepths(at, begin.y, end.y);
}

void CTrackItem::CalcLineBeginEndPortPoint(LineItem* line, vertex& begin, vertex& end) const {
    if (LineItem::FindLineItem(line) == nullptr || line->GetPtList().empty()) return;
    if (CTrackItem* owner = line->GetCTrackItem()) livetrack::EndPorts({owner, line}, begin, end);
}

bool CTrackItem::IsConnectElevatedTrack(BoolRect& sides) const {
    return ElevatedSides(sides, false);
}

bool CTrackItem::IsTunnelConnectElevatedTrack(BoolRect& sides) const {
    return ElevatedSides(sides, true);
}

// Flags the sides where a line runs on into a cell exactly one level lower, or with intoTunnel
// just those where that cell is a tunnel. The flags are reset first, so a false result leaves them
// all clear.
bool CTrackItem::ElevatedSides(BoolRect& sides, bool intoTunnel) const {
    sides = BoolRect{};
    if (mLevel < 1 || mTrack.GetLineCount() == 0) return false;
    const std::vector<LineItem*> lines = mTrack.GetLineItemList();
    // The item a member runs on lives, and so do the lines of its list.
    bool any = false;
    for (LineItem* line : lines) {
        const std::vector<Pt>& list = line->GetPtList();
        if (list.size() < 2) continue;
        for (bool begin : {false, true}) {
            LiveLine next;
            if (!livetrack::Next(begin, this, line, next, nullptr) || next.line == line) continue;
            if (next.item->GetLevel() != mLevel - 1) continue;
            if (intoTunnel && !next.item->IsTunnelTrack()) continue;
            const Pt& port = begin ? list.front() : list.back();
            using B = BoolRect;
            if (line->GetRailType() == kRailDiagonal) {
                // An end at the middle of a side belongs to no corner, so a diagonal ending there
                // sets no flag.
                if (port.x == kMid || port.y == kMid) continue;
                const bool left = port.x <= kNearMid, top = port.y <= kNearMid;
                sides.flag[left ? (top ? B::kTopLeft : B::kBottomLeft)
                                : (top ? B::kTopRight : B::kBottomRight)] = 1;
            } else {
                // These tests are independent: an end exactly in a corner, such as (0, 0), flags
                // both the left and the top side.
                if (port.x == 0) sides.flag[B::kLeft] = 1;
                if (port.x == kCell) sides.flag[B::kRight] = 1;
                if (port.y == 0) sides.flag[B::kTop] = 1;
                if (port.y == kCell) sides.flag[B::kBottom] = 1;
            }
        }
    }
    for (UInt32 flag : sides.flag) any = any || flag != 0;
    return any;
}
