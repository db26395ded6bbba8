// PNG bytes in memory to pixel rows and back. libpng reports errors by longjmp, so the
// functions that call it after setjmp hold only plain data, released by their callers.
#include "platform/quicktime/PngCodec.h"

#include "platform/ByteReader.h"
#include "platform/quickdraw/GWorlds.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSampleBits = 8;
constexpr SInt32 kRgbBytes = 3;
constexpr SInt32 kRgbaBytes = 4;
constexpr std::size_t kFirstSinkCapacity = 4096;
constexpr SInt16 kImageDepth = 32;
constexpr std::size_t kPngSignatureBytes = 8;

// libpng's errors return to the setjmp of the call without printing; warnings are dropped.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

png_structp NewReadStruct() {
    return png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
}
png_structp NewWriteStruct() {
    return png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
}

// Row pointers into one block of rows, rowBytes apart; null when it cannot be allocated.
png_bytepp NewRowTable(unsigned char* pixels, std::size_t rowBytes, std::size_t height) {
    auto rows = static_cast<png_bytepp>(std::malloc(height * sizeof(png_bytep)));
    if (rows == nullptr) return nullptr;
    for (std::size_t row = 0; row < height; ++row)
        rows[row] = pixels + row * rowBytes;
    return rows;
}

// --- Decoding ---------------------------------------------------------------------------

struct MemorySource {
    const unsigned char* bytes = nullptr;
    std::size_t length = 0;
    std::size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, std::size_t count) {
    auto source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->length - source->position) png_error(png, "truncated");
    std::memcpy(data, source->bytes + source->position, count);
    source->position += count;
}

// Where the rows go: a malloc block of samples, or the pixels of a new 32-bit image.
enum class DecodeTarget { kSamples, kRgb8Samples, kImage32 };

struct DecodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytepp rows = nullptr;
    MemorySource source;
    PngPixels image;
    GWorldPtr world = nullptr;
    // The largest side of a 32-bit image made.
    SInt32 maxImageSide = 0;
};

void SetTransformations(png_structp png, DecodeTarget target) {
    png_set_interlace_handling(png);
    if (target == DecodeTarget::kSamples) return;
    png_set_expand(png); // palette to RGB, grey to 8 bits, transparency to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (target != DecodeTarget::kImage32) return;
    // A pixel is the host-order word 0x00RRGGBB: B, G, R, 0 in memory on a little-endian host.
    png_set_strip_alpha(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
}

// The rows of a malloc block of samples, kept in s.image.
bool AllocateSampleRows(DecodeState& s, std::size_t rowBytes, std::size_t height) {
    if (rowBytes > kMaxPngPixelBytes / height) return false;
    s.image.pixels = static_cast<char*>(std::malloc(rowBytes * height));
    if (s.image.pixels == nullptr) return false;
    s.rows = NewRowTable(reinterpret_cast<unsigned char*>(s.image.pixels), rowBytes, height);
    return s.rows != nullptr;
}

// The rows of a new 32-bit image, kept in s.world.
bool AllocateImageRows(DecodeState& s, std::size_t width, std::size_t height) {
    const auto limit = std::size_t(std::max<SInt32>(s.maxImageSide, 0));
    if (width > limit || height > limit) return false;
    Rect bounds{0, 0, SInt16(height), SInt16(width)};
    if (NewGWorld(&s.world, kImageDepth, &bounds, nullptr, nullptr, 0) != 0) return false;
    PixMapHandle pm = GetGWorldPixMap(s.world);
    s.rows = NewRowTable(reinterpret_cast<unsigned char*>(GetPixBaseAddr(pm)),
                         std::size_t(GetPixRowBytes(pm)), height);
    return s.rows != nullptr;
}

// Reads the header and every row into the target.
bool DecodeInto(DecodeState& s, DecodeTarget target) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_read_fn(s.png, &s.source, ReadFromMemory);
    png_set_user_limits(s.png, kMaxPngSide, kMaxPngSide);
    png_read_info(s.png, s.info);
    SetTransformations(s.png, target);
    png_read_update_info(s.png, s.info);

    const std::size_t width = png_get_image_width(s.png, s.info);
    const std::size_t height = png_get_image_height(s.png, s.info);
    const std::size_t rowBytes = png_get_rowbytes(s.png, s.info);
    if (height == 0 || rowBytes == 0) return false;
    const bool allocated = target == DecodeTarget::kImage32
                               ? AllocateImageRows(s, width, height)
                               : AllocateSampleRows(s, rowBytes, height);
    if (!allocated) return false;
    png_read_image(s.png, s.rows);

    s.image.width = SInt32(width);
    s.image.height = SInt32(height);
    s.image.bytesPerPixel =
        png_get_bit_depth(s.png, s.info) / kSampleBits * png_get_channels(s.png, s.info);
    s.image.rowBytes = rowBytes;
    return true;
}

// Whether every chunk before the image data lies within the bytes. libpng only warns about
// an ancillary chunk longer than its limit and then reads it whole into a zeroed block, so a
// few bytes claiming a text chunk of a gigabyte would take that much memory; a file whose
// chunk runs past its end cannot be decoded anyway.
bool ChunksBeforeImageDataFit(const void* bytes, std::size_t length) {
    constexpr FourCharCode kImageDataTag = FOUR_CHAR_CODE("IDAT");
    constexpr std::size_t kCrcBytes = 4;
    ByteReader reader(bytes, length);
    reader.Skip(kPngSignatureBytes);
    UInt32 chunkLength = 0;
    FourCharCode tag = 0;
    while (reader.ReadU32(chunkLength) && reader.ReadFourCC(tag) && tag != kImageDataTag)
        reader.Skip(std::size_t(chunkLength) + kCrcBytes);
    return reader.Ok();
}

