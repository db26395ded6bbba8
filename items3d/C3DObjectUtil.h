// C3DObjectUtil: the texture helpers of the 3D models that the utility library reaches
// through its hook: PICT bytes to texture pixels and back, the texture size limit, and the
// path of a file specification.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>

class C3DObjectUtil {
public:
    C3DObjectUtil() = delete;

    // The largest side of a texture in pixels.
    static constexpr SInt32 kTextureLimit = 256;

    // Clears spec, then fills it for the POSIX path; true also for a file that does not
    // exist yet (only its folder must).
    static bool FSpLocationFromFullPath(const char* path, FSSpec& spec);
    // Empties path and sets it to the POSIX path of the file; true when it is not empty.
    static bool FSpGetFullPath(const FSSpec& file, std::string& path);

    // Shrinks an image with a side over kTextureLimit so that its longer side becomes the
    // limit, keeping the proportion; width and height receive the new size. False (and
    // nothing changed) when no side is over the limit or the new image cannot be made.
    static bool CheckTextureLimitGWorld(GWorldPtr& image, SInt32& width, SInt32& height);

    // PICT bytes (bare picture data, or a file with its 512-byte header) drawn at the main
    // screen's depth, reduced to the texture limit, into a new malloc block of width *
    // height * components bytes (3, or 4 with alpha 255; other values count as 3), rows
    // from the top. pixels must be null on entry and stays null on failure.
    static void createPICTData2Pixels(char const* bytes, SInt32 length, SInt32& width,
                                      SInt32& height, SInt32 components, unsigned char*& pixels,
                                      bool blend, UInt32 key);
    // Rows of width * height pixels of components (3 or 4) bytes painted into a new image
    // at the main screen's depth and recorded as picture data (without the file header)
    // into bytes; bytes stays empty on failure.
    static void createPixels2PICTData(unsigned char* pixels, SInt32 width, SInt32 height,
                                      SInt32 components, std::string& bytes);

    // Makes these conversions the ones the utility library's PNG conversion uses.
    static void RegisterWithUtil();
};
