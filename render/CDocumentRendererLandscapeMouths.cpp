// CDocumentRenderer: the ground opened at tunnel mouths (phase 2 of the ground build):
// straight mouths drop to 0 within a hair of the open edge, so the quads there stand as
// faces; diagonal mouths fold the cell along its diagonal track.
#include "render/CDocumentRenderer.h"

#include "model/CTrackItem.h"

#include <algorithm>

namespace {

// Reshapes an already laid grid around tunnel mouths by moving points and setting their heights,
// and appends the quads at each opening to a list. Straight mouths are cut first, then diagonal
// ones are folded over the result. Indices count quarter cells, so cell (c, r) starts at point
// (4c, 4r) and reaches to +4; +5 is the first line inside the next cell. The moves for diagonal
// mouths add to current positions, so the phase must run once on a freshly laid grid.
constexpr SInt32 kSteps = 4;
// How far the dropped points lie beyond the edge, in cells.
constexpr double kEdgeHair = 0.00001;
// The diagonal fold's insets, in quarter cells.
constexpr double kFoldInset = 0.105;
// This one is a fraction rather than a length: Between places a point 0.45 of the way from one
// point toward another.
constexpr double kFoldReach = 0.45;

using Grid = CDocumentRenderer::VertexGrid;
using S = CTrackItem::BoolRect;

// Returns null for a point off the grid, so edits near the ground's border can be written without
// separate range checks as long as the result is tested.
vertex* PointAt(Grid& grid, SInt64 j, SInt64 i) {
    if (j < 0 || i < 0 || j >= SInt64(grid.size())) return nullptr;
    auto& row = grid[std::size_t(j)];
    return i < SInt64(row.size()) ? &row[std::size_t(i)] : nullptr;
}

// Arguments go top, left, bottom, right, in quad indices with both ends included.
Rect Quads(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right) {
    Rect r;
    r.top = SInt16(top);
    r.left = SInt16(left);
    r.bottom = SInt16(bottom);
    r.right = SInt16(right);
    return r;
}

// One straight mouth's edits on the grid around cell (c, r).
class StraightMouth {
public:
    StraightMouth(Grid& grid, SInt32 c, SInt32 r, double cell, double height)
        : grid(grid), C(kSteps * c), R(kSteps * r), x0(c * cell), z0(r * cell), d(cell),
          e(cell * kEdgeHair), H(height) {}

