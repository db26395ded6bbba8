// The plain-shape builders of the test renderer.
#include "tests/render/TestRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "model/CRendererHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/bundle/AppBundle.h"
#include "tests/support/TestPaths.h"

#include <GL/gl.h>

namespace {

// Only the ground uses its fourth component; cells and vehicles take their alpha from the item
// being drawn, so that fading shows.
constexpr float kGroundGreen[4] = {0.2f, 0.6f, 0.2f, 1.0f};
constexpr float kCellGrey[4] = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr float kVehicleRed[4] = {0.8f, 0.1f, 0.1f, 1.0f};

} // namespace

// Column and row name the cell's low corner, hence the 0.5 to reach its centre. A cell at column
// 2, row 3 with size 0.6 spans x 2.2 to 2.8 and z 3.2 to 3.8, from y = 0 up to its height.
vertexBox TestRenderer::CellBox(const Cell& cell) const {
    const double half = cell.size / 2.0;
    const double cx = cell.column + 0.5;
    const double cz = cell.row + 0.5;
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox(vertex{cx - half, 0.0, cz - half},
                                               vertex{cx + half, cell.height, cz + half}, box);
    return box;
}

// realGround takes precedence, so drawGround = false hides only the green quad. The quad itself
// ignores fromAbove.
void TestRenderer::object_landscape(bool fromAbove) {
    if (realGround) return CDocumentRenderer::object_landscape(fromAbove);
    if (!drawGround) return;
    const double w = renderInfo.baseWidth;
    const double d = renderInfo.baseDepth;
    glColor4fv(kGroundGreen);
    glNormal3d(0.0, 1.0, 0.0);
    // The corners run counter-clockwise seen from above, matching the upward normal; with back
    // faces culled under the default winding the quad vanishes from below.
    glBegin(GL_QUADS);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, d);
    glVertex3d(w, 0.0, d);
    glVertex3d(w, 0.0, 0.0);
    glEnd();
}

// Each test cell stands in for a track cell: its reference point is the cell's centre on
// the ground, and its item carries the cell's index.
void TestRenderer::GetVisibleItemDataMap(ItemDataMap& items, bool shadow) {
    // The base collects the layout's real cells first; the test cells then join the same map.
    CDocumentRenderer::GetVisibleItemDataMap(items, shadow);
    VisibleContext context;
    // Without a context the map keeps what the base put in, and the last collection is not
    // updated.
    if (!makeVisibleContext(shadow, context)) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        ItemData item;
        // The index is stored in place of a pointer, plus one so that cell 0 is not taken for
        // null. It must never be dereferenced; drawRendererTrack subtracts the one again.
        item.trackItem = reinterpret_cast<CTrackItem*>(i + 1);
        addVisibleItem(context, vertex{cell.column + 0.5, 0.0, cell.row + 0.5}, CellBox(cell),
                       false, true, item);
    }
    // The commit comes before the copy so that lastItems or lastShadowItems includes the test
    // cells as well.
    commitVisibleItems(context, items);
    (shadow ? lastShadowItems : lastItems) = items;
}

