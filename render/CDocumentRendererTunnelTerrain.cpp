// CDocumentRenderer: the inside of tunnels: a floor under the raised ground and a vault
// over the tunnel track, height fields on the ground's quarter-cell grid, each built once
// into its display list.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/StGLColor.h"
#include "model/CTrackItem.h"
#include "render/CTerrainManager.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Grid steps per cell: cell column c spans points 4c to 4c + 4, so neighbours share their edge
// points and n cells need 4n + 1 points.
constexpr SInt32 kSteps = 4;
constexpr unsigned long kVaultList = 334;
constexpr unsigned long kFloorList = 335;
constexpr SInt32 kTunnelTexture = 30;
constexpr double kSink = 0.01;
// A share of the ground cell size, measured in space and not just on the plan, so a point's height
// counts against the reach as well.
constexpr double kVaultReach = 0.6;
constexpr UInt16 kTunnelGrey = 0x4000;
// The window of points around a cell that its line points raise, and that a diagonal
// mouth cuts, in grid steps before and after the cell's first point.
constexpr SInt32 kVaultBefore = 2, kVaultAfter = 6;
// The cut reaches from one whole cell before to three steps past the far edge, because line points
// also raise the vault outside their own cell.
constexpr SInt32 kCutBefore = 4, kCutAfter = 7;

using S = CTrackItem::BoolRect;
using Grid = CDocumentRenderer::VertexGrid;

// True only for points with a neighbour on all four sides. The outermost rows and columns are
// refused, so the phases that ask here leave the rim of the grid as the floor phase set it. The
// sign is tested before the cast to an unsigned index, and the row before its length is read.
bool Inside(const Grid& grid, SInt32 j, SInt32 i) {
    return j > 0 && std::size_t(j) + 1 < grid.size() && i > 0 &&
           std::size_t(i) + 1 < grid[std::size_t(j)].size();
}

} // namespace

// Passed to the landscape drawing as its colour callback; the position is ignored, so floor and
// vault get one even grey.
void CDocumentRenderer::object_tunnel_terrain_color(double, double, double, RGBColor& color) {
    color = RGBColor{kTunnelGrey, kTunnelGrey, kTunnelGrey};
}

void CDocumentRenderer::object_tunnel_terrain() {
    if (!renderershared::DrawsGL()) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Lowers both meshes by a hundredth of the track width, so that their zero level does not
    // coincide with surfaces drawn at exactly 0.
    glTranslated(0.0, -kSink * renderInfo.trackWidth, 0.0);
    {
        // The inner block ends this object's life before the floor is drawn; the reversal is meant
        // for the vault alone.
        StGLFrontFace winding; // the vault is seen from inside
        winding.ReverseFrontFace();
        object_tunnel_terrain_wall();
    }
    object_tunnel_terrain_floor();
    glPopMatrix();
}

void CDocumentRenderer::object_tunnel_terrain_floor() {
    // Once the list can be called, nothing below runs, so a change of ground or track reaches the
    // mesh only when the list is built anew.
    if (callDisplayList(kFloorList)) return;
    CTerrain* mesh = CTerrainManager::NewCTerrain(tunnelFloorTerrain, CTerrain::kTriangles, true,
                                                  false, 0, 0, 0, 0);
    VertexGrid grid, normals;
    // Comes before the cell map here, since it also fills groundCells, which the map is collected
    // from.
    object_tunnel_terrain_phase_0(grid);
    TrackCellMap tunnel, mouth, strip;
    // Without fill the strip map stays empty and the tunnel map loses its hollow cells; the floor
    // is drawn from the tunnel map alone.
    object_tunnel_terrain_get_draw_trackcell_map(tunnel, mouth, strip, false);
    COpenGLUtil::convertVertexList2NormalList(grid, normals, false);
    object_landscape_draw_flatCell(tunnel, grid, GetCol(), GetRow(), nullptr, &normals, nullptr,
                                   object_tunnel_terrain_color, mesh);
    drawTunnelMesh(kFloorList, *mesh);
}

