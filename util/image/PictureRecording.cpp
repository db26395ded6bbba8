// Recording offscreen images as pictures: the image is made current and copied onto itself
// while a picture is open, so that the picture keeps the pixels.
#include "util/image/PictureRecording.h"

#include "platform/quickdraw/ColorTables.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/OffscreenImages.h"

namespace {

constexpr UInt32 kScreenDpi = 72;
constexpr SInt16 kPictureVersion = -2;
constexpr SInt16 kIndexedDepth = 8;
constexpr GWorldFlags kClutFlags = clipPix | keepLocal;
constexpr RGBColor kBlack{0, 0, 0};

Rect BoundsOf(GWorldPtr image) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    return bounds;
}

OpenCPicParams Header(const Rect& frame, UInt32 dpi) {
    OpenCPicParams params;
    params.srcRect = frame;
    params.hRes = params.vRes = Fixed(dpi << 16);
    params.version = kPictureVersion;
    return params;
}

// The current port becomes image with a black foreground for the copies; both come back
// when the object goes.
class DrawingIn {
public:
    explicit DrawingIn(GWorldPtr image) : mSaved(image) {
        GetForeColor(&mFore);
        RGBForeColor(&kBlack);
    }
    ~DrawingIn() { RGBForeColor(&mFore); }
    DrawingIn(const DrawingIn&) = delete;
    DrawingIn& operator=(const DrawingIn&) = delete;

private:
    SavedGWorld mSaved;
    RGBColor mFore;
};

} // namespace

PicHandle GWorld2PictH(GWorldPtr image, Rect* frame, Rect* scaled, UInt32 dpi) {
    if (image == nullptr) return nullptr;
    const Rect bounds = BoundsOf(image);
    const OpenCPicParams header = Header(frame != nullptr ? *frame : bounds, dpi);
    PicHandle picture = nullptr;
    {
        DrawingIn drawing(image);
        if (scaled == nullptr) {
            picture = RecordImageCopy(image, bounds, bounds, header);
        } else {
            UniqueOP copy(NewOP(scaled, nullptr, GetGworldDepth(image)));
            if (copy == nullptr) return nullptr;
            DrawingIn drawingCopy(copy.get());
            CopyImage(image, copy.get(), bounds, *scaled);
            picture = RecordImageCopy(copy.get(), *scaled, *scaled, header);
        }
    }
    const Rect pictureFrame = PictureFrame(picture);
    if (picture != nullptr && EmptyRect(&pictureFrame)) {
        KillPicture(picture);
        return nullptr;
    }
    return picture;
}

PicHandle GWorldRect2PictH(GWorldPtr image, Rect* srcRect, Rect* dstRect) {
    if (image == nullptr) return nullptr;
    const Rect bounds = BoundsOf(image);
    const Rect from = srcRect != nullptr ? *srcRect : bounds;
    Rect to = dstRect != nullptr ? *dstRect : bounds;
    OffsetRect(&to, SInt16(-to.left), SInt16(-to.top));
    DrawingIn drawing(image);
    return RecordImageCopy(image, from, to, Header(to, kScreenDpi));
}

PicHandle GWorld2ClutPictH(GWorldPtr image, Rect frame, UInt32 dpi, SInt16 ctID) {
    if (image == nullptr) return nullptr;
    CTabHandle table = ctID != 0 ? GetCTable(ctID) : nullptr;
    const Rect bounds = BoundsOf(image);
    GWorldPtr indexed = nullptr;
    if (table != nullptr)
        NewGWorld(&indexed, kIndexedDepth, &bounds, table, GetGWorldDevice(image), kClutFlags);
    DisposeCTable(table);
    if (indexed == nullptr) return GWorld2PictH(image, &frame, nullptr, dpi);
    UniqueOP owned(indexed);
    DrawingIn drawing(indexed);
    CopyImage(image, indexed, bounds, bounds);
    return RecordImageCopy(indexed, bounds, bounds, Header(frame, dpi));
}
