// The fixture of the real track builders.
#include "tests/render/TrackRenderer.h"

#include "model/CVantorelDocument.h"

#include <GL/gl.h>

TrackRenderer* TrackRendererTest::MakeTrack(SInt32 columns, SInt32 rows, int width,
                                            int height) {
    // The test renderer's set-up prepares the frame, the hook and the resources; the
    // track renderer then takes its place for the same document.
    Make(columns, rows, width, height);
    CVantorelDocument* document = Document();
    CDocumentRenderer::DisposeCDocumentRenderer();
    auto* renderer = new TrackRenderer(document);
    renderer->InitRenderer(width, height, false);
    return renderer;
}

TrackRenderer* TrackRendererTest::MakeForCapture() {
    TrackRenderer* renderer = MakeTrack(8, 8);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE); // every face comes back, seen edge-on or not
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return renderer;
}

CTrackItem* Lay(SInt32 level, SInt16 column, SInt16 row, eTrackType shape,
                LineItem::eLineItemType kind, int quarterTurns) {
    CTrackItem* cell = CTrackItem::CreateCTrackItem(TrackCell{column, row}, level);
    cell->AppnedTrackRail(shape, kind);
    for (int i = 0; i < quarterTurns; ++i) cell->Rotate();
    return cell;
}
