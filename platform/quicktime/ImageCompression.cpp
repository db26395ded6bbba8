// JPEG compression and decompression of pixel maps on libjpeg-turbo. libjpeg reports
// errors by longjmp, so the functions that set the jump point hold nothing with a
// destructor; the source and destination managers drive the caller's data and flush
// procedures.
#include "platform/quicktime/ImageCompression.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// The channel order whose 4-byte pixels load as the host word 0xXXRRGGBB.
constexpr J_COLOR_SPACE kHostWordSpace =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr UInt32 kRGBMask = 0x00FFFFFF;
constexpr int kChannelMax = 255;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings about damaged data are not printed: the caller gets what could be decoded.
void Quiet(j_common_ptr) {}

void InstallErrors(jpeg_error_mgr* pub) {
    jpeg_std_error(pub);
    pub->error_exit = ErrorExit;
    pub->output_message = Quiet;
}

UInt32 Pack(int r, int g, int b, SInt16 depth) {
    if (depth == 32) return UInt32(r) << 16 | UInt32(g) << 8 | UInt32(b);
    return UInt32(r >> 3) << 10 | UInt32(g >> 3) << 5 | UInt32(b >> 3);
}

void StoreWord(char* at, SInt16 depth, UInt32 word) {
    if (depth == 32) {
        std::memcpy(at, &word, 4);
    } else {
        const UInt16 half = UInt16(word);
        std::memcpy(at, &half, 2);
    }
}

// --- Decompression -------------------------------------------------------------------

