// C3DObjectUtil: the texture helpers of the 3D models that the utility library reaches
// through its hook: JPEG and PICT bytes to texture pixels and back, the texture size limit, and the
// path of an FSSpec.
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

    // The kinds of texture image bytes.
    static constexpr FourCharCode kJpegKind = FOUR_CHAR_CODE("JPEG");
    static constexpr FourCharCode kPictKind = FOUR_CHAR_CODE("PICT");

    // Image bytes of the kind with a side over kTextureLimit are replaced by the image
    // shrunk to the limit, encoded again in their kind; width and height receive the new
    // size. False (and nothing changed) when no side is over the limit or the bytes do not
    // read as an image.
    static bool CheckTextureLimitImage(FourCharCode kind, std::string& bytes, SInt32& width,
                                       SInt32& height);
    // What CheckTextureLimitImage does, and from the same read of the bytes the pixels as
    // createImageData2Pixels gives them, with the image's size in pixelWidth and
    // pixelHeight; pixels must be null on entry and stays null when the bytes do not read.
    static bool CheckTextureLimitImage(FourCharCode kind, std::string& bytes, SInt32& width,
                                       SInt32& height, SInt32 components, bool blend, UInt32 key,
                                       unsigned char*& pixels, SInt32& pixelWidth,
                                       SInt32& pixelHeight);
    // How many times JPEG or PICT bytes have been read into an image by this process.
    static SInt32 GetImageReadCount();
    // JPEG or PICT bytes (bare picture data, or a file with its 512-byte header), reduced
    // to the texture limit, into a new malloc block of width * height * components bytes
    // (3, or 4; other values count as 3), rows from the top; with 4 the alpha byte is 255
    // or, when blending, the key-colour alpha of the pixel. pixels must be null on entry
    // and stays null on failure.
    static void createImageData2Pixels(char const* bytes, SInt32 length, SInt32& width,
                                       SInt32& height, SInt32 components, unsigned char*& pixels,
                                       bool blend, UInt32 key);
    static void createJPEGData2Pixels(char const* bytes, SInt32 length, SInt32& width,
                                      SInt32& height, SInt32 components, unsigned char*& pixels,
                                      bool blend, UInt32 key);
    static void createPICTData2Pixels(char const* bytes, SInt32 length, SInt32& width,
                                      SInt32& height, SInt32 components, unsigned char*& pixels,
                                      bool blend, UInt32 key);
    // Rows of width * height pixels of components (3 or 4) bytes painted into a new image
    // at the main screen's depth and recorded as picture data (without the file header)
    // into bytes; bytes stays empty on failure.
    static void createPixels2PICTData(unsigned char* pixels, SInt32 width, SInt32 height,
                                      SInt32 components, std::string& bytes);
    // The same encoded as JPEG, or as the kind ('JPEG' or 'PICT'; another kind gives
    // nothing). Only the first three bytes of each pixel are read.
    static void createPixels2JPEGData(unsigned char* pixels, SInt32 width, SInt32 height,
                                      SInt32 components, std::string& bytes);
    static void createPixels2ImageData(FourCharCode kind, unsigned char* pixels, SInt32 width,
                                       SInt32 height, SInt32 components, std::string& bytes);

    // Makes these conversions the ones the utility library's PNG conversion uses.
    static void RegisterWithUtil();
};
