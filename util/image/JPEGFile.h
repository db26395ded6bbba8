// JPEG files: the header parser that fills the image description and measures a file,
// reading through the image decompressor in 32 KB pieces, and writing offscreen images
// as JPEG files or bytes.
#pragma once

#include "platform/MacTypes.h"
#include "platform/Memory.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"
#include "platform/quicktime/ImageCompression.h"

// The JPEG file's image into a new image at the depth. paramErr when out is null or holds
// an image, cDepthErr for a depth other than 16 or 32; kJPEGEmptyErr for an empty file,
// kImageFormatErr for one without a frame or with a frame of width or height 0 or past 32767; the
// header's, memory, file and decompressor errors. *out is null on any failure.
OSErr ReadJPEG(const FSSpec& file, GWorldPtr* out, SInt16 depth);
// (0, 0, width, height) from the header; 0 and nothing done for a null rectangle.
OSErr getImageRect_JPEG(const FSSpec& file, Rect* rect);
// Parses the open file's markers up to the first frame header: fills the description
// (compressor, size, JFIF version and resolution, data size = file length, depth 32, or
// 40 for grey) and sets rect to (0, 0, width, height).
OSErr ReadJPEGHeader(SInt16 refNum, ImageDescription* desc, Rect* rect);

// Writes the image as a JPEG file at the codec quality and gives it the type and creator;
// the old file survives any failure. paramErr (and no file) without an image.
OSErr SaveJPEG(GWorldPtr image, const FSSpec& file, OSType creator, OSType fileType,
               CodecQ quality);
// The JPEG bytes of the image at normal quality in a new handle, or null.
Handle GWorld2JepgH(GWorldPtr image);
