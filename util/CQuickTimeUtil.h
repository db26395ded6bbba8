// CQuickTimeUtil: pictures read through the graphics importer, the general reader for
// formats without a reader of their own.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

class CQuickTimeUtil {
public:
    CQuickTimeUtil() = delete;

    // Reads a picture file. With rect: an empty *rect receives the picture's size, a
    // non-empty one is the size the picture is drawn scaled into. With out (which must
    // point to null, else paramErr): a new image of that size at the main screen's depth
    // holding the picture; kImageMemoryErr when it cannot be made. The importer's error,
    // with nothing done, when no importer reads the file.
    static OSErr ReadGraphicsImporterForFile(const FSSpec& file, GWorldPtr* out, Rect* rect);
    // True when an importer reads the file and reports a non-empty picture.
    static bool isSupportQTGraphicsImport(const FSSpec& file);
    // The picture's source rectangle at the origin.
    static OSErr GetImageSourceRect(const FSSpec& file, Rect& out);
};
