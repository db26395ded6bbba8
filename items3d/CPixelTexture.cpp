// CPixelTexture: sizes, pixel block, copy, same-image test and key-colour alpha.
#include "items3d/CPixelTexture.h"

#include "items3d/C3DObject.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/TexturePng.h"
#include "platform/ByteWriter.h"
#include "platform/Endian.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Raised by the constructor and lowered by the destructor, so it follows how many textures are
// alive.
SInt32 sCPixelTextureCount = 0;

// Key colour 0 makes bright pixels transparent: those whose distance from white is at
// most this much.
constexpr double kWhiteKeyDistance = 64.0;
constexpr double kFullChannel = 255.0;
constexpr double kFullWideChannel = 65535.0;
// A packed colour holds red in its top byte, then green, then blue. Red 255, green 128, blue 0 is
// 0xFF800000. The lowest byte stays 0 when packing and is ignored when matching.
constexpr int kRedShift = 24;
constexpr int kGreenShift = 16;
constexpr int kBlueShift = 8;
constexpr UInt32 kByteMask = 0xFF;

// Widens each factor before multiplying, so the product is not formed in 32 bits. Negative sizes
// would turn into huge values, so callers check the sizes first or have the result rejected along
// with them.
std::size_t PixelBytes(SInt32 width, SInt32 height, SInt32 components) {
    return std::size_t(width) * std::size_t(height) * std::size_t(components);
}

// The most pixel bytes a texture may have: with its head they fit a record whose length
// is a signed 32-bit number.
constexpr SInt64 kMaxPixelBytes = INT32_MAX - SInt64(PxTxHead::kSize);
// The most colour components of a pixel: red, green, blue and alpha.
constexpr SInt32 kMaxComponents = 4;

} // namespace

// Wider than IsValidSize: one or two components pass here, though no pixel block can be made for
// them. Such a texture can still carry its image bytes through an archive.
bool CPixelTexture::IsStorableSize(SInt32 width, SInt32 height, SInt32 components) {
    if (width <= 0 || height <= 0 || components <= 0 || components > kMaxComponents) return false;
    const SInt64 area = SInt64(width) * height; // below 2^62
    // The limit is divided rather than the area multiplied: an area near 2^62 times 4 components
    // would overflow the signed 64-bit range.
    return area <= kMaxPixelBytes / components;
}

// An empty texture, with all three sizes zero, counts as storable too, matching what UnArchive
// accepts. A single zero among real sizes does not.
bool CPixelTexture::HasStorableSize() const {
    return (mWidth == 0 && mHeight == 0 && mComponents == 0) ||
           IsStorableSize(mWidth, mHeight, mComponents);
}

CPixelTexture::CPixelTexture(C3DObject* owner) : mOwner(owner) {
    ++sCPixelTextureCount;
}

CPixelTexture::~CPixelTexture() {
    UnBindTextureGL();
    --sCPixelTextureCount;
}

SInt32 CPixelTexture::GetCPixelTextureCount() {
    return sCPixelTextureCount;
}

// The size is frozen while a block exists, because the block's head and length were made from it.
// Call deallocPixelsPlaneData or Clear before giving new sizes; otherwise the three setters
// silently do nothing.
void CPixelTexture::SetCol(SInt32 width) {
    if (mBlock.empty()) mWidth = width;
}
void CPixelTexture::SetRow(SInt32 height) {
    if (mBlock.empty()) mHeight = height;
}
void CPixelTexture::SetPixelColorNum(SInt32 components) {
    if (mBlock.empty()) mComponents = components;
}

// Points past the block's head to the first pixel byte, or is null without a block. The pointer
// lasts only until the block is released or replaced.
UInt8* CPixelTexture::GetPixels() {
    return mBlock.empty() ? nullptr : mBlock.data() + kPlaneHeadSize;
}
const UInt8* CPixelTexture::GetPixels() const {
    return mBlock.empty() ? nullptr : mBlock.data() + kPlaneHeadSize;
}

