// Measuring and drawing a text: port set-up, run widths, the image size, lines across or
// in columns, drop shadows and turned runs.
#include "util/ui/CDrawText.h"

#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/quickdraw/Text.h"
#include "util/image/OffscreenImages.h"
#include "util/image/QuarterTurns.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr SInt16 kItalicBit = 2;
constexpr SInt16 kSmallDescent = 8;
constexpr SInt16 kShadowDescentDivisor = 4;
constexpr SInt16 kQuarterTurn = 90;
constexpr RGBColor kBlack{0, 0, 0};

// The bytes of a line without its return.
SInt32 LineBytes(const char* line, const char* end) {
    return SInt32(end - line);
}

} // namespace

// --- Measuring --------------------------------------------------------------------------

SInt16 CDrawText::myTextWidth(const char* text, SInt16 first, SInt16 n) const {
    const char* run = text + first;
    n = SInt16(strnlen(run, size_t(std::max<SInt16>(n, 0))));
    if (!mFixedCharSpace) return ::TextWidth(run, 0, n);
    SInt32 width = 0;
    size_t index = 0;
    for (SInt16 at = 0; at < n;) {
        const SInt16 bytes = CharBytes(run + at, n - at);
        if (at + bytes >= n) {
            width += ::TextWidth(run, at, bytes);
        } else {
            width += mFixedCharSpace->GetCharSpace(index++);
        }
        at = SInt16(at + bytes);
    }
    return SInt16(width);
}

void CDrawText::setupPortTextAttribute(drawFontInfo& info) const {
    SInt16 font = systemFont;
    GetFNum(mAttribute.fontName, &font);
    TextFont(font);
    TextFace(SInt16(mAttribute.style + (mAttribute.italic != 0 ? kItalicBit : 0)));
    TextSize(FontSizeOf(mAttribute.fontSize));
    RGBForeColor(&mAttribute.textColor);
    FontInfo metrics;
    GetFontInfo(&metrics);
    info.ascent = metrics.ascent;
    info.descent = metrics.descent;
    info.leading = metrics.leading;
    info.widMax = metrics.widMax;
    info.lineHeight = metrics.ascent + metrics.descent + metrics.leading;
    info.cellSize = std::max<SInt32>(metrics.ascent + metrics.descent, metrics.widMax);
    info.shadowOffset = metrics.descent < kSmallDescent ? 1 : metrics.descent / kShadowDescentDivisor;
    if (mAttribute.vertical != 0 && mAttribute.rotateRun == 0) {
        info.pen.h = SInt16(info.pen.h - (metrics.descent / 2 + metrics.widMax));
        if (mAttribute.shadow == 1) info.pen.h = SInt16(info.pen.h - info.shadowOffset);
    }
    info.pen.v = SInt16(info.pen.v + metrics.ascent);
}

void CDrawText::GetTextFontInfo(drawFontInfo& info) const {
    PenState pen;
    RGBColor fore;
    GetPenState(&pen);
    GetForeColor(&fore);
    setupPortTextAttribute(info);
    SetPenState(&pen);
    RGBForeColor(&fore);
}

void CDrawText::GetTextImageInfo(const char* text, SInt32 length, drawTextImageInfo& info) const {
    const bool vertical = mAttribute.vertical != 0;
    measureText(text, length, vertical, vertical && mAttribute.rotateRun != 0, info);
}

void CDrawText::measureText(const char* text, SInt32 length, bool vertical, bool turned,
                            drawTextImageInfo& info) const {
    info = drawTextImageInfo{};
    drawFontInfo font;
    GetTextFontInfo(font);
    const char* textEnd = text + length;
    for (const char* line = text; line < textEnd && *line != 0;) {
        const char* end = findEndLine(line, length, text, nullptr);
        // Lines are measured with their return.
        const SInt32 measured = LineBytes(line, end) + (end < textEnd ? 1 : 0);
        const SInt32 width = myTextWidth(line, 0, SInt16(measured));
        ++info.lineCount;
        info.maxChars = std::max(info.maxChars, getWCharCount(line, LineBytes(line, end)));
        const SInt32 across = info.lineCount * font.lineHeight + font.descent;
        if (turned) {
            info.height = std::max(info.height, width + font.descent);
            info.width = std::max(info.width, across);
        } else if (vertical) {
            info.width = std::max(info.width, across);
            info.height = std::max(info.height, info.maxChars * font.cellSize + font.descent);
        } else {
            info.width = std::max(info.width, width + font.descent);
            info.height = std::max(info.height, across);
        }
        line = end + 1;
    }
}

// --- Drawing ----------------------------------------------------------------------------

void CDrawText::drawTextShadow(const char* text, SInt16 first, SInt16 n, SInt16 offset, bool mask) const {
    PenState pen;
    RGBColor fore;
    GetPenState(&pen);
    GetForeColor(&fore);
    Move(offset, offset);
    RGBForeColor(mask ? &kBlack : &mAttribute.shadowColor);
    ::DrawText(text, first, n);
    SetPenState(&pen);
    RGBForeColor(&fore);
}

