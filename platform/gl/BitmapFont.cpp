// Glyph rasterisation with Qt's font engine and the glyph display lists.
#include "platform/gl/BitmapFont.h"

#include "platform/bundle/AppBundle.h"
#include "platform/gl/StTemporaryGLContext.h"
#include "platform/quickdraw/GuiApplication.h"

#include <GL/gl.h>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr char kFontFolder[] = "fonts";
constexpr char kFontFile[] = "DejaVuSansMono.ttf";
constexpr int kGlyphCount = 256;
constexpr int kInkThreshold = 128; // grey levels below are ink
constexpr int kBitsPerByte = 8;
constexpr GLubyte kBlank = 0;

// The carried font at a pixel size, read from its file without registering it with Qt's
// font database (an application font outliving the GUI application crashes at exit).
QRawFont CarriedFont(SInt16 pixelSize) {
    const std::string path = AppBundle::FindResourceFile(kFontFolder, kFontFile);
    if (path.empty() || !EnsureGuiApplication()) return QRawFont();
    return QRawFont(QString::fromStdString(path), pixelSize, QFont::PreferFullHinting);
}

BitmapGlyph Rasterise(const QRawFont& font, QChar c) {
    BitmapGlyph glyph;
    const QList<quint32> indexes = font.glyphIndexesForString(QString(c));
    if (indexes.size() != 1 || indexes.front() == 0 || !c.isPrint()) return glyph;
    const quint32 index = indexes.front();
    const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
    glyph.advance = float(std::round(advances.front().x()));
    const QRectF bounds = font.boundingRect(index);
    const int originX = bounds.left() < 0 ? int(std::ceil(-bounds.left())) : 0;
    const int ascent = int(std::ceil(font.ascent()));
    const int descent = int(std::ceil(font.descent()));
    const int width = std::max(int(glyph.advance), int(std::ceil(bounds.right()))) + originX;
    const int height = ascent + descent;
    if (width <= 0 || height <= 0) return glyph;

    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::black);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(indexes);
        run.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(QPointF(originX, ascent), run);
    }
    glyph.width = width;
    glyph.height = height;
    glyph.xorig = float(originX);
    glyph.yorig = float(descent);
    const int rowBytes = (width + kBitsPerByte - 1) / kBitsPerByte;
    glyph.bits.assign(std::size_t(rowBytes) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uchar* row = image.constScanLine(height - 1 - y);
        for (int x = 0; x < width; ++x)
            if (row[x] < kInkThreshold)
                glyph.bits[std::size_t(y) * rowBytes + x / kBitsPerByte] |=
                    UInt8(0x80u >> (x % kBitsPerByte));
    }
    return glyph;
}

std::unique_ptr<BitmapFontGlyphs> RasteriseAll(SInt16 pixelSize) {
    const QRawFont font = CarriedFont(pixelSize);
    if (!font.isValid()) return nullptr;
    auto glyphs = std::make_unique<BitmapFontGlyphs>();
    for (int code = 0; code < kGlyphCount; ++code)
        (*glyphs)[code] = Rasterise(font, QChar(char16_t(code)));
    return glyphs;
}

} // namespace

bool BitmapGlyph::Ink(SInt32 x, SInt32 yFromTop) const {
    if (x < 0 || x >= width || yFromTop < 0 || yFromTop >= height) return false;
    const SInt32 rowBytes = (width + kBitsPerByte - 1) / kBitsPerByte;
    const SInt32 y = height - 1 - yFromTop;
    return (bits[std::size_t(y) * rowBytes + x / kBitsPerByte] & (0x80u >> (x % kBitsPerByte))) !=
           0;
}

const BitmapFontGlyphs* GetBitmapFontGlyphs(SInt16 pixelSize) {
    static std::map<SInt16, std::unique_ptr<BitmapFontGlyphs>> sCache;
    if (pixelSize <= 0) return nullptr;
    auto it = sCache.find(pixelSize);
    if (it == sCache.end()) it = sCache.emplace(pixelSize, RasteriseAll(pixelSize)).first;
    return it->second.get();
}

UInt32 BuildFontGL(SInt16 pixelSize) {
    if (!StTemporaryGLContext::IsAnyContextCurrent()) return 0;
    const BitmapFontGlyphs* glyphs = GetBitmapFontGlyphs(pixelSize);
    if (glyphs == nullptr) return 0;
    const GLuint base = glGenLists(kGlyphCount);
    if (base == 0) return 0;
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < kGlyphCount; ++code) {
        const BitmapGlyph& g = (*glyphs)[code];
        glNewList(base + GLuint(code), GL_COMPILE);
        if (g.bits.empty()) // a blank bitmap: an empty one fails to record in Mesa
            glBitmap(1, 1, 0.0f, 0.0f, g.advance, 0.0f, &kBlank);
        else
            glBitmap(g.width, g.height, g.xorig, g.yorig, g.advance, 0.0f, g.bits.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return base;
}

void DrawCStringGL(char const* text, UInt32 font) {
    if (text == nullptr || font == 0) return;
    glPushAttrib(GL_LIST_BIT);
    glListBase(font);
    const GLsizei length = GLsizei(std::strlen(text));
    glCallLists(length, GL_UNSIGNED_BYTE, text);
    glPopAttrib();
}

void DeleteFontGL(UInt32 font) {
    if (font != 0) glDeleteLists(font, kGlyphCount);
}
