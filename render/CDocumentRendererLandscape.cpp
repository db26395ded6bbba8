// CDocumentRenderer: the ground of the layout, one height field of four steps per cell
// shaped by the landscape items and fitted to the track (phases 0, 1 and 3 here, the tunnel
// mouths of phase 2 beside it), emitted into the ground mesh of the eye's side and drawn
// through a display list.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "render/CTerrainManager.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Neighbouring cells share their edge points, so n cells need 4 * n + 1 points: 10 columns give
// 41.
constexpr SInt32 kSteps = 4;
// Phase 0 fills the field with this and later steps treat it as not yet set.
constexpr double kUnsetHeight = 100.0;
// A landscape item's height value times this many cells is its height.
constexpr double kItemHeightScale = 11.0;
// Each side of the ground has its own mesh and so its own display list.
constexpr unsigned long kGroundListAbove = 332;
constexpr unsigned long kGroundListBelow = 333;
// Half a diagonal's width of cleared ground on its near and far side, in cell diagonals.
constexpr double kDiagonalNearSide = 0.4;
constexpr double kDiagonalFarSide = 0.5;
// Vertices a cell emits at most: two triangles when flat, 32 when split into fans or strips.
constexpr std::size_t kFlatCellVertices = 2 * 3;
constexpr std::size_t kSplitCellVertices = 32 * 3;

// Calls f(j, i) for the 25 grid points of the cell that lie in the grid.
template <class F> void ForCellPoints(CDocumentRenderer::VertexGrid& grid, SInt32 c, SInt32 r,
                                      F&& f) {
    // Both ends are included, so column 2 covers points 8 to 12. Points 8 and 12 also belong to
    // columns 1 and 3, which means that a change to one cell moves the edges of its neighbours
    // too.
    for (SInt32 j = kSteps * r; j <= kSteps * r + kSteps; ++j) {
        if (j < 0 || std::size_t(j) >= grid.size()) continue;
        auto& row = grid[std::size_t(j)];
        for (SInt32 i = kSteps * c; i <= kSteps * c + kSteps; ++i)
            if (i >= 0 && std::size_t(i) < row.size()) f(row[std::size_t(i)]);
    }
}

// True when the tunnel threshold touches one of the cell's corners; phase 1 leaves such a cell
// alone.
bool HasCornerFlag(const CTrackItem::BoolRect& sides) {
    using S = CTrackItem::BoolRect;
    return sides.flag[S::kTopLeft] || sides.flag[S::kTopRight] || sides.flag[S::kBottomRight] ||
           sides.flag[S::kBottomLeft];
}

} // namespace

// Returns a reference to the pointer, so that object_landscape can have a new mesh stored straight
// into the right member.
CTerrain*& CDocumentRenderer::groundMeshSlot(bool eyeAbove) {
    return eyeAbove ? landscapeTerrain : undergroundLandscapeTerrain;
}

// Creates the mesh on first use, fills it when it has no elements yet, then replays its display
// list or records one. A changed layout shows up only after both the mesh elements and the list
// have been dropped.
void CDocumentRenderer::object_landscape(bool eyeAbove) {
    CTerrain*& slot = groundMeshSlot(eyeAbove);
    if (slot == nullptr)
        CTerrainManager::NewCTerrain(
            slot, CTerrain::kTriangles,
            CVantorelDocument::GetRendererType() == CVantorelDocument::kRendererOpenGL,
            IsMultiTextureSupported(), 0.0f, 0.0f, float(GetCol()), float(GetRow()));
    CTerrain* mesh = slot;
    if (mesh == nullptr) return;
    // The missing element array is the sign that the mesh is still empty, so the costly build is
    // not repeated on each draw.
    if (mesh->GetTrianglesElementsArray() == nullptr) buildGroundMesh(eyeAbove, *mesh);
    const unsigned long id = eyeAbove ? kGroundListAbove : kGroundListBelow;
    CreateBindTerrainTexture();
    mesh->BindTerrainTexture();
    if (!callDisplayList(id)) {
        createNewDisplayList(id);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        mesh->DrawGL();
        glPopMatrix();
        endDisplayList();
    }
    mesh->UnBindTerrainTexture();
}

