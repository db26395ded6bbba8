// Graphics importers over Qt's image readers: the name's extension suggests the format
// (TGA has no signature), the bytes decide where it does not fit. PNG files are read by our
// own decoder, which fails quietly on damaged files where Qt's prints libpng's complaints.
#include "platform/quicktime/GraphicsImporter.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/GuiApplication.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/quicktime/PngCodec.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

struct GraphicsImportRecord {
    std::string path;
    QSize size;
    bool png = false;            // a PNG file, read by our own decoder
    PicHandle picture = nullptr; // a PICT file, drawn by our own picture code
    ~GraphicsImportRecord() { KillPicture(picture); }
    GWorldPtr port = nullptr;
    Rect bounds;
};

namespace {

std::unique_ptr<QImageReader> OpenReader(const std::string& path) {
    return std::make_unique<QImageReader>(QString::fromStdString(path));
}

// The file's first count bytes (fewer in a shorter file).
QByteArray ReadFileStart(const std::string& path, qint64 count) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.read(count);
}

// The picture of a PNG file: fsDataTooBigErr for a file too large to take into memory,
// codecErr for one that cannot be read or is damaged.
OSErr ReadPngFile(const std::string& path, QImage& picture) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return codecErr;
    if (file.size() > kMaxImportFileBytes) return fsDataTooBigErr;
    const QByteArray bytes = file.readAll();
    PngPixels pixels;
    if (!DecodePng(bytes.constData(), std::size_t(bytes.size()), PngSamples::kRgb8, pixels))
        return codecErr;
    constexpr SInt32 kRgbaBytes = 4;
    const QImage::Format format =
        pixels.bytesPerPixel == kRgbaBytes ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    // The picture takes the decoded block over, uncopied: a large picture is held once.
    picture = QImage(
        reinterpret_cast<uchar*>(pixels.pixels), pixels.width, pixels.height,
        qsizetype(pixels.rowBytes), format, [](void* block) { std::free(block); }, pixels.pixels);
    return noErr;
}

// The picture drawn over white (as onto a freshly erased image) at the given size, in the
// pixel layout of the depth.
QImage Render(QImage picture, const QSize& size, SInt16 depth) {
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
    }
    return depth == 16 ? canvas.convertToFormat(QImage::Format_RGB555) : canvas;
}

// Copies the rendered rows into the image at the bounds' top left, clipped to the image.
void Blit(const QImage& rendered, GWorldPtr port, const Rect& bounds) {
    PixMapHandle pm = GetGWorldPixMap(port);
    Rect image;
    GetPixBounds(pm, &image);
    const SInt32 bytesPerPixel = GetPixDepth(pm) / 8;
    const SInt32 left = std::max<SInt32>(bounds.left, image.left);
    const SInt32 right = std::min<SInt32>(SInt32(bounds.left) + rendered.width(), image.right);
    const SInt32 top = std::max<SInt32>(bounds.top, image.top);
    const SInt32 bottom = std::min<SInt32>(SInt32(bounds.top) + rendered.height(), image.bottom);
    if (left >= right) return;
    char* base = GetPixBaseAddr(pm);
    const SInt32 rowBytes = GetPixRowBytes(pm);
    for (SInt32 v = top; v < bottom; ++v) {
        const uchar* from =
            rendered.constScanLine(v - bounds.top) + (left - bounds.left) * bytesPerPixel;
        char* to = base + (v - image.top) * rowBytes + (left - image.left) * bytesPerPixel;
        std::memcpy(to, from, std::size_t(right - left) * bytesPerPixel);
    }
}

// Qt's TGA reader lays the rows down top first whatever the image descriptor says; rows
// stored from the bottom (bit 5 of the descriptor clear, as most writers store them) are
// turned the right way up here.
bool StoredBottomUpTGA(QImageReader& reader, const std::string& path) {
    constexpr int kDescriptorAt = 17;
    constexpr char kTopLeftOrigin = 0x20;
    if (reader.format() != "tga") return false;
    QFile file(QString::fromStdString(path));
    char descriptor = 0;
    return file.open(QIODevice::ReadOnly) && file.seek(kDescriptorAt) &&
           file.getChar(&descriptor) && (descriptor & kTopLeftOrigin) == 0;
}

