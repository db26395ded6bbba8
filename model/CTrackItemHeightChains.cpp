// CTrackItem: fitting the heights of chains of raised lines on one shared spline, so that
// raised track ramps down to the ground or to another level without steps.
#include "geometry/AtiFlyUtil.h"
#include "model/CRendererHook.h"
#include "model/CTrackItem.h"
#include "model/CellUnits.h"
#include "model/LiveTrack.h"

namespace {

// The spline starts its lead-in here; fly point j is passed at time kLeadInTime + 1 + j.
constexpr double kLeadInTime = 3.0;

// One line of a chain: the line with its cell, and the direction it is travelled in (0
// toward the end of its point list). It stands for the pair of positions at which the walk
// enters and leaves the line.
struct ChainLine {
    LiveLine at;
    SInt32 direction = 0;
};

bool NotComputed(const LineItem* line) {
    return !line->GetPtList().empty() && line->GetPtList().front().depth == Pt::kUnknownDepth;
}

// The walk of a chain, one entry per line, ending with the line at which it stopped (again,
// after a dead end). Lines passed carry the walk's number.
std::vector<ChainLine> WalkChain(LiveLine start, bool direction) {
    static UInt64 sWalks = 0;
    const UInt64 walk = ++sWalks;
    std::vector<ChainLine> chain;
    ChainLine p{start, direction ? 1 : 0};
    for (bool stop = false;;) {
        chain.push_back(p);
        p.at.line->SetWalkMark(walk);
        if (stop) break;
        if (!livetrack::Advance(p.at, p.direction)) {
            stop = true;
            continue;
        }
        stop = p.at.line->GetWalkMark() == walk || p.at.item == start.item ||
               p.at.item->GetLevel() == 0;
    }
    return chain;
}

// The port of a line on its entry side (or exit side), with its height.
vertex PortOf(const ChainLine& entry, bool exit) {
    vertex begin, end;
    livetrack::EndPorts(entry.at, begin, end);
    const bool atBegin = (entry.direction == 0) != exit;
    return atBegin ? begin : end;
}

// Samples a line's point heights from the spline over one unit of time from t0, and lets
// the line retain the spline with that span.
void SampleLine(AtiFlyPath* path, const ChainLine& entry, double t0) {
    LineItem* line = entry.at.line;
    std::vector<Pt>& list = line->GetPtList();
    if (list.size() < 2) return;
    const double step = 1.0 / static_cast<double>(list.size() - 1);
    const bool forward = entry.direction == 0;
    double time = forward ? t0 : t0 + 1.0;
    const double first = time;
    double last = time;
    for (Pt& p : list) {
        AtiVertex3 v;
        if (!path->GetPathPosition(&v, time)) continue;
        float depth = v.y;
        // No track sinks below the ground.
        if (depth < 0.0f && depth != Pt::kUnknownDepth) depth = 0.0f;
        p.depth = depth;
        p.position.y = depth;
        last = time;
        time += forward ? step : -step;
    }
    line->RetainAtiFlyPath(path, first, last);
}

// Fits the chain that starts at the line, once between two resets.
void RecalcChain(LiveLine start, bool direction) {
    if (!NotComputed(start.line)) return;
    const std::vector<ChainLine> chain = WalkChain(start, direction);
    std::vector<vertex> points{PortOf(chain.front(), false)};
    for (const ChainLine& line : chain) points.push_back(PortOf(line, true));

    auto* path = new AtiFlyPath;
    double tBegin = kLeadInTime, tEnd = 0.0;
    AtiFlyUtil::SetPath(*path, points, tBegin, tEnd);
    // The first line is sampled twice, over the lead-in's last unit and then its own.
    SampleLine(path, chain.front(), tBegin);
    for (std::size_t j = 0; j < chain.size(); ++j)
        SampleLine(path, chain[j], tBegin + static_cast<double>(j + 1));
    if (!LineItem::GetLineItemAtiFlyPath(path)) delete path;

    CRendererHook& renderer = CRendererHook::Get();
    for (const ChainLine& line : chain) renderer.DisposeTrackDisplayList(line.at.item);
}

// Whether the line's end lies toward the first flagged side.
bool TowardFlaggedSide(const CTrackItem::BoolRect& sides, const std::vector<Pt>& list) {
    using B = CTrackItem::BoolRect;
    const SInt32 x0 = list.front().x, y0 = list.front().y;
    const SInt32 x1 = list.back().x, y1 = list.back().y;
    const bool toward[B::kSideCount] = {x0 > x1,
                                        y0 > y1,
                                        x0 < x1,
                                        y0 < y1,
                                        x0 > x1 && y0 > y1,
                                        x0 < x1 && y0 > y1,
                                        x0 < x1 && y0 < y1,
                                        x0 > x1 && y0 < y1};
    for (int side = 0; side < B::kSideCount; ++side)
        if (sides.flag[side] != 0) return toward[side];
    return false;
}

// Each raised cell in the order the passes visit it (levels 4 to 1, each in key order),
// followed by the cells one and two columns to its right on its level (null where there is
// none). Key order walks down a column first, so a route along a row reads these cells long
// before the walk reaches them; fetching them ahead with the cell lets their loads overlap.
constexpr std::size_t kFetchedPerCell = 3;

std::vector<CTrackItem*> RaisedCellsTopDown() {
    constexpr UInt32 kNextColumn = UInt32{1} << TrackCell::kKeyColumnShift;
    std::vector<CTrackItem*> cells;
    std::size_t count = 0;
    for (SInt32 level = 1; level < CTrackItem::kLevelCount; ++level)
        count += CTrackItem::GetTrackCellMap(level)->size();
    cells.reserve(count * kFetchedPerCell);
    for (SInt32 level = CTrackItem::kLevelCount - 1; level >= 1; --level) {
        const CTrackItem::CellMap& map = *CTrackItem::GetTrackCellMap(level);
        for (const auto& [key, item] : map) {
            cells.push_back(item);
            for (UInt32 k = 1; k < kFetchedPerCell; ++k)
                cells.push_back(map.Find(key + k * kNextColumn));
        }
    }
    return cells;
}

// Calls f on the lines not computed yet of the cells from RaisedCellsTopDown. The walk
// holds the store's cells and their lines: fitting a chain deletes no track.
template <class F> void ForRaisedLinesTopDown(const std::vector<CTrackItem*>& cells, F f) {
    for (std::size_t at = 0; at < cells.size(); at += kFetchedPerCell) {
        for (std::size_t k = 0; k < kFetchedPerCell; ++k)
            CTrackItem::FetchAhead(cells, at + k);
        for (LineItem* line : *cells[at]->GetLineItemList())
            if (NotComputed(line)) f(LiveLine{cells[at], line});
    }
}

// Places the long diagonals of the cell along the ports where they meet their neighbours
// (x and z only: no height enters a port's position).
void RecalcPortPoints(CTrackItem* item) {
    const TrackCell cell = item->GetTrackCell();
    for (LineItem* line : *item->GetLineItemList()) {
        std::vector<Pt>& list = line->GetPtList();
        if (line->GetRailType() != kRailDiagonal || list.size() < 2) continue;
        vertex begin, end;
        livetrack::EndPorts({item, line}, begin, end);
        const double bx = begin.x - cellunits::kCell * cell.column;
        const double bz = begin.z - cellunits::kCell * cell.row;
        const double last = static_cast<double>(list.size() - 1);
        const double sx = (end.x - cellunits::kCell * cell.column - bx) / last;
        const double sz = (end.z - cellunits::kCell * cell.row - bz) / last;
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].position.x = bx + sx * static_cast<double>(i);
            list[i].position.z = bz + sz * static_cast<double>(i);
        }
    }
}

} // namespace