// The field is always built as seen from above (the grid the height queries and the tunnels
// read); the mesh for an eye below the ground is emitted from a copy without hollows.
void CDocumentRenderer::buildGroundMesh(bool eyeAbove, CTerrain& mesh) {
    // The phases build on one another through landscapeVertexGrid and groundCells. Phase 0 creates
    // both, phase 1 fits the heights to the track, phase 2 adds the tunnel mouths and phase 3
    // settles the border and the ballast roads. Moving a step changes the heights that the later
    // ones see.
    object_landscape_phase_0(kUnsetHeight);
    object_landscape_phase_1();
    VertexGrid normals;
    // Taken before phases 2 and 3, so the normals follow the ground as phase 1 left it, without
    // the later changes at tunnel mouths and ballast roads.
    COpenGLUtil::convertVertexList2NormalList(landscapeVertexGrid, normals, false);
    object_landscape_phase_2();
    object_landscape_phase_3(true);
    // Needs the final heights, so it follows phase 3.
    fillCellDepthMap();
    CTrackItem::RecalcTrackTunnelInfo();
    TrackCellMap flat, fan, strip;
    object_landscape_get_draw_trackcell_map(flat, fan, strip);
    // An upper bound that spares the mesh from growing while cells are added: 100 flat and 10
    // split cells reserve 600 + 960 = 1560 vertices.
    mesh.ReserveTrianglesElements(kFlatCellVertices * flat.size() +
                                  kSplitCellVertices * (fan.size() + strip.size()));
    VertexGrid below;
    if (!eyeAbove) {
        // The clamp works on a copy because landscapeVertexGrid must keep its hollows for
        // getLandscapeDepth, whichever side was built last.
        below = landscapeVertexGrid;
        for (auto& row : below)
            for (vertex& p : row)
                p.y = std::max(p.y, 0.0);
    }
    VertexGrid& grid = eyeAbove ? landscapeVertexGrid : below;
    std::vector<CTerrain::LightmapInfo> lights;
    GetLightmapInfoList(lights);
    // The normals come from the field with its hollows, even when the heights passed here are the
    // clamped copy.
    mesh.CreateLightmapImage(grid, normals, lights, CTerrain::kLightmapAmbient,
                             CTerrain::kLightmapSize);
    const double columns = GetCol(), rows = GetRow();
    object_landscape_draw_flatCell(flat, grid, columns, rows, &landscapeRectList, &normals,
                                   nullptr, object_calcLandscapeDepthColor, &mesh);
    object_landscape_draw_trianglefan(fan, grid, columns, rows, &landscapeRectList, &normals,
                                      nullptr, object_calcLandscapeDepthColor, &mesh);
    object_landscape_draw_trianglestrip(strip, grid, columns, rows, &landscapeRectList, &normals,
                                        nullptr, object_calcLandscapeDepthColor, &mesh);
    // Must follow the three draw calls, which put the triangles into the mesh.
    mesh.CreateDrawElementsArray();
}

// A new field at the marker, raised and sunk by the landscape items in registry order.
void CDocumentRenderer::object_landscape_phase_0(double marker) {
    // The grid is rebuilt from nothing, so rectangles and boxes kept from an earlier ground have
    // to go with it.
    landscapeVertexGrid.clear();
    landscapeRectList.clear();
    boundingBoxMap.clear();
    const SInt32 columns = std::max<SInt32>(GetCol(), 0), rows = std::max<SInt32>(GetRow(), 0);
    // Phases 1 and 3 and the cell depth map take their cell range and level 0 items from this
    // table, so it has to be filled before them.
    groundCells.Fill(columns, rows);
    const double step = renderInfo.trackWidth / kSteps;
    // One row more than the steps, for the far edge. An empty layout still gets a single point,
    // which getLandscapeDepth answers with 0.
    landscapeVertexGrid.resize(std::size_t(kSteps * rows + 1));
    for (std::size_t j = 0; j < landscapeVertexGrid.size(); ++j) {
        auto& row = landscapeVertexGrid[j];
        row.resize(std::size_t(kSteps * columns + 1));
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = vertex{double(i) * step, marker, double(j) * step};
    }
    const SRect32 layout = GetFrameRect();
    const double layoutWidth = double(layout.right) - layout.left;
    const double layoutDepth = double(layout.bottom) - layout.top;
    // Both sizes are divisors below; without a layout rectangle the ground stays flat.
    if (layoutWidth > 0.0 && layoutDepth > 0.0) {
        VertexGrid mesh;
        for (const auto& [serial, item] : CLandscapeItem::GetsCLandscapeItemMap()) {
            if (item == nullptr) continue;
            Rect frame;
            item->GetFrameRect(frame);
            // The item's share of the layout scaled to world units: 200 of 1000 layout units on a
            // base 20 wide gives 4.
            const double width = (double(frame.right) - frame.left) / layoutWidth * renderInfo.baseWidth;
            const double depth = (double(frame.bottom) - frame.top) / layoutDepth * renderInfo.baseDepth;
            const double height = item->GetHeight() * renderInfo.trackWidth * kItemHeightScale;
            // A broken item is left out here, before a NaN or an infinity can reach the grid.
            if (!std::isfinite(width) || !std::isfinite(depth) || !std::isfinite(height)) continue;
            TrackCell first, last;
            item->calcTrackCount(first, last);
            item->calcMeshVertex(mesh, width, depth, height);
            // Only the first cell is needed, as the anchor of the item's mesh; the mesh size gives
            // the rest.
            mergeLandscapeItem(mesh, first, item->IsHollow(), marker);
        }
    }
    // Points that no item reached become level ground. The exact comparison works because the
    // marker was stored in the grid unchanged.
    for (auto& row : landscapeVertexGrid)
        for (vertex& p : row)
            if (p.y == marker) p.y = 0.0;
    zeroGroundBorder(landscapeVertexGrid);
}

