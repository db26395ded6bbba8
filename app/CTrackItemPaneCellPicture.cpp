// Cell pictures decoded once per distinct PNG bytes and shared by the panes.
#include "app/CTrackItemPaneCellPicture.h"

#include "app/EditorGeometry.h"
#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/CPng.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ImagePixels.h"

#include <cstdlib>
#include <unordered_map>

namespace {

constexpr SInt16 kDepth = 32;
constexpr RGBColor kBlendColor{0xA000, 0xA000, 0xA000};
constexpr UInt8 kOpaqueAlpha = 0xFF;
constexpr SInt32 kRGBA = 4;
constexpr SInt32 kRGB = 3;
// An 8-bit sample widened to a 16-bit channel.
constexpr UInt16 kByteToChannel = 0x101;
// A picture without alpha is masked as the layout's cell pictures are: the colour of its
// top-left pixel, all of it, is transparent.
constexpr SInt16 kKeyPixel = 0;
constexpr SInt16 kKeyPercent = 100;

// The pictures panes hold, by their PNG bytes. It lives as long as the program, so that
// panes deleted at exit still find it.
std::unordered_map<std::string, std::weak_ptr<CellPicture>>& Pictures() {
    static auto* pictures = new std::unordered_map<std::string, std::weak_ptr<CellPicture>>;
    return *pictures;
}

GWorldPtr NewImage(SInt16 width, SInt16 height) {
    GWorldPtr image = nullptr;
    const Rect bounds{0, 0, height, width};
    return NewGWorld(&image, kDepth, &bounds, nullptr, nullptr, 0) == noErr ? image : nullptr;
}

void Dispose(GWorldPtr image) {
    if (image != nullptr) DisposeGWorld(image);
}

} // namespace

std::shared_ptr<CellPicture> CellPicture::Find(const std::string& png) {
    auto& pictures = Pictures();
    if (auto found = pictures.find(png); found != pictures.end()) {
        if (std::shared_ptr<CellPicture> held = found->second.lock()) return held;
    }
    // The last pane to let go of a picture takes it out of the table.
    std::shared_ptr<CellPicture> picture(new CellPicture, [png](CellPicture* released) {
        Pictures().erase(png);
        delete released;
    });
    picture->Decode(png);
    pictures[png] = picture;
    return picture;
}

CellPicture& CellPicture::None() {
    static auto* none = new CellPicture;
    return *none;
}

GWorldPtr CellPicture::BlendMask() {
    static GWorldPtr sBlend = [] {
        const Rect bounds{0, 0, SInt16(editor::kCellSize), SInt16(editor::kCellSize)};
        GWorldPtr image = NewImage(bounds.right, bounds.bottom);
        if (image != nullptr) {
            SavedGWorld saved(image);
            RGBForeColor(&kBlendColor);
            PaintRect(&bounds);
        }
        return image;
    }();
    return sBlend;
}

CellPicture::~CellPicture() {
    Dispose(mPicture);
    Dispose(mMask);
    Dispose(mFaded);
}

void CellPicture::Decode(const std::string& png) {
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 bytesPerPixel = 0;
    char* rows = nullptr;
    if (png.empty() || !CPng::ReadPng(png.data(), SInt32(png.size()), &width, &height, &bytesPerPixel, &rows)) return;
    mPicture = NewImage(SInt16(width), SInt16(height));
    if (bytesPerPixel == kRGBA) mMask = NewImage(SInt16(width), SInt16(height));
    if (mPicture != nullptr) {
        // Samples become pixels as SetCPixel would write them; the mask is black where the
        // picture is opaque.
        const ImagePixels image(mPicture);
        const ImagePixels mask(mMask);
        const bool colour = bytesPerPixel >= kRGB;
        const auto* bytes = reinterpret_cast<const unsigned char*>(rows);
        for (SInt32 y = 0; y < height; ++y) {
            for (SInt32 x = 0; x < width; ++x) {
                const unsigned char* at = bytes + (y * width + x) * bytesPerPixel;
                image.StoreColor(x, y, RGBColor{UInt16(at[0] * kByteToChannel), UInt16(at[colour ? 1 : 0] * kByteToChannel),
                                                UInt16(at[colour ? 2 : 0] * kByteToChannel)});
                if (mMask != nullptr) {
                    const UInt16 weight = UInt16((kOpaqueAlpha - at[3]) * kByteToChannel);
                    mask.StoreColor(x, y, RGBColor{weight, weight, weight});
                }
            }
        }
    }
    std::free(rows);
    // A picture written back without alpha (turned or mirrored in the editor) keeps its
    // transparent ground through the key colour, so that it never covers its cell.
    if (mPicture != nullptr && mMask == nullptr) {
        mMask = NewImage(SInt16(width), SInt16(height));
        if (mMask == nullptr) return;
        const Rect bounds{0, 0, SInt16(height), SInt16(width)};
        CopyBits(GetPortBitMapForCopyBits(mPicture), GetPortBitMapForCopyBits(mMask), &bounds, &bounds, srcCopy,
                 nullptr);
        if (CGWorldUtil::ConvertMaskGworld(&mMask, kKeyPixel, kKeyPixel, kKeyPercent, 0) != noErr) {
            Dispose(mMask);
            mMask = nullptr;
        }
    }
}

void CellPicture::Draw(GWorldPtr port, const Rect& rect) const {
    if (mPicture == nullptr || port == nullptr) return;
    Rect source;
    GetPortBounds(mPicture, &source);
    const BitMap* destination = GetPortBitMapForCopyBits(port);
    if (mMask != nullptr) {
        CopyMask(GetPortBitMapForCopyBits(mPicture), GetPortBitMapForCopyBits(mMask), destination, &source,
                 &source, &rect);
    } else {
        CopyBits(GetPortBitMapForCopyBits(mPicture), destination, &source, &rect, srcCopy, nullptr);
    }
}

GWorldPtr CellPicture::FadedCell() {
    if (mFaded != nullptr) return mFaded;
    const Rect bounds{0, 0, SInt16(editor::kCellSize), SInt16(editor::kCellSize)};
    mFaded = NewImage(bounds.right, bounds.bottom);
    if (mFaded == nullptr) return nullptr;
    SavedGWorld saved(mFaded);
    RGBForeColor(&editor::kWhite);
    PaintRect(&bounds);
    RGBForeColor(&editor::kBlack);
    Draw(mFaded, bounds);
    return mFaded;
}
