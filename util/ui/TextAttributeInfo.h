// The attributes of a drawn text (font, style, size, colours, drop shadow, alignment,
// horizontal or vertical writing), a 312-byte big-endian record stored as it stands inside
// a 'TxtP' resource.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

struct TextAttributeInfo {
    static constexpr size_t kSize = 312;
    static constexpr size_t kFontNameSize = 256;
    static constexpr size_t kSpareSize = 12;

    // Alignment of lines (or of columns in vertical writing).
    enum : SInt16 { kAlignEnd = -1, kAlignStart = 0, kAlignCentre = 1 };

    UInt8 fontName[kFontNameSize] = {}; // length-prefixed; empty: the system font
    UInt32 version = 1;                 // kept, not interpreted
    SInt32 style = 0;                   // QuickDraw style bits
    SInt32 italic = 0;
    SInt32 vertical = 0;
    SInt32 rotateRun = 0;               // with vertical: each line one run turned by 90 degrees
    UInt8 spare[kSpareSize] = {};
    RGBColor textColor{0, 0, 0};
    RGBColor shadowColor{0x8000, 0x8000, 0x8000};
    SInt32 shadow = 0;
    float fontSize = 12;
    SInt16 alignment = kAlignStart;
    SInt16 spare2 = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(fontName);
        io(version);
        io(style);
        io(italic);
        io(vertical);
        io(rotateRun);
        io(spare);
        io(textColor);
        io(shadowColor);
        io(shadow);
        io(fontSize);
        io(alignment);
        io(spare2);
    }
};
static_assert(RecordSize<TextAttributeInfo>() == TextAttributeInfo::kSize);

// QuickDraw takes font sizes as 16-bit whole points (0: the font's own size).
constexpr float kMaxFontSize = 32767;

// Whether a stored font size can be drawn: a number from 0 to 32767 (NaN is none).
inline bool IsUsableFontSize(float size) {
    return size >= 0 && size <= kMaxFontSize;
}

// The size as QuickDraw takes it, held within 0 to 32767; NaN gives 0. Sizes scaled for
// drawing may leave the stored range.
inline SInt16 FontSizeOf(float size) {
    if (IsUsableFontSize(size)) return SInt16(size);
    return size > kMaxFontSize ? SInt16(kMaxFontSize) : SInt16(0);
}
