// A whole overview frame of a 99 x 99 layout with track on every cell, each cell drawn by a
// stand-in builder that records its 132 triangles under the cell's display-list id, beside
// the same triangles pre-placed in one vertex buffer drawn with one glDrawArrays, with the
// same camera and state. Offscreen 800 x 600, llvmpipe's thread count fixed.
#define GL_GLEXT_PROTOTYPES
#include "bench/render/FrameSettings.h"
#include "geometry/COpenGLUtil.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"
#include "render/CDocumentRenderer.h"
#include "render/RendererFlags.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr SInt32 kSide = 99;
constexpr int kBoxesPerCell = 11; // two rails and nine sleepers: 132 triangles
constexpr int kTrianglesPerBox = 12;

// Nine floats with no padding, 36 bytes, so a vector of these can go to glBufferData as it stands
// and be read as tightly packed positions.
struct Triangle {
    float v[3][3];
};

// The stand-in track of one cell at the origin of the cell: two rails along z, nine sleepers.
void CellBoxes(double lift, std::vector<vertexBox>& boxes) {
    const auto add = [&](vertex min, vertex max) {
        vertexBox box;
        COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, box);
        boxes.push_back(box);
    };
    add({0.35, lift, 0.0}, {0.38, lift + 0.03, 1.0});
    add({0.62, lift, 0.0}, {0.65, lift + 0.03, 1.0});
    // Sleepers start every ninth of a cell: the last, i = 8, runs from about 0.889 to 0.929, so it
    // stays inside the cell and under the bounding box that Build gives it.
    for (int i = 0; i < kBoxesPerCell - 2; ++i)
        add({0.3, lift, i / 9.0}, {0.7, lift + 0.015, i / 9.0 + 0.04});
}

// The twelve triangles of a box.
void BoxTriangles(const vertexBox& b, double dx, double dz, std::vector<Triangle>& out) {
    // The table relies on the corner order of convertMinMaxVertex2VertexBox: 0 to 3 go round one
    // face, 4 to 7 lie opposite, and corner k is joined to k + 4. Each face is cut along its first
    // and third corners, so {0, 1, 2, 3} gives 0, 1, 2 and 0, 2, 3.
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                     {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& f : kFaces)
        for (const auto& tri :
             {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            Triangle t{};
            for (int k = 0; k < 3; ++k) {
                const vertex& p = b[tri[k]];
                // Only x and z take an offset, because the height is already in the corners
                // through CellBoxes' lift.
                t.v[k][0] = float(p.x + dx);
                t.v[k][1] = float(p.y);
                t.v[k][2] = float(p.z + dz);
            }
            out.push_back(t);
        }
}

class BenchRenderer : public CDocumentRenderer {
public:
    explicit BenchRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    struct Cell {
        SInt32 column, row;
        double lift;
    };
    // cells, cellBoxes and cellTriangles run in parallel: index i means the same cell in all
    // three, so they must grow together. The boxes are in layout coordinates, the triangles
    // relative to their cell.
    std::vector<Cell> cells;
    std::vector<vertexBox> cellBoxes; // one bounding box per cell
    std::vector<std::vector<Triangle>> cellTriangles;
    GLuint vbo = 0;
    GLsizei vboVertices = 0;
    bool useVbo = false;

    void Build(SInt32 side, bool raiseQuarter) {
        for (SInt32 row = 0; row < side; ++row)
            for (SInt32 column = 0; column < side; ++column) {
                // With side 99, row 1 column 1 has index 100 and is raised to 1.2, while column 0
                // of that row has index 99 and stays on the ground.
                const double lift = raiseQuarter && (row * side + column) % 4 == 0 ? 1.2 : 0.0;
                cells.push_back({column, row, lift});
                std::vector<vertexBox> boxes;
                CellBoxes(lift, boxes);
                std::vector<Triangle> triangles;
                for (const vertexBox& b : boxes)
                    BoxTriangles(b, 0, 0, triangles);
                cellTriangles.push_back(std::move(triangles));
                vertexBox bound;
                COpenGLUtil::convertMinMaxVertex2VertexBox(
                    vertex{double(column), lift, double(row)},
                    vertex{column + 1.0, lift + 0.03, row + 1.0}, bound);
                cellBoxes.push_back(bound);
            }
    }
    // Moves a copy of each cell's triangles to its place in the layout, which the list path does
    // with glTranslated instead. Needs Build to have run and a current GL context. For 99 x 99
    // cells this makes 9,801 x 132 = 1,293,732 triangles, three vertices each.
    void BuildVbo() {
        std::vector<Triangle> all;
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (Triangle t : cellTriangles[i]) {
                for (auto& v : t.v) {
                    v[0] += float(cells[i].column);
                    v[2] += float(cells[i].row);
                }
                all.push_back(t);
            }
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(Triangle)), all.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        vboVertices = GLsizei(all.size() * 3);
    }

protected:
    void GetVisibleItemDataMap(ItemDataMap& items, bool shadow) override {
        items.clear();
        VisibleContext context;
        // With the vertex buffer in use the map stays empty, so no cell is culled or collected one
        // by one; drawRendererItemDataGL draws the whole buffer regardless of the items.
        if (useVbo || !makeVisibleContext(shadow, context)) return;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ItemData item;
            // This is an index in pointer form, not an address, and must not be dereferenced.
            // Adding one keeps cell 0 from becoming a null pointer; drawRendererTrack subtracts it
            // again.
            item.trackItem = reinterpret_cast<CTrackItem*>(i + 1);
            // The reference point is the middle of the cell at its own height: column 5, row 7 on
            // the ground gives (5.5, 0, 7.5).
            const vertex reference{cells[i].column + 0.5, cells[i].lift, cells[i].row + 0.5};
            addVisibleItem(context, reference, cellBoxes[i], false, true, item);
        }
        commitVisibleItems(context, items);
    }
    void drawRendererTrack(ItemData& item, bool shadow, SInt32 light) override {
        const std::size_t i = reinterpret_cast<std::size_t>(item.trackItem) - 1;
        const Cell& cell = cells[i];
        if (shadow && cell.lift <= 0.0) return; // ground cells cast no shadow
        // Paired with terminateShadow at the end; the return for ground cells comes before it, so
        // the pair stays balanced.
        initializeShadow(shadow, light, item.alpha);
        glTranslated(cell.column, 0.0, cell.row);
        // The id depends on the cell, its level, the detail and the shadow pass, so each such
        // combination asks for a list of its own. The translation stays outside the list, which
        // holds only cell-relative vertices.
        const unsigned long id = getTrackDisplayListIndexID(
            cell.column, cell.row,
            getStartTrackDisplayListIndexID(cell.lift > 0.0 ? 1 : 0, item.detail, shadow));
        // A failed call means nothing is recorded under this id yet, so the triangles are recorded
        // now and later frames just call the list. An id of 0 draws nothing.
        if (id != 0 && !callDisplayList(id)) {
            createNewDisplayList(id);
            glBegin(GL_TRIANGLES);
            for (const Triangle& t : cellTriangles[i])
                for (const auto& v : t.v)
                    glVertex3fv(v);
            glEnd();
            endDisplayList();
        }
        terminateShadow(shadow);
    }
    // The bench's cells stand in for track cells: they have no structures, controls or
    // lines of their own.
    void drawRendererStructureGL(ItemData&, bool, SInt32) override {}
    void drawRendererTrackBlendObjectGL(ItemDataMap&) override {}
    void drawRendererItemDataGL(ItemDataMap& items, bool shadow, SInt32 light) override {
        if (!useVbo) return CDocumentRenderer::drawRendererItemDataGL(items, shadow, light);
        // The buffer's bench lays all cells at ground level, and those cast no shadow in the list
        // path either, so skipping the pass keeps the two frames alike.
        if (shadow) return;
        initializeShadow(false, light, 1.0f);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableClientState(GL_VERTEX_ARRAY);
        // The null pointer is offset 0 into the bound buffer, so the bind must come first; stride
        // 0 means tightly packed, as Triangle is.
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glDrawArrays(GL_TRIANGLES, 0, vboVertices);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        terminateShadow(false);
    }
};

