// The TIFF header: the byte order, the first image file directory and the values the
// reader uses; the content test and the measurement built on it.
#include "util/image/TIFFFile.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/files/ForkIO.h"
#include "util/image/ImageFiles.h"

#include <climits>
#include <string>

namespace {

constexpr std::size_t kFileHeaderBytes = 8;
constexpr std::size_t kEntryBytes = 12;
constexpr std::size_t kValueAt = 8;
constexpr UInt16 kFullColorBits = 24;

enum : UInt16 {
    kTagWidth = 256,
    kTagHeight = 257,
    kTagBitsPerSample = 258,
    kTagCompression = 259,
    kTagPhotometric = 262,
    kTagStripOffsets = 273,
    kTagRowsPerStrip = 278,
    kTagStripByteCounts = 279,
    kTagXResolution = 282,
    kTagYResolution = 283,
    kTagPlanarConfiguration = 284,
    kTagResolutionUnit = 296,
    kTagPredictor = 317,
    kTagColorMap = 320,
    kTagExtraSamples = 338,
};

// The sum of an array of 16-bit bits per sample; the earlier value when it lies outside.
UInt16 SumOfBits(std::string_view file, UInt32 offset, UInt32 count, int swap, UInt16 earlier) {
    if (!HoldsBytes(file, offset, UInt64(count) * 2)) return earlier;
    UInt16 sum = 0;
    for (UInt32 i = 0; i < count; ++i)
        sum = UInt16(sum + readShort(BytesAt(file, offset + 2 * i), swap));
    return sum;
}

void TakeEntry(std::string_view file, const unsigned char* entry, int swap, TIFFHeaderInf& h) {
    const UInt16 tag = readShort(entry, swap);
    const UInt16 type = readShort(entry + 2, swap);
    const UInt32 count = readLong(entry + 4, swap);
    const UInt32 value = getTagData(entry + kValueAt, tag, type, count, h.byteOrder);
    switch (tag) {
    case kTagWidth:
        h.width = value;
        break;
    case kTagHeight:
        h.height = value;
        break;
    case kTagBitsPerSample:
        h.bitsPerPixel =
            count == 1 ? UInt16(value) : SumOfBits(file, value, count, swap, h.bitsPerPixel);
        break;
    case kTagCompression:
        h.compression = UInt16(value);
        break;
    case kTagPhotometric:
        h.photometric = UInt16(value);
        break;
    case kTagStripOffsets:
        h.stripOffsets = value;
        h.stripCount = count;
        break;
    case kTagRowsPerStrip:
        h.rowsPerStrip = value;
        break;
    case kTagStripByteCounts:
        h.stripByteCounts = value;
        break;
    case kTagXResolution:
        h.xResolution = value;
        break;
    case kTagYResolution:
        h.yResolution = value;
        break;
    case kTagPlanarConfiguration:
        h.planarConfiguration = UInt16(value);
        break;
    case kTagResolutionUnit:
        h.resolutionUnit = value;
        break;
    case kTagPredictor:
        h.predictor = UInt16(value);
        break;
    case kTagColorMap:
        h.colorMap = value;
        break;
    case kTagExtraSamples:
        h.extraSamples = SInt16(h.extraSamples + SInt16(value));
        break;
    default:
        break;
    }
}

int SwapOf(const TIFFHeaderInf& h) {
    return h.byteOrder == kTIFFLittleEndian ? 1 : 0;
}

// The byte order from the file's first two bytes ("II" or "MM").
OSErr TakeByteOrder(std::string_view head, TIFFHeaderInf& h) {
    if (head.compare(0, 2, "II") == 0)
        h.byteOrder = kTIFFLittleEndian;
    else if (head.compare(0, 2, "MM") == 0)
        h.byteOrder = kTIFFBigEndian;
    else
        return kImageHeaderErr;
    return noErr;
}

// The values of a directory's entries; arrays stored elsewhere are taken from the file's
// bytes where it holds them.
void TakeEntries(std::string_view file, const unsigned char* entries, UInt16 count, TIFFHeaderInf& h) {
    for (UInt16 i = 0; i < count; ++i) TakeEntry(file, entries + i * kEntryBytes, SwapOf(h), h);
}

// The byte order and the first directory's values of an open TIFF file, reading only its
// header and that directory, wherever it lies.
bool ReadFirstDirectory(SInt16 refNum, TIFFHeaderInf& h) {
    std::string head;
    if (!ReadForkRange(refNum, 0, kFileHeaderBytes, true, head) || head.size() < kFileHeaderBytes ||
        TakeByteOrder(head, h) != noErr)
        return false;
    const UInt32 directory = readLong(BytesAt(head, 4), SwapOf(h));
    std::string count;
    if (directory > UInt32(INT32_MAX - 2) || !ReadForkRange(refNum, SInt32(directory), 2, true, count) ||
        count.size() < 2)
        return false;
    const UInt16 entries = readShort(BytesAt(count, 0), SwapOf(h));
    const SInt32 tableBytes = SInt32(entries * kEntryBytes);
    std::string table;
    if (!ReadForkRange(refNum, SInt32(directory + 2), tableBytes, true, table) || SInt32(table.size()) < tableBytes)
        return false;
    TakeEntries(std::string_view(), BytesAt(table, 0), entries, h);
    return true;
}

} // namespace

