// QuickDraw pictures: handles of PICT bytes (big-endian: size, frame, opcodes). Copies of
// pixels into the current port are recorded between OpenCPicture and ClosePicture as
// version 2 bits opcodes; DrawPicture draws the bits opcodes of version 1 and 2 pictures
// and skips every other opcode by its length. Pictures belong to their callers, who
// dispose of them with KillPicture.
#pragma once

#include "platform/Memory.h"
#include "platform/quickdraw/QDTypes.h"

using PicHandle = Handle;

// The header of a version 2 picture recorded with OpenCPicture: its frame, resolutions in
// dots per inch as 16.16 fixed point, version -2 and reserved fields of 0.
struct OpenCPicParams {
    Rect srcRect;
    Fixed hRes = 0;
    Fixed vRes = 0;
    SInt16 version = 0;
    SInt16 reserved1 = 0;
    SInt32 reserved2 = 0;
};

// Result of a picture whose bytes cannot be read.
constexpr OSErr pictureDataErr = -11005;

// Starts recording the copies into the current port's pixels; returns the picture, which
// holds its bytes once ClosePicture has been called. Null (paramErr in QDError) without
// a current port or parameters, or while another picture is recorded.
PicHandle OpenCPicture(const OpenCPicParams* newHeader);
// Ends the recording and completes the picture.
void ClosePicture();
void KillPicture(PicHandle myPicture);

// Records a picture of image's srcRect copied onto its dstRect with srcCopy, the image
// current while it is recorded; null when the picture cannot be opened.
PicHandle RecordImageCopy(GWorldPtr image, const Rect& srcRect, const Rect& dstRect,
                          const OpenCPicParams& header);

// Draws the picture into the current port, its frame scaled onto dstRect. Damaged
// pictures draw what they hold up to the damage (QDError pictureDataErr).
void DrawPicture(PicHandle myPicture, const Rect* dstRect);

// The frame stored in the picture's header; an empty rectangle for a picture too short.
Rect PictureFrame(PicHandle picture);

// What GetPictInfo reports of a picture.
struct PictInfo {
    SInt16 version = 0; // 1 or 2
    Fixed hRes = 0;
    Fixed vRes = 0;
    Rect sourceRect;  // the frame at the picture's own resolution
    SInt16 depth = 0; // the deepest pixels it holds
    SInt32 bitMapCount = 0;
    SInt32 pixMapCount = 0;
};

// Surveys the picture; verb, colours, method and version are accepted and change nothing.
// paramErr for a null picture or record, pictureDataErr for a damaged one.
OSErr GetPictInfo(PicHandle thePictHandle, PictInfo* thePictInfo, SInt16 verb,
                  SInt16 colorsRequested, SInt16 colorPickMethod, SInt16 version);

// The application's 'PICT' resource id from the resource chain, or null.
PicHandle GetPicture(SInt16 pictureID);
