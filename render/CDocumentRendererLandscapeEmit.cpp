// CDocumentRenderer: the ground's cells sorted into flat, fan and strip cells, and the
// emitters that turn each class into the mesh's triangles (two per flat cell, two per grid
// quad otherwise, all facing up).
#include "render/CDocumentRenderer.h"

#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "render/CTerrain.h"

#include <algorithm>

namespace {

// Sorts the ground's cells into three separate maps, then turns each map into triangles read from
// one shared height grid. A cell spans 4 grid steps, so cell (c, r) owns the quads from point (4c,
// 4r) and shares its border points with its neighbours. The map split comes first, because the
// flat emitter reads just a cell's four corners and relies on the split having checked the points
// between them. The fan and strip emitters visit each quad and ask the colour callback for a
// colour by height.
constexpr SInt32 kSteps = 4;
constexpr double kChannel = 65535.0;
constexpr double kByte = 255.0;
constexpr UInt8 kOpaque = 255;

using Grid = CDocumentRenderer::VertexGrid;

// Corners of a square in its own steps (along x, along z), six per two triangles.
struct Corner {
    SInt32 dx, dz;
};
// The shared edge runs from (0, 1) to (1, 0). The orders here keep z before x around each
// triangle, which makes z cross x point to +y; swapping two corners would turn a triangle face
// down.
constexpr Corner kSplit[6] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 1}};
// Even quads are cut from (0, 0) to (1, 1), odd ones from (0, 1) to (1, 0).
constexpr Corner kFanEven[6] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
constexpr Corner kFanOdd[6] = {{0, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}};

TrackCell CellAt(SInt32 column, SInt32 row) {
    TrackCell cell;
    cell.column = SInt16(column);
    cell.row = SInt16(row);
    return cell;
}

// A quad is named by its low corner, and both ends of a Rect count: left 7, right 7, top 8, bottom
// 11 covers four quads in one column.
bool InQuads(const std::vector<Rect>* rects, SInt32 i, SInt32 j) {
    if (rects == nullptr) return false;
    return std::any_of(rects->begin(), rects->end(), [&](const Rect& r) {
        return j >= r.top && j <= r.bottom && i >= r.left && i <= r.right;
    });
}

// Emits the vertices of one draw class into a mesh.
class Emitter {
public:
    // Grid, normals and mesh are held by reference or pointer, so they must outlive the emitter.
    // With the default range of 0 to 0, squares should be emitted with heightColor false.
    Emitter(Grid& grid, const Grid* normals, CDocumentRenderer::LandscapeColorProc color,
            CTerrain& mesh, double low = 0.0, double high = 0.0)
        : grid(grid), normals(normals), color(color), mesh(mesh), low(low), high(high) {}

    // The square of the cell whose corner is grid point (i, j), `size` grid steps wide.
    void Square(const TrackCell& cell, SInt32 i, SInt32 j, SInt32 size, const Corner (&order)[6],
                bool flatNormal, bool heightColor) {
        for (const Corner& k : order)
            Vertex(cell, i + k.dx * size, j + k.dz * size, flatNormal, heightColor);
    }

private:
    void Vertex(const TrackCell& cell, SInt32 i, SInt32 j, bool flatNormal, bool heightColor) {
        // A point off the grid is skipped before anything is read from it.
        if (j < 0 || i < 0 || std::size_t(j) >= grid.size() ||
            std::size_t(i) >= grid[std::size_t(j)].size())
            return;
        const vertex& p = grid[std::size_t(j)][std::size_t(i)];
        CTerrain::TrianglesElements e{};
        e.position[0] = float(p.x);
        e.position[1] = float(p.y);
        e.position[2] = float(p.z);
        vertex n{0.0, 1.0, 0.0};
        // A supplied normal wins even when flatNormal is set. Without one, flat squares point
        // straight up and others get a default vertex as their normal.
        const bool hasNormal = normals != nullptr && std::size_t(j) < normals->size() &&
                               std::size_t(i) < (*normals)[std::size_t(j)].size();
        if (hasNormal) n = (*normals)[std::size_t(j)][std::size_t(i)];
        else if (!flatNormal) n = vertex{};
        e.normal[0] = float(n.x);
        e.normal[1] = float(n.y);
        e.normal[2] = float(n.z);
        RGBColor rgb{UInt16(kChannel), UInt16(kChannel), UInt16(kChannel)};
        // Without height colouring the callback receives three zeros, which
        // object_calcLandscapeDepthColor answers with its ground colour c[0]. White stays when
        // there is no callback or it leaves rgb untouched.
        if (color != nullptr) color(heightColor ? high : 0.0, heightColor ? low : 0.0,
                                    heightColor ? p.y : 0.0, rgb);
        // Scales 16-bit channels to 8 bits and truncates: 65535 gives 255, 32768 gives 127.
        e.color[0] = UInt8(rgb.red / kChannel * kByte);
        e.color[1] = UInt8(rgb.green / kChannel * kByte);
        e.color[2] = UInt8(rgb.blue / kChannel * kByte);
        e.color[3] = kOpaque;
        // The first coordinate keeps counting across cells while the second restarts in each cell.
        // For cell column 3, row 2 and point (14, 9) they are 3 + 2/4 = 3.5 and 1/4 = 0.25.
        e.texture[0] = float(cell.column + double(i - kSteps * cell.column) / kSteps);
        e.texture[1] = float(double(j - kSteps * cell.row) / kSteps);
        mesh.AddTrianglesElement(e);
    }