// A raised item lifts points to its heights above 0; a hollow one sinks them to its depths.
void CDocumentRenderer::mergeLandscapeItem(const VertexGrid& mesh, const TrackCell& first,
                                           bool hollow, double marker) {
    auto& grid = landscapeVertexGrid;
    // Shifts mesh indices to grid indices: with the first column at 3, mesh point 2 lands on grid
    // point 14. An item may hang over the edge of the layout, so points outside the grid are
    // skipped.
    const SInt64 top = SInt64(kSteps) * first.row, left = SInt64(kSteps) * first.column;
    for (std::size_t mj = 0; mj < mesh.size(); ++mj) {
        const SInt64 j = top + SInt64(mj);
        if (j < 0 || j >= SInt64(grid.size())) continue;
        auto& row = grid[std::size_t(j)];
        for (std::size_t mi = 0; mi < mesh[mj].size(); ++mi) {
            const SInt64 i = left + SInt64(mi);
            if (i < 0 || i >= SInt64(row.size())) continue;
            const double y = mesh[mj][mi].y;
            if (!std::isfinite(y)) continue;
            double& h = row[std::size_t(i)].y;
            if (hollow) {
                // The mesh holds a hollow's depth as a positive height, so 0.5 becomes -0.5. It
                // replaces a higher value, including the marker and a hill from an earlier item,
                // and of two hollows the deeper one wins.
                if (-y < 0.0 && -y < h) h = -y;
            } else if (h == marker) {
                // The first raised item to reach a point sets it even to 0, because the marker of
                // 100 would otherwise beat any lower height.
                h = y;
            } else if (y > 0.0 && y > h) {
                // Of two hills the higher one wins. A hill also fills an earlier hollow where it
                // rises above 0, so the order of the items matters.
                h = y;
            }
        }
    }
}

// Keeps the rim at height 0 on all four sides. It runs in phase 0 and again in phase 3, since the
// track phases between them can move border points.
void CDocumentRenderer::zeroGroundBorder(VertexGrid& grid) {
    for (std::size_t j = 0; j < grid.size(); ++j) {
        auto& row = grid[j];
        if (row.empty()) continue;
        if (j == 0 || j + 1 == grid.size())
            for (vertex& p : row)
                p.y = 0.0;
        row.front().y = 0.0;
        row.back().y = 0.0;
    }
}

void CDocumentRenderer::object_landscape_phase_1() {
    object_landscape_phase_1_0();
    object_landscape_phase_1_1();
}