void CDocumentRenderer::object_tunnel_terrain_wall() {
    if (callDisplayList(kVaultList)) return;
    CTerrain* mesh = CTerrainManager::NewCTerrain(tunnelWallTerrain, CTerrain::kTriangles, true,
                                                  false, 0, 0, 0, 0);
    TrackCellMap tunnel, mouth, strip;
    object_tunnel_terrain_get_draw_trackcell_map(tunnel, mouth, strip, true);
    VertexGrid grid, normals;
    object_tunnel_terrain_phase_0(grid);
    // Starts from the floor heights and lifts points near the track; the next phase then opens the
    // mouths in what was lifted, so the two cannot change places.
    object_tunnel_terrain_phase_1(tunnel, grid);
    std::vector<Rect> rects;
    object_tunnel_terrain_phase_2(tunnel, grid, rects);
    // Normals follow from the finished grid; taken any earlier they would miss the points moved
    // and lowered at the mouths.
    COpenGLUtil::convertVertexList2NormalList(grid, normals, true);
    // Mouth cells and the remaining cells are disjoint sets, drawn as fans and as strips. Both
    // calls get the same rects, the quads to be left out.
    object_landscape_draw_trianglefan(mouth, grid, GetCol(), GetRow(), &rects, &normals, nullptr,
                                      object_tunnel_terrain_color, mesh);
    object_landscape_draw_trianglestrip(strip, grid, GetCol(), GetRow(), &rects, &normals,
                                        nullptr, object_tunnel_terrain_color, mesh);
    drawTunnelMesh(kVaultList, *mesh);
}

// Records the mesh together with its texture state: texturing is switched on and off inside the
// list, so a replay does not leave it enabled.
void CDocumentRenderer::drawTunnelMesh(unsigned long id, CTerrain& mesh) {
    createNewDisplayList(id);
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    BindBuildinTextureByID(kTunnelTexture);
    glPushMatrix();
    mesh.DrawGL();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    endDisplayList();
}

// The floor: flat at 0 under raised ground, a little below the ground in hollows, never
// below the base board.
void CDocumentRenderer::object_tunnel_terrain_phase_0(VertexGrid& grid) {
    grid.clear();
    groundCells.Fill(GetCol(), GetRow());
    const double step = renderInfo.trackWidth / kSteps;
    const double lift = renderInfo.groundLift, margin = renderInfo.baseMargin;
    grid.resize(std::size_t(kSteps * groundCells.rows + 1));
    for (std::size_t j = 0; j < grid.size(); ++j) {
        grid[j].resize(std::size_t(kSteps * groundCells.columns + 1));
        for (std::size_t i = 0; i < grid[j].size(); ++i) {
            double y = 0.0;
            if (j < landscapeVertexGrid.size() && i < landscapeVertexGrid[j].size()) {
                // Ground above 0 leaves the floor at 0; otherwise the floor follows it, lower by
                // the lift, down to a limit. With a lift of 1 and a margin of 5, heights 2, -2 and
                // -9 give 0, -3 and -4, the last held up from -10. Points outside the landscape
                // grid stay at 0.
                const double h = landscapeVertexGrid[j][i].y;
                if (h <= 0.0) y = h - lift;
                y = std::max(y, lift - margin);
            }
            grid[j][i] = vertex{double(i) * step, y, double(j) * step};
        }
    }
}

