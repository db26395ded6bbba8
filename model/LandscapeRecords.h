// The byte records of landscape items: the 'LnI2' chunk head, the 'Lnd2' record written
// today, the older 'LndI' record (read only, its height picture a JPEG) and the head of the
// 'PImg' height image. Big-endian; each described once by its field list.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

namespace landscaperecords {

constexpr FourCharCode kChunkTag = FOUR_CHAR_CODE("LnI2");
// The same chunk under the name of an older version.
constexpr FourCharCode kOlderChunkTag = FOUR_CHAR_CODE("LnIV");
constexpr FourCharCode kItemTag = FOUR_CHAR_CODE("Lnd2");
constexpr FourCharCode kOlderItemTag = FOUR_CHAR_CODE("LndI");
constexpr FourCharCode kImageTag = FOUR_CHAR_CODE("PImg");

// The tag and length that begin every record.
struct RecordFrame {
    static constexpr std::size_t kSize = 8;
    FourCharCode tag = 0;
    UInt32 length = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
    }
};
static_assert(RecordSize<RecordFrame>() == RecordFrame::kSize);

struct ChunkHead {
    static constexpr std::size_t kSize = 28;
    FourCharCode tag = kChunkTag;
    UInt32 length = kSize;
    SInt32 count = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(count);
        io.Reserved(16);
    }
};
static_assert(RecordSize<ChunkHead>() == ChunkHead::kSize);

// 'Lnd2': the item's height, frame (left, top, width, height in layout pixels) and flags,
// followed by its 'PImg' height image when it has one.
struct ItemHead {
    static constexpr std::size_t kSize = 52;
    FourCharCode tag = kItemTag;
    UInt32 length = kSize;
    double itemHeight = 0.0;
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 frameWidth = 0;
    SInt32 frameHeight = 0;
    UInt32 flags = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(itemHeight);
        io(left);
        io(top);
        io(frameWidth);
        io(frameHeight);
        io(flags);
        io.Reserved(16);
    }
};
static_assert(RecordSize<ItemHead>() == ItemHead::kSize);

// 'LndI': height, frame (top, left, bottom, right) and flags, with the place of a JPEG
// picture inside the record; the other bytes of its head are not read.
struct OlderItemHead {
    static constexpr std::size_t kSize = 312;
    FourCharCode tag = kOlderItemTag;
    UInt32 length = kSize;
    double itemHeight = 0.0;
    Rect frame = {};
    UInt32 flags = 0;
    UInt32 imageOffset = 0;
    UInt32 imageLength = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io.Reserved(8);
        io(itemHeight);
        io.Reserved(12);
        io(frame.top);
        io(frame.left);
        io(frame.bottom);
        io(frame.right);
        io.Reserved(4);
        io(flags);
        io.Reserved(124);
        io(imageOffset);
        io(imageLength);
        io.Reserved(128);
    }
};
static_assert(RecordSize<OlderItemHead>() == OlderItemHead::kSize);

// 'PImg': a grey-level image, its pixels row by row from the top after the head.
struct ImageHead {
    static constexpr std::size_t kSize = 32;
    FourCharCode tag = kImageTag;
    UInt32 length = kSize;
    UInt32 width = 0;
    UInt32 height = 0;
    UInt32 bytesPerPixel = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(width);
        io(height);
        io(bytesPerPixel);
        io.Reserved(12);
    }
};
static_assert(RecordSize<ImageHead>() == ImageHead::kSize);

// The head of a one-byte-a-pixel 'PImg' block of the size.
inline ImageHead GreyImageHead(UInt32 width, UInt32 height) {
    ImageHead head;
    head.length = static_cast<UInt32>(ImageHead::kSize + std::size_t(width) * height);
    head.width = width;
    head.height = height;
    head.bytesPerPixel = 1;
    return head;
}

// The head of a 'PImg' block of exactly `length` bytes whose pixels fit in it; false for
// any other bytes.
bool ReadImageHead(char const* data, std::size_t length, ImageHead& head);

} // namespace landscaperecords
