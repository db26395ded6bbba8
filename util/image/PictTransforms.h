// Picture file transforms: a picture mirrored, turned by a quarter or re-coloured and
// written as a PICT file, and a PICT file redrawn with a colour table. Results: 0,
// kImageMemoryErr (an image cannot be made), kPictFileReadErr (the source does not load),
// kPictFileWriteErr (the result cannot be written), kNoPictureErr (nothing recorded),
// kQuarterAngleErr, kNoColorTableErr, or the error of the image operation.
#pragma once

#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/QDTypes.h"

// direction 'H'/'h' left to right, 'V'/'v' top to bottom; framed by the source rectangle.
OSErr ReversPict(PicHandle picture, char direction, unsigned char* resultPath);
// angle 0, 90, 180 or 270 (kQuarterAngleErr before anything else otherwise).
OSErr RotatePict(PicHandle picture, SInt16 angle, unsigned char* resultPath);
// Pixels with the bits that carry nothing cleared; the mode has no effect.
OSErr ChangeColorPict(PicHandle picture, SInt16 mode, unsigned char* resultPath);
// The same for the picture of a PICT file (length-prefixed paths).
OSErr ReversFilePict(char direction, unsigned char* sourcePath, unsigned char* resultPath);
OSErr RotateFilePict(SInt16 angle, unsigned char* sourcePath, unsigned char* resultPath);
OSErr ChangeColorFilePict(SInt16 mode, unsigned char* sourcePath, unsigned char* resultPath);
// The source picture drawn into an 8-bit image of table ctID (0: the main screen's depth)
// and recorded again.
OSErr ChangePictCLUT(unsigned char* sourcePath, unsigned char* resultPath, SInt16 ctID);
