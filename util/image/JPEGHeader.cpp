// The JPEG header parser: markers up to the first frame header, through a small buffer
// over the open file.
#include "util/image/JPEGFile.h"

#include "platform/Errors.h"
#include "platform/files/ForkIO.h"
#include "util/image/ImageFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Finds a JPEG file's size and resolution without decoding it. ReadJPEGHeader rewinds the fork and
// loops: FindNextMarker yields a code, a handler reads that segment, and the first frame header
// ends the search. The reading goes through one MarkerStream, whose failure lasts and makes
// FindNextMarker give -1, so a file that ends before its frame header gives kImageFormatErr.
// Version and resolution are filled only from a JFIF segment ahead of the frame. The fork's
// position is not restored, so a caller must set it before reading on.
constexpr SInt32 kReadPiece = 4096;
constexpr UInt8 kMarkerPrefix = 0xFF;
constexpr UInt8 kSOS = 0xDA, kDHT = 0xC4, kDQT = 0xDB, kCOM = 0xFE, kDAC = 0xCC, kAPP0 = 0xE0;
constexpr UInt8 kAPPFirst = 0xE0, kAPPLast = 0xEF;
constexpr SInt16 kMinJFIFVersion = 0x0100;
constexpr SInt32 kShortAPP0 = 13;
constexpr Fixed kFixedInchPerCentimetre = 0x28A3D; // 2.54
constexpr SInt64 kMaxFixed = INT32_MAX;
constexpr SInt32 kPointsPerInch = 72;
constexpr SInt16 kColorDepth = 32;
// QuickTime counts grey depths from 32 up, so 8-bit grey is 32 + 8 = 40.
constexpr SInt16 kGreyDepth = 40;
constexpr SInt16 kNoColorTable = -1;
// A Pascal string: octal 014 is the length 12. The memcpy below takes 13 bytes, the length and the
// text without C's closing zero.
constexpr unsigned char kCompressorName[] = "\014Photo - JPEG";

// The open file's bytes from its current position, read a piece at a time; reading past
// the end fails the stream once and for all.
class MarkerStream {
public:
    explicit MarkerStream(SInt16 refNum) : mRefNum(refNum) {}

    bool Ok() const { return mOk; }
    UInt8 Byte() {
        if (mPos == mBuffer.size() && !Refill()) return 0;
        return UInt8(mBuffer[mPos++]);
    }
    UInt16 Word() {
        // Read in its own statement because the order of two Byte calls within one expression is
        // not fixed.
        const UInt8 high = Byte();
        return UInt16(high << 8 | Byte());
    }
    void Skip(UInt32 count) {
        const std::size_t buffered = std::min<std::size_t>(count, mBuffer.size() - mPos);
        mPos += buffered;
        count -= UInt32(buffered);
        // The file's mark stands at the end of the buffered bytes, so only the remainder is
        // skipped there: with 10 bytes left in the buffer, Skip(65) moves the mark by 55 and the
        // next Byte refills.
        if (count > 0) mOk = mOk && SetFPos(mRefNum, fsFromMark, SInt32(count)) == noErr;
    }

private:
    bool Refill() {
        SInt32 count = kReadPiece;
        mBuffer.assign(std::size_t(count), '\0');
        const OSErr err = mOk ? FSRead(mRefNum, &count, mBuffer.data()) : OSErr(eofErr);
        // eofErr with some bytes is the last, short piece and still counts; an empty piece is what
        // ends the stream.
        mBuffer.resize(std::size_t(err == noErr || err == eofErr ? count : 0));
        mPos = 0;
        mOk = mOk && !mBuffer.empty();
        return mOk;
    }

    SInt16 mRefNum;
    std::string mBuffer;
    std::size_t mPos = 0;
    bool mOk = true;
};

bool IsFrameHeader(UInt8 code) {
    // Three codes inside the range are not frame headers: Huffman tables (0xC4), a reserved code
    // (0xC8) and arithmetic conditioning (0xCC).
    return code >= 0xC0 && code <= 0xCF && code != kDHT && code != 0xC8 && code != kDAC;
}

// The next marker code: past the next 0xFF and any fill bytes; a stuffed zero is data.
// -1 at the end of the file.
SInt32 FindNextMarker(MarkerStream& in) {
    while (in.Ok()) {
        while (in.Ok() && in.Byte() != kMarkerPrefix) {
        }
        UInt8 code = kMarkerPrefix;
        while (in.Ok() && code == kMarkerPrefix)
            code = in.Byte();
        // FF 00 inside coded data goes round again; FF FF C0 gives 0xC0.
        if (in.Ok() && code != 0) return code;
    }
    return -1;
}

void SkipLength(MarkerStream& in) {
    // The length counts its own two bytes: 67 leaves 65 to skip.
    in.Skip(UInt16(in.Word() - 2));
}