    // Builds a near-vertical face from 0 up to H by squeezing columns C - 1, C and C + 1 around
    // the edge. With cell width 20 and c = 2, the edge is at x = 40 and e is 0.0002: column 7 goes
    // to 39.9998 at height 0, column 8 is raised to H, and column 9 goes to 40.0002 at H.
    void Left(std::vector<Rect>& rects) {
        rects.push_back(Quads(R, C - 1, R + 3, C - 1));
        for (SInt32 j = R; j <= R + kSteps; ++j) {
            if (vertex* p = At(j, C)) p->y = H;
            if (vertex* p = At(j, C + 1)) p->y = H, p->x = x0 + e;
        }
        // C is a multiple of 4, so this stops only in the first column, where no neighbour exists
        // to drop.
        if (C <= 1) return;
        for (SInt32 j = R; j <= R + kSteps; ++j)
            if (vertex* p = At(j, C - 1)) p->x = x0 - e, p->y = 0.0;
        // The row just past the cell is pulled in as well, so the narrowed columns end within a
        // hair of the cell instead of slanting on into the next one.
        if (RowExists(R + 5))
            for (SInt32 k = -1; k <= 1; ++k)
                Corner(R + 5, C + k, x0 + k * e, z0 + d + e);
    }
    void Top(std::vector<Rect>& rects) {
        rects.push_back(Quads(R - 1, C, R - 1, C + kSteps));
        for (SInt32 i = C; i <= C + kSteps; ++i)
            if (vertex* p = At(R, i)) p->y = H;
        if (R <= 1) return;
        for (SInt32 i = C; i <= C + kSteps; ++i)
            if (vertex* p = At(R - 1, i)) p->z = z0 - e, p->y = 0.0;
        // Pulls the columns just outside both ends of the edge in to the mouth, for the edge row
        // and the dropped row.
        for (SInt32 k = -1; k <= 0; ++k) {
            if (C > 1) Corner(R + k, C - 1, x0 - e, z0 + k * e);
            if (ColumnExists(C + 5)) Corner(R + k, C + 5, x0 + d + e, z0 + k * e);
        }
    }
    // The drop spans two quads here: column C + 3 stands at H just inside the edge, column C + 5
    // at 0 just outside, and column C + 4 keeps its own height.
    void Right(std::vector<Rect>& rects) {
        rects.push_back(Quads(R, C + 3, R + 3, C + 3));
        for (SInt32 j = R; j <= R + kSteps; ++j)
            if (vertex* p = At(j, C + 3)) p->y = H, p->x = x0 + d - e;
        if (!ColumnExists(C + 5)) return;
        for (SInt32 j = R; j <= R + kSteps; ++j)
            if (vertex* p = At(j, C + 5)) p->x = x0 + d + e, p->y = 0.0;
        if (RowExists(R + 5))
            for (SInt32 k = -1; k <= 1; ++k)
                Corner(R + 5, C + kSteps + k, x0 + d + k * e, z0 + d + e);
    }
    void Bottom(std::vector<Rect>& rects) {
        rects.push_back(Quads(R + kSteps, C, R + kSteps, C + kSteps));
        for (SInt32 i = C; i <= C + kSteps; ++i)
            if (vertex* p = At(R + kSteps, i)) p->y = H;
        // On the last row of cells there is no row R + 5 to drop, so only the edge itself is
        // raised.
        if (!RowExists(R + 5)) return;
        for (SInt32 i = C; i <= C + kSteps; ++i)
            if (vertex* p = At(R + 5, i)) p->z = z0 + d + e, p->y = 0.0;
        for (SInt32 k = 0; k <= 1; ++k) {
            if (C > 1) Corner(R + kSteps + k, C - 1, x0 - e, z0 + d + k * e);
            if (ColumnExists(C + 5)) Corner(R + kSteps + k, C + 5, x0 + d + e, z0 + d + k * e);
        }
    }

private:
    vertex* At(SInt32 j, SInt32 i) { return PointAt(grid, j, i); }
    bool RowExists(SInt32 j) const { return j >= 0 && std::size_t(j) < grid.size(); }
    bool ColumnExists(SInt32 i) const {
        return !grid.empty() && i >= 0 && std::size_t(i) < grid.front().size();
    }
    // Height is capped at H but never raised, so ground already lowered stays low. The commas keep
    // all three assignments under the null test.
    void Corner(SInt32 j, SInt32 i, double x, double z) {
        if (vertex* p = At(j, i)) p->x = x, p->z = z, p->y = std::min(p->y, H);
    }

    Grid& grid;
    const SInt32 C, R;
    const double x0, z0, d, e, H;
};

// A point of the cell's 5 x 5 block in the fold's own frame: a along x, b along z, both
// mirrored as the mouth's corner asks.
struct Fold {
    Grid& grid;
    SInt32 C, R;
    bool mirrorX, mirrorZ;

