// The 'TxtP' resource of a text pane: a 332-byte header (total size, text offset 332, text
// length, the pane's frame when saved, the text attributes), the text, and 512 bytes of
// slack. Outside bytes: a resource whose size, offset or length disagree is refused.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "util/ui/TextAttributeInfo.h"

#include <string>
#include <string_view>

constexpr ResType kTxtPType = FOUR_CHAR_CODE("TxtP");

struct TxtPHeader {
    static constexpr size_t kSize = 332;
    static constexpr size_t kSlackSize = 512;

    UInt32 totalSize = 0;
    UInt32 textOffset = kSize;
    UInt32 textLength = 0;
    Rect frame{};
    TextAttributeInfo attributes;

    template <class IO> constexpr void Fields(IO& io) {
        io(totalSize);
        io(textOffset);
        io(textLength);
        io(frame.top);
        io(frame.left);
        io(frame.bottom);
        io(frame.right);
        io(attributes);
    }
};
static_assert(RecordSize<TxtPHeader>() == TxtPHeader::kSize);

struct TxtPResource {
    Rect frame{};
    TextAttributeInfo attributes;
    std::string text;
};

// False (and the resource untouched) unless the first word is the size, the text starts
// at 332, the size is the text's length plus 844 and the font size is a number from 0 to
// 32767.
bool ReadTxtP(std::string_view bytes, TxtPResource& resource);
std::string WriteTxtP(const TxtPResource& resource);