// Collects the tunnel cells with their eight neighbours, and the mouths among them. With fill,
// every cell that is not a mouth is also entered in the strip map and the tunnel map stays whole;
// without it, cells over hollow ground are removed from the tunnel map.
void CDocumentRenderer::object_tunnel_terrain_get_draw_trackcell_map(TrackCellMap& tunnel,
                                                                     TrackCellMap& mouth,
                                                                     TrackCellMap& strip,
                                                                     bool fill) {
    tunnel.clear();
    mouth.clear();
    strip.clear();
    const SInt32 columns = groundCells.columns, rows = groundCells.rows;
    // Neighbours beyond the map's edge are dropped here, and the key makes a cell reached from
    // several tunnel cells count once.
    const auto add = [&](TrackCellMap& map, SInt32 c, SInt32 r) {
        if (c < 0 || r < 0 || c >= columns || r >= rows) return;
        TrackCell cell;
        cell.column = SInt16(c);
        cell.row = SInt16(r);
        map[cell.Key()] = cell;
    };
    for (SInt32 r = 0; r < rows; ++r)
        for (SInt32 c = 0; c < columns; ++c) {
            CTrackItem* item = groundCells.At(0, c, r);
            if (item == nullptr || !item->IsTunnelTrack()) continue;
            add(tunnel, c, r);
            CTrackItem::BoolRect sides;
            if (item->IsTunnelThresholdTrack(sides)) add(mouth, c, r);
            for (SInt32 dr = -1; dr <= 1; ++dr)
                for (SInt32 dc = -1; dc <= 1; ++dc)
                    add(tunnel, c + dc, r + dr);
        }
    for (auto it = tunnel.begin(); it != tunnel.end();) {
        const TrackCell cell = it->second;
        // Mouths stay in the tunnel map even over hollow ground, and never enter the strip map.
        if (mouth.contains(it->first)) {
            ++it;
            continue;
        }
        if (fill) {
            strip[it->first] = cell;
            ++it;
            continue;
        }
        bool hollow = false;
        // Both ends are included, 5 by 5 points, so a hollow that only touches the shared edge
        // also takes this cell out.
        for (SInt32 j = kSteps * cell.row; j <= kSteps * cell.row + kSteps; ++j)
            for (SInt32 i = kSteps * cell.column; i <= kSteps * cell.column + kSteps; ++i)
                if (std::size_t(j) < landscapeVertexGrid.size() &&
                    std::size_t(i) < landscapeVertexGrid[std::size_t(j)].size())
                    hollow |= landscapeVertexGrid[std::size_t(j)][std::size_t(i)].y < 0.0;
        // The loop head does not advance the iterator; erase returns the next one, which keeps the
        // walk valid while cells are removed.
        it = hollow ? tunnel.erase(it) : std::next(it);
    }
}

// The vault rises to one cell within reach of the tunnel's line points; halls and joins to
// elevated track stay open.
void CDocumentRenderer::object_tunnel_terrain_phase_1(TrackCellMap&, VertexGrid& grid) {
    const SRect32 frame = GetFrameRect();
    const double width = double(frame.right) - frame.left, height = double(frame.bottom) - frame.top;
    const double reach = kVaultReach * renderInfo.landscapeCellSize;
    for (SInt32 r = 0; r < groundCells.rows; ++r)
        for (SInt32 c = 0; c < groundCells.columns; ++c) {
            CTrackItem* item = groundCells.At(0, c, r);
            // An empty frame is ruled out here because the pixel positions below are divided by
            // its width and height.
            if (item == nullptr || !item->IsTunnelTrack() || !(width > 0.0 && height > 0.0))
                continue;
            for (LineItem* line : *item->GetLineItemListPtr()) {
                if (line == nullptr) continue;
                for (const Pt& pt : line->GetPtList()) {
                    Point pixel;
                    item->ConvertTrackPt2PixelPt(pt.x, pt.y, pixel);
                    // Scales from frame pixels to the base board: a pixel halfway across the frame
                    // lands at half of baseWidth. The height is 0, the level of the track.
                    const vertex p{pixel.h / width * renderInfo.baseWidth, 0.0,
                                   pixel.v / height * renderInfo.baseDepth};
                    // Bounds the search to 9 by 9 points, half a cell beyond each side: cell row 3
                    // looks at grid rows 10 to 18.
                    for (SInt32 j = kSteps * r - kVaultBefore; j <= kSteps * r + kVaultAfter; ++j)
                        for (SInt32 i = kSteps * c - kVaultBefore; i <= kSteps * c + kVaultAfter; ++i) {
                            if (!Inside(grid, j, i)) continue;
                            vertex& q = grid[std::size_t(j)][std::size_t(i)];
                            // The height difference is included, so a deep hollow can be out of
                            // reach. A point already raised is a full cell size away and fails the
                            // test, but keeps its height, so the order of the line points does not
                            // matter.
                            const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
                            if (std::sqrt(dx * dx + dy * dy + dz * dz) <= reach)
                                q.y = renderInfo.landscapeCellSize;
                        }
                }
            }
        }
    // Has to follow the raising above, or a neighbouring tunnel cell would lift the shared edge
    // points again. All levels are searched, since the hall or the join may lie above the ground
    // level. Taking the lower of the height and 0 flattens the vault but keeps hollows.
    for (SInt32 level = 0; level < GroundCells::kLevels; ++level)
        for (SInt32 r = 0; r < groundCells.rows; ++r)
            for (SInt32 c = 0; c < groundCells.columns; ++c) {
                CTrackItem* item = groundCells.At(level, c, r);
                CTrackItem::BoolRect sides;
                if (item == nullptr ||
                    !(item->IsTunnelHallTrack(sides) || item->IsTunnelConnectElevatedTrack(sides)))
                    continue;
                for (SInt32 j = kSteps * r; j <= kSteps * r + kSteps; ++j)
                    for (SInt32 i = kSteps * c; i <= kSteps * c + kSteps; ++i)
                        if (Inside(grid, j, i))
                            grid[std::size_t(j)][std::size_t(i)].y =
                                std::min(grid[std::size_t(j)][std::size_t(i)].y, 0.0);
            }
}

