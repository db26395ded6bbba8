// Inside the QuickDraw layer: work on the rows of a large picture spread over a few
// threads, in bands of whole rows, for codecs whose rows are independent of each other.
#pragma once

#include "platform/MacTypes.h"

#include <functional>

// How many bands the rows are worth cutting into: 1 for small pictures.
SInt32 RowBandCount(SInt32 height, SInt64 bytes);
// The first row of a band; band `bands` gives the end.
SInt32 RowBandTop(SInt32 height, SInt32 bands, SInt32 band);
// Runs work(band) for every band, band 0 on the calling thread, the others at the same
// time on worker threads; returns when all are done. Callers on several threads take
// turns.
void ForEachRowBand(SInt32 bands, const std::function<void(SInt32 band)>& work);
