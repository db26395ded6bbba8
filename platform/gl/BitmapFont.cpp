// Glyph rasterisation with Qt's font engine and the glyph display lists.
#include "platform/gl/BitmapFont.h"

#include "platform/bundle/AppBundle.h"
#include "platform/gl/StTemporaryGLContext.h"
#include "platform/quickdraw/GuiApplication.h"

#include <GL/gl.h>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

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

// The family name of the carried font, registered once; empty when it cannot be read.
QString CarriedFamily() {
    static const QString family = [] {
        const std::string path = AppBundle::FindResourceFile(kFontFolder, kFontFile);
        if (path.empty() || !EnsureGuiApplication()) return QString();
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

BitmapGlyph Rasterise(const QFont& font, const QFontMetrics& metrics, QChar c) {
    BitmapGlyph glyph;
    glyph.advance = float(metrics.horizontalAdvance(c));
    const QRect bounds = metrics.boundingRect(c);
    const int originX = bounds.left() < 0 ? -bounds.left() : 0;
    const int width = std::max(int(std::ceil(glyph.advance)), bounds.right() + 1) + originX;
    const int height = metrics.ascent() + metrics.descent();
    if (width <= 0 || height <= 0 || !c.isPrint()) return glyph;

    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(originX, metrics.ascent()), QString(c));
    }
    glyph.width = width;
    glyph.height = height;
    glyph.xorig = float(originX);
    glyph.yorig = float(metrics.descent());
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
    const QString family = CarriedFamily();
    if (family.isEmpty()) return nullptr;
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    auto glyphs = std::make_unique<BitmapFontGlyphs>();
    for (int code = 0; code < kGlyphCount; ++code)
        (*glyphs)[code] = Rasterise(font, metrics, QChar(char16_t(code)));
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
        glBitmap(g.width, g.height, g.xorig, g.yorig, g.advance, 0.0f,
                 g.bits.empty() ? nullptr : g.bits.data());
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