// The index counts pixels, not bytes, and color must supply mComponents bytes. The first call on a
// texture without a block makes a white one, so pixels not set yet read as white.
void CPixelTexture::SetPixelColor(SInt32 index, const UInt8* color) {
    if (color == nullptr || index < 0 || SInt64(index) >= SInt64(mWidth) * mHeight) return;
    allocPixelsPlaneData();
    // Still empty when the sizes fail IsValidSize; there is then nothing to write into.
    if (mBlock.empty()) return;
    std::memcpy(GetPixels() + std::size_t(index) * mComponents, color, mComponents);
    // Marks the block as real image content, which lets Archive turn it into a PNG when no PNG
    // bytes are held.
    mImagePixels = true;
}

bool CPixelTexture::IsValidSize(SInt32 width, SInt32 height, SInt32 components) {
    return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide &&
           (components == 3 || components == 4);
}

// Builds head and pixels as one block, or returns an empty one when the arguments disagree. The
// size must match exactly: 2 by 2 pixels of 3 components need 12 bytes. The sizes are checked
// before PixelBytes multiplies them, so no negative value reaches it.
std::vector<UInt8> CPixelTexture::CreatePixelsPlaneData(const char* pixels, SInt32 size,
                                                        SInt32 width, SInt32 height,
                                                        SInt32 components) {
    std::vector<UInt8> block;
    if (pixels == nullptr || size < 1 || !IsValidSize(width, height, components) ||
        std::size_t(size) != PixelBytes(width, height, components))
        return block;
    block.resize(kPlaneHeadSize + std::size_t(size));
    UInt8* head = block.data();
    endian::Store32(head, kPlaneTag);
    // This length covers head and pixels together; the last field, at offset 20, counts the pixels
    // alone.
    endian::Store32(head + 4, static_cast<UInt32>(size + kPlaneHeadSize));
    endian::Store32(head + 8, static_cast<UInt32>(width));
    endian::Store32(head + 12, static_cast<UInt32>(height));
    endian::Store32(head + 16, static_cast<UInt32>(components));
    endian::Store32(head + 20, static_cast<UInt32>(size));
    std::memcpy(head + kPlaneHeadSize, pixels, std::size_t(size));
    return block;
}

// Gives the texture a white block to draw or write into, leaving an existing block untouched. The
// flag stays false so that this filler is not archived as if it were the image.
void CPixelTexture::allocPixelsPlaneData() {
    if (!mBlock.empty() || !IsValidSize(mWidth, mHeight, mComponents)) return;
    const std::vector<char> white(PixelBytes(mWidth, mHeight, mComponents), char(kOpaque));
    mBlock = CreatePixelsPlaneData(white.data(), static_cast<SInt32>(white.size()), mWidth,
                                   mHeight, mComponents);
    mImagePixels = false;
}

// Drops the pixels but keeps the sizes and the PNG, PICT and JPEG bytes, so the image can be
// decoded again. Both flags describe the outcome of the last decoding and go with the block.
void CPixelTexture::deallocPixelsPlaneData() {
    mBlock.clear();
    mBlock.shrink_to_fit();
    mImagePixels = false;
    mImageUnreadable = false;
}

void CPixelTexture::Clear() {
    mWidth = mHeight = mComponents = 0;
    deallocPixelsPlaneData();
    mPict.clear();
    mJpeg.clear();
    mPng.clear();
    UnBindTexture();
}

bool CPixelTexture::ByteCountOfPixels(std::size_t count) const {
    return IsValidSize(mWidth, mHeight, mComponents) &&
           count == PixelBytes(mWidth, mHeight, mComponents);
}

// An offset of 0 means the part is absent, since the head itself stands there. A part that runs
// past the input is left out whole, not cut short. The bound is the input's end, while raw pixels
// must also lie within the record's own length.
void CPixelTexture::ReadPart(std::string_view in, UInt32 offset, UInt32 length,
                             std::string& out) const {
    if (offset == 0 || length == 0 || !out.empty()) return;
    if (std::size_t(offset) + length > in.size()) return;
    out.assign(in, offset, length);
}