struct Source {
    jpeg_source_mgr pub;
    Ptr handedEnd; // the end of the data handed to the decoder, which has used it all
    SInt64 remaining;
    SInt32 pieceSize;
    const ICMDataProcRecord* proc;
    OSErr procErr;
    bool atEnd;
    JOCTET endOfImage[2];
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// The next piece of data from where the decoder stands, the end of what it was handed
// (its own copy of the read position may be stale); at the end, or after the data
// procedure failed, an end-of-image marker, so that the decoder finishes.
boolean FillInput(j_decompress_ptr cinfo) {
    auto* s = reinterpret_cast<Source*>(cinfo->src);
    if (s->remaining <= 0 || s->procErr != noErr) {
        s->atEnd = true;
        s->endOfImage[0] = 0xFF;
        s->endOfImage[1] = JPEG_EOI;
        s->pub.next_input_byte = s->endOfImage;
        s->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    const SInt32 need = SInt32(std::min<SInt64>(s->remaining, s->pieceSize));
    Ptr at = s->handedEnd;
    if (s->proc != nullptr && s->proc->dataProc != nullptr) {
        s->procErr = s->proc->dataProc(&at, need, s->proc->dataRefCon);
        if (s->procErr != noErr) return FillInput(cinfo);
    }
    s->pub.next_input_byte = reinterpret_cast<JOCTET*>(at);
    s->pub.bytes_in_buffer = std::size_t(need);
    s->handedEnd = at + need;
    s->remaining -= need;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
    auto* s = reinterpret_cast<Source*>(cinfo->src);
    while (count > long(s->pub.bytes_in_buffer)) {
        count -= long(s->pub.bytes_in_buffer);
        s->pub.next_input_byte += s->pub.bytes_in_buffer;
        s->pub.bytes_in_buffer = 0;
        FillInput(cinfo);
        if (s->atEnd) return;
    }
    if (count > 0) {
        s->pub.next_input_byte += count;
        s->pub.bytes_in_buffer -= std::size_t(count);
    }
}

// CMYK as Adobe's programs write it (inverted) or plain.
void CMYKRow(const JSAMPLE* src, char* dst, JDIMENSION count, SInt16 depth, bool inverted) {
    const int bytes = depth / 8;
    for (JDIMENSION x = 0; x < count; ++x, src += 4) {
        int c = src[0], m = src[1], y = src[2], k = src[3];
        if (!inverted) {
            c = kChannelMax - c;
            m = kChannelMax - m;
            y = kChannelMax - y;
            k = kChannelMax - k;
        }
        StoreWord(dst + x * bytes, depth,
                  Pack(c * k / kChannelMax, m * k / kChannelMax, y * k / kChannelMax, depth));
    }
}

void ConvertRow(const JSAMPLE* src, char* dst, JDIMENSION count, SInt16 depth, J_COLOR_SPACE space,
                bool inverted) {
    if (space == JCS_CMYK) return CMYKRow(src, dst, count, depth, inverted);
    if (depth == 32) {
        for (JDIMENSION x = 0; x < count; ++x) {
            UInt32 word;
            std::memcpy(&word, src + 4 * x, 4);
            word &= kRGBMask;
            std::memcpy(dst + 4 * x, &word, 4);
        }
        return;
    }
    for (JDIMENSION x = 0; x < count; ++x, src += 3)
        StoreWord(dst + 2 * x, depth, Pack(src[0], src[1], src[2], depth));
}

OSErr Decompress(jpeg_decompress_struct* cinfo, ErrorManager* errors, PixMapHandle dst,
                 const Rect* dstRect) {
    if (setjmp(errors->jump)) return codecErr;
    jpeg_read_header(cinfo, TRUE);
    const SInt16 depth = GetPixDepth(dst);
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : depth == 32 ? kHostWordSpace : JCS_RGB;
    cinfo->dct_method = JDCT_ISLOW;
    jpeg_start_decompress(cinfo);

    Rect bounds;
    GetPixBounds(dst, &bounds);
    const SInt32 left = std::max<SInt32>(dstRect->left, bounds.left);
    const SInt32 right = std::min<SInt32>(
        {dstRect->right, bounds.right, SInt32(dstRect->left + cinfo->output_width)});
    const SInt32 top = std::max<SInt32>(dstRect->top, bounds.top);
    const SInt32 bottom = std::min<SInt32>(
        {dstRect->bottom, bounds.bottom, SInt32(dstRect->top + cinfo->output_height)});
    const JDIMENSION rowSamples = cinfo->output_width * JDIMENSION(cinfo->output_components);
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 rowSamples, 1);
    char* base = GetPixBaseAddr(dst);
    const SInt32 rowBytes = GetPixRowBytes(dst);
    const int bytes = depth / 8;
    // Whole 32-bit rows are decoded straight into the image, their spare bytes cleared.
    const bool inPlace = cinfo->out_color_space == kHostWordSpace && left == dstRect->left &&
                         right == SInt32(dstRect->left + cinfo->output_width);
    while (cinfo->output_scanline < cinfo->output_height) {
        const SInt32 v = dstRect->top + SInt32(cinfo->output_scanline);
        char* to = base + (v - bounds.top) * rowBytes + (left - bounds.left) * bytes;
        const bool visible = v >= top && v < bottom && left < right;
        if (visible && inPlace) {
            JSAMPROW direct = reinterpret_cast<JSAMPROW>(to);
            jpeg_read_scanlines(cinfo, &direct, 1);
            ConvertRow(direct, to, JDIMENSION(right - left), depth, cinfo->out_color_space, false);
            continue;
        }
        jpeg_read_scanlines(cinfo, row, 1);
        if (!visible) continue;
        const JSAMPLE* src = row[0] + (left - dstRect->left) * cinfo->output_components;
        ConvertRow(src, to, JDIMENSION(right - left), depth, cinfo->out_color_space,
                   cinfo->saw_Adobe_marker);
    }
    jpeg_abort_decompress(cinfo);
    return noErr;
}

// --- Compression ---------------------------------------------------------------------

struct Destination {
    jpeg_destination_mgr pub;
    Ptr data;
    SInt32 bufferSize;
    const ICMFlushProcRecord* proc;
    OSErr procErr;
    SInt64 total;
};

void Flush(Destination* d, SInt32 count) {
    if (count > 0 && d->procErr == noErr && d->proc != nullptr && d->proc->flushProc != nullptr)
        d->procErr = d->proc->flushProc(d->data, count, d->proc->flushRefCon);
    d->total += count;
    d->pub.next_output_byte = reinterpret_cast<JOCTET*>(d->data);
    d->pub.free_in_buffer = std::size_t(d->bufferSize);
}

void InitDestination(j_compress_ptr cinfo) {
    Flush(reinterpret_cast<Destination*>(cinfo->dest), 0);
}

boolean EmptyOutput(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    Flush(d, d->bufferSize);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<Destination*>(cinfo->dest);
    Flush(d, d->bufferSize - SInt32(d->pub.free_in_buffer));
}

constexpr UInt16 kDotsPerInch = 72;
constexpr UINT8 kDensityInDotsPerInch = 1;

OSErr Compress(jpeg_compress_struct* cinfo, ErrorManager* errors, PixMapHandle src,
               const Rect* rect, int quality) {
    if (setjmp(errors->jump)) return codecErr;
    const SInt16 depth = GetPixDepth(src);
    cinfo->image_width = JDIMENSION(rect->right - rect->left);
    cinfo->image_height = JDIMENSION(rect->bottom - rect->top);
    cinfo->input_components = depth == 32 ? 4 : 3;
    cinfo->in_color_space = depth == 32 ? kHostWordSpace : JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    cinfo->density_unit = kDensityInDotsPerInch;
    cinfo->X_density = cinfo->Y_density = kDotsPerInch;
    jpeg_start_compress(cinfo, TRUE);
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 cinfo->image_width * 4, 1);
    Rect bounds;
    GetPixBounds(src, &bounds);
    const char* base = GetPixBaseAddr(src);
    const SInt32 rowBytes = GetPixRowBytes(src);
    for (SInt32 v = rect->top; v < rect->bottom; ++v) {
        const char* from =
            base + (v - bounds.top) * rowBytes + (rect->left - bounds.left) * (depth / 8);
        if (depth == 32) {
            std::memcpy(row[0], from, cinfo->image_width * 4);
        } else {
            for (JDIMENSION x = 0; x < cinfo->image_width; ++x) {
                UInt16 w;
                std::memcpy(&w, from + 2 * x, 2);
                const int r = (w >> 10) & 0x1F, g = (w >> 5) & 0x1F, b = w & 0x1F;
                row[0][3 * x] = JSAMPLE(r << 3 | r >> 2);
                row[0][3 * x + 1] = JSAMPLE(g << 3 | g >> 2);
                row[0][3 * x + 2] = JSAMPLE(b << 3 | b >> 2);
            }
        }
        jpeg_write_scanlines(cinfo, row, 1);
    }
    jpeg_finish_compress(cinfo);
    return noErr;
}