void CTrackItem::RecalcLineItemDepth(LineItem* line, bool direction) {
    if (LineItem::FindLineItem(line) == nullptr) return;
    if (CTrackItem* owner = line->GetCTrackItem()) RecalcChain({owner, line}, direction);
}

void CTrackItem::RecalcLineItemDepth() {
    const std::vector<CTrackItem*> cells = RaisedCellsTopDown();
    // Pass 0: lines that lead to exactly one more line, behind which the track ends.
    ForRaisedLinesTopDown(cells, [](LiveLine start) {
        LiveLine at = start;
        SInt32 direction = 0;
        if (livetrack::Advance(at, direction) && !livetrack::Advance(at, direction))
            RecalcChain(start, false);
    });
    // Pass 1: chains start at the end that lies at the full height of the level.
    ForRaisedLinesTopDown(cells, [](LiveLine start) {
        double begin = 0.0, end = 0.0;
        livetrack::EndDepths(start, begin, end);
        const auto level = static_cast<float>(start.item->GetLevel());
        const bool atBegin = begin == level, atEnd = end == level;
        if (atBegin != atEnd) RecalcChain(start, atEnd);
    });
    // Pass 2: cells leading down a level walk toward that side.
    ForRaisedLinesTopDown(cells, [](LiveLine start) {
        BoolRect sides;
        if (start.item->IsConnectElevatedTrack(sides))
            RecalcChain(start, TowardFlaggedSide(sides, start.line->GetPtList()));
    });
    // Whatever is left, bottom up.
    ForEachFetchingAhead(GetTrackCellsInOrder(1, kLevelCount - 1), [](CTrackItem* item) {
        for (LineItem* line : *item->GetLineItemList())
            if (NotComputed(line)) RecalcChain({item, line}, false);
    });
}

void CTrackItem::RecalcLineItemPortPoint() {
    ForEachFetchingAhead(GetTrackCellsInOrder(0, kLevelCount - 1), RecalcPortPoints);
}

void CTrackItem::RecalcLineItemVertexPoint() {
    // The heights' reset and the ports in one walk: ports take no height, so each cell is
    // done whole while its data is at hand, as the two walks one after the other would.
    ForEachFetchingAhead(GetTrackCellsInOrder(0, kLevelCount - 1), [](CTrackItem* item) {
        item->SetLineDepth(Pt::kUnknownDepth);
        RecalcPortPoints(item);
    });
    RecalcLineItemDepth();
}
