// A renderer with the real track and scene builders, their protected operations opened
// for the tests, and a fixture that makes one for a fresh layout in an offscreen frame.
#pragma once

#include "tests/render/TestRenderer.h"

class TrackRenderer : public CDocumentRenderer {
public:
    explicit TrackRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    using CDocumentRenderer::calc_diagonal_track_surplus_pixel;
    using CDocumentRenderer::callDisplayList;
    using CDocumentRenderer::displayListMap;
    using CDocumentRenderer::object_truck_calc_diagonal_shifted;
};

class TrackRendererTest : public RendererTest {
protected:
    // Replaces any earlier renderer and document.
    TrackRenderer* MakeTrack(SInt32 columns, SInt32 rows, int width = kFrameWidth,
                             int height = kFrameHeight);
};