bool InsideBounds(PixMapHandle pm, const Rect* r) {
    Rect b;
    GetPixBounds(pm, &b);
    return r->left >= b.left && r->top >= b.top && r->right <= b.right && r->bottom <= b.bottom &&
           r->left < r->right && r->top < r->bottom;
}

} // namespace

// Straight lines through these points.
int LibJpegQuality(CodecQ quality) {
    struct Point {
        CodecQ codec;
        int libjpeg;
    };
    constexpr Point kPoints[] = {{codecMinQuality, 10},    {codecLowQuality, 50},
                                 {codecNormalQuality, 75}, {codecHighQuality, 90},
                                 {codecMaxQuality, 98},    {codecLosslessQuality, 100}};
    quality = std::min<CodecQ>(quality, codecLosslessQuality);
    for (std::size_t i = 1; i < std::size(kPoints); ++i) {
        const Point& a = kPoints[i - 1];
        const Point& b = kPoints[i];
        if (quality <= b.codec)
            return a.libjpeg +
                   int(quality - a.codec) * (b.libjpeg - a.libjpeg) / int(b.codec - a.codec);
    }
    return kPoints[std::size(kPoints) - 1].libjpeg;
}

OSErr FDecompressImage(Ptr data, const ImageDescription* desc, PixMapHandle dst,
                       const Rect* dstRect, CodecQ, SInt32 bufferSize,
                       const ICMDataProcRecord* dataProc) {
    if (data == nullptr || desc == nullptr || dst == nullptr || dstRect == nullptr) return paramErr;
    if (desc->cType != kJPEGCodecType) return codecErr;
    const SInt16 depth = GetPixDepth(dst);
    if (depth != 16 && depth != 32) return cDepthErr;
    const bool pieces = dataProc != nullptr && dataProc->dataProc != nullptr;
    if (pieces && bufferSize <= 0) return paramErr;
    ErrorManager errors;
    jpeg_decompress_struct cinfo;
    cinfo.err = &errors.pub;
    InstallErrors(&errors.pub);
    jpeg_create_decompress(&cinfo);
    Source source{};
    source.pub = {reinterpret_cast<JOCTET*>(data), 0,         InitSource, FillInput, SkipInput,
                  jpeg_resync_to_restart,          TermSource};
    source.handedEnd = data;
    source.remaining = desc->dataSize;
    source.pieceSize = pieces ? bufferSize : std::max<SInt32>(desc->dataSize, 1);
    source.proc = dataProc;
    cinfo.src = &source.pub;
    const OSErr err = Decompress(&cinfo, &errors, dst, dstRect);
    jpeg_destroy_decompress(&cinfo);
    return source.procErr != noErr ? source.procErr : err;
}