    Grid& grid;
    const Grid* normals;
    CDocumentRenderer::LandscapeColorProc color;
    CTerrain& mesh;
    double low, high;
};

// The lowest and highest height of the grid, both starting at 0.
void GridHeightRange(const Grid& grid, double& low, double& high) {
    // Starting at 0 keeps low <= 0 <= high, so a grid that is raised everywhere still reports low
    // as 0.
    low = 0.0;
    high = 0.0;
    for (const auto& row : grid)
        for (const vertex& p : row) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
}

// An emitter colouring by height between the grid's extremes.
Emitter HeightColoured(Grid& grid, const Grid* normals, CDocumentRenderer::LandscapeColorProc color,
                       CTerrain& mesh) {
    // The range covers the whole grid, not just the cells to be drawn, so fan and strip cells
    // drawn from the same grid agree on the colour of a shared border point.
    double low = 0.0, high = 0.0;
    GridHeightRange(grid, low, high);
    return Emitter(grid, normals, color, mesh, low, high);
}

} // namespace

// Cells at tunnel halls and mouths and beside diagonal track need the finer fan split.
void CDocumentRenderer::object_landscape_get_draw_trackcell_map(TrackCellMap& flat,
                                                                TrackCellMap& fan,
                                                                TrackCellMap& strip) {
    flat.clear();
    fan.clear();
    strip.clear();
    const SInt32 columns = groundCells.columns, rows = groundCells.rows;
    for (SInt32 r = 0; r < rows; ++r)
        for (SInt32 c = 0; c < columns; ++c) {
            if (fan.contains(CellAt(c, r).Key())) continue;
            CTrackItem* ground = groundCells.At(0, c, r);
            CTrackItem* first = groundCells.At(1, c, r);
            CTrackItem::BoolRect sides;
            const bool opens = ground != nullptr && (ground->IsTunnelHallTrack(sides) ||
                                                     ground->IsTunnelThresholdTrack(sides));
            const bool diagonal = (ground != nullptr && ground->HasDiagonalTrack()) ||
                                  (first != nullptr && first->HasDiagonalTrack());
            if (!opens && !diagonal) continue;
            // The whole 3 x 3 block around the cell becomes fan, clipped to the ground: a corner
            // cell such as (0, 0) marks four cells.
            for (SInt32 dr = -1; dr <= 1; ++dr)
                for (SInt32 dc = -1; dc <= 1; ++dc) {
                    const SInt32 nc = c + dc, nr = r + dr;
                    if (nc >= 0 && nr >= 0 && nc < columns && nr < rows)
                        fan[CellAt(nc, nr).Key()] = CellAt(nc, nr);
                }
        }
    // Runs after the fan map is complete, so each remaining cell lands in exactly one of flat or
    // strip and no cell is drawn twice.
    for (SInt32 r = 0; r < rows; ++r)
        for (SInt32 c = 0; c < columns; ++c) {
            const TrackCell cell = CellAt(c, r);
            if (fan.contains(cell.Key())) continue;
            bool level = true;
            // Checks all 5 x 5 points, borders included, so a cell beside raised ground counts as
            // strip if one border point is not exactly 0. The grid is indexed unchecked and needs
            // at least 4 x rows + 1 rows of 4 x columns + 1 points.
            for (SInt32 j = kSteps * r; j <= kSteps * (r + 1) && level; ++j)
                for (SInt32 i = kSteps * c; i <= kSteps * (c + 1) && level; ++i)
                    level = landscapeVertexGrid[std::size_t(j)][std::size_t(i)].y == 0.0;
            (level ? flat : strip)[cell.Key()] = cell;
        }
}

void CDocumentRenderer::object_landscape_get_minimax_height(const VertexGrid& grid, double& low,
                                                            double& high) {
    GridHeightRange(grid, low, high);
}

