// The fixture of the real track builders.
#include "tests/render/TrackRenderer.h"

#include "model/CVantorelDocument.h"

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