// A wrong or unreadable head returns false with the texture unchanged. From Clear onwards the old
// content is gone, so a false for bad sizes leaves an empty texture. Image bytes that cannot be
// decoded still return true and are kept.
bool CPixelTexture::UnArchive(std::string_view in) {
    ByteReader reader(in);
    PxTxHead head;
    if (!ReadRecord(reader, head) || head.code != kTag) return false;
    Clear();
    // All three sizes zero is an empty texture, as Archive writes one.
    if (head.width == 0 && head.height == 0 && head.components == 0) return true;
    if (!IsStorableSize(head.width, head.height, head.components)) return false;
    mWidth = head.width;
    mHeight = head.height;
    mComponents = head.components;
    // Raw pixels count only inside the record and only when they fill the image exactly.
    const std::size_t recordEnd = std::min<std::size_t>(head.length, in.size());
    if (head.rawOffset > 0 && head.rawLength > 0 &&
        std::size_t(head.rawOffset) + head.rawLength <= recordEnd &&
        ByteCountOfPixels(head.rawLength)) {
        // Raw pixels win over every compressed form: the return below skips the others, so none of
        // them is held afterwards.
        mBlock = CreatePixelsPlaneData(in.data() + head.rawOffset,
                                       static_cast<SInt32>(head.rawLength), mWidth, mHeight,
                                       mComponents);
        mImagePixels = !mBlock.empty();
        return true;
    }
    ReadPart(in, head.pngOffset, head.pngLength, mPng);
    ReadPart(in, head.pictOffset, head.pictLength, mPict);
    ReadPart(in, head.jpegOffset, head.jpegLength, mJpeg);
    // Pictures and JPEG images are held at most at the texture size limit. The image the
    // pixels come from (PNG, else PICT, else JPEG) is read once for both.
    DecodedImage decoded;
    // At most one of the two calls gets the decoded struct. With a PICT and a JPEG but no PNG, the
    // PICT call fills it and the JPEG is only limited; with a PNG neither does, and DecodeImage
    // reads the PNG.
    LimitImage(C3DObjectUtil::kPictKind, mPict, mPng.empty() ? &decoded : nullptr);
    LimitImage(C3DObjectUtil::kJpegKind, mJpeg,
               mPng.empty() && mPict.empty() ? &decoded : nullptr);
    if (!mPng.empty())
        DecodeImage();
    else if (decoded.pixels != nullptr)
        TakeDecodedPixels(decoded.pixels, decoded.width, decoded.height,
                          PixelBytes(decoded.width, decoded.height, mComponents));
    // TakeDecodedPixels copied what it needed, so the buffer is released here whether or not it
    // was accepted. Freeing null does nothing.
    std::free(decoded.pixels);
    // Bytes that gave no pixels now give none later: the first bind draws white at once.
    mImageUnreadable = GetPixels() == nullptr && HasImageBytes();
    return true;
}

// With decoded null the bytes are only held to the size limit. Otherwise the same pass also hands
// out pixels, made with the owner's blend settings, which the caller must free.
void CPixelTexture::LimitImage(FourCharCode kind, std::string& bytes, DecodedImage* decoded) {
    if (decoded == nullptr) {
        C3DObjectUtil::CheckTextureLimitImage(kind, bytes, mWidth, mHeight);
        return;
    }
    bool blend = false;
    UInt32 key = 0;
    if (mOwner != nullptr) {
        blend = mOwner->GetRootTextureBlend();
        key = mOwner->GetRootTextureBlendColor();
    }
    C3DObjectUtil::CheckTextureLimitImage(kind, bytes, mWidth, mHeight, mComponents, blend, key,
                                          decoded->pixels, decoded->width, decoded->height);
}