void CDocumentRenderer::object_tunnel_terrain_phase_2(TrackCellMap& tunnel, VertexGrid& grid,
                                                      std::vector<Rect>& rects) {
    // Straight mouths go first: the diagonal cut tests points at the x and z they have been moved
    // to.
    object_tunnel_terrain_phase_2_0(tunnel, grid, rects);
    object_tunnel_terrain_phase_2_1(tunnel, grid, rects);
}

// Straight mouths: the row or column next to each open edge moves onto the edge, and the
// collapsed quads are left out.
void CDocumentRenderer::object_tunnel_terrain_phase_2_0(TrackCellMap&, VertexGrid& grid,
                                                        std::vector<Rect>& rects) {
    const auto at = [&](SInt32 j, SInt32 i) -> vertex* {
        // Null stands for a rim point or one outside the grid, and the moves below then do
        // nothing.
        return Inside(grid, j, i) ? &grid[std::size_t(j)][std::size_t(i)] : nullptr;
    };
    // The bounds are quad indices, both ends included; quad i lies between points i and i + 1. So
    // R to R + 3 covers the four quads along one side of a cell.
    const auto quads = [&](SInt32 top, SInt32 left, SInt32 bottom, SInt32 right) {
        Rect q;
        q.top = SInt16(top), q.left = SInt16(left), q.bottom = SInt16(bottom), q.right = SInt16(right);
        rects.push_back(q);
    };
    // Moved points lie one step from a cell edge and take their coordinate from a point on the
    // edge. Since the coordinate read is never itself moved, cells can be visited in any order.
    groundCells.ForEach(0, [&](CTrackItem* item, SInt32 c, SInt32 r) {
            CTrackItem::BoolRect sides;
            item->IsTunnelThresholdTrack(sides);
            const SInt32 C = kSteps * c, R = kSteps * r;
            // Only the named coordinate moves, and only an inside point.
            const auto moveX = [&](SInt32 j, SInt32 i, SInt32 fromI) {
                vertex* p = at(j, i);
                if (p != nullptr && fromI >= 0 && std::size_t(fromI) < grid[std::size_t(j)].size())
                    p->x = grid[std::size_t(j)][std::size_t(fromI)].x;
            };
            const auto moveZ = [&](SInt32 j, SInt32 i, SInt32 fromJ) {
                vertex* p = at(j, i);
                if (p != nullptr && fromJ >= 0 && std::size_t(fromJ) < grid.size() &&
                    std::size_t(i) < grid[std::size_t(fromJ)].size())
                    p->z = grid[std::size_t(fromJ)][std::size_t(i)].z;
            };
            // For cell column 2, C is 8: column 9 takes the x of column 8, quad column 8 shrinks
            // to zero width and is left out, and quad column 9 now begins at the edge.
            if (sides.flag[S::kLeft]) {
                for (SInt32 j = R; j <= R + kSteps; ++j) moveX(j, C + 1, C);
                quads(R, C, R + 3, C);
            }
            // The row below the edge moves up onto it. The two x moves also shrink the corner quad
            // to a point, which is why the omitted range can begin at C + 1.
            if (sides.flag[S::kTop]) {
                for (SInt32 i = C; i <= C + kSteps; ++i) moveZ(R + 1, i, R);
                moveX(R, C + 1, C);
                moveX(R + 1, C + 1, C);
                quads(R, C + 1, R, C + 3);
            }
            // The mirror of the left side: column C + 3 moves out to C + 4, so the collapsed quads
            // are those of column C + 3.
            if (sides.flag[S::kRight]) {
                for (SInt32 j = R; j <= R + kSteps; ++j) moveX(j, C + 3, C + kSteps);
                moveZ(R - 1, C + kSteps, R);
                quads(R, C + 3, R + 3, C + 3);
            }
            // As at the top, with row R + 3 moved down onto R + 4 and the left corner quad closed
            // by the same x moves.
            if (sides.flag[S::kBottom]) {
                for (SInt32 i = C; i <= C + kSteps; ++i) moveZ(R + 3, i, R + kSteps);
                moveX(R + kSteps, C + 1, C);
                moveX(R + 3, C + 1, C);
                quads(R + 3, C + 1, R + 3, C + 3);
            }
        });
}

