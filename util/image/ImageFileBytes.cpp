// The byte routines of the image file readers, the size limits and whole-file reading.
#include "util/image/ImageFiles.h"

#include "platform/Errors.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/image/OffscreenImages.h"

#include <algorithm>
#include <cstdlib>

// Byte-level groundwork for image readers: size limits checked before allocating, file reads, and
// integers assembled from bytes in either order. NewReaderImage relies on FitsImageLimits before
// it narrows the sides to 16 bits. ReadImageFileBytes opens and closes the fork itself, while
// ReadFile2Ptr and WritePtr2File work on a fork the caller has open. Of these two, only the read
// puts the file position back.
bool FitsImageLimits(SInt64 width, SInt64 height) {
    return width > 0 && height > 0 && width <= MAX_GWORLD_WIDTH && height <= MAX_GWORLD_WIDTH;
}

bool IsBeyondImageFileLimit(const FSSpec& file) {
    FSRef ref;
    UInt64 size = 0;
    // A file that cannot be found or measured answers false too, so false does not promise that
    // the file can be read.
    return FSMakeFSRef(file, &ref) == noErr && FSGetForkSizes(ref, &size, nullptr) == noErr &&
           size > UInt64(kMaxImageFileBytes);
}

GWorldPtr NewReaderImage(SInt32 width, SInt32 height, SInt16 depth) {
    if (!FitsImageLimits(width, height)) return nullptr;
    const Rect bounds{0, 0, SInt16(height), SInt16(width)};
    GWorldPtr image = nullptr;
    return NewGWorld(&image, depth, &bounds, nullptr, nullptr, keepLocal) == noErr ? image
                                                                                   : nullptr;
}

OSErr ReadImageFileBytes(const FSSpec& file, std::string& bytes, SInt32 maxCount) {
    SInt16 refNum = 0;
    OSErr err = FSpOpenDF(file, fsRdPerm, &refNum);
    if (err != noErr) return err;
    SInt32 length = 0;
    err = GetEOF(refNum, &length);
    // Cutting to maxCount comes before the size test, so the first bytes of an oversized file can
    // still be read. A negative maxCount asks for the whole fork.
    if (maxCount >= 0) length = std::min(length, maxCount);
    if (err == noErr && length > kMaxImageFileBytes) err = kImageReadErr;
    if (err == noErr) {
        bytes.assign(std::size_t(length), '\0');
        SInt32 count = length;
        if (length > 0) err = FSRead(refNum, &count, bytes.data());
    }
    FSClose(refNum);
    return err;
}

SInt32 multiple(SInt32 a, SInt32 b) {
    const SInt64 magnitude = std::llabs(SInt64(b));
    const SInt64 r = std::llabs(SInt64(a)) % magnitude;
    // multiple(5, 4) has r = 1 and gives 5 + 4 - 1 = 8; multiple(-5, 4) gives -8.
    if (r == 0) return a;
    return SInt32(a > 0 ? a + magnitude - r : a - magnitude + r);
}

UInt32 readLong(const unsigned char* bytes, int swap) {
    // Bytes 01 02 03 04 give 0x04030201 here and 0x01020304 below.
    if (swap == 1)
        return UInt32(bytes[0]) | UInt32(bytes[1]) << 8 | UInt32(bytes[2]) << 16 |
               UInt32(bytes[3]) << 24;
    return UInt32(bytes[3]) | UInt32(bytes[2]) << 8 | UInt32(bytes[1]) << 16 |
           UInt32(bytes[0]) << 24;
}

UInt16 readShort(const unsigned char* bytes, int swap) {
    if (swap == 1) return UInt16(bytes[0] | bytes[1] << 8);
    return UInt16(bytes[1] | bytes[0] << 8);
}

void reversDWORD(UInt32* value) {
    const UInt32 v = *value;
    *value = (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

void reversWORD(UInt16* value) {
    *value = UInt16((*value >> 8) | (*value << 8));
}

Ptr ReadFile2Ptr(SInt16 refNum, SInt32 offset, SInt32 count) {
    constexpr SInt32 kBlockQuantum = 4;
    if (count < 0 || count > kMaxImageFileBytes) return nullptr;
    Ptr block = NewPtrClear(multiple(count, kBlockQuantum));
    if (block == nullptr) return nullptr;
    SInt32 saved = 0;
    // From here on a failure still returns the block, so null means only a count out of range or
    // no memory.
    if (GetFPos(refNum, &saved) != noErr) return block;
    if (SetFPos(refNum, fsFromStart, offset) == noErr) FSRead(refNum, &count, block);
    SetFPos(refNum, fsFromStart, saved);
    return block;
}

OSErr WritePtr2File(SInt16 refNum, const char* bytes, SInt32 offset, SInt32 count) {
    if (bytes == nullptr) return noErr;
    OSErr err = SetFPos(refNum, fsFromStart, offset);
    if (err == noErr) err = FSWrite(refNum, &count, bytes);
    return err;
}
