// The front of the image files: a file's format recognised, the file read into an
// offscreen image or measured by the reader of its format, and offscreen images saved as
// JPEG, PICT or BMP files.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

// The format code of the first test that holds, in this order: JPEG, PICT, BMP, TIFF
// (not LZW), graphics importer; kGraphicUnknown when none holds.
SInt16 isSupportedGraphicFormat(const FSSpec& file);
// Reads the file with the reader of its format: paramErr unless out points to null and
// depth is 16 or 32; kImageFormatErr for a file no reader takes. The importer makes its
// image at the main screen's depth.
OSErr ReadGraphicFile(const FSSpec& file, GWorldPtr* out, SInt16 depth);
// (0, 0, width, height) of the file read as the format (the source rectangle for PICT),
// written only on success.
OSErr GetImageRect(const FSSpec& file, SInt16 format, Rect* rect);
// Saves the image as format 4 (JPEG, normal quality), 6 (PICT) or 2 (BMP, 72 dpi), by
// rename with its Finder information: the old file and its sidecar survive any failure. A
// JPEG file gets type 'JPEG' and creator '????'; a new PICT or BMP file gets type '????'
// and no creator, an existing one keeps its type and creator. kImageFormatErr and no file
// for other formats.
OSErr SaveGraphicFile(const FSSpec& file, GWorldPtr const* image, SInt16 format);
// The code of TIFF, BMP, TGA, JPEG or PCX by their tests, in that order; 0 for others.
SInt16 getGraphicFileType(const FSSpec& file);

class CGraphicUtil {
public:
    CGraphicUtil() = delete;

    // The entry the system reads pictures through: ReadGraphicFile's argument checks,
    // then kImageFormatErr for an unrecognised file.
    static OSErr ReadGraphicFile(const FSSpec& file, GWorldPtr* out, SInt16 depth);
};
