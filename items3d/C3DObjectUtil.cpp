// C3DObjectUtil: the texture size limit, texture pixels to picture data, FSSpec paths and
// the hook through which the utility library converts pictures.
#include "items3d/C3DObjectUtil.h"

#include "platform/Errors.h"
#include "platform/quickdraw/DirectPixels.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "util/C3DModelsHook.h"
#include "util/CFileUtil.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ImagePixels.h"
#include "util/image/JPEGFile.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFiles.h"
#include "util/image/PictImages.h"
#include "util/image/PictureRecording.h"
#include "util/CMiscUtil.h"

#include <cstdlib>

namespace {

constexpr UInt32 kScreenDpi = 72;

// Forwards the utility library's picture calls to the static functions of C3DObjectUtil and holds
// no state.
class ModelsHook : public C3DModelsHook {
public:
    void createPICTData2Pixels(char const* bytes, SInt32 length, SInt32& width, SInt32& height,
                               SInt32 components, unsigned char*& pixels, bool blend,
                               UInt32 key) override {
        C3DObjectUtil::createPICTData2Pixels(bytes, length, width, height, components, pixels,
                                             blend, key);
    }
    void createPixels2PICTData(unsigned char* pixels, SInt32 width, SInt32 height,
                               SInt32 components, std::string& bytes) override {
        C3DObjectUtil::createPixels2PICTData(pixels, width, height, components, bytes);
    }
};

} // namespace

bool C3DObjectUtil::FSpLocationFromFullPath(const char* path, FSSpec& spec) {
    spec = FSSpec{};
    if (path == nullptr) return false;
    const OSErr err = CMiscUtil::FSPathMakeFSSpec(path, &spec, nullptr);
    return err == noErr || err == fnfErr;
}

bool C3DObjectUtil::FSpGetFullPath(const FSSpec& file, std::string& path) {
    path.clear();
    // A failed call may have left part of a path behind; clearing it makes an empty string the one
    // sign of failure.
    if (FSMakePath(file, path) != 0) path.clear();
    return !path.empty();
}

// On success the old image is disposed and the caller's pointer replaced, so no other copy of the
// old pointer may be used afterwards. On failure the caller still owns the original.
bool C3DObjectUtil::CheckTextureLimitGWorld(GWorldPtr& image, SInt32& width, SInt32& height) {
    if (image == nullptr) return false;
    Rect bounds;
    GetPortBounds(image, &bounds);
    const SInt32 w = RectWidth(bounds);
    const SInt32 h = RectHeight(bounds);
    if (w <= kTextureLimit && h <= kTextureLimit) return false;
    // Rect lists top, left, bottom, right. A 512 by 1024 image gets height 256 and width 512 * 256
    // / 1024 = 128.
    Rect reduced{0, 0, SInt16(kTextureLimit), SInt16(w * kTextureLimit / h)};
    // The wide case: 1000 by 600 becomes 256 by 153, as the integer division drops the fraction.
    // Square images keep the first form.
    if (h < w) reduced = Rect{0, 0, SInt16(h * kTextureLimit / w), SInt16(kTextureLimit)};
    GWorldPtr smaller = CopyOP(image, &reduced);
    if (smaller == nullptr) return false;
    // The copy has to come before DisposeOP, which releases the source pixels.
    CGWorldUtil::CopyImage(image, smaller, bounds, reduced, srcCopy);
    DisposeOP(image);
    image = smaller;
    // The reduced rectangle starts at 0, 0, so its right and bottom edges are the new width and
    // height.
    width = reduced.right;
    height = reduced.bottom;
    return true;
}

void C3DObjectUtil::createPixels2ImageData(FourCharCode kind, unsigned char* pixels, SInt32 width,
                                           SInt32 height, SInt32 components, std::string& bytes) {
    // Checked before the sides are narrowed to SInt16 for the Rect.
    if (pixels == nullptr || width <= 0 || height <= 0 || components <= 0 ||
        width > MAX_GWORLD_WIDTH || height > MAX_GWORLD_WIDTH)
        return;
    bytes.clear();
    Rect bounds{0, 0, SInt16(height), SInt16(width)};
    UniqueOP image(NewOP(&bounds, nullptr, 0));
    if (image == nullptr) return;
    const ImagePixels out(image.get());
    // Rows are packed without padding, so pixel (h, v) starts at (v * width + h) * components:
    // with width 10 and 4 components, pixel (3, 2) is at byte 92. A fourth byte is stepped over,
    // not read.
    const unsigned char* at = pixels;
    for (SInt32 v = 0; v < height; ++v)
        for (SInt32 h = 0; h < width; ++h, at += components)
            out.StoreColor(h, v, RGBColor{WidenByte(at[0]), WidenByte(at[1]), WidenByte(at[2])});
    // Stays null for a kind that is neither JPEG nor PICT, which leaves bytes empty.
    Handle encoded = nullptr;
    if (kind == kJpegKind)
        encoded = GWorld2JepgH(image.get());
    else if (kind == kPictKind)
        encoded = GWorld2PictH(image.get(), nullptr, nullptr, kScreenDpi);
    // Copied by handle size because encoded data can contain zero bytes.
    if (encoded != nullptr) bytes.assign(*encoded, std::size_t(GetHandleSize(encoded)));
    DisposeHandle(encoded);
}

void C3DObjectUtil::createPixels2PICTData(unsigned char* pixels, SInt32 width, SInt32 height,
                                          SInt32 components, std::string& bytes) {
    createPixels2ImageData(kPictKind, pixels, width, height, components, bytes);
}

void C3DObjectUtil::createPixels2JPEGData(unsigned char* pixels, SInt32 width, SInt32 height,
                                          SInt32 components, std::string& bytes) {
    createPixels2ImageData(kJpegKind, pixels, width, height, components, bytes);
}

void C3DObjectUtil::RegisterWithUtil() {
    // Register receives the address, so the object has to outlive this call; as a function static
    // it does, and repeated calls pass the same one.
    static ModelsHook sHook;
    C3DModelsHook::Register(&sHook);
}
