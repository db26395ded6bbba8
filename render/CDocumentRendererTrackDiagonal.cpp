// CDocumentRenderer: the two small rules of long diagonal lines: how far a diagonal is
// stretched at its ends to meet its neighbours, and how far tunnel and ground geometry is
// pushed aside on a cell with long diagonals.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "model/CTrackItem.h"
#include "model/CellUnits.h"
#include "model/LineItem.h"

#include <cmath>

namespace {

using cellunits::kCell;

// The stretch, in cell units, where a long diagonal meets another long diagonal or nothing,
// and where it meets a line of another shape.
constexpr double kSurplusToDiagonal = 2.0;
constexpr double kSurplusToOther = 4.0;
// How far one long diagonal pushes geometry aside, per cell size.
constexpr double kDiagonalShiftPerCell = 0.05;
// A shift whose fraction reaches this is raised to the next whole number.
constexpr double kShiftRoundUpFraction = 0.5;

// Whether the line one step past an end of the line exists and has another shape.
bool MeetsOtherShape(LineItem* line, bool atEnd) {
    const std::size_t points = line->GetPtList().size();
    LineItem::StepInfo position;
    position.line = line;
    position.offset = atEnd && points > 0 ? double(points - 1) : 0.0;
    position.direction = atEnd ? 0 : 1;
    if (!CTrackItem::FindNextCTrackItem(position, 1) || position.line == nullptr) return false;
    return position.line->GetRailType() != kRailDiagonal;
}

void RoundUpFraction(double& value) {
    const double fraction = value - std::trunc(value);
    if (fraction >= kShiftRoundUpFraction && fraction < 1.0) value = std::trunc(value) + 1.0;
}

} // namespace

void CDocumentRenderer::calc_diagonal_track_surplus_pixel(LineItem* line, double& begin,
                                                          double& end) {
    if (line == nullptr) return;
    if (line->GetRailType() != kRailDiagonal) {
        begin = end = 0.0;
        return;
    }
    begin = end = kSurplusToDiagonal;
    if (MeetsOtherShape(line, false)) begin = kSurplusToOther;
    if (MeetsOtherShape(line, true)) end = kSurplusToOther;
}

void CDocumentRenderer::object_truck_calc_diagonal_shifted(CTrackItem* item, vertex& rising,
                                                           vertex& falling) {
    rising = vertex{};
    falling = vertex{};
    if (item == nullptr || item->GetLineItemList() == nullptr) return;
    const double d = kDiagonalShiftPerCell * renderInfo.trackWidth;
    for (LineItem* line : *item->GetLineItemList()) {
        if (line == nullptr || line->GetRailType() != kRailDiagonal) continue;
        const std::vector<Pt>& points = line->GetPtList();
        if (points.size() < 2) continue;
        const double x0 = points.front().x, y0 = points.front().y;
        const double x1 = points.back().x, y1 = points.back().y;
        if (y1 == y0) continue;
        const double slope = (x1 - x0) / (y1 - y0);
        if (slope == 0.0) continue;
        const bool positive = slope > 0.0;
        const double side = positive ? COpenGLUtil::is_on_line_z(x0, y0, 0, 0, kCell, kCell)
                                     : COpenGLUtil::is_on_line_z(x0, y0, 0, kCell, kCell, 0);
        if (side == 0.0) continue;
        const double toward = side > 0.0 ? 1.0 : -1.0;
        if (positive) {
            rising.x -= toward * d;
            rising.z += toward * d;
        } else {
            falling.x += toward * d;
            falling.z += toward * d;
        }
    }
    for (double* value : {&rising.x, &rising.z, &falling.x, &falling.z}) RoundUpFraction(*value);
}
