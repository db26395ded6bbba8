// The terrain generator of the landscape panel: random height fields by diamond-square on
// a wrapping grid (the editor's random terrain command) and by particle deposition,
// scaled to 0..1 and turned into grey height pictures.
#pragma once

#include "platform/quickdraw/QDTypes.h"

// The side of the random terrain's square field of heights.
constexpr int kTerrainSize = 64;
// The random offsets one diamond-square fill draws: three per value and pass.
constexpr int kTerrainFillDraws = 16383;

// Fills the kTerrainSize x kTerrainSize field (row by row) with diamond-square terrain, its
// offsets drawn through Misc::RangedRandom.
void FillTerrainDiamondSquare(float* field);
// Scales the n x n values to 0..1 in place; a field whose values are all equal stays as it is.
void NormalizeTerrain(float* field, int n);
// A new n x n image showing the field as grey levels (0 black, 1 white) at the depth (0:
// the main screen's); 32- and 16-bit images take the greys, others stay blank (white). Null
// when the image cannot be made; the caller disposes of it.
GWorldPtr CreateHeightTable2GWorld(float const* field, int n, SInt16 depth = 0);

// The second generator, by particle deposition, and its smoothing.
// Running smoothing along count values stride apart: each becomes k x the one before (as
// smoothed) + (1 - k) x itself.
void FilterHeightBand(float* values, int stride, int count, float k);
// FilterHeightBand over every row both ways, then every column both ways.
void FilterHeightField(float* field, int n, float k);
// Clears the n x n field and piles up the mountains from particles that roll downhill;
// each mountain's top (above peak x (1 - k)) is mirrored into a crater; then smoothed by k
// and normalised.
void MakeTerrainDeposition(float* field, int n, int mountains, int turnEvery, int minParticles, int maxParticles,
                           float k);

// The editor's random terrain command: a new landscape item (reference height) whose picture
// is a diamond-square field, selected, the layout marked changed. Nothing without the
// editor's landscape view; the item is deleted again when it gets no pane.
void AutoCreateTerrainItem();
