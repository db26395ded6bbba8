// Writing offscreen images as uncompressed 24-bit BMP files.
#include "util/image/BMPFile.h"

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/FSpUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImageFiles.h"
#include "util/image/ImagePixels.h"
#include "util/image/LittleEndianFields.h"

namespace {

constexpr SInt32 kDefaultResolution = 72;
constexpr float kPixelsPerMetrePerInch = 1000.0f / 10.0f / 2.54f;
constexpr SInt32 kBitsOffset = bitmap_file_header_t::kSize + bitmap_info_header_t::kSize;
constexpr SInt32 kRowQuantum = 4;
constexpr UInt16 kTrueColorBits = 24;
constexpr OSType kBMPFileType = FOUR_CHAR_CODE("BMP ");

UInt8 HighByte(UInt16 channel) {
    return UInt8(channel >> 8);
}

} // namespace

OSErr GWorld_BMPBytes(GWorldPtr image, SInt32 resolution, std::string& bytes) {
    if (image == nullptr) return paramErr;
    Rect bounds;
    GetPortBounds(image, &bounds);
    if (bounds.left != 0 || bounds.top != 0) return paramErr;
    const ImagePixels pixels(image);
    if (pixels.BytesPerPixel() < 2) return kImageDepthTooLowErr;
    if (resolution <= 0) resolution = kDefaultResolution;
    const SInt32 width = bounds.right;
    const SInt32 height = bounds.bottom;
    const SInt32 rowBytes = multiple(width * 3, kRowQuantum);
    const SInt32 fileSize = multiple(kBitsOffset + rowBytes * height, kRowQuantum);

    bitmap_file_header_t fileHeader;
    fileHeader.size = UInt32(fileSize);
    fileHeader.offBits = kBitsOffset;
    bitmap_info_header_t info;
    info.width = width;
    info.height = height;
    info.bitCount = kTrueColorBits;
    info.xPelsPerMeter = info.yPelsPerMeter = SInt32(float(resolution) * kPixelsPerMetrePerInch);
    bytes.clear();
    bytes.reserve(std::size_t(fileSize));
    WriteLittleEndian(bytes, fileHeader);
    WriteLittleEndian(bytes, info);
    for (SInt32 v = height - 1; v >= 0; --v) {
        for (SInt32 h = 0; h < width; ++h) {
            const RGBColor c = pixels.LoadColor(h, v);
            bytes += char(HighByte(c.blue));
            bytes += char(HighByte(c.green));
            bytes += char(HighByte(c.red));
        }
        bytes.append(std::size_t(rowBytes - width * 3), '\0');
    }
    bytes.resize(std::size_t(fileSize), '\0');
    return noErr;
}

OSErr SaveBMP(const FSSpec& file, GWorldPtr const* image, SInt32 resolution) {
    if (image == nullptr || *image == nullptr) return paramErr;
    return GWorld_BMP(file, image, resolution);
}

OSErr GWorld_BMP(const FSSpec& file, GWorldPtr const* image, SInt32 resolution) {
    if (image == nullptr || *image == nullptr) return noErr;
    std::string bytes;
    if (OSErr err = GWorld_BMPBytes(*image, resolution, bytes); err != noErr) return err;
    return SaveFileKeepingType(file, bytes, kBMPFileType, kUnknownType);
}