// Diagonal mouths: the vault opens on the mouth's side of the cell's diagonal; then the
// ground's own fold of the mouth.
void CDocumentRenderer::object_tunnel_terrain_phase_2_1(TrackCellMap&, VertexGrid& grid,
                                                        std::vector<Rect>& rects) {
    // The same spacing as the floor grid, so the diagonal's ends fall exactly on the cell's corner
    // points.
    const double q = renderInfo.trackWidth / kSteps;
    groundCells.ForEach(0, [&](CTrackItem* item, SInt32 c, SInt32 r) {
            CTrackItem::BoolRect sides;
            item->IsTunnelThresholdTrack(sides);
            const bool topLeft = sides.flag[S::kTopLeft], topRight = sides.flag[S::kTopRight];
            const bool bottomRight = sides.flag[S::kBottomRight];
            const bool bottomLeft = sides.flag[S::kBottomLeft];
            if (topLeft || topRight || bottomRight || bottomLeft) {
                const SInt32 C = kSteps * c, R = kSteps * r;
                // Top left and bottom right mouths share the diagonal from the bottom left to the
                // top right corner; the other two share the opposite one. For column 2, row 1 and
                // q = 1, the first runs from (8, 8) to (12, 4).
                const bool lineA = topLeft || bottomRight;
                const double x1 = C * q, x2 = (C + kSteps) * q;
                const double z1 = lineA ? (R + kSteps) * q : R * q;
                const double z2 = lineA ? R * q : (R + kSteps) * q;
                const bool top = topLeft || topRight;
                for (SInt32 j = R - kCutBefore; j <= R + kCutAfter; ++j)
                    for (SInt32 i = C - kCutBefore; i <= C + kCutAfter; ++i) {
                        if (!Inside(grid, j, i)) continue;
                        vertex& p = grid[std::size_t(j)][std::size_t(i)];
                        const double s = COpenGLUtil::is_on_line_z(p.x, p.z, x1, z1, x2, z2);
                        // The sign picks the side of the diagonal to open. A result of exactly 0
                        // counts as open for a top mouth and as closed for a bottom one.
                        const bool open = top ? s <= 0.0 : s > 0.0;
                        // Only raised points come down to 0; floor points in hollows keep their
                        // depth.
                        if (open && p.y > 0.0) p.y = 0.0;
                    }
            }
            // Stands outside the condition, so it runs for each visited item, with or without a
            // diagonal mouth, and works on the grid after the cut.
            object_landscape_phase_2_1(item, grid, rects);
        });
}
