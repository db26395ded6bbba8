// CTrackItem: fitting the heights of chains of raised lines on one shared spline, so that
// raised track ramps down to the ground or to another level without steps.
#include "geometry/AtiFlyUtil.h"
#include "model/CRendererHook.h"
#include "model/CTrackItemRegistry.h"
#include "model/CellUnits.h"

namespace {

// The spline starts its lead-in here; fly point j is passed at time kLeadInTime + 1 + j.
constexpr double kLeadInTime = 3.0;

using Step = LineItem::StepInfo;

// The walk of a chain: two positions per line (entry, exit), ending with the line at
// which it stopped (again, after a dead end). Lines passed carry the walk's number.
std::vector<Step> WalkChain(LineItem* line, bool direction) {
    static UInt64 sWalks = 0;
    const UInt64 walk = ++sWalks;
    std::vector<Step> steps;
    const CTrackItem* startCell = line->GetCTrackItem();
    Step p{line, 0.0, direction ? 1 : 0};
    bool stop = false;
    while (LineItem::ValidateStepInfo(p)) {
        LineItem::SeekStart(p);
        steps.push_back(p);
        LineItem::SeekEnd(p);
        steps.push_back(p);
        p.line->SetWalkMark(walk);
        if (stop) break;
        if (!CTrackItem::FindNextCTrackItem(p, 1)) {
            stop = true;
            continue;
        }
        const CTrackItem* cell = p.line->GetCTrackItem();
        stop = p.line->GetWalkMark() == walk || cell == startCell ||
               (cell != nullptr && cell->GetLevel() == 0);
    }
    return steps;
}

// The port of a step's line on its entry side (or exit side), with its height.
vertex PortOf(const Step& step, bool exit) {
    vertex begin, end;
    step.line->GetCTrackItem()->CalcLineBeginEndPortPoint(step.line, begin, end);
    const bool atBegin = (step.direction == 0) != exit;
    return atBegin ? begin : end;
}

// Samples a line's point heights from the spline over one unit of time from t0, and lets
// the line retain the spline with that span.
void SampleLine(AtiFlyPath* path, const Step& entry, double t0) {
    LineItem* line = entry.line;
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

} // namespace

void CTrackItem::RecalcLineItemDepth(LineItem* line, bool direction) {
    if (LineItem::FindLineItem(line) == nullptr || line->GetPtList().empty() ||
        line->GetPtList().front().depth != Pt::kUnknownDepth)
        return;
    const std::vector<Step> steps = WalkChain(line, direction);
    if (steps.empty()) return;
    std::vector<vertex> points{PortOf(steps[0], false)};
    for (std::size_t k = 1; k < steps.size(); k += 2) points.push_back(PortOf(steps[k], true));

    auto* path = new AtiFlyPath;
    double tBegin = kLeadInTime, tEnd = 0.0;
    AtiFlyUtil::SetPath(*path, points, tBegin, tEnd);
    const std::size_t lines = steps.size() / 2;
    for (std::size_t j = 0; j <= lines; ++j)
        SampleLine(path, j == 0 ? steps[0] : steps[2 * j - 1], tBegin + static_cast<double>(j));
    if (!LineItem::GetLineItemAtiFlyPath(path)) delete path;

    CRendererHook& renderer = CRendererHook::Get();
    for (const Step& step : steps) renderer.DisposeTrackDisplayList(step.line->GetCTrackItem());
}

namespace {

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

bool NotComputed(const LineItem* line) {
    return !line->GetPtList().empty() && line->GetPtList().front().depth == Pt::kUnknownDepth;
}

// Calls f(item, line) for the lines of the raised levels, top down.
template <class F> void ForRaisedLinesTopDown(F f) {
    for (SInt32 level = CTrackItem::kLevelCount - 1; level >= 1; --level)
        for (const auto& entry : *CTrackItem::GetTrackCellMap(level))
            for (LineItem* line : *entry.second->GetLineItemList()) f(entry.second, line);
}

} // namespace

void CTrackItem::RecalcLineItemDepth() {
    // Pass 0: lines that lead to exactly one more line, behind which the track ends.
    ForRaisedLinesTopDown([](CTrackItem*, LineItem* line) {
        if (!NotComputed(line)) return;
        Step p{line, 0.0, 0};
        if (FindNextCTrackItem(p, 1) && !FindNextCTrackItem(p, 1)) RecalcLineItemDepth(line, false);
    });
    // Pass 1: chains start at the end that lies at the full height of the level.
    ForRaisedLinesTopDown([](CTrackItem* item, LineItem* line) {
        if (!NotComputed(line)) return;
        double begin = 0.0, end = 0.0;
        item->CalcLineBeginEndDepth(line, begin, end);
        const auto level = static_cast<float>(item->GetLevel());
        const bool atBegin = begin == level, atEnd = end == level;
        if (atBegin != atEnd) RecalcLineItemDepth(line, atEnd);
    });
    // Pass 2: cells leading down a level walk toward that side.
    ForRaisedLinesTopDown([](CTrackItem* item, LineItem* line) {
        if (!NotComputed(line)) return;
        BoolRect sides;
        if (item->IsConnectElevatedTrack(sides))
            RecalcLineItemDepth(line, TowardFlaggedSide(sides, line->GetPtList()));
    });
    // Whatever is left, bottom up.
    for (SInt32 level = 1; level < kLevelCount; ++level)
        for (const auto& entry : *GetTrackCellMap(level))
            for (LineItem* line : *entry.second->GetLineItemList())
                if (NotComputed(line)) RecalcLineItemDepth(line, false);
}

void CTrackItem::RecalcLineItemPortPoint() {
    for (const CellMap& map : CTrackItemRegistry::Get().cells) {
        for (const auto& entry : map) {
            CTrackItem* item = entry.second;
            const TrackCell cell = item->GetTrackCell();
            for (LineItem* line : *item->GetLineItemList()) {
                std::vector<Pt>& list = line->GetPtList();
                if (line->GetRailType() != kRailDiagonal || list.size() < 2) continue;
                vertex begin, end;
                item->CalcLineBeginEndPortPoint(line, begin, end);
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
    }
}

void CTrackItem::RecalcLineItemVertexPoint() {
    ResetLineItemVertexPoint();
    RecalcLineItemPortPoint();
    RecalcLineItemDepth();
}
