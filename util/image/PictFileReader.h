// The PICT file reader of the image file family: a PICT file drawn into a new offscreen
// image, and its size. (Writing PICT files: PictFiles.h.)
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

// Reads the file into a new image of the picture's frame at (0, 0), erased white, at depth
// 16 or 32 (image must point to null). paramErr for other arguments, kPictFileLoadErr
// when the file does not load as a picture, kImageMemoryErr (and no image) when the image
// cannot be made, as for a frame wider or taller than MAX_GWORLD_WIDTH.
OSErr ReadPICT(FSSpec file, GWorldPtr* image, SInt16 depth);
// The picture's source rectangle; kPictFileReadErr when the file does not load.
OSErr getImageRect_PICT(FSSpec file, Rect* rect);