// Tunnel track raises its cell to one level; other level-0 track flattens its cell.
void CDocumentRenderer::object_landscape_phase_1_0() {
    const GroundCells& cells = groundCells;
    for (SInt32 r = 0; r < cells.rows; ++r)
        for (SInt32 c = 0; c < cells.columns; ++c) {
            CTrackItem* item = cells.At(0, c, r);
            // An item without lines has no track to fit the ground to.
            if (item == nullptr || item->GetLineCount() <= 0) continue;
            CTrackItem::BoolRect sides;
            item->IsTunnelThresholdTrack(sides);
            if (HasCornerFlag(sides)) continue;
            if (item->IsTunnelTrack()) {
                const double h = renderInfo.trackHeight;
                // Only lifts, so a hill above 1.2 keeps its height over the tunnel. An edge shared
                // with a flattened cell ends as the cell visited later leaves it, going row by
                // row.
                ForCellPoints(landscapeVertexGrid, c, r, [h](vertex& p) { p.y = std::max(p.y, h); });
                continue;
            }
            // Only lowers, so a hollow under the track stays; a ballast road gets its level ground
            // in phase 3.
            ForCellPoints(landscapeVertexGrid, c, r, [](vertex& p) { p.y = std::min(p.y, 0.0); });
            for (LineItem* line : *item->GetLineItemListPtr())
                if (line != nullptr && line->GetRailType() == kRailDiagonal)
                    object_landscape_phase_1_0_diagonalTrack(line, 0.0);
        }
}

// A point on a grid line belongs to the cells on both sides. Point i = 12 gives column 3 and lies
// on its line, so column 2 is asked as well; i = 13 lies inside column 3 alone.
bool CDocumentRenderer::object_landscape_phase_1_0_meshOnTunnel(SInt32 i, SInt32 j) {
    const SInt32 c = i / kSteps, r = j / kSteps;
    const GroundCells& cells = groundCells;
    if (cells.IsTunnel(c, r)) return true;
    const bool onColumnLine = i % kSteps == 0, onRowLine = j % kSteps == 0;
    if (onColumnLine && cells.IsTunnel(c - 1, r)) return true;
    if (onRowLine && cells.IsTunnel(c, r - 1)) return true;
    return onColumnLine && onRowLine &&
           (cells.IsTunnel(c - 1, r - 1) || cells.IsTunnel(c - 1, r + 1) ||
            cells.IsTunnel(c + 1, r + 1) || cells.IsTunnel(c + 1, r - 1));
}

