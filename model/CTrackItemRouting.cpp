// CTrackItem: routing: the line that continues a line beyond one of its ports, in the same
// cell, in a neighbouring cell on the same level or one level lower or higher; switches
// choose between two lines, road vehicles take a random branch. Positions advance over
// lines by a distance in pixels.
#include "model/CTrackItemRegistry.h"
#include "model/CellUnits.h"
#include "model/LiveTrack.h"

#include <cstdlib>
#include <vector>

using namespace cellunits;

namespace {

// How close, in pixels per axis, the ends of diagonal lines must come to join.
constexpr SInt32 kDiagonalTolerance = 6;

CTrackItem::RandomSource sRandom = nullptr;

int NextRandom() {
    return sRandom != nullptr ? sRandom() : std::rand();
}

bool IsRoadKind(LineItem::eLineItemType kind) {
    return kind >= LineItem::kLineRoad && kind <= LineItem::kLineRoadOther;
}

// A point in layout pixels (wide enough for every cell of the grid).
struct Pixel {
    SInt32 x, y;
};

Pixel PixelOf(const CTrackItem* item, const Pt& p) {
    const TrackCell cell = item->GetTrackCell();
    return {cell.column * kCell + p.x, cell.row * kCell + p.y};
}

// What the line that is left brings to a search.
struct Leaving {
    Pixel port;
    eRailType shape;
    LineItem::eLineItemType kind;
};

struct Found {
    CTrackItem* item = nullptr;
    LineItem* line = nullptr;
    bool reversed = false;
};

bool PortMatches(const Leaving& from, const Pt& p, const Pixel& q, bool loose, eRailType shape,
                 const LineItem* line) {
    const bool same = q.x == from.port.x && q.y == from.port.y;
    const bool near = loose && q.x != from.port.x && q.y != from.port.y &&
                      std::abs(from.port.x - q.x) < kDiagonalTolerance &&
                      std::abs(from.port.y - q.y) < kDiagonalTolerance;
    return (same || near) && CTrackItem::checkJunctionRailType(p.x, p.y, from.shape, shape,
                                                               from.kind, line->GetLineItemType());
}

// The line of the candidate cell (a live one, from the cell maps) that the line leaving
// `cell` joins: a line of the candidate with at least one point.
Found FindLine(TrackCell cell, const Leaving& from, CTrackItem* candidate) {
    const TrackCell at = candidate->GetTrackCell();
    const bool corner = at.column != cell.column && at.row != cell.row;
    const bool longLeft = from.shape == kRailDiagonal;
    const CTrackControlItem* sw = candidate->HasControl(CTrackControlItem::kSwitch);
    const SInt32 switchValue = sw != nullptr ? sw->GetControlValue() : 0;
    const bool road = IsRoadKind(from.kind);
    std::vector<Found> branches;
    Found chosen;
    int matches = 0;
    for (SInt32 i = 0; i < candidate->GetLineCount(); ++i) {
        LineItem* line = candidate->GetLineItem(i, LineItem::kLineNone);
        const std::vector<Pt>& list = line->GetPtList();
        if (list.empty()) continue;
        const eRailType shape = CTrackItem::GetRailType(list);
        const bool longLine = shape == kRailDiagonal;
        if (!corner && (longLeft || longLine)) continue;
        const bool loose = corner || longLeft || longLine;
        Found match;
        if (PortMatches(from, list.front(), PixelOf(candidate, list.front()), loose, shape, line))
            match = {candidate, line, false};
        else if (PortMatches(from, list.back(), PixelOf(candidate, list.back()), loose, shape, line))
            match = {candidate, line, true};
        if (match.line == nullptr) continue;
        if (road) {
            branches.push_back(match);
            continue;
        }
        chosen = match;
        // A switch off its first position routes onto the second matching line.
        if (++matches == 1 && switchValue != 0) continue;
        break;
    }
    if (road && !branches.empty())
        chosen = branches[static_cast<std::size_t>(NextRandom()) % branches.size()];
    return chosen;
}

// Searches the neighbour cell on the item's level, one lower, one higher.
bool SearchCell(const Leaving& from, const CTrackItem* item, TrackCell neighbour, Found& found) {
    const SInt32 level = item->GetLevel();
    for (SInt32 candidateLevel : {level, level - 1, level + 1}) {
        if (!CTrackItem::IsLevel(candidateLevel)) continue;
        CTrackItem* candidate = CTrackItem::FindTrackCell(candidateLevel, neighbour);
        if (candidate == nullptr) continue;
        found = FindLine(item->GetTrackCell(), from, candidate);
        if (found.line != nullptr) return true;
    }
    return false;
}

SInt16 Step(SInt32 coordinate) {
    return static_cast<SInt16>(coordinate == 0 ? -1 : coordinate == kCell ? 1 : 0);
}

// The neighbour cells a port at (x, y) of the item's cell leads to: across the border it
// lies on, then the diagonal neighbour of its quadrant.
bool SearchFromPort(const Leaving& from, SInt32 x, SInt32 y, const CTrackItem* item, Found& found) {
    const TrackCell cell = item->GetTrackCell();
    TrackCell across = cell;
    across.column = static_cast<SInt16>(cell.column + Step(x));
    across.row = static_cast<SInt16>(cell.row + Step(y));
    if (!(across == cell) && SearchCell(from, item, across, found)) return true;
    if (x == kMid || y == kMid) return false;
    TrackCell quadrant = cell;
    quadrant.column = static_cast<SInt16>(cell.column + (x < kMid ? -1 : 1));
    quadrant.row = static_cast<SInt16>(cell.row + (y < kMid ? -1 : 1));
    return SearchCell(from, item, quadrant, found);
}

// The offset at which a line is entered.
double EntryOffset(const LineItem* line, bool reversed) {
    return reversed ? line->GetOffsetMax() : 0.0;
}

} // namespace

