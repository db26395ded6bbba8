// The fixture of the real track builders.
#include "tests/render/TrackRenderer.h"

#include "model/CTrackControlItemManager.h"
#include "model/CVantorelDocument.h"

#include <GL/gl.h>

#include <algorithm>

TrackRenderer* TrackRendererTest::MakeTrack(SInt32 columns, SInt32 rows, int width,
                                            int height) {
    // The test renderer's set-up prepares the frame, the hook and the resources; the
    // track renderer then takes its place for the same document.
    Make(columns, rows, width, height);
    // Fetched from the set-up just made, so that the new renderer shows the same layout the test
    // goes on to fill.
    CVantorelDocument* document = Document();
    CDocumentRenderer::DisposeCDocumentRenderer();
    auto* renderer = new TrackRenderer(document);
    renderer->InitRenderer(width, height, false);
    return renderer;
}

TrackRenderer* TrackRendererTest::MakeForCapture() {
    TrackRenderer* renderer = MakeTrack(8, 8);
    // Without lighting, captured vertices carry the colours the drawing code sets, not shaded
    // ones.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE); // every face comes back, seen edge-on or not
    // The identity matrix drops any view set up before, so captured positions are not moved by a
    // camera; modelview also stays the current matrix for the drawing that follows.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return renderer;
}

CTrackItem* Lay(SInt32 level, SInt16 column, SInt16 row, eTrackType shape,
                LineItem::eLineItemType kind, int quarterTurns) {
    CTrackItem* cell = CTrackItem::CreateCTrackItem(TrackCell{column, row}, level);
    cell->AppnedTrackRail(shape, kind);
    // The rail has to be in the cell before this loop, because turning acts on what the cell
    // holds. A count of zero keeps the shape as the palette gives it.
    for (int i = 0; i < quarterTurns; ++i) cell->Rotate();
    return cell;
}

void ControlRendererTest::TearDown() {
    // The controls' manager goes first, before the base class takes down the rest of the fixture.
    CTrackControlItemManager::DisposeCTrackControlItemManager();
    TrackRendererTest::TearDown();
}

CTrackControlItem* ControlRendererTest::Control(CTrackItem* cell,
                                                CTrackControlItem::eControlType type,
                                                std::optional<Rect> frame) {
    cell->AppnedTrackControl(type);
    // Looked up by type because the result of adding is not used. Without a frame the control
    // keeps the one it was created with.
    CTrackControlItem* control = cell->HasControl(type);
    if (frame) control->SetFrame(*frame);
    return control;
}

std::vector<GLFeedbackCapture::Vertex> ControlRendererTest::Draw(
    const std::function<void()>& draw) {
    return GLFeedbackCapture::AllVertices(GLFeedbackCapture::Capture(draw));
}

CaptureBounds BoundsOf(const std::vector<GLFeedbackCapture::Vertex>& vertices) {
    // The limits start inverted, so the first vertex sets both: x values 2 and 5 give x0 = 2 and
    // x1 = 5. With no vertices x0 stays above x1, which tells an empty capture from a flat one.
    CaptureBounds b;
    for (const auto& p : vertices) {
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
        b.z0 = std::min(b.z0, p.z), b.z1 = std::max(b.z1, p.z);
    }
    return b;
}
