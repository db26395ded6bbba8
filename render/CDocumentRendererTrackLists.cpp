// CDocumentRenderer: dropping the display lists of track cells, so that changed cells are
// rebuilt at the next frame.
#include "render/CDocumentRenderer.h"

void CDocumentRenderer::DisposeTrackDisplayList(SInt32, SInt32, SInt32) {}

void CDocumentRenderer::DisposeTrackDisplayList(CTrackItem*) {}

void CDocumentRenderer::DisposeTrackDisplayList() {}