struct Scene {
    std::unique_ptr<COffscreenGLContext> context;
    BenchRenderer* renderer = nullptr;

    // The context is made current first because the renderer's set-up and drawing need it, and the
    // cells are built before InitRenderer.
    Scene(SInt32 side, bool detailOff, bool raiseQuarter, int width = kWidth,
          int height = kHeight) {
        benchmark::DoNotOptimize(kFrameSettingsFixed);
        context = std::make_unique<COffscreenGLContext>(width, height);
        context->MakeCurrent();
        CDocumentRenderer::RegisterWithModel();
        CVantorelDocument* document = CVantorelDocument::CreateCVantorelDocument(side, side);
        document->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, detailOff);
        renderer = new BenchRenderer(document);
        renderer->Build(side, raiseQuarter);
        renderer->InitRenderer(width, height, false);
    }
    // The renderer goes before the document it was built on. The context is a member, so it is
    // destroyed only after this body and still exists while the renderer is disposed of.
    ~Scene() {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CVantorelDocument::DisposeCVantorelDocument();
    }
};

// The first argument turns detail and far limit off, the second raises a quarter of the cells.
void BM_FrameCellLists(benchmark::State& state) {
    Scene scene(kSide, state.range(0) != 0, state.range(1) != 0);
    scene.renderer->drawRenderer(); // records every cell's lists
    for (auto _ : state)
        scene.renderer->drawRenderer();
    state.SetLabel(state.range(0) ? "detail off, ground level" : "detail on, a quarter raised");
}
// The pair {1, 0} has the same settings as BM_FrameOneVertexBuffer, so those two figures can be
// set side by side; {0, 1} adds detail levels and shadows from raised cells.
BENCHMARK(BM_FrameCellLists)->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

void BM_FrameOneVertexBuffer(benchmark::State& state) {
    Scene scene(kSide, true, false);
    // Both the flag and the buffer must be set before the first frame: the flag alone would draw
    // zero vertices. The untimed frame after them keeps first-frame costs out of the loop.
    scene.renderer->useVbo = true;
    scene.renderer->BuildVbo();
    scene.renderer->drawRenderer();
    for (auto _ : state)
        scene.renderer->drawRenderer();
}
BENCHMARK(BM_FrameOneVertexBuffer)->Unit(benchmark::kMillisecond);

} // namespace
