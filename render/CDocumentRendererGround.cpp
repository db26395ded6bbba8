// CDocumentRenderer: the ground height at a world point and at points of a cell, read from
// the ground height grid (four steps per cell; empty, and so height 0, until the ground mesh
// builder fills it).
#include "render/CDocumentRenderer.h"

#include "model/CTrackItem.h"
#include "model/TrackCell.h"

#include <algorithm>

namespace {

constexpr double kNoDepth = 1000000.0;
// Grid steps along one side of a cell.
constexpr SInt32 kStepsPerCell = 4;

double Lerp(double a, double b, double f) {
    return a + (b - a) * f;
}

} // namespace

double CDocumentRenderer::GetLandscapeDepth(double x, double z) {
    return getLandscapeDepth(x, z);
}

// The mean of the four edge interpolations of the grid square, as the ground mesh reads it.
double CDocumentRenderer::getLandscapeDepth(double x, double z) {
    const RenderInfo& r = renderInfo;
    const auto& grid = landscapeVertexGrid;
    if (!(x >= 0.0 && x <= r.baseWidth && z >= 0.0 && z <= r.baseDepth)) return 0.0;
    if (grid.empty() || grid.front().empty()) return 0.0;
    const std::size_t nx = grid.front().size();
    const std::size_t nz = grid.size();
    if (nx < 2 || nz < 2) return 0.0;
    const double dx = r.baseWidth / double(nx - 1);
    const double dz = r.baseDepth / double(nz - 1);
    if (!(dx > 0.0 && dz > 0.0)) return 0.0;
    const std::size_t i0 = std::size_t(x / dx);
    const std::size_t j0 = std::size_t(z / dz);
    const auto height = [&](std::size_t j, std::size_t i) {
        return j < nz && i < grid[j].size() ? grid[j][i].y : 0.0;
    };
    const double h00 = height(j0, i0);
    const double h10 = height(j0, i0 + 1);
    const double h01 = height(j0 + 1, i0);
    const double h11 = height(j0 + 1, i0 + 1);
    const double fx = (x - double(i0) * dx) / dx;
    const double fz = (z - double(j0) * dz) / dz;
    const double sum = (Lerp(h00, h10, fx) - h00) + (Lerp(h01, h11, fx) - h00) +
                       (Lerp(h00, h01, fz) - h00) + (Lerp(h10, h11, fz) - h00);
    const double depth = h00 + 0.25 * sum;
    return depth > std::max(r.baseWidth, r.baseDepth) ? r.landscapeCellSize : depth;
}

double CDocumentRenderer::getLandscapeDepth(SInt32 count, const vertex* points) {
    if (points == nullptr || count <= 0) return 0.0;
    double least = kNoDepth;
    for (SInt32 i = 0; i < count; ++i)
        least = std::min(least, getLandscapeDepth(points[i].x, points[i].z));
    return least == kNoDepth ? 0.0 : least;
}

double CDocumentRenderer::getLandscapeTrackDepth(const TrackCell& cell, SInt32 x, SInt32 y) {
    const double w = renderInfo.trackWidth;
    const double units = TrackCell::kCellPixels;
    return getLandscapeDepth(w * (cell.column + x / units), w * (cell.row + y / units));
}

double CDocumentRenderer::getLandscapeTrackCenterDepth(const TrackCell& cell) {
    const double w = renderInfo.trackWidth;
    return getLandscapeDepth(w * cell.column + 0.5 * w, w * cell.row + 0.5 * w);
}

// The height of the grid point at the cell's corner of least column and row.
double CDocumentRenderer::getLandscapeTrackOriginDepth(const TrackCell& cell) {
    const auto& grid = landscapeVertexGrid;
    if (grid.empty()) return 0.0;
    const SInt32 columns = SInt32(grid.front().size()) / kStepsPerCell;
    const SInt32 rows = SInt32(grid.size()) / kStepsPerCell;
    if (cell.column < 0 || cell.column >= columns || cell.row < 0 || cell.row >= rows) return 0.0;
    const auto& line = grid[std::size_t(kStepsPerCell * cell.row)];
    const std::size_t i = std::size_t(kStepsPerCell * cell.column);
    return i < line.size() ? line[i].y : 0.0;
}

double CDocumentRenderer::getLandscapeTrackOriginDepth(SInt32 column, SInt32 row) {
    TrackCell cell;
    cell.column = SInt16(column);
    cell.row = SInt16(row);
    if (cell.column != column || cell.row != row) return 0.0;
    return getLandscapeTrackOriginDepth(cell);
}

// The height of the middle point of the item's first line: where signals and switches stand.
double CDocumentRenderer::getLandscapeTrackLineDepth(CTrackItem* item) {
    if (CTrackItem::FindTrackCell(item) == nullptr) return 0.0;
    LineItem* line = item->GetLineItem(0, LineItem::kLineNone);
    if (line == nullptr || line->GetPtList().empty()) return 0.0;
    const SInt32 middle = SInt32(line->GetPtList().size() / 2);
    return item->CalcPointDepth(line, middle, false) * renderInfo.trackHeight;
}
