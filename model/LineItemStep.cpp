// LineItem: positions on the track (a line, an offset along its points and a direction):
// validation, rewinding and the points they stand at.
#include "model/LineItem.h"

#include "model/CTrackItem.h"

namespace {

constexpr double kNearestHalf = 0.5;
constexpr SInt32 kCell = TrackCell::kCellPixels;

} // namespace

// Looks the line up before reading it, so a pointer to an unregistered line is rejected. Offsets
// up to, but not including, the point count pass, so one slightly beyond the last point is still
// valid.
bool LineItem::ValidateStepInfo(StepInfo const& step) {
    const LineItem* line = FindLineItem(step.line);
    if (line == nullptr) return false;
    const double count = static_cast<double>(line->ptList.size());
    if (!(step.offset >= 0.0 && step.offset < count)) return false;
    return CTrackItem::FindTrackCell(line->trackItem) != nullptr;
}

bool LineItem::Rewind(StepInfo& step, bool toStart) {
    if (!ValidateStepInfo(step)) return false;
    // Direction 0 runs from the first point to the last, any other the opposite way. Rewinding to
    // the start with direction 1 thus goes to the last offset.
    const bool atFirst = toStart == (step.direction == 0);
    step.offset = atFirst ? 0.0 : step.line->GetOffsetMax();
    return true;
}

bool LineItem::GetPoint(StepInfo const& step, Point& out) {
    if (!ValidateStepInfo(step)) return false;
    const std::vector<Pt>& list = step.line->ptList;
    // Rounds to the nearest point, halves upwards: 2.5 gives point 3. With four points, 3.7 gives
    // 4 and is then held at 3.
    auto i = static_cast<std::size_t>(step.offset);
    if (step.offset - static_cast<double>(i) >= kNearestHalf) ++i;
    // An offset within the last whole step past the last point stands at the last point.
    if (i >= list.size()) i = list.size() - 1;
    out.h = static_cast<SInt16>(list[i].x);
    out.v = static_cast<SInt16>(list[i].y);
    return true;
}

bool LineItem::GetPortPoint(StepInfo const& step, SPoint32& out) {
    Point p;
    if (!GetPoint(step, p)) return false;
    const TrackCell cell = step.line->GetTrackCell();
    // The column and row are widened first, since positions across cells can exceed 16 bits.
    out.h = p.h + kCell * SInt32(cell.column);
    out.v = p.v + kCell * SInt32(cell.row);
    return true;
}

// Compares whole pixels across cells, so the right edge of one cell equals the left edge of the
// next. An invalid position equals nothing, not even itself.
bool LineItem::EqualPortPoint(StepInfo const& a, StepInfo const& b) {
    SPoint32 pa, pb;
    if (!GetPortPoint(a, pa) || !GetPortPoint(b, pb)) return false;
    return pa.h == pb.h && pa.v == pb.v;
}

// Unlike the whole-pixel overload, this fails for an offset beyond the last point, which
// ShapePoint refuses.
bool LineItem::GetPoint(StepInfo const& step, vertex& out) {
    return ValidateStepInfo(step) && step.line->GetPoint(step.offset, out);
}

bool LineItem::GetPortPoint(StepInfo const& step, vertex& out) {
    return ValidateStepInfo(step) && step.line->GetPortPoint(step.offset, out);
}

bool LineItem::GetPortPoint(StepInfo const& step, vertex size, vertex& out) {
    return ValidateStepInfo(step) && step.line->GetPortPoint(step.offset, size, out);
}

// A result of 0 can also mean an invalid position or an unknown height.
double LineItem::GetDepth(StepInfo const& step) {
    if (!ValidateStepInfo(step)) return 0.0;
    return step.line->GetDepth(step.offset, false);
}
