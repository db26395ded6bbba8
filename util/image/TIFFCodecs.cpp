// The TIFF strip decoders: PackBits and LZW (codes most significant bit first, the code
// width growing one code early).
#include "util/image/TIFFFile.h"

#include "platform/Errors.h"
#include "util/image/ImageFiles.h"
#include "util/image/LzwTable.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr UInt16 kClearCode = 256;
constexpr UInt16 kEndOfInformation = 257;
constexpr UInt16 kFirstFreeCode = 258;
constexpr UInt16 kFirstCodeBits = 9;
constexpr SInt8 kPackBitsNoOp = -128;

// Codes of a width read most significant bit first; past the end of the data every
// code is the end of information.
class MSBCodeReader {
public:
    MSBCodeReader(const UInt8* data, SInt32 length) : mData(data), mBits(SInt64(length) * 8) {}

    UInt16 Read(UInt16 width) {
        if (mPos + width > mBits) return kEndOfInformation;
        UInt32 code = 0;
        for (UInt16 i = 0; i < width; ++i, ++mPos)
            code = code << 1 | ((mData[mPos >> 3] >> (7 - (mPos & 7))) & 1);
        return UInt16(code);
    }

private:
    const UInt8* mData;
    SInt64 mBits;
    SInt64 mPos = 0;
};

// Writes the code's string at the output position, as far as the destination holds.
SInt64 Emit(const LzwTable& table, UInt16 code, UInt8* dst, SInt64 at, SInt64 end, UInt8* scratch) {
    const UInt16 length = table.Length(code);
    table.Write(code, scratch);
    const SInt64 n = std::min<SInt64>(length, end - at);
    if (n > 0) std::memcpy(dst + at, scratch, std::size_t(n));
    return at + length;
}

} // namespace

OSErr decordePackBits(const UInt8* src, SInt32 srcLength, UInt8* dst, SInt32 dstLength) {
    SInt32 in = 0;
    SInt32 out = 0;
    while (in < srcLength && out < dstLength) {
        const SInt8 n = SInt8(src[in++]);
        if (n == kPackBitsNoOp) continue;
        if (n >= 0) {
            const SInt32 count = n + 1;
            if (out + count > dstLength) break;
            const SInt32 available = std::min(count, srcLength - in);
            std::memcpy(dst + out, src + in, std::size_t(available));
            in += count;
            out += count;
        } else {
            const SInt32 count = 1 - n;
            if (out + count > dstLength || in >= srcLength) break;
            std::memset(dst + out, src[in++], std::size_t(count));
            out += count;
        }
    }
    return noErr;
}

OSErr decordeTIFF_LZW(const UInt8* src, SInt32 srcLength, UInt8* dst, SInt32 dstLength) {
    auto table = std::make_unique<LzwTable>();
    UInt8 scratch[LzwTable::kMaxCodes + 1];
    MSBCodeReader codes(src, srcLength);
    SInt64 out = 0;
    UInt16 width = kFirstCodeBits;
    UInt16 old = 0;
    bool afterClear = true;
    table->Reset(kFirstFreeCode);
    while (out < dstLength) {
        const UInt16 code = codes.Read(width);
        if (code == kEndOfInformation) break;
        if (code == kClearCode) {
            table->Reset(kFirstFreeCode);
            width = kFirstCodeBits;
            afterClear = true;
            continue;
        }
        if (afterClear) {
            if (!table->Defined(code)) return kImageDataErr;
            out = Emit(*table, code, dst, out, dstLength, scratch);
            old = code;
            afterClear = false;
            continue;
        }
        if (code > table->Next()) return kImageDataErr;
        if (code == table->Next()) {
            table->Add(old, table->First(old));
            out = Emit(*table, code, dst, out, dstLength, scratch);
        } else {
            table->Add(old, table->First(code));
            out = Emit(*table, code, dst, out, dstLength, scratch);
        }
        old = code;
        if (table->Next() + 1 >= (1 << width) && width < LzwTable::kMaxCodeBits) ++width;
    }
    return noErr;
}