// Takes blending and key colour from the owner's root; a texture without an owner decodes without
// blending.
void CPixelTexture::DecodeImage() {
    if (mOwner != nullptr)
        DecodeImage(mOwner->GetRootTextureBlend(), mOwner->GetRootTextureBlendColor());
    else
        DecodeImage(false, 0);
}

// The choice goes by which bytes are present, not by success: a PNG that fails to decode does not
// fall back to the PICT or JPEG.
void CPixelTexture::DecodeImage(bool blend, UInt32 key) {
    if (!IsValidSize(mWidth, mHeight, mComponents)) return;
    // The first image present decodes: PNG, else PICT, else JPEG.
    if (!mPng.empty())
        DecodePng(blend, key);
    else if (!mPict.empty())
        DecodeWith(C3DObjectUtil::createPICTData2Pixels, mPict, blend, key);
    else if (!mJpeg.empty())
        DecodeWith(C3DObjectUtil::createJPEGData2Pixels, mJpeg, blend, key);
}

void CPixelTexture::DecodePng(bool blend, UInt32 key) {
    SInt32 width = 0, height = 0;
    // The header must announce this texture's size before anything is decoded.
    if (!texturepng::PeekSize(mPng, width, height) || width != mWidth || height != mHeight)
        return;
    std::vector<UInt8> pixels;
    if (!texturepng::createPNGData2Pixels(mPng, width, height, mComponents, pixels, blend, key))
        return;
    TakeDecodedPixels(pixels.data(), width, height, pixels.size());
}

// Runs a decoder that returns its pixels in a buffer of its own, null on failure. The buffer is
// freed here after the copy.
void CPixelTexture::DecodeWith(ImageDecoder decoder, const std::string& bytes, bool blend,
                               UInt32 key) {
    SInt32 width = 0, height = 0;
    unsigned char* pixels = nullptr;
    decoder(bytes.data(), static_cast<SInt32>(bytes.size()), width, height, mComponents, pixels,
            blend, key);
    if (pixels == nullptr) return;
    TakeDecodedPixels(pixels, width, height, PixelBytes(width, height, mComponents));
    std::free(pixels);
}

// Copies the pixels, so the caller keeps its buffer. On a mismatch the present block and flag stay
// as they were.
void CPixelTexture::TakeDecodedPixels(const UInt8* pixels, SInt32 width, SInt32 height,
                                      std::size_t count) {
    // Only an image of exactly the texture's size fills its block.
    if (width != mWidth || height != mHeight || !ByteCountOfPixels(count)) return;
    mBlock = CreatePixelsPlaneData(reinterpret_cast<const char*>(pixels),
                                   static_cast<SInt32>(count), mWidth, mHeight, mComponents);
    mImagePixels = !mBlock.empty();
}

// Writes the head followed by the image parts; pixels go out as PNG, not raw. When the sizes are
// not storable, the head is written with them but every part is left out.
void CPixelTexture::Archive(std::string& out) {
    out.clear();
    PxTxHead head;
    head.code = kTag;
    head.width = mWidth;
    head.height = mHeight;
    head.components = mComponents;
    const bool sized = IsStorableSize(mWidth, mHeight, mComponents);
    std::string png;
    if (sized) {
        png = mPng;
        // Only real pixels become PNG: never the white stand-in of an undecoded image.
        if (png.empty() && mImagePixels)
            texturepng::PlaneImageData2Png(GetPixels(), mWidth, mHeight, mComponents, png);
    }
    static const std::string kNone;
    const std::string& jpeg = sized ? mJpeg : kNone;
    const std::string& pict = sized ? mPict : kNone;
    // Parts are laid end to end after the head. With a head of H bytes, a JPEG of 100, no PICT and
    // a PNG of 50, the JPEG is at H, the PNG at H + 100 and the record length is H + 150.
    UInt32 at = PxTxHead::kSize;
    auto place = [&at](const std::string& part, UInt32& offset, UInt32& length) {
        if (part.empty()) return;
        offset = at;
        length = static_cast<UInt32>(part.size());
        at += length;
    };
    // The order JPEG, PICT, PNG must match the WriteBytes calls below, or the offsets point at the
    // wrong bytes.
    place(jpeg, head.jpegOffset, head.jpegLength);
    place(pict, head.pictOffset, head.pictLength);
    place(png, head.pngOffset, head.pngLength);
    head.length = at;
    out.reserve(at);
    ByteWriter writer(out);
    WriteRecord(writer, head);
    writer.WriteBytes(jpeg);
    writer.WriteBytes(pict);
    writer.WriteBytes(png);
}