void CTrackItem::SetRoadBranchRandom(RandomSource random) {
    sRandom = random;
}

bool livetrack::Next(bool begin, const CTrackItem* item, LineItem* line, LiveLine& next,
                     bool* reversed) {
    const std::vector<Pt>& list = line->GetPtList();
    const Pt& port = begin ? list.front() : list.back();
    const Leaving from{PixelOf(item, port), CTrackItem::GetRailType(list), line->GetLineItemType()};
    Found found;
    if (!SearchFromPort(from, port.x, port.y, item, found)) return false;
    // The line found belongs to a live cell and has points: a valid position.
    line->StoreJointLine(!begin, {found.line, EntryOffset(found.line, found.reversed),
                                  found.reversed ? 1 : 0});
    next = {found.item, found.line};
    if (reversed != nullptr) *reversed = found.reversed;
    return true;
}

bool livetrack::Advance(LiveLine& at, SInt32& direction) {
    bool reversed = false;
    if (!Next(direction != 0, at.item, at.line, at, &reversed)) return false;
    direction = reversed ? 1 : 0;
    return true;
}

bool CTrackItem::findNextCTrackItem(bool begin, LineItem*& line, bool* reversed, SInt32 mask) {
    if (mask != kSearchAllLevels || LineItem::FindLineItem(line) == nullptr) return false;
    CTrackItem* item = line->GetCTrackItem();
    if (item == nullptr || line->GetPtList().empty()) return false;
    LiveLine next;
    if (!livetrack::Next(begin, item, line, next, reversed)) return false;
    line = next.line;
    return true;
}

bool CTrackItem::findNextCTrackItem(LineItem::StepInfo& position, SInt32 mask) {
    if (!LineItem::ValidateStepInfo(position)) return false;
    LineItem* line = position.line;
    bool reversed = false;
    if (!findNextCTrackItem(position.direction != 0, line, &reversed, mask)) return false;
    // A line found is a valid position (see above).
    position = {line, EntryOffset(line, reversed), reversed ? 1 : 0};
    return true;
}

bool CTrackItem::FindNextCTrackItem(LineItem::StepInfo& position, SInt32 count) {
    if (!LineItem::ValidateStepInfo(position)) return false;
    LineItem::StepInfo copy = position;
    SInt32 steps = 0;
    do {
        const bool towardEnd = (copy.direction == 0) == (count >= 0);
        copy.offset = towardEnd ? copy.line->GetOffsetMax() : 0.0;
        if (!findNextCTrackItem(copy, kSearchAllLevels)) return false;
    } while (++steps < count);
    position = copy;
    return true;
}

bool CTrackItem::StepPixelLineItemPoint(LineItem::StepInfo& position, bool* changed,
                                        double pixels, std::vector<LineItem*>* lines) {
    double remaining = std::abs(pixels);
    if (changed != nullptr) *changed = false;
    LineItem::StepInfo copy = position;
    if (!LineItem::ValidateStepInfo(copy)) return remaining == 0.0;
    if (pixels < 0.0) copy.direction = copy.direction == 0 ? 1 : 0;
    // The lines entered are gathered only for a caller that wants them, in a list kept
    // between calls, so that a step allocates nothing once warm.
    static thread_local std::vector<LineItem*> entered;
    entered.clear();
    if (lines != nullptr) entered.push_back(copy.line);
    bool moved = false;
    // Lines of no length are passed without travelling; a ring of them must not hold the
    // step for ever, so such passes are bounded by the number of lines there are.
    std::size_t idlePasses = 0;
    while (remaining > 0.0) {
        const LineItem* line = copy.line;
        const double along = line->ConvertOffset2Pixel(copy.offset);
        const double d = copy.direction == 0 ? line->GetPixelMax() - along : along;
        if (d <= remaining) {
            copy.offset = copy.direction == 0 ? line->GetOffsetMax() : 0.0;
            if (!findNextCTrackItem(copy, kSearchAllLevels)) break;
            idlePasses = d > 0.0 ? 0 : idlePasses + 1;
            if (idlePasses > LineItem::GetLineItemMap().size()) break;
            remaining -= d;
            if (lines != nullptr) entered.push_back(copy.line);
            moved = true;
        } else {
            const double offset = line->ConvertPixel2Offset(remaining);
            copy.offset += copy.direction == 0 ? offset : -offset;
            remaining = 0.0;
        }
    }
    if (remaining > 0.0) return false;
    position = copy;
    if (moved) {
        if (changed != nullptr) *changed = true;
        if (lines != nullptr) *lines = entered;
    }
    return true;
}