// Runs the decoder on the bytes; on failure everything it made is released.
bool Decode(const void* bytes, std::size_t length, DecodeTarget target, DecodeState& s) {
    if (bytes == nullptr || length == 0 || !ChunksBeforeImageDataFit(bytes, length)) return false;
    s.source.bytes = static_cast<const unsigned char*>(bytes);
    s.source.length = length;
    s.png = NewReadStruct();
    if (s.png != nullptr) s.info = png_create_info_struct(s.png);
    const bool decoded = s.info != nullptr && DecodeInto(s, target);
    png_destroy_read_struct(&s.png, &s.info, nullptr);
    std::free(s.rows);
    s.rows = nullptr;
    if (!decoded) {
        std::free(s.image.pixels);
        DisposeGWorld(s.world);
    }
    return decoded;
}

// --- Encoding ---------------------------------------------------------------------------

// A growing malloc block that libpng writes into.
struct MemorySink {
    unsigned char* bytes = nullptr;
    std::size_t length = 0;
    std::size_t capacity = 0;
};

void WriteToMemory(png_structp png, png_bytep data, std::size_t count) {
    auto sink = static_cast<MemorySink*>(png_get_io_ptr(png));
    if (count > sink->capacity - sink->length) {
        const std::size_t capacity =
            std::max({sink->capacity * 2, sink->length + count, kFirstSinkCapacity});
        auto grown = static_cast<unsigned char*>(std::realloc(sink->bytes, capacity));
        if (grown == nullptr) png_error(png, "out of memory");
        sink->bytes = grown;
        sink->capacity = capacity;
    }
    std::memcpy(sink->bytes + sink->length, data, count);
    sink->length += count;
}

void FlushNothing(png_structp) {}

struct EncodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytepp rows = nullptr;
    MemorySink sink;
};

bool EncodeInto(EncodeState& s, SInt32 width, SInt32 height, SInt32 bytesPerPixel) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_write_fn(s.png, &s.sink, WriteToMemory, FlushNothing);
    const int colorType =
        bytesPerPixel == kRgbaBytes ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(s.png, s.info, png_uint_32(width), png_uint_32(height), kSampleBits, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    png_write_image(s.png, s.rows);
    png_write_end(s.png, nullptr);
    return true;
}

} // namespace

bool DecodePng(const void* bytes, std::size_t length, PngSamples samples, PngPixels& out) {
    DecodeState s;
    const DecodeTarget target =
        samples == PngSamples::kRgb8 ? DecodeTarget::kRgb8Samples : DecodeTarget::kSamples;
    if (!Decode(bytes, length, target, s)) return false;
    out = s.image;
    return true;
}

bool HasPngSignature(const void* bytes, std::size_t length) {
    return bytes != nullptr && length >= kPngSignatureBytes &&
           png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, kPngSignatureBytes) == 0;
}

bool ReadPngSize(const void* bytes, std::size_t length, SInt32& width, SInt32& height) {
    // The signature, then the header chunk, which comes first: its length, tag, width and
    // height.
    constexpr UInt32 kHeaderLength = 13;
    constexpr FourCharCode kHeaderTag = FOUR_CHAR_CODE("IHDR");
    if (!HasPngSignature(bytes, length)) return false;
    ByteReader reader(bytes, length);
    reader.Skip(kPngSignatureBytes);
    UInt32 chunkLength = 0, w = 0, h = 0;
    FourCharCode tag = 0;
    reader.ReadU32(chunkLength);
    reader.ReadFourCC(tag);
    reader.ReadU32(w);
    reader.ReadU32(h);
    constexpr UInt32 kMaxFormatSide = 0x7FFFFFFF;
    if (!reader.Ok() || chunkLength != kHeaderLength || tag != kHeaderTag || w == 0 || h == 0 ||
        w > kMaxFormatSide || h > kMaxFormatSide)
        return false;
    width = SInt32(w);
    height = SInt32(h);
    return true;
}

GWorldPtr DecodePngToImage(const void* bytes, std::size_t length, SInt32 maxSide) {
    DecodeState s;
    s.maxImageSide = maxSide;
    return Decode(bytes, length, DecodeTarget::kImage32, s) ? s.world : nullptr;
}

bool EncodePng(const unsigned char* pixels, SInt32 width, SInt32 height, SInt32 bytesPerPixel,
               std::string& out) {
    out.clear();
    if (pixels == nullptr || width <= 0 || height <= 0 ||
        (bytesPerPixel != kRgbBytes && bytesPerPixel != kRgbaBytes))
        return false;
    EncodeState s;
    // libpng reads the rows only; its row table is not const.
    s.rows = NewRowTable(const_cast<unsigned char*>(pixels), std::size_t(width) * bytesPerPixel,
                         std::size_t(height));
    if (s.rows == nullptr) return false;
    s.png = NewWriteStruct();
    if (s.png != nullptr) s.info = png_create_info_struct(s.png);
    const bool encoded = s.info != nullptr && EncodeInto(s, width, height, bytesPerPixel);
    png_destroy_write_struct(&s.png, &s.info);
    std::free(s.rows);
    if (encoded) out.assign(reinterpret_cast<char*>(s.sink.bytes), s.sink.length);
    std::free(s.sink.bytes);
    return encoded;
}