    // Points run from 0 to 4, so mirroring is 4 - a: a = 1 becomes column C + 3.
    vertex* At(SInt32 a, SInt32 b) const {
        return PointAt(grid, R + (mirrorZ ? kSteps - b : b), C + (mirrorX ? kSteps - a : a));
    }
    void SetY(SInt32 a, SInt32 b, double y) const {
        if (vertex* p = At(a, b)) p->y = y;
    }
    // Adds the shift and the offsets, the offsets mirrored with the frame.
    void Shift(SInt32 a, SInt32 b, const vertex& shift, double dx, double dz) const {
        // The shift is already in grid directions and is added as it is; only the offsets turn
        // with the frame.
        if (vertex* p = At(a, b)) {
            p->x += shift.x + (mirrorX ? -dx : dx);
            p->z += shift.z + (mirrorZ ? -dz : dz);
        }
    }
    // to = from + reach x (toward - from), in x and z.
    void Between(SInt32 a, SInt32 b, SInt32 fromA, SInt32 fromB, const vertex* toward) const {
        vertex* p = At(a, b);
        const vertex* from = At(fromA, fromB);
        if (p == nullptr || from == nullptr || toward == nullptr) return;
        // Starts from the current position of the from point, so any Shift of that point has to
        // come first.
        const double x = from->x + kFoldReach * (toward->x - from->x);
        const double z = from->z + kFoldReach * (toward->z - from->z);
        p->x = x;
        p->z = z;
    }
    // A cell has four quads per side, so mirroring is 3 - n here, not 4 - n as for points.
    // Mirroring columns 1 to 2 yields 2 to 1, hence the swap that keeps left <= right.
    Rect QuadsAt(SInt32 row, SInt32 firstColumn, SInt32 lastColumn) const {
        const SInt32 r = R + (mirrorZ ? 3 - row : row);
        SInt32 c1 = C + (mirrorX ? 3 - firstColumn : firstColumn);
        SInt32 c2 = C + (mirrorX ? 3 - lastColumn : lastColumn);
        if (c1 > c2) std::swap(c1, c2);
        return Quads(r, c1, r, c2);
    }
};

struct Point2 {
    SInt32 a, b;
};

} // namespace

void CDocumentRenderer::object_landscape_phase_2() {
    // Straight mouths go first, so the fold's heights and moves have the last word where both
    // touch a point.
    object_landscape_phase_2_0();
    object_landscape_phase_2_1();
}

void CDocumentRenderer::object_landscape_phase_2_0() {
    for (SInt32 r = 0; r < groundCells.rows; ++r)
        for (SInt32 c = 0; c < groundCells.columns; ++c) {
            CTrackItem* item = groundCells.At(0, c, r);
            if (item == nullptr || item->GetLineCount() <= 0) continue;
            CTrackItem::BoolRect sides;
            if (!item->IsTunnelThresholdTrack(sides)) continue;
            // A mouth with an open corner is left to the diagonal step.
            if (sides.flag[S::kTopLeft] || sides.flag[S::kTopRight] ||
                sides.flag[S::kBottomRight] || sides.flag[S::kBottomLeft])
                continue;
            StraightMouth mouth(landscapeVertexGrid, c, r, renderInfo.trackWidth,
                                renderInfo.landscapeCellSize);
            // The sides are independent, so a cell open on two of them gets both edits.
            if (sides.flag[S::kLeft]) mouth.Left(landscapeRectList);
            if (sides.flag[S::kTop]) mouth.Top(landscapeRectList);
            if (sides.flag[S::kRight]) mouth.Right(landscapeRectList);
            if (sides.flag[S::kBottom]) mouth.Bottom(landscapeRectList);
        }
}

void CDocumentRenderer::object_landscape_phase_2_1() {
    for (SInt32 r = 0; r < groundCells.rows; ++r)
        for (SInt32 c = 0; c < groundCells.columns; ++c)
            if (CTrackItem* item = groundCells.At(0, c, r))
                object_landscape_phase_2_1(item, landscapeVertexGrid, landscapeRectList);
}

