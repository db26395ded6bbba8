// PICT files: a header of 512 bytes (written as zeros, skipped on reading) followed by the
// picture's bytes exactly as its handle holds them. Saving goes through a temporary file
// renamed with its Finder information over the destination, so the old file survives any
// failure.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>

constexpr SInt32 kPictFileHeaderSize = 512;

// The picture of a PICT file; null when the file cannot be read or holds no more than
// its header.
PicHandle LoadPictFSSpec(FSSpec file);
// The same for a length-prefixed path, resolved against the current folder.
PicHandle LoadPict(unsigned char* path);
// Writes the picture as a PICT file of type 'PICT' with the creator (an existing file
// keeps its own type and creator); 0 or the first error.
OSErr SavePictFSSpec(PicHandle picture, FSSpec file, OSType creator);
// The same for a length-prefixed path, creator '????'.
OSErr SavePict(PicHandle picture, unsigned char* path);
// Records the whole image at 72 dots per inch and saves it (creator '????'; an existing
// file keeps its own type and creator); -9004 when no picture results.
OSErr GWorld2PictFile(GWorldPtr image, FSSpec file);
// The bytes of that file.
OSErr GWorld2PictFileBytes(GWorldPtr image, std::string& bytes);
// The picture's source rectangle as GetPictInfo reports it; empty when it cannot.
Rect getPictSourceRect(PicHandle picture);
