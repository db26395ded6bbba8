// Pictures read through the graphics importer.
#include "util/CQuickTimeUtil.h"

#include "platform/Errors.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quicktime/GraphicsImporter.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <memory>

namespace {

struct ImporterCloser {
    void operator()(GraphicsImportComponent importer) const { CloseComponent(importer); }
};
using UniqueImporter = std::unique_ptr<GraphicsImportRecord, ImporterCloser>;

OSErr OpenImporter(const FSSpec& file, UniqueImporter& importer, Rect& source) {
    GraphicsImportComponent raw = nullptr;
    OSErr err = GetGraphicsImporterForFile(file, &raw);
    importer.reset(raw);
    if (err == noErr) err = GraphicsImportGetSourceRect(raw, &source);
    return err;
}

OSErr DrawInto(GraphicsImportComponent importer, const Rect& target, GWorldPtr* out) {
    if (!FitsImageLimits(SInt32(target.right) - target.left, SInt32(target.bottom) - target.top))
        return kImageMemoryErr;
    Rect bounds = target;
    UniqueOP image(NewOP(&bounds, nullptr, GetMainDepth()));
    if (image == nullptr) return kImageMemoryErr;
    GraphicsImportSetBoundsRect(importer, &target);
    GraphicsImportSetGWorld(importer, image.get(), nullptr);
    const OSErr err = GraphicsImportDraw(importer);
    if (err == noErr) *out = image.release();
    return err;
}

} // namespace

OSErr CQuickTimeUtil::ReadGraphicsImporterForFile(const FSSpec& file, GWorldPtr* out, Rect* rect) {
    if (out != nullptr && *out != nullptr) return paramErr;
    UniqueImporter importer;
    Rect target;
    OSErr err = OpenImporter(file, importer, target);
    if (err != noErr) return err;
    if (rect != nullptr) {
        if (EmptyRect(rect))
            *rect = target;
        else
            target = *rect;
    }
    return out != nullptr ? DrawInto(importer.get(), target, out) : OSErr(noErr);
}

bool CQuickTimeUtil::isSupportQTGraphicsImport(const FSSpec& file) {
    Rect rect{0, 0, 0, 0};
    return ReadGraphicsImporterForFile(file, nullptr, &rect) == noErr && !EmptyRect(&rect);
}

OSErr CQuickTimeUtil::GetImageSourceRect(const FSSpec& file, Rect& out) {
    UniqueImporter importer;
    Rect source;
    const OSErr err = OpenImporter(file, importer, source);
    if (err == noErr) out = source;
    return err;
}
