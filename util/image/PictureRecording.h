// Offscreen images recorded as QuickDraw pictures: the picture holds a copy of the image's
// pixels (or a scaled or colour-mapped copy) and belongs to the caller, who disposes of it
// with KillPicture.
#pragma once

#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/QDTypes.h"

// The whole image at dpi dots per inch, framed by frame (the image's bounds when null),
// first scaled into a new image of scaled when that is given. Null for a null image, when
// recording fails or when the picture's frame is empty.
PicHandle GWorld2PictH(GWorldPtr image, Rect* frame, Rect* scaled, UInt32 dpi);
// The source rectangle (the bounds when null) scaled onto the destination rectangle (the
// bounds when null) moved to the origin, which frames the picture, at 72 dots per inch.
PicHandle GWorldRect2PictH(GWorldPtr image, Rect* srcRect, Rect* dstRect);
// The image mapped to the colours of table ctID in an 8-bit copy; without the table, as
// GWorld2PictH with the frame.
PicHandle GWorld2ClutPictH(GWorldPtr image, Rect frame, UInt32 dpi, SInt16 ctID);
