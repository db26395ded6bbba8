// Region makers of pictures' content (the trimming and mask operations on images are
// members of CGWorldUtil, TrimAndMasks.cpp and MaskRegions.cpp).
#pragma once

#include "platform/quickdraw/QDTypes.h"

// The region of the content of a PICT file's picture (a length-prefixed path), framed by
// a one-pixel border; null when it cannot be read or is empty. The caller disposes of it.
RgnHandle maskFile2Rgn(unsigned char* path);
// The same for a 'PICT' resource.
RgnHandle maskPictRsrc2Rgn(SInt16 id);