// The picture of a PICT file (a 512-byte header, then the picture, version 1 or 2):
// cantFindHandler for any other file, told from its first bytes; fsDataTooBigErr for a
// picture too large to read.
OSErr LoadPictFile(const std::string& path, PicHandle& picture) {
    constexpr qint64 kHeaderBytes = 512;
    constexpr qint64 kVersionAt = 10; // after the size word and the frame
    constexpr qint64 kVersionBytes = 4;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kHeaderBytes)) return cantFindHandler;
    const QByteArray start = file.read(kVersionAt + kVersionBytes);
    if (start.size() < kVersionAt + kVersionBytes || file.atEnd()) return cantFindHandler;
    const auto at = [&](int i) { return UInt8(start[kVersionAt + i]); };
    const bool version1 = at(0) == 0x11 && at(1) == 0x01;
    const bool version2 = at(0) == 0x00 && at(1) == 0x11 && at(2) == 0x02 && at(3) == 0xFF;
    if (!version1 && !version2) return cantFindHandler;
    if (file.size() - kHeaderBytes > kMaxImportFileBytes) return fsDataTooBigErr;
    const QByteArray bytes = start + file.readAll();
    if (PtrToHand(bytes.constData(), &picture, bytes.size()) != noErr) return memFullErr;
    return noErr;
}

} // namespace

OSErr GetGraphicsImporterForFile(const FSSpec& file, GraphicsImportComponent* importer) {
    if (importer == nullptr) return paramErr;
    *importer = nullptr;
    std::string path;
    if (FSMakePath(file, path) != noErr) return paramErr;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return fnfErr;
    if (!S_ISREG(info.st_mode)) return notAFileErr;
    EnsureGuiApplication();
    auto record = std::make_unique<GraphicsImportRecord>();
    record->path = path;
    const QByteArray start = ReadFileStart(path, qint64(kPngHeaderBytes));
    record->png = HasPngSignature(start.constData(), std::size_t(start.size()));
    SInt32 width = 0, height = 0;
    if (record->png) {
        // A PNG file never goes to Qt's reader, which prints libpng's complaints about
        // damaged files on standard error.
        if (!ReadPngSize(start.constData(), std::size_t(start.size()), width, height))
            return codecErr;
        record->size = QSize(width, height);
    } else if (auto reader = OpenReader(path); reader->canRead()) {
        record->size = reader->size();
    } else if (const OSErr err = LoadPictFile(path, record->picture); err == noErr) {
        const Rect frame = PictureFrame(record->picture);
        record->size = QSize(SInt32(frame.right) - frame.left, SInt32(frame.bottom) - frame.top);
    } else {
        return err;
    }
    *importer = record.release();
    return noErr;
}

OSErr GraphicsImportGetSourceRect(GraphicsImportComponent importer, Rect* sourceRect) {
    if (importer == nullptr || sourceRect == nullptr) return paramErr;
    const QSize size = importer->size.isValid() ? importer->size : QSize(0, 0);
    const bool fits = size.width() <= 0x7FFF && size.height() <= 0x7FFF;
    *sourceRect = fits ? Rect{0, 0, SInt16(size.height()), SInt16(size.width())} : Rect{};
    return fits ? noErr : fsDataTooBigErr;
}

OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds) {
    return GraphicsImportGetSourceRect(importer, naturalBounds);
}

OSErr GraphicsImportSetGWorld(GraphicsImportComponent importer, GWorldPtr port, GDHandle) {
    if (importer == nullptr) return paramErr;
    importer->port = port;
    return noErr;
}

OSErr GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds) {
    if (importer == nullptr || bounds == nullptr) return paramErr;
    importer->bounds = *bounds;
    return noErr;
}

OSErr GraphicsImportDraw(GraphicsImportComponent importer) {
    if (importer == nullptr || importer->port == nullptr) return paramErr;
    const SInt16 depth = GetPixDepth(GetGWorldPixMap(importer->port));
    if (depth != 16 && depth != 32) return cDepthErr;
    const Rect& b = importer->bounds;
    const QSize size(SInt32(b.right) - b.left, SInt32(b.bottom) - b.top);
    if (size.isEmpty()) return noErr;
    if (importer->picture != nullptr) {
        SavedGWorld saved(importer->port);
        DrawPicture(importer->picture, &b);
        return noErr;
    }
    if (importer->size.width() > kMaxImportSide || importer->size.height() > kMaxImportSide)
        return fsDataTooBigErr;
    QImage picture;
    if (importer->png) {
        if (const OSErr err = ReadPngFile(importer->path, picture); err != noErr) return err;
    } else {
        auto reader = OpenReader(importer->path);
        picture = reader->read();
        if (StoredBottomUpTGA(*reader, importer->path)) picture.mirror(false, true);
    }
    if (picture.isNull()) return codecErr;
    Blit(Render(picture, size, depth), importer->port, b);
    return noErr;
}

OSErr CloseComponent(GraphicsImportComponent importer) {
    delete importer;
    return noErr;
}