// Copies sizes, pixels and image bytes, but not the owner. Clear comes first because the size
// setters act only while there is no block.
void CPixelTexture::CopyTexture(const CPixelTexture* source) {
    if (source == nullptr) return;
    Clear();
    SetCol(source->mWidth);
    SetRow(source->mHeight);
    SetPixelColorNum(source->mComponents);
    if (mBlock.empty() && !source->mBlock.empty()) {
        allocPixelsPlaneData();
        // The block made from the copied sizes gives the expected length. A source block of
        // another length is not taken, and the texture is left without pixels.
        if (mBlock.size() == source->mBlock.size()) {
            mBlock = source->mBlock;
            mImagePixels = source->mImagePixels;
        } else {
            deallocPixelsPlaneData();
        }
    }
    // Every image form the source holds: its first present one gives the pixels, the
    // others are saved with it.
    mPng = source->mPng;
    mPict = source->mPict;
    mJpeg = source->mJpeg;
    mImageUnreadable = source->mImageUnreadable;
}

// One matching form is enough, even when the others differ. Empty forms never match, so two
// textures of equal size without any image bytes or pixels are not the same.
bool CPixelTexture::IsSameImage(const CPixelTexture* a, const CPixelTexture* b) {
    if (a == nullptr || b == nullptr || a->mWidth != b->mWidth || a->mHeight != b->mHeight ||
        a->mComponents != b->mComponents)
        return false;
    auto same = [](const std::string& x, const std::string& y) {
        return !x.empty() && x == y;
    };
    if (same(a->mJpeg, b->mJpeg) || same(a->mPict, b->mPict) || same(a->mPng, b->mPng))
        return true;
    return !a->mBlock.empty() && a->mBlock == b->mBlock;
}

// Gives 0 for a transparent pixel and kOpaque otherwise. Any key but 0 needs an exact match of all
// three channels.
UInt8 CPixelTexture::createPixelAlpha(UInt8 red, UInt8 green, UInt8 blue, UInt32 key) {
    if (key == 0) {
        const double average = (double(red) + double(green) + double(blue)) / 3.0;
        // The cast drops the fraction, which widens the limit slightly. Channels summing to 571
        // average 190.33, giving 64.67, cut to 64: transparent. A sum of 570 gives 65: opaque.
        const auto distance = static_cast<SInt32>(kFullChannel - average);
        return distance <= kWhiteKeyDistance ? 0 : kOpaque;
    }
    const bool match = red == ((key >> kRedShift) & kByteMask) &&
                       green == ((key >> kGreenShift) & kByteMask) &&
                       blue == ((key >> kBlueShift) & kByteMask);
    return match ? 0 : kOpaque;
}

// Scales 16-bit channels to 8 bits, rounding down: 65535 becomes 255 and 32768 becomes 127. Black
// packs to 0, the key that createPixelAlpha reads as the rule for bright pixels.
UInt32 CPixelTexture::RGBColor2CPixelTextureColor(const RGBColor& color) {
    auto byte = [](UInt16 c) {
        return static_cast<UInt32>(double(c) / kFullWideChannel * kFullChannel);
    };
    return (byte(color.red) << kRedShift) | (byte(color.green) << kGreenShift) |
           (byte(color.blue) << kBlueShift);
}