OSErr HandleSOFMarker(MarkerStream& in, ImageDescription* desc) {
    const UInt16 length = in.Word();
    in.Byte(); // sample precision
    const UInt16 height = in.Word();
    const UInt16 width = in.Word();
    // Checked before the sides are stored, because they go into signed 16-bit fields.
    if (!in.Ok() || width == 0 || height == 0 || width > kMaxRectSide || height > kMaxRectSide)
        return kImageFormatErr;
    desc->idSize = SInt32(ImageDescription::kSize);
    desc->cType = kJPEGCodecType;
    desc->dataRefIndex = 0;
    desc->revisionLevel = 0;
    desc->vendor = 0;
    desc->temporalQuality = 0;
    desc->spatialQuality = codecNormalQuality;
    desc->width = SInt16(width);
    desc->height = SInt16(height);
    desc->frameCount = 1;
    std::memcpy(desc->name, kCompressorName, sizeof kCompressorName - 1);
    desc->clutID = kNoColorTable;
    const UInt8 components = in.Byte();
    if (components == 3 || components == 4)
        desc->depth = kColorDepth;
    else if (components == 1)
        desc->depth = kGreyDepth;
    else
        return paramErr;
    // Eight bytes are read by now: length, precision, height, width and component count. A length
    // of 17 leaves 9, three for each of three components.
    in.Skip(UInt16(length - 8));
    return noErr;
}

void HandleSOSMarker(MarkerStream& in) {
    in.Word();
    const UInt8 count = in.Byte();
    for (UInt8 i = 0; i < count && in.Ok(); ++i)
        in.Word();
}

// The resolution in fixed point from a JFIF density, computed in 64 bits and held to the
// largest the picture header can carry (a density per centimetre above 12,900 or per inch
// above 32,767 would overflow it).
Fixed Resolution(UInt8 unit, UInt16 density) {
    SInt64 resolution = density;
    switch (unit) {
    case 0:
        // Unit 0 gives only an aspect ratio, taken at 72 per inch: density 1 becomes 72.0, and
        // from 456 up the limit applies.
        resolution = SInt64(density) * kPointsPerInch * kFixedOne;
        break;
    case 1:
        resolution = SInt64(density) * kFixedOne;
        break;
    case 2:
        resolution = SInt64(density) * kFixedInchPerCentimetre;
        break;
    default:
        break;
    }
    return Fixed(std::min<SInt64>(resolution, kMaxFixed));
}

OSErr HandleAPPOMarker(UInt8 code, MarkerStream& in, ImageDescription* desc) {
    const UInt16 length = in.Word();
    // The usual JFIF segment has length 16, and 14 is above 13, so it is parsed. Application
    // segments other than APP0 are skipped whole: a thumbnail in one may hold a frame header of
    // its own.
    if (code != kAPP0 || SInt32(length) - 2 <= kShortAPP0) {
        in.Skip(UInt16(length - 2));
        return noErr;
    }
    char id[5];
    for (char& c : id)
        c = char(in.Byte());
    if (id[0] != 'J' || id[1] != 'F') return noErr;
    if (std::memcmp(id, "JFIF", 4) == 0) {
        const SInt16 version = SInt16(in.Word());
        if (version < kMinJFIFVersion) return paramErr;
        desc->version = version;
        const UInt8 unit = in.Byte();
        const UInt16 h = in.Word();
        const UInt16 v = in.Word();
        desc->hRes = Resolution(unit, h);
        desc->vRes = Resolution(unit, v);
        in.Skip(UInt16(length - 14));
    } else if (std::memcmp(id, "JFXX", 4) == 0) {
        const UInt8 extension = in.Byte();
        if (extension != 0x10 && extension != 0x11 && extension != 0x13) return paramErr;
        in.Skip(UInt16(length - 8));
    }
    return noErr;
}

} // namespace

OSErr ReadJPEGHeader(SInt16 refNum, ImageDescription* desc, Rect* rect) {
    if (desc == nullptr || rect == nullptr) return paramErr;
    OSErr err = SetFPos(refNum, fsFromStart, 0);
    SInt32 length = 0;
    if (err == noErr) err = GetEOF(refNum, &length);
    if (err != noErr) return err;
    if (length == 0) return kJPEGEmptyErr;
    desc->dataSize = length;
    MarkerStream in(refNum);
    for (;;) {
        const SInt32 code = FindNextMarker(in);
        if (code < 0) return kImageFormatErr;
        if (IsFrameHeader(UInt8(code))) {
            if ((err = HandleSOFMarker(in, desc)) != noErr) return err;
            *rect = Rect{0, 0, desc->height, desc->width};
            return noErr;
        }
        // Codes without a branch, such as start of image (0xD8), need no action; the search just
        // goes on.
        if (code == kDHT || code == kDQT || code == kCOM || code == kDAC)
            SkipLength(in);
        else if (code == kSOS)
            HandleSOSMarker(in);
        else if (code >= kAPPFirst && code <= kAPPLast &&
                 (err = HandleAPPOMarker(UInt8(code), in, desc)) != noErr)
            return err;
    }
}
