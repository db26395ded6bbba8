// Pictures drawn into offscreen images: from handles, PICT files and 'PICT' resources, and
// a picture redrawn at a new size. New images are made for the picture's frame (or the
// caller's rectangle) moved to the origin, erased white, and belong to the caller.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/QDTypes.h"

// Draws the picture into the image over rect (the image's bounds when null).
void DrawPictToGWorld(GWorldPtr image, PicHandle picture, Rect* rect);
// A new image at depth (0: the main screen's) for rect or the picture's frame, with the
// picture drawn over it. Nothing for a null picture or out address, or an out image
// already set; the out image stays null when it cannot be made, for a frame that holds
// no picture (empty or inverted) and for one wider or taller than MAX_GWORLD_WIDTH.
void pictH2GWorld(PicHandle picture, GWorldPtr* image, Rect* rect, SInt16 depth);
// The same for a PICT file: kPictFileReadErr when it does not load, kImageMemoryErr
// when the image cannot be made; 0 and nothing read for an unusable out address.
OSErr pictFileFSSpec2GWorld(GWorldPtr* image, FSSpec file, Rect* rect, SInt16 depth);
void pictFile2GWorld(GWorldPtr* image, unsigned char* path, Rect* rect, SInt16 depth);
// The 'PICT' resource id of the resource chain drawn into a new image at the main screen's
// depth; nothing for id 0.
void rsrc2GWorld(GWorldPtr* image, SInt16 id);
// The picture redrawn into frame moved to the origin and recorded again; handle is
// replaced (null when that fails) and the old picture disposed of.
void ResizePicHandleFrame(Handle& handle, const Rect& frame);