// Clears the ground along a long diagonal in the eight cells around the line's own.
void CDocumentRenderer::object_landscape_phase_1_0_diagonalTrack(LineItem* line, double height) {
    if (line == nullptr || line->GetRailType() != kRailDiagonal) return;
    CTrackItem* item = line->GetCTrackItem();
    const std::vector<Pt>& points = line->GetPtList();
    if (item == nullptr || points.empty()) return;
    const TrackCell cell = item->GetTrackCell();
    // Turns the pixel positions inside a cell into world units, so the line's ends can be compared
    // with grid points.
    const double unit = renderInfo.trackWidth / TrackCell::kCellPixels;
    const auto end = [&](const Pt& p, double& x, double& z) {
        x = (p.x + double(TrackCell::kCellPixels) * cell.column) * unit;
        z = (p.y + double(TrackCell::kCellPixels) * cell.row) * unit;
    };
    double x1, z1, x2, z2;
    end(points.front(), x1, z1);
    end(points.back(), x2, z2);
    // A level 0 diagonal must not cut into the hill over a neighbouring tunnel, so tunnel cells
    // and their edge points are passed over. An elevated diagonal cuts them as well.
    const bool ground = item->GetLevel() == 0;
    constexpr SInt32 kNeighbours[8][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1},
                                          {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // With a cell of 1.0 the diagonal is about 1.414, so the limits are about 0.566 on the side
    // where is_on_line_z is positive and 0.707 otherwise.
    const double diagonal = std::sqrt(2.0) * renderInfo.trackWidth;
    for (const auto& [dc, dr] : kNeighbours) {
        const SInt32 c = cell.column + dc, r = cell.row + dr;
        // This check also covers the direct indexing below: the last cell's far points, 4 * r + 4,
        // are still the last row and column of the grid.
        if (c < 0 || r < 0 || c >= groundCells.columns || r >= groundCells.rows) continue;
        if (ground && groundCells.IsTunnel(c, r)) continue;
        for (SInt32 j = kSteps * r; j <= kSteps * r + kSteps; ++j)
            for (SInt32 i = kSteps * c; i <= kSteps * c + kSteps; ++i) {
                if (ground && object_landscape_phase_1_0_meshOnTunnel(i, j)) continue;
                vertex& p = landscapeVertexGrid[std::size_t(j)][std::size_t(i)];
                const double d = COpenGLUtil::calc_distance(p.x, p.z, x1, z1, x2, z2);
                const double side = COpenGLUtil::is_on_line_z(p.x, p.z, x1, z1, x2, z2);
                const double limit = (side > 0.0 ? kDiagonalNearSide : kDiagonalFarSide) * diagonal;
                // Only cuts down; ground already below the line's height is not filled up.
                if (d < limit && p.y > height) p.y = height;
            }
    }
}

// Elevated track cuts its cell down to the height of its lower end.
void CDocumentRenderer::object_landscape_phase_1_1() {
    const SInt32 columns = groundCells.columns, rows = groundCells.rows;
    // Starts at 1, because level 0 was handled by object_landscape_phase_1_0.
    for (SInt32 level = 1; level < CTrackItem::kLevelCount; ++level) {
        const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(level);
        if (map == nullptr) continue;
        for (const auto& [key, item] : *map) {
            if (item == nullptr) continue;
            const TrackCell cell = item->GetTrackCell();
            if (cell.column >= columns || cell.row >= rows) continue;
            LineItem* first = item->GetLineItem(0, LineItem::kLineNone);
            double begin = 0.0, end = 0.0;
            if (first != nullptr) item->CalcLineBeginEndDepth(first, begin, end);
            // Begin and end are counted in levels: a ramp from 1 down to 0.5 gives 1.2 * 0.5 =
            // 0.6, so the ground stays below its whole length. An item without a first line cuts
            // to 0.
            const double h = renderInfo.trackHeight * std::min(begin, end);
            if (!std::isfinite(h)) continue;
            for (LineItem* line : *item->GetLineItemListPtr()) {
                if (line == nullptr) continue;
                if (line->GetRailType() == kRailDiagonal) {
                    object_landscape_phase_1_0_diagonalTrack(line, h);
                    continue;
                }
                ForCellPoints(landscapeVertexGrid, cell.column, cell.row,
                              [h](vertex& p) { p.y = std::min(p.y, h); });
                // One pass lowers all points of the cell to the height shared by the item's lines,
                // so the first line that is not diagonal ends the loop.
                break;
            }
        }
    }
}

// The border stays at 0; ballast roads lie on level ground, never in a hollow.
void CDocumentRenderer::object_landscape_phase_3(bool eyeAbove) {
    // Needed again after phase 0, because tunnel cells on the rim were raised in phase 1.
    zeroGroundBorder(landscapeVertexGrid);
    // buildGroundMesh passes true, which keeps the hollows in the shared field, and clamps its own
    // copy for the view from below.
    if (!eyeAbove)
        for (auto& row : landscapeVertexGrid)
            for (vertex& p : row)
                p.y = std::max(p.y, 0.0);
    for (SInt32 r = 0; r < groundCells.rows; ++r)
        for (SInt32 c = 0; c < groundCells.columns; ++c) {
            CTrackItem* item = groundCells.At(0, c, r);
            // Shared edge points are lifted too, so a hollow in the next cell begins only one step
            // away from the road.
            if (item != nullptr && item->HasBallastRoadTrack())
                ForCellPoints(landscapeVertexGrid, c, r,
                              [](vertex& p) { p.y = std::max(p.y, 0.0); });
        }
}

// Per cell whose points differ: the midpoint when it rises above 0, else its lowest.
void CDocumentRenderer::fillCellDepthMap() {
    // Cells whose points are all equal get no entry, whether they lie at 0 or on a plateau, so a
    // reader must expect missing keys.
    cellDepthMap.clear();
    for (SInt32 r = 0; r < groundCells.rows; ++r)
        for (SInt32 c = 0; c < groundCells.columns; ++c) {
            double low = 0.0, high = 0.0;
            // The first point starts both limits; starting from 0 would give a cell between 0.5
            // and 1.0 a false low of 0.
            bool first = true;
            ForCellPoints(landscapeVertexGrid, c, r, [&](vertex& p) {
                low = first ? p.y : std::min(low, p.y);
                high = first ? p.y : std::max(high, p.y);
                first = false;
            });
            // Also catches a cell without points, where both limits are still 0.
            if (low == high) continue;
            TrackCell cell;
            cell.column = SInt16(c);
            cell.row = SInt16(r);
            // Heights from -0.4 to 1.2 give 0.4, while a hollow from -0.8 to 0 gives -0.8.
            cellDepthMap[cell.Key()] = high > 0.0 ? (low + high) / 2.0 : low;
        }
}
