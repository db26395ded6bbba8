// Text in the current port, measured with Qt's fonts and drawn through the pixel engine.
#include "platform/quickdraw/Text.h"

#include "platform/quickdraw/BitsTransfer.h"
#include "platform/quickdraw/GuiApplication.h"
#include "platform/quickdraw/PortDrawing.h"
#include "platform/quickdraw/RegionAccess.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <vector>

namespace {

constexpr int kDefaultTextSize = 12;
// Families named through GetFNum get numbers from here on.
constexpr SInt16 kFirstRegisteredFont = 1024;
constexpr int kGlyphDepth = 32;
constexpr int kGlyphBytesPerPixel = kGlyphDepth / 8;

struct TextStyle {
    SInt16 font = systemFont;
    Style face = normal;
    SInt16 size = 0;
    SInt16 mode = srcOr;
};

std::vector<QString>& RegisteredFamilies() {
    static std::vector<QString> families;
    return families;
}

TextStyle StyleOf(const OpaqueGrafPtr* port) {
    if (port == nullptr) return TextStyle{};
    return TextStyle{port->txFont, port->txFace, port->txSize, port->txMode};
}

QFont FontOf(const TextStyle& style) {
    QFont font;
    const auto& families = RegisteredFamilies();
    const std::size_t index = std::size_t(style.font - kFirstRegisteredFont);
    if (style.font >= kFirstRegisteredFont && index < families.size())
        font.setFamily(families[index]);
    font.setPixelSize(style.size > 0 ? style.size : kDefaultTextSize);
    font.setBold((style.face & bold) != 0);
    font.setItalic((style.face & italic) != 0);
    font.setUnderline((style.face & underline) != 0);
    if ((style.mode & ~ditherCopy) == srcXor) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QString TextOf(const void* textBuf, SInt16 firstByte, SInt16 byteCount) {
    if (textBuf == nullptr || firstByte < 0 || byteCount <= 0) return QString();
    return QString::fromUtf8(static_cast<const char*>(textBuf) + firstByte, byteCount);
}

QString TextOf(ConstStr255Param s) {
    return s != nullptr ? TextOf(s + 1, 0, s[0]) : QString();
}

SInt16 Measure(const QString& text) {
    if (text.isEmpty() || !EnsureGuiApplication()) return 0;
    return SInt16(QFontMetrics(FontOf(StyleOf(CurrentGrafPort()))).horizontalAdvance(text));
}

// Draws black glyphs on white into an image of the text's box (clipped to what the port
// can show) and copies that into the port with the text mode.
void DrawGlyphs(OpaqueGrafPtr& port, const QString& text, const QFont& font, int advance) {
    const QFontMetrics metrics(font);
    const Point pen = port.pen.pnLoc;
    const QRegion drawable = DrawableArea(port);
    QRect box = metrics.boundingRect(text)
                    .united(QRect(0, -metrics.ascent(), advance, metrics.height()))
                    .translated(pen.h, pen.v)
                    .intersected(drawable.boundingRect())
                    .intersected(ToQRect(port.pixMap.bounds));
    box.setWidth(std::min(box.width(), int(kMaxRowBytes / kGlyphBytesPerPixel)));
    if (box.isEmpty()) return;
    QImage glyphs(box.size(), QImage::Format_RGB32);
    glyphs.fill(Qt::white);
    {
        QPainter painter(&glyphs);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(pen.h - box.left(), pen.v - box.top()), text);
    }
    const PixMap glyphMap =
        DescribePixMap(reinterpret_cast<char*>(glyphs.bits()), SInt32(glyphs.bytesPerLine()),
                       FromQRect(box), kGlyphDepth, nullptr);
    TransferRequest request;
    request.src = &glyphMap;
    request.dst = &port.pixMap;
    request.srcRect = glyphMap.bounds;
    request.dstRect = glyphMap.bounds;
    request.mode = port.txMode;
    request.clip = &drawable;
    request.colors = ColorsOf(port);
    TransferBits(request);
    NoteDrawn(port, box);
}

void Draw(const QString& text) {
    OpaqueGrafPtr* port = CurrentGrafPort();
    if (port == nullptr || text.isEmpty() || !EnsureGuiApplication()) return;
    const QFont font = FontOf(StyleOf(port));
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    DrawGlyphs(*port, text, font, advance);
    port->pen.pnLoc.h = SInt16(port->pen.pnLoc.h + advance);
}

} // namespace

void TextFont(SInt16 font) {
    if (OpaqueGrafPtr* port = CurrentGrafPort(); port != nullptr) port->txFont = font;
}

void TextFace(SInt16 face) {
    if (OpaqueGrafPtr* port = CurrentGrafPort(); port != nullptr) port->txFace = Style(face);
}

void TextSize(SInt16 size) {
    if (OpaqueGrafPtr* port = CurrentGrafPort(); port != nullptr) port->txSize = size;
}

void TextMode(SInt16 mode) {
    if (OpaqueGrafPtr* port = CurrentGrafPort(); port != nullptr) port->txMode = mode;
}

void GetFNum(ConstStr255Param name, SInt16* familyID) {
    *familyID = systemFont;
    const QString family = TextOf(name);
    if (family.isEmpty() || !EnsureGuiApplication()) return;
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return;
    auto& families = RegisteredFamilies();
    std::size_t index = 0;
    while (index < families.size() && families[index].compare(family, Qt::CaseInsensitive) != 0)
        ++index;
    if (index == families.size()) families.push_back(family);
    *familyID = SInt16(kFirstRegisteredFont + index);
}

void DrawText(const void* textBuf, SInt16 firstByte, SInt16 byteCount) {
    Draw(TextOf(textBuf, firstByte, byteCount));
}

void DrawString(ConstStr255Param s) {
    Draw(TextOf(s));
}

void DrawChar(char c) {
    DrawText(&c, 0, 1);
}

SInt16 TextWidth(const void* textBuf, SInt16 firstByte, SInt16 byteCount) {
    return Measure(TextOf(textBuf, firstByte, byteCount));
}

SInt16 StringWidth(ConstStr255Param s) {
    return Measure(TextOf(s));
}

SInt16 CharWidth(char c) {
    return TextWidth(&c, 0, 1);
}

void GetFontInfo(FontInfo* info) {
    *info = FontInfo{};
    if (!EnsureGuiApplication()) return;
    const QFontMetrics metrics(FontOf(StyleOf(CurrentGrafPort())));
    *info = FontInfo{SInt16(metrics.ascent()), SInt16(metrics.descent()),
                     SInt16(metrics.maxWidth()), SInt16(metrics.leading())};
}