UInt32 getTagData(const unsigned char* bytes, UInt16 tag, UInt16 type, UInt32 count,
                  SInt16 byteOrder) {
    const int swap = byteOrder == kTIFFLittleEndian ? 1 : 0;
    switch (type) {
    case 1:
    case 6:
    case 7:
        return bytes[0];
    case 2:
    case 4:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
        return readLong(bytes, swap);
    case 3:
    case 8:
        // An array of 16-bit values longer than the field lies at a 32-bit offset.
        if ((tag == kTagBitsPerSample || tag == kTagColorMap) && count > 2)
            return readLong(bytes, swap);
        return readShort(bytes, swap);
    default:
        return 0;
    }
}

OSErr getTIFFHeader(std::string_view file, TIFFHeaderInf* header) {
    if (header == nullptr) return paramErr;
    TIFFHeaderInf& h = *header;
    h = TIFFHeaderInf{};
    if (file.size() < kFileHeaderBytes) return kImageReadErr;
    if (const OSErr err = TakeByteOrder(file, h); err != noErr) return err;
    const int swap = SwapOf(h);
    const UInt32 directory = readLong(BytesAt(file, 4), swap);
    if (!HoldsBytes(file, directory, 2)) return kImageReadErr;
    const UInt16 entries = readShort(BytesAt(file, directory), swap);
    if (!HoldsBytes(file, UInt64(directory) + 2, UInt64(entries) * kEntryBytes))
        return kImageReadErr;
    TakeEntries(file, BytesAt(file, directory + 2), entries, h);
    if (h.bitsPerPixel < kFullColorBits) h.colorCount = UInt16(1u << h.bitsPerPixel);
    return noErr;
}

OSErr getImageRect_TIFF(const FSSpec& file, Rect* rect) {
    if (rect == nullptr) return noErr;
    std::string bytes;
    OSErr err = ReadImageFileBytes(file, bytes);
    TIFFHeaderInf h;
    if (err == noErr) err = getTIFFHeader(bytes, &h);
    if (err == noErr && (h.width > UInt32(kMaxRectSide) || h.height > UInt32(kMaxRectSide)))
        err = kImageReadErr;
    if (err == noErr) *rect = Rect{0, 0, SInt16(h.height), SInt16(h.width)};
    return err;
}

bool isTIFFFileFSSpec(const FSSpec& file) {
    SInt16 refNum = 0;
    if (FSpOpenDF(file, fsRdPerm, &refNum) != noErr) return false;
    TIFFHeaderInf h;
    const bool read = ReadFirstDirectory(refNum, h);
    FSClose(refNum);
    return read && (h.compression == 0 || h.compression == kTIFFNoCompression ||
                    h.compression == kTIFFNeXT || h.compression == kTIFFPackBits);
}

bool isTIFFFilePath(const unsigned char* path) {
    if (path == nullptr) return false;
    FSSpec spec;
    FSPathMakeFSSpec(PascalToString(path), &spec);
    return isTIFFFileFSSpec(spec);
}