// The top-left fold, mirrored in z, x or both for the other corners.
void CDocumentRenderer::object_landscape_phase_2_1(CTrackItem* item, VertexGrid& grid,
                                                   std::vector<Rect>& rects) {
    if (item == nullptr || item->GetLineCount() <= 0) return;
    CTrackItem::BoolRect sides;
    // The return value is not used; the corner flags alone decide, and a cell without one returns
    // below with the grid untouched.
    item->IsTunnelThresholdTrack(sides);
    struct Case {
        S::eSide side;
        bool mirrorX, mirrorZ, useA;
        std::vector<Point2> raised;
    };
    // The raised points are in the cell's own columns and rows, not in the mirrored frame, which
    // is why each corner has its own list. The first flagged corner in this order wins.
    static const Case kCases[] = {
        {S::kTopLeft, false, false, true, {{2, 4}, {3, 4}, {4, 2}, {4, 3}, {3, 3}}},
        {S::kBottomLeft, false, true, false,
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {3, 1}}},
        {S::kTopRight, true, false, false,
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}},
        {S::kBottomRight, true, true, true,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}}},
    };
    const Case* found = nullptr;
    for (const Case& c : kCases)
        if (sides.flag[c.side] == 1) {
            found = &c;
            break;
        }
    if (found == nullptr) return;
    vertex shiftA, shiftB;
    object_truck_calc_diagonal_shifted(item, shiftA, shiftB);
    const vertex& shift = found->useA ? shiftA : shiftB;
    const TrackCell cell = item->GetTrackCell();
    const Fold fold{grid, kSteps * cell.column, kSteps * cell.row, found->mirrorX,
                    found->mirrorZ};
    const double H = renderInfo.landscapeCellSize;
    // With trackWidth 40, q is 10, p is 5, p2 is 3.95 and s is 13.95.
    const double q = renderInfo.trackWidth / kSteps, p = q / 2.0;
    const double p2 = p - kFoldInset * q, s = 1.5 * q - kFoldInset * q;

    // These three quads lie along the fold, where low and high points are brought together below.
    rects.push_back(fold.QuadsAt(1, 1, 2));
    rects.push_back(fold.QuadsAt(2, 1, 1));
    // The high side of the fold is set to H and the mouth's side to 0. The two lists share no
    // point, and neither do the mouth's side and the raised points.
    for (const Point2& at : {Point2{1, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 1}})
        fold.SetY(at.a, at.b, H);
    for (const Point2& at : {Point2{1, 1}, {2, 1}, {1, 2}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}})
        fold.SetY(at.a, at.b, 0.0);
    // Uses the raw cell indices to match the table. Taking the maximum means higher ground around
    // the mouth is kept.
    for (const Point2& at : found->raised)
        if (vertex* v = PointAt(grid, fold.R + at.b, fold.C + at.a)) v->y = std::max(v->y, H);
    // On an evenly spaced grid the moves put these points on the cell's diagonal. With q = 10 and
    // no shift, (3, 2) goes to (25, 15) and (2, 3) to (15, 25), and the low point (1, 1) goes to
    // (20, 20), midway between them.
    fold.Shift(3, 2, shift, -p, -p);
    fold.Shift(2, 3, shift, -p, -p);
    fold.Shift(3, 1, shift, p2, -p2);
    fold.Shift(1, 3, shift, -p2, p2);
    fold.Shift(1, 1, shift, q, q);
    // Lands where (3, 1) went: 20 + 13.95 and 30 + 3.95 are both 33.95, and both z values are
    // 6.05. One point is at 0 and the other at H, so the fold stands upright. Points (1, 2) and
    // (1, 3) pair up the same way.
    fold.Shift(2, 1, shift, s, -p2);
    fold.Shift(1, 2, shift, -p2, s);
    // Bottom-left folds its left edge toward the cell's corner instead of the next point.
    const bool bottomLeft = found->side == S::kBottomLeft;
    // Must follow the shifts, since both calls start from points that were just moved: (1, 2) here
    // and (2, 1) next. They draw the cell's border points toward the ends of the fold.
    fold.Between(0, 2, 1, 2, bottomLeft ? PointAt(grid, fold.R, fold.C) : fold.At(0, 3));
    fold.Between(2, 0, 2, 1, fold.At(3, 0));
}
