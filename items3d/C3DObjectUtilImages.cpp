// C3DObjectUtil: JPEG and PICT texture bytes decoded into pixels with the tree's key-colour
// alpha, and shrunk to the texture size limit. Pictures are drawn in memory; JPEG bytes
// go through a file of the process's private temporary folder to the JPEG reader.
#include "items3d/C3DObjectUtil.h"

#include "items3d/CPixelTexture.h"
#include "platform/Errors.h"
#include "util/CFileUtil.h"
#include "util/CMisc.h"
#include "util/image/ImagePixels.h"
#include "util/image/JPEGFile.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFiles.h"
#include "util/image/PictImages.h"
#include "util/image/PictureRecording.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr SInt32 kRgb = 3;
constexpr SInt32 kRgba = 4;
constexpr SInt16 kJpegDepth = 32;
constexpr unsigned char kJpegSignature[] = {0xFF, 0xD8};

bool IsJpegData(char const* bytes, SInt32 length) {
    return length >= SInt32(sizeof kJpegSignature) &&
           static_cast<unsigned char>(bytes[0]) == kJpegSignature[0] &&
           static_cast<unsigned char>(bytes[1]) == kJpegSignature[1];
}

// The picture of the bytes, past the file header unless they are bare picture data.
GWorldPtr DrawPictBytes(char const* bytes, SInt32 length) {
    const SInt32 skip = CFileUtil::IsPictData(bytes, length) ? 0 : kPictFileHeaderSize;
    Handle picture = nullptr;
    if (length <= skip || PtrToHand(bytes + skip, &picture, length - skip) != noErr) return nullptr;
    GWorldPtr image = nullptr;
    pictH2GWorld(picture, &image, nullptr, 0);
    KillPicture(picture);
    return image;
}

// The JPEG reader takes files: the bytes go through a temporary file, removed at once.
GWorldPtr ReadJpegBytes(char const* bytes, SInt32 length) {
    std::string path;
    CMisc::GetNewTempFilePath(path);
    if (path.empty()) return nullptr;
    GWorldPtr image = nullptr;
    FSSpec file;
    if (CFileUtil::Write(path.c_str(), const_cast<char*>(bytes), length) == length &&
        FSPathMakeFSSpec(path, &file) == noErr)
        ReadJPEG(file, &image, kJpegDepth);
    std::remove(path.c_str());
    return image;
}

std::atomic<SInt32> sImageReads{0};

// The image of JPEG or PICT bytes (with or without the PICT file header); null when
// neither reader takes them.
GWorldPtr ReadImageBytes(char const* bytes, SInt32 length) {
    if (bytes == nullptr || length <= 0) return nullptr;
    ++sImageReads;
    if (!CFileUtil::IsPictData(bytes, length) && IsJpegData(bytes, length))
        return ReadJpegBytes(bytes, length);
    return DrawPictBytes(bytes, length);
}

// The image's pixels as rows of components bytes; with 4, the alpha byte is opaque or,
// when blending, the key-colour alpha of the pixel.
unsigned char* PixelsOf(GWorldPtr image, SInt32 components, bool blend, UInt32 key) {
    const ImagePixels pixels(image);
    const SInt32 width = pixels.Width();
    auto* out = static_cast<unsigned char*>(
        std::malloc(std::size_t(width) * std::size_t(pixels.Height()) * components));
    if (out == nullptr) return nullptr;
    unsigned char* at = out;
    for (SInt32 v = 0; v < pixels.Height(); ++v)
        for (SInt32 h = 0; h < width; ++h, at += components) {
            const RGBColor c = pixels.LoadColor(h, v);
            at[0] = UInt8(c.red >> 8);
            at[1] = UInt8(c.green >> 8);
            at[2] = UInt8(c.blue >> 8);
            if (components == kRgba)
                at[3] = blend ? CPixelTexture::createPixelAlpha(at[0], at[1], at[2], key)
                              : CPixelTexture::kOpaque;
        }
    return out;
}

// The image's pixels with its size, as createImageData2Pixels gives them.
void TakePixels(GWorldPtr image, SInt32 components, bool blend, UInt32 key,
                unsigned char*& pixels, SInt32& width, SInt32& height) {
    const ImagePixels size(image);
    width = size.Width();
    height = size.Height();
    pixels = PixelsOf(image, components == kRgba ? kRgba : kRgb, blend, key);
}

// Bytes whose image was shrunk to the limit become that image encoded again in their kind.
bool HoldAtLimit(FourCharCode kind, GWorldPtr& image, std::string& bytes, SInt32& width,
                 SInt32& height) {
    if (image == nullptr || !C3DObjectUtil::CheckTextureLimitGWorld(image, width, height))
        return false;
    Handle encoded = nullptr;
    if (kind == C3DObjectUtil::kJpegKind)
        encoded = GWorld2JepgH(image);
    else if (kind == C3DObjectUtil::kPictKind)
        encoded = GWorldRect2PictH(image, nullptr, nullptr);
    if (encoded != nullptr) bytes.assign(*encoded, std::size_t(GetHandleSize(encoded)));
    DisposeHandle(encoded);
    return true;
}

} // namespace

bool C3DObjectUtil::CheckTextureLimitImage(FourCharCode kind, std::string& bytes, SInt32& width,
                                           SInt32& height) {
    if (bytes.empty()) return false;
    GWorldPtr image = ReadImageBytes(bytes.data(), SInt32(bytes.size()));
    const bool shrank = HoldAtLimit(kind, image, bytes, width, height);
    DisposeOP(image);
    return shrank;
}

bool C3DObjectUtil::CheckTextureLimitImage(FourCharCode kind, std::string& bytes, SInt32& width,
                                           SInt32& height, SInt32 components, bool blend,
                                           UInt32 key, unsigned char*& pixels,
                                           SInt32& pixelWidth, SInt32& pixelHeight) {
    if (bytes.empty() || pixels != nullptr) return false;
    GWorldPtr image = ReadImageBytes(bytes.data(), SInt32(bytes.size()));
    const bool shrank = HoldAtLimit(kind, image, bytes, width, height);
    if (image != nullptr) TakePixels(image, components, blend, key, pixels, pixelWidth, pixelHeight);
    DisposeOP(image);
    return shrank;
}

SInt32 C3DObjectUtil::GetImageReadCount() {
    return sImageReads;
}

void C3DObjectUtil::createImageData2Pixels(char const* bytes, SInt32 length, SInt32& width,
                                           SInt32& height, SInt32 components,
                                           unsigned char*& pixels, bool blend, UInt32 key) {
    if (bytes == nullptr || length <= 0 || pixels != nullptr) return;
    GWorldPtr image = ReadImageBytes(bytes, length);
    if (image == nullptr) return;
    CheckTextureLimitGWorld(image, width, height);
    TakePixels(image, components, blend, key, pixels, width, height);
    DisposeOP(image);
}

void C3DObjectUtil::createJPEGData2Pixels(char const* bytes, SInt32 length, SInt32& width,
                                          SInt32& height, SInt32 components, unsigned char*& pixels,
                                          bool blend, UInt32 key) {
    createImageData2Pixels(bytes, length, width, height, components, pixels, blend, key);
}

void C3DObjectUtil::createPICTData2Pixels(char const* bytes, SInt32 length, SInt32& width,
                                          SInt32& height, SInt32 components, unsigned char*& pixels,
                                          bool blend, UInt32 key) {
    createImageData2Pixels(bytes, length, width, height, components, pixels, blend, key);
}
