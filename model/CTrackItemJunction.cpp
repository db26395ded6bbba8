// CTrackItem: how the lines of a cell meet: whether two lines may join at a point and
// whether their meeting needs a switch, the junction count (pairs of lines that need a
// switch) and the crossing count (pairs of lines that cross inside the cell).
#include "geometry/COpenGLUtil.h"
#include "model/CTrackItemRegistry.h"
#include "model/CellUnits.h"

using namespace cellunits;

namespace {

bool IsRoadKind(LineItem::eLineItemType k) {
    return k >= LineItem::kLineRoad && k <= LineItem::kLineRoadOther;
}

bool Compatible(LineItem::eLineItemType k1, LineItem::eLineItemType k2) {
    if (IsRoadKind(k1)) return IsRoadKind(k2);
    return k1 == k2 && (k1 == LineItem::kLineRail || k1 == LineItem::kLineMonorailStraddle ||
                        k1 == LineItem::kLineMonorailSuspended);
}

bool IsPortCoord(SInt32 c) {
    return c == 0 || c == kMid || c == kCell;
}

bool IsGridPort(SInt32 x, SInt32 y) {
    return IsPortCoord(x) && IsPortCoord(y);
}

bool IsPair(eRailType s1, eRailType s2, eRailType a, eRailType b) {
    return (s1 == a && s2 == b) || (s1 == b && s2 == a);
}

struct Ends {
    SInt32 ax, ay, bx, by;
};

Ends EndsOf(const LineItem* line) {
    const std::vector<Pt>& list = line->GetPtList();
    return {list.front().x, list.front().y, list.back().x, list.back().y};
}

bool SameEnds(const Ends& p, const Ends& q) {
    return (p.ax == q.ax && p.ay == q.ay && p.bx == q.bx && p.by == q.by) ||
           (p.ax == q.bx && p.ay == q.by && p.bx == q.ax && p.by == q.ay);
}

bool HasPoints(const LineItem* line) {
    return !line->GetPtList().empty();
}

// The lines of b, then those of a (that pass the filter) whose ends no line of b has.
template <class Filter>
std::vector<const LineItem*> MergedLines(CTrackItem* a, CTrackItem* b, Filter keep) {
    const std::vector<LineItem*>& own = *b->GetLineItemList();
    std::vector<const LineItem*> merged(own.begin(), own.end());
    for (const LineItem* line : *a->GetLineItemList()) {
        if (!HasPoints(line) || !keep(line)) continue;
        const Ends e = EndsOf(line);
        bool present = false;
        for (const LineItem* mine : own)
            if (HasPoints(mine) && SameEnds(EndsOf(mine), e)) present = true;
        if (!present) merged.push_back(line);
    }
    return merged;
}

// The end two lines share, when exactly one pair of their ends meets.
bool SharedEnd(const Ends& p, const Ends& q, SInt32& x, SInt32& y) {
    const bool firstFirst = p.ax == q.ax && p.ay == q.ay;
    const bool lastLast = p.bx == q.bx && p.by == q.by;
    const bool lastFirst = p.bx == q.ax && p.by == q.ay;
    const bool firstLast = p.ax == q.bx && p.ay == q.by;
    if ((firstFirst && !lastLast) || (!lastFirst && firstLast)) {
        x = p.ax, y = p.ay;
        return true;
    }
    if ((!firstFirst && lastLast) || (lastFirst && !firstLast)) {
        x = p.bx, y = p.by;
        return true;
    }
    return false;
}

// Calls f(p, q, ends of p, ends of q) for every ordered pair of distinct lines with points
// that do not share both ends; returns how many calls answered true, halved (each
// unordered pair is seen twice).
template <class Count>
SInt32 CountPairs(const std::vector<const LineItem*>& lines, Count count) {
    SInt32 total = 0;
    for (const LineItem* p : lines) {
        if (!HasPoints(p)) continue;
        for (const LineItem* q : lines) {
            if (q == p || !HasPoints(q)) continue;
            const Ends ep = EndsOf(p), eq = EndsOf(q);
            if (!SameEnds(ep, eq) && count(p, q, ep, eq)) ++total;
        }
    }
    return total / 2;
}

} // namespace

bool CTrackItem::checkJunctionRailType(SInt32 x, SInt32 y, eRailType s1, eRailType s2,
                                       LineItem::eLineItemType k1,
                                       LineItem::eLineItemType k2) {
    if (!Compatible(k1, k2)) return false;
    if (IsGridPort(x, y)) return true;
    return IsPair(s1, s2, kRailLongCurve, kRailCornerArc) ||
           IsPair(s1, s2, kRailSideCurve, kRailCornerArc) ||
           IsPair(s1, s2, kRailDiagonal, kRailLongCurve) ||
           IsPair(s1, s2, kRailDiagonal, kRailSideCurve) ||
           IsPair(s1, s2, kRailDiagonal, kRailDiagonal);
}

bool CTrackItem::checkNeedJunctionSwitch(SInt32 x, SInt32 y, eRailType s1, eRailType s2,
                                         LineItem::eLineItemType k1,
                                         LineItem::eLineItemType k2) {
    if (!Compatible(k1, k2) || IsRoadKind(k1)) return false;
    return IsGridPort(x, y) || IsPair(s1, s2, kRailLongCurve, kRailSideCurve);
}

SInt32 CTrackItem::calcAppendTrackRailJunction(CTrackItem* a, CTrackItem* b) {
    if (a == nullptr || b == nullptr) return 0;
    const auto merged = MergedLines(a, b, [](const LineItem*) { return true; });
    return CountPairs(merged, [](const LineItem* p, const LineItem* q, const Ends& ep,
                                 const Ends& eq) {
        SInt32 x = 0, y = 0;
        return SharedEnd(ep, eq, x, y) &&
               checkNeedJunctionSwitch(x, y, GetRailType(p->GetPtList()),
                                       GetRailType(q->GetPtList()), p->GetLineItemType(),
                                       q->GetLineItemType());
    });
}

bool CTrackItem::CheckAppendTrackRail(CTrackItem* a, CTrackItem* b) {
    return calcAppendTrackRailJunction(a, b) < 2;
}

SInt32 CTrackItem::calcTrackRailCrossing(CTrackItem* a, CTrackItem* b) {
    if (a == nullptr || b == nullptr || (!a->HasRailTrack() && !b->HasRailTrack())) return 0;
    const auto merged = MergedLines(a, b, [](const LineItem* line) { return line->IsRailType(); });
    return CountPairs(merged, [](const LineItem*, const LineItem*, const Ends& ep,
                                 const Ends& eq) {
        // Curves are taken by their chords; touching at an end or on a side is no crossing.
        double x = 0.0, y = 0.0;
        return COpenGLUtil::calc_cross(ep.ax, ep.ay, ep.bx, ep.by, eq.ax, eq.ay, eq.bx, eq.by, x,
                                       y) != 0 &&
               x > 0.0 && x < kCell && y > 0.0 && y < kCell;
    });
}