void TestRenderer::drawRendererTrack(ItemData& item, bool shadow, SInt32 light) {
    if (item.trackItem == nullptr) return;
    // Real cells of the layout go to the renderer's own pass.
    if (CTrackItem::FindTrackCell(item.trackItem) != nullptr)
        return CDocumentRenderer::drawRendererTrack(item, shadow, light);
    // Safe to decode only after the lookup above has ruled out a real cell, whose address would be
    // a wild index. The cells vector must not shrink or be reordered between collecting and
    // drawing.
    const Cell& cell = cells[reinterpret_cast<std::size_t>(item.trackItem) - 1];
    // Counts test cells only, as real ones have already returned.
    if (shadow) ++shadowBrackets;
    initializeShadow(shadow, light, item.alpha);
    if (!shadow) {
        const float alpha = item.alpha;
        glColor4f(kCellGrey[0], kCellGrey[1], kCellGrey[2], alpha);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    COpenGLUtil::cube(CellBox(cell), false);
    terminateShadow(shadow);
}

void TestRenderer::drawRendererTrain(ItemData& item, bool shadow, SInt32 light) {
    if (item.trainItem == nullptr) return;
    // Noted before the box is asked for, so a vehicle without a bounding box is still listed
    // though nothing is drawn.
    trainsDrawn.emplace_back(item.trainItem, shadow);
    const double w = renderInfo.trackWidth;
    vertexBox box;
    // Leaving here, ahead of initializeShadow, keeps that call and terminateShadow paired.
    if (!item.trainItem->GetBoundingBox(vertex{w, renderInfo.trackHeight, w}, box)) return;
    initializeShadow(shadow, light, item.alpha);
    if (!shadow) {
        glColor4f(kVehicleRed[0], kVehicleRed[1], kVehicleRed[2], item.alpha);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    COpenGLUtil::cube(box, false);
    terminateShadow(shadow);
}

// The blended strips are laid only under the layout's real cells.
void TestRenderer::drawRendererTrackBlendObjectGL(ItemDataMap& items) {
    // The filtered copy keeps each item's distance key and drops the test cells, whose stored
    // index the base could not use as a cell.
    ItemDataMap real;
    for (const auto& [distance, item] : items)
        if (CTrackItem::FindTrackCell(item.trackItem) != nullptr) real.emplace(distance, item);
    CDocumentRenderer::drawRendererTrackBlendObjectGL(real);
}

// Only the layout's real cells have structures and controls.
void TestRenderer::drawRendererStructureGL(ItemData& item, bool shadow, SInt32 light) {
    if (CTrackItem::FindTrackCell(item.trackItem) != nullptr)
        CDocumentRenderer::drawRendererStructureGL(item, shadow, light);
}

// Draws nothing: the base's track pass may run for a real cell, but its track is only recorded.
void TestRenderer::object_track(CTrackItem* item, bool shadow, float, eDetail) {
    tracksDrawn.emplace_back(item, shadow);
}

FrameContext::FrameContext(int width, int height)
    : width(width), height(height), mContext(std::make_unique<COffscreenGLContext>(width, height)) {
    // An invalid context is not made current; callers find out through IsValid, as Make does.
    if (mContext->IsValid()) mContext->MakeCurrent();
}

FrameContext::Pixel FrameContext::At(int x, int y) const {
    Pixel p{};
    // OpenGL counts rows from the bottom: in a frame 120 high, y = 0 reads row 119. The read goes
    // to whichever context is current.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

std::vector<FrameContext::Pixel> FrameContext::Pixels() const {
    std::vector<Pixel> bottomUp(std::size_t(width) * height);
    // Alignment 1 rules out padding between rows, whatever was set before, so the buffer is
    // exactly width x height pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<Pixel> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(height - 1 - y) * width, width,
                    topDown.begin() + std::ptrdiff_t(y) * width);
    return topDown;
}

void RendererTest::TearDown() {
    // The renderer goes before the document it was built on, and the frame goes last so that a
    // context still exists while they are disposed of.
    CDocumentRenderer::DisposeCDocumentRenderer();
    CVantorelDocument::DisposeCVantorelDocument();
    CRendererHook::Register(nullptr);
    AppBundle::SetResourceFolder("");
    mFrame.reset();
}

TestRenderer* RendererTest::Make(SInt32 columns, SInt32 rows, int width, int height) {
    CDocumentRenderer::DisposeCDocumentRenderer();
    CVantorelDocument::DisposeCVantorelDocument();
    // A frame of the same size is reused, with whatever OpenGL state and pixels the earlier
    // renderer left in it.
    if (!mFrame || mFrame->width != width || mFrame->height != height)
        mFrame = std::make_unique<FrameContext>(width, height);
    EXPECT_TRUE(mFrame->IsValid());
    CDocumentRenderer::RegisterWithModel();
    AppBundle::SetResourceFolder(testpaths::ResourcesDir());
    // The fixture does not keep this pointer; it is valid only until the next Make or TearDown.
    auto* renderer = new TestRenderer(CVantorelDocument::CreateCVantorelDocument(columns, rows));
    renderer->InitRenderer(width, height, false);
    return renderer;
}

CVantorelDocument* RendererTest::Document() const {
    return CVantorelDocument::GetCVantorelDocument();
}
