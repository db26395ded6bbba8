// Run-length BMP data (8-bit and 4-bit runs) decoded into uncompressed bottom-up rows.
#include "util/image/BMPFile.h"

#include "util/image/ImageFiles.h"

#include <algorithm>

namespace {

constexpr UInt8 kEscape = 0;
constexpr UInt8 kEndOfLine = 0;
constexpr UInt8 kEndOfBitmap = 1;
constexpr UInt8 kDelta = 2;

// The decoded rows addressed by pixel: a byte at 8 bits, a nibble (high first) at 4.
class RowCursor {
public:
    RowCursor(std::string& rows, SInt32 bitCount, SInt32 rowBytes)
        : mRows(rows), mNibbles(bitCount == 4), mRowUnits(SInt64(rowBytes) * (mNibbles ? 2 : 1)),
          mEnd(SInt64(rows.size()) * (mNibbles ? 2 : 1)) {}

    bool Inside() const { return mPos < mEnd; }
    void Put(UInt8 value) {
        if (mPos < 0 || mPos >= mEnd) {
            ++mPos;
            return;
        }
        if (!mNibbles) {
            mRows[std::size_t(mPos)] = char(value);
        } else {
            char& b = mRows[std::size_t(mPos >> 1)];
            b = (mPos & 1) ? char((b & 0xF0) | (value & 0x0F)) : char((b & 0x0F) | (value << 4));
        }
        ++mPos;
    }
    void NextRow() {
        ++mRow;
        mPos = mRow * mRowUnits;
    }
    void Move(UInt8 dx, UInt8 dy) {
        mRow += dy;
        mPos += dx + SInt64(dy) * mRowUnits;
    }
    bool Nibbles() const { return mNibbles; }

private:
    std::string& mRows;
    bool mNibbles;
    SInt64 mRowUnits;
    SInt64 mEnd;
    SInt64 mPos = 0;
    SInt64 mRow = 0;
};

// The pixel i of an absolute run that starts at data.
UInt8 AbsolutePixel(const unsigned char* data, SInt64 i, bool nibbles) {
    if (!nibbles) return data[i];
    return (i & 1) ? data[i >> 1] & 0x0F : data[i >> 1] >> 4;
}

} // namespace

OSErr decordeBMP(SInt32 bitCount, SInt32 rowBytes, SInt32 height, std::string_view file,
                 SInt64 dataOffset, std::string& rows) {
    if (bitCount != 8 && bitCount != 4) return kImageCompressionErr;
    rows.assign(std::size_t(SInt64(rowBytes) * height), '\0');
    RowCursor cursor(rows, bitCount, rowBytes);
    const auto* src = reinterpret_cast<const unsigned char*>(file.data());
    const SInt64 end = SInt64(file.size());
    SInt64 at = dataOffset;
    while (at + 1 < end && cursor.Inside()) {
        const UInt8 count = src[at];
        const UInt8 value = src[at + 1];
        at += 2;
        if (count != kEscape) {
            for (SInt32 i = 0; i < count; ++i)
                cursor.Put(cursor.Nibbles() ? ((i & 1) ? value & 0x0F : value >> 4) : value);
        } else if (value == kEndOfLine) {
            cursor.NextRow();
        } else if (value == kEndOfBitmap) {
            break;
        } else if (value == kDelta) {
            if (at + 1 >= end) break;
            cursor.Move(src[at], src[at + 1]);
            at += 2;
        } else {
            const SInt64 runBytes = cursor.Nibbles() ? (value + 1) / 2 : value;
            const SInt64 available = std::min(runBytes, end - at);
            const SInt64 pixels = std::min<SInt64>(value, available * (cursor.Nibbles() ? 2 : 1));
            for (SInt64 i = 0; i < pixels; ++i)
                cursor.Put(AbsolutePixel(src + at, i, cursor.Nibbles()));
            at += runBytes + (runBytes & 1);
        }
    }
    return 0;
}
