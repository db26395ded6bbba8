// The GIF LZW decoder: codes least significant bit first, the width growing when the
// next free code reaches the width's limit.
#include "util/image/GIFFile.h"

#include "platform/Errors.h"
#include "util/image/ImageFiles.h"
#include "util/image/LzwTable.h"

#include <memory>

namespace {

// Decodes one GIF LZW stream into a caller's buffer of one byte per pixel. LSBCodeReader cuts
// variable-width codes out of the packed bytes, and the decoder turns each one into a run of bytes
// through LzwTable, adding an entry built from the previous code before it writes the current one.
// Code width, table and previous code must start over together at every clear code.
constexpr UInt8 kLargestMinimumCodeSize = 11;

// Codes read least significant bit first; -1 past the end of the data.
class LSBCodeReader {
public:
    // Widened before multiplying, since the bit count of a large buffer can exceed 32 bits.
    LSBCodeReader(const UInt8* data, SInt32 length) : mData(data), mBits(SInt64(length) * 8) {}

    SInt32 Read(UInt16 width) {
        // A code cut off by the end of the data is not returned in part.
        if (mPos + width > mBits) return -1;
        UInt32 code = 0;
        // With width 3, the byte 0x8C gives 4 from its bits 0 to 2, then 1 from bits 3 to 5.
        for (UInt16 i = 0; i < width; ++i, ++mPos)
            code |= UInt32((mData[mPos >> 3] >> (mPos & 7)) & 1) << i;
        return SInt32(code);
    }

private:
    const UInt8* mData;
    SInt64 mBits;
    SInt64 mPos = 0;
};

} // namespace

OSErr decordeGIF_LZW(const UInt8* src, SInt32 srcLength, UInt8 minimumCodeSize, UInt8* dst,
                     SInt32 dstLength) {
    if (minimumCodeSize == 0 || minimumCodeSize > kLargestMinimumCodeSize) return kImageDataErr;
    const UInt16 clear = UInt16(1u << minimumCodeSize);
    const UInt16 endOfInformation = UInt16(clear + 1);
    const UInt16 firstCodeBits = UInt16(minimumCodeSize + 1);
    auto table = std::make_unique<LzwTable>();
    LSBCodeReader codes(src, srcLength);
    // The two codes after the literals are clear and end, so entries start at clear + 2: 6 for a
    // minimum code size of 2.
    table->Reset(UInt16(clear + 2));
    UInt16 width = firstCodeBits;
    SInt64 out = 0;
    SInt32 old = -1;
    for (;;) {
        const SInt32 read = codes.Read(width);
        // Data that stops without an end code still succeeds; the rest of dst keeps what the
        // caller put there.
        if (read < 0 || read == endOfInformation) return noErr;
        const UInt16 code = UInt16(read);
        if (code == clear) {
            table->Reset(UInt16(clear + 2));
            width = firstCodeBits;
            old = -1;
            continue;
        }
        // A code equal to Next() is allowed only after another code, because its entry is then
        // made from that one just below.
        if (code > table->Next() || (old < 0 && !table->Defined(code))) return kImageDataErr;
        if (old >= 0)
            table->Add(UInt16(old), table->First(code == table->Next() ? UInt16(old) : code));
        if (!table->Defined(code)) return kImageDataErr;
        if (out + table->Length(code) > dstLength) return kImageDataErr;
        table->Write(code, dst + out);
        out += table->Length(code);
        old = code;
        // With minimum size 2, width starts at 3; once entries 6 and 7 exist, Next() is 8 and
        // codes take 4 bits.
        if (table->Next() >= (1u << width) && width < LzwTable::kMaxCodeBits) ++width;
    }
}