OSErr FCompressImage(PixMapHandle src, const Rect* srcRect, CodecQ quality, CodecType cType,
                     Ptr data, SInt32 bufferSize, const ICMFlushProcRecord* flushProc,
                     ImageDescription* desc) {
    if (src == nullptr || srcRect == nullptr || data == nullptr || bufferSize <= 0 ||
        desc == nullptr)
        return paramErr;
    if (cType != kJPEGCodecType) return codecErr;
    const SInt16 depth = GetPixDepth(src);
    if (depth != 16 && depth != 32) return cDepthErr;
    if (!InsideBounds(src, srcRect)) return paramErr;
    ErrorManager errors;
    jpeg_compress_struct cinfo;
    cinfo.err = &errors.pub;
    InstallErrors(&errors.pub);
    jpeg_create_compress(&cinfo);
    Destination dest{};
    dest.pub = {nullptr, 0, InitDestination, EmptyOutput, TermDestination};
    dest.data = data;
    dest.bufferSize = bufferSize;
    dest.proc = flushProc;
    cinfo.dest = &dest.pub;
    const OSErr err = Compress(&cinfo, &errors, src, srcRect, LibJpegQuality(quality));
    jpeg_destroy_compress(&cinfo);
    if (err != noErr || dest.procErr != noErr) return err != noErr ? err : dest.procErr;

    constexpr unsigned char kName[] = "\014Photo - JPEG";
    constexpr SInt16 kDescriptionDepth = 24;
    constexpr SInt16 kNoColorTable = -1;
    *desc = ImageDescription{};
    desc->idSize = SInt32(ImageDescription::kSize);
    desc->cType = kJPEGCodecType;
    desc->spatialQuality = quality;
    desc->width = SInt16(srcRect->right - srcRect->left);
    desc->height = SInt16(srcRect->bottom - srcRect->top);
    desc->hRes = desc->vRes = Long2Fix(kDotsPerInch);
    desc->dataSize = SInt32(dest.total);
    desc->frameCount = 1;
    std::memcpy(desc->name, kName, sizeof kName - 1);
    desc->depth = kDescriptionDepth;
    desc->clutID = kNoColorTable;
    return noErr;
}
