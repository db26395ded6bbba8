// The skin view: an image through a mask over the frame.
#include "util/ui/CGWorldSkinView.h"

#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/ui/LStream.h"

namespace {

constexpr size_t kColorFields = 3;
constexpr SInt32 kMaxComponent = 65535;

// The three indexes and the narrowing to UInt16 rely on the count and the 0 to 65535 range passed
// to ReadNumbers.
RGBColor ReadColor(LStream* stream, const char* field) {
    const std::vector<SInt32> rgb = stream->ReadNumbers(field, kColorFields, 0, kMaxComponent, {0, 0, 0});
    return RGBColor{UInt16(rgb[0]), UInt16(rgb[1]), UInt16(rgb[2])};
}

UniqueOP PaintedImage(const RGBColor& color) {
    Rect bounds{0, 0, CGWorldSkinView::kSkinSize, CGWorldSkinView::kSkinSize};
    UniqueOP image(NewOP(&bounds, nullptr, GetMainDepth()));
    if (image == nullptr) return image;
    // RGBForeColor and PaintRect work on the current port, so the new image must be made current
    // first. It is left current on return, and the caller has to put the earlier port back.
    SetGWorld(image.get(), nullptr);
    RGBForeColor(&color);
    PaintRect(&bounds);
    return image;
}

} // namespace

CGWorldSkinView::CGWorldSkinView(LStream* stream)
    : LView(stream), mImageColor(ReadColor(stream, "imageColor")), mMaskColor(ReadColor(stream, "maskColor")) {
    // Called from the body because it paints with both colours, which the initialisers have to
    // read first.
    FinishCreateSelf();
}

void CGWorldSkinView::FinishCreateSelf() {
    SavedGWorld saved;
    // An image that cannot be made stays null, and DrawSelf then draws nothing. A later call would
    // try again for the missing one only.
    if (mSkinImage == nullptr) mSkinImage = PaintedImage(mImageColor);
    if (mSkinMask == nullptr) mSkinMask = PaintedImage(mMaskColor);
}

void CGWorldSkinView::DrawSelf() {
    if (mSkinImage == nullptr || mSkinMask == nullptr) return;
    Rect frame;
    if (!CalcLocalFrameRect(frame)) return;
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    if (port == nullptr) return;
    const Rect skin{0, 0, kSkinSize, kSkinSize};
    // One source rectangle serves image and mask because both are made at kSkinSize.
    CopyDeepMask(GetPortBitMapForCopyBits(mSkinImage.get()), GetPortBitMapForCopyBits(mSkinMask.get()),
                 GetPortBitMapForCopyBits(port), &skin, &skin, &frame, srcCopy, nullptr);
}