void CDocumentRenderer::object_landscape_get_consecutive_trackcelllist(
    const TrackCellMap& cells, std::vector<std::vector<TrackCell>>& runs,
    std::map<unsigned long, unsigned long>*) {
    runs.clear();
    std::vector<TrackCell> sorted;
    sorted.reserve(cells.size());
    for (const auto& [key, cell] : cells)
        sorted.push_back(cell);
    // The map is ordered by key, so the cells are sorted by row and then column to bring
    // neighbours together.
    std::sort(sorted.begin(), sorted.end(), [](const TrackCell& a, const TrackCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const TrackCell& cell : sorted) {
        // A run ends at a new row or a gap: columns 3, 4 and 6 of one row give the runs 3-4 and 6.
        // A new run receives its cell at once, so back().back() always has something to read.
        if (runs.empty() || runs.back().back().row != cell.row ||
            runs.back().back().column + 1 != cell.column)
            runs.emplace_back();
        runs.back().push_back(cell);
    }
}

void CDocumentRenderer::object_landscape_draw_flatCell(
    const TrackCellMap& cells, VertexGrid& grid, double, double, std::vector<Rect>*,
    VertexGrid* normals, std::map<unsigned long, unsigned long>*, LandscapeColorProc color,
    CTerrain* mesh) {
    if (mesh == nullptr) return;
    Emitter emit(grid, normals, color, *mesh);
    std::vector<std::vector<TrackCell>> runs;
    object_landscape_get_consecutive_trackcelllist(cells, runs, nullptr);
    // One square of 4 steps replaces the cell's 16 quads, giving two triangles. This holds only
    // because the cell's inner points are level too.
    for (const auto& run : runs)
        for (const TrackCell& cell : run)
            emit.Square(cell, kSteps * cell.column, kSteps * cell.row, kSteps, kSplit, true,
                        false);
}

void CDocumentRenderer::object_landscape_draw_trianglefan(
    const TrackCellMap& cells, VertexGrid& grid, double, double, std::vector<Rect>* rects,
    VertexGrid* normals, std::map<unsigned long, unsigned long>*, LandscapeColorProc color,
    CTerrain* mesh) {
    if (mesh == nullptr) return;
    Emitter emit = HeightColoured(grid, normals, color, *mesh);
    for (const auto& [key, cell] : cells)
        for (SInt32 j = kSteps * cell.row; j < kSteps * (cell.row + 1); ++j)
            for (SInt32 i = kSteps * cell.column; i < kSteps * (cell.column + 1); ++i) {
                if (InQuads(rects, i, j)) continue;
                // Alternating the cut makes the diagonals meet at points where i + j is even.
                // Around point (1, 1) all four quads are cut through it, so eight triangles fan
                // out from there.
                const bool even = (i % 2) == (j % 2);
                emit.Square(cell, i, j, 1, even ? kFanEven : kFanOdd, false, true);
            }
}

void CDocumentRenderer::object_landscape_draw_trianglestrip(
    const TrackCellMap& cells, VertexGrid& grid, double, double, std::vector<Rect>* rects,
    VertexGrid* normals, std::map<unsigned long, unsigned long>*, LandscapeColorProc color,
    CTerrain* mesh) {
    if (mesh == nullptr) return;
    Emitter emit = HeightColoured(grid, normals, color, *mesh);
    std::vector<std::vector<TrackCell>> runs;
    object_landscape_get_consecutive_trackcelllist(cells, runs, nullptr);
    // Goes along the whole run one quad row at a time before starting the next row, so
    // neighbouring quads follow each other in the mesh.
    for (const auto& run : runs)
        for (SInt32 step = 0; step < kSteps; ++step)
            for (const TrackCell& cell : run)
                for (SInt32 i = kSteps * cell.column; i < kSteps * (cell.column + 1); ++i) {
                    const SInt32 j = kSteps * cell.row + step;
                    if (!InQuads(rects, i, j)) emit.Square(cell, i, j, 1, kSplit, false, true);
                }
}

// Raised ground runs from c2 toward c1, lowered ground from c0 toward c3, each reaching its
// end colour beyond half the extreme height.
void CDocumentRenderer::object_calcLandscapeDepthColor(double maxHeight, double minHeight,
                                                       double y, RGBColor& color) {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    // Without a document the caller's colour is left as it was.
    if (document == nullptr) return;
    RGBColor c[4];
    document->GetEnvironmentLandscapeColor(c[0], c[1], c[2], c[3]);
    const auto blend = [](const RGBColor& a, const RGBColor& b, double t) {
        // The difference is taken in double so that a falling channel does not wrap: from 1000 to
        // 200 at t = 0.25 gives 800.
        const auto mix = [t](UInt16 u, UInt16 v) { return UInt16(u + t * (double(v) - u)); };
        return RGBColor{mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
    };
    constexpr double kHalfWay = 0.5;
    // The second test catches NaN, which would otherwise fall through to the lowered branch.
    if (y == 0.0 || !(y == y)) color = c[0];
    else if (y > 0.0) {
        if (maxHeight <= 0.0) color = c[0];
        else {
            // The ratio is used as the blend factor without stretching. With maxHeight 40, y = 10
            // mixes a quarter of c[1] into c[2], y = 20 mixes half, and y = 21 is c[1] itself.
            const double r = y / maxHeight;
            color = r > kHalfWay ? c[1] : blend(c[2], c[1], r);
        }
    } else {
        if (minHeight >= 0.0) color = c[0];
        else {
            // Both values are negative, so the ratio is positive: y = -2 with minHeight -8 gives
            // 0.25.
            const double r = y / minHeight;
            color = r > kHalfWay ? c[3] : blend(c[0], c[3], r);
        }
    }
}