// A character or line from the pen, its shadow first; the pen stays where it was.
void CDrawText::drawRun(const char* text, SInt16 n, const drawFontInfo& font, bool mask) const {
    PenState pen;
    GetPenState(&pen);
    if (mAttribute.shadow == 1) drawTextShadow(text, 0, n, SInt16(font.shadowOffset), mask);
    ::DrawText(text, 0, n);
    SetPenState(&pen);
}

void CDrawText::drawLine(const char* line, SInt32 length, const drawFontInfo& font, const drawTextImageInfo& image,
                         bool vertical, bool mask) const {
    const SInt32 chars = getWCharCount(line, length);
    const SInt32 alignment = mAttribute.alignment;
    if (vertical) {
        const SInt32 spare = image.height - chars * font.cellSize;
        if (alignment == TextAttributeInfo::kAlignCentre) Move(0, SInt16(spare / 2));
        if (alignment == TextAttributeInfo::kAlignEnd) Move(0, SInt16(spare));
        for (SInt32 at = 0; at < length;) {
            const SInt16 bytes = CharBytes(line + at, length - at);
            // A one-byte character is centred in the cell.
            const SInt16 inset = bytes == 1 ? SInt16((font.cellSize - ::TextWidth(line + at, 0, 1)) / 2) : 0;
            Move(inset, 0);
            drawRun(line + at, bytes, font, mask);
            Move(SInt16(-inset), SInt16(font.cellSize));
            at += bytes;
        }
        return;
    }
    const SInt32 width = myTextWidth(line, 0, SInt16(length)) + font.descent;
    if (alignment == TextAttributeInfo::kAlignCentre) Move(SInt16((image.width - width) / 2), 0);
    if (alignment == TextAttributeInfo::kAlignEnd) Move(SInt16(image.width - width), 0);
    if (!mFixedCharSpace) {
        drawRun(line, SInt16(length), font, mask);
        return;
    }
    size_t index = 0;
    for (SInt32 at = 0; at < length;) {
        const SInt16 bytes = CharBytes(line + at, length - at);
        drawRun(line + at, bytes, font, mask);
        Move(SInt16(mFixedCharSpace->GetCharSpace(index++)), 0);
        at += bytes;
    }
}

void CDrawText::DrawText(const char* text, SInt32 length, Point origin, bool vertical, bool mask) const {
    drawTextImageInfo image;
    GetTextImageInfo(text, length, image);
    drawLines(text, length, origin, vertical, mask, image);
}

void CDrawText::drawLines(const char* text, SInt32 length, Point origin, bool vertical, bool mask,
                          const drawTextImageInfo& image) const {
    drawFontInfo font;
    font.pen = origin;
    setupPortTextAttribute(font);
    if (mask) RGBForeColor(&kBlack);
    const Point start = font.pen;
    MoveTo(start.h, start.v);
    const char* textEnd = text + length;
    SInt32 index = 0;
    for (const char* line = text; line < textEnd && *line != 0; ++index) {
        const char* end = findEndLine(line, length, text, nullptr);
        drawLine(line, LineBytes(line, end), font, image, vertical, mask);
        const SInt32 step = (index + 1) * font.lineHeight;
        if (vertical) MoveTo(SInt16(start.h - step), start.v);
        else MoveTo(start.h, SInt16(start.v + step));
        line = end + 1;
    }
}

void CDrawText::DrawTextANK(const char* text, SInt32 length, Point origin) const {
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    // Drawn across into an image as wide as the turned one is high, then turned.
    drawTextImageInfo image;
    measureText(text, length, false, false, image);
    if (image.width <= 0 || image.height <= 0) return;
    Rect across{0, 0, SInt16(image.height), SInt16(image.width)};
    Rect turned{0, 0, SInt16(image.width), SInt16(image.height)};
    UniqueOP flat(NewOP(&across, nullptr, GetMainDepth()));
    UniqueOP upright(NewOP(&turned, nullptr, GetMainDepth()));
    if (!flat || !upright) return;
    {
        SavedGWorld saved(flat.get());
        drawLines(text, length, Point{0, 0}, false, false, image);
    }
    if (RotateGWorld(flat.get(), upright.get(), across, nullptr, kQuarterTurn, 0) != 0) return;
    const Rect to{origin.v, origin.h, SInt16(origin.v + image.width), SInt16(origin.h + image.height)};
    CopyBits(GetPortBitMapForCopyBits(upright.get()), GetPortBitMapForCopyBits(port), &turned, &to, srcCopy, nullptr);
}

void CDrawText::DrawTextImage(GWorldPtr port, Point origin) const {
    if (mTextH == nullptr || port == nullptr) return;
    SavedGWorld saved(port);
    RGBColor fore;
    RGBColor back;
    GetForeColor(&fore);
    GetBackColor(&back);
    if (mAttribute.vertical != 0 && mAttribute.rotateRun != 0) DrawTextANK(*mTextH, mTextLength, origin);
    else if (mAttribute.vertical != 0) DrawText(*mVertTextH, mVertTextLength, origin, true, false);
    else DrawText(*mTextH, mTextLength, origin, false, false);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}
