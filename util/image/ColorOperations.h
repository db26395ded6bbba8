// Colour operations that walk the pixels of 16- and 32-bit offscreen images: scaling
// channels, greys, fading toward white. (CGWorldUtil::ReduceGworld, ConvertColorGworld and
// getSubRGBColor belong to CGWorldUtil.) Percentages p mean p / 100.
#pragma once

#include "platform/quickdraw/QDTypes.h"

// Where the pixel of source lies within tolerance (strictly, per channel) of the colour
// sought, the destination's pixel at the same place becomes the fill colour. Only where
// both images have pixels; nothing for null images, different depths or fewer than 16 bits.
void FillSimilarColro(GWorldPtr source, GWorldPtr destination, RGBColor sought, RGBColor fill,
                      SInt32 tolerance);
// Scales red by redPercent, blue by bluePercent and green by greenPercent (100 leaves a
// channel), from greys when grey is 1. 0 (also for a null image) or kImageDepthTooLowErr.
OSErr ChangeGWorldPixcelRGB(GWorldPtr image, SInt16 redPercent, SInt16 bluePercent,
                            SInt16 greenPercent, UInt8 grey);
// Leaves percent % of the image over white.
void DeepMaskGworld(GWorldPtr image, SInt16 percent);
