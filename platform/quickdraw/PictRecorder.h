// Inside the QuickDraw layer: the picture being recorded, told of every copy of pixels.
#pragma once

#include "platform/quickdraw/QDTypes.h"

// Records a copy of src's source rectangle onto dstRect in port when port is the one a
// picture is being recorded in; does nothing otherwise.
void RecordCopyBits(const OpaqueGrafPtr* port, const BitMap& src, const Rect& srcRect,
                    const Rect& dstRect, SInt16 mode);

// Whether a picture is being recorded in port.
bool IsRecordingIn(const OpaqueGrafPtr* port);
