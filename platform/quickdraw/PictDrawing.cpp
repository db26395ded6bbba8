// Drawing and surveying pictures, and pictures among the resources.
#include "platform/Errors.h"
#include "platform/quickdraw/ColorTables.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PictFormat.h"
#include "platform/quickdraw/PictReader.h"
#include "platform/quickdraw/PictRecorder.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/PixelGrid.h"
#include "platform/quickdraw/PortDrawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/QDError.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/RegionAccess.h"
#include "platform/resources/ResourceManager.h"

namespace {

// Plays a recorded picture into the current port, reports facts about one and fetches one from the
// resources. Drawing and surveying both run WalkPicture, which fills a PictSurvey as it goes.
// Drawing also passes two callbacks: one copies decoded pixels with CopyBits, the other may offer
// the port's own rows as the place to decode into. Both read the survey's frame during the walk,
// so the survey must outlive it.
constexpr ResType kPictureType = FOUR_CHAR_CODE("PICT");
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// Only 8-bit copies get a temporary colour table. It has to last until CopyBits returns, because
// the source map refers to it; if it can't be made, the copy is skipped without an error.
void DrawBits(const PictBits& bits, const Rect& frame, const Rect& dstRect, CGrafPtr port) {
    CTabHandle table = bits.depth == 8 ? NewColorTable(bits.table) : nullptr;
    if (bits.depth == 8 && table == nullptr) return;
    PixMap source =
        DescribePixMap(bits.pixels.get(), bits.rowBytes, bits.bounds, bits.depth, table);
    Rect to = bits.dstRect;
    // Scales from picture to port coordinates: with a frame 0..100 wide and a destination 0..200,
    // a copy at 10..20 lands at 20..40.
    MapRect(&to, &frame, &dstRect);
    CopyBits(&source, GetPortBitMapForCopyBits(port), &bits.srcRect, &to,
             SInt16(bits.mode & ~ditherCopy), nullptr);
    DisposeCTable(table);
}

bool FrameUsable(const Rect& frame) {
    return frame.right > frame.left && frame.bottom > frame.top;
}

// Where a 32-bit copy may be decoded straight into the port's pixels: when CopyBits would
// copy its words unchanged onto a place wholly inside the port's pixels and drawable area
// (not scaled, srcCopy with the black and white DrawPicture sets, nothing recording the
// port's copies). Told as drawn, as CopyBits would.
PictRowTarget DirectTarget(const PictBits& bits, const Rect& frame, const Rect& dstRect,
                           CGrafPtr port) {
    // The dither bit is ignored here as in DrawBits, so a dithered srcCopy still qualifies.
    if ((bits.mode & ~ditherCopy) != srcCopy || IsRecordingIn(port)) return {};
    Rect to = bits.dstRect;
    MapRect(&to, &frame, &dstRect);
    const BitMap& dstBits = *GetPortBitMapForCopyBits(port);
    PixelGrid dst(dstBits);
    if (!dst.IsValid() || dst.Depth() != 32 || RectWidth(to) != RectWidth(bits.srcRect) ||
        RectHeight(to) != RectHeight(bits.srcRect))
        return {};
    const QRect place = ToQRect(to);
    // The difference is empty only if every pixel of the place is drawable; a single clipped pixel
    // refuses the direct path.
    if (!ToQRect(dst.Bounds()).contains(place) || !(QRegion(place) - DrawableArea(*port)).isEmpty())
        return {};
    // Comes after the last refusal, so a copy that is turned down is not noted here.
    NoteDrawnInto(dstBits, place);
    // Four bytes per pixel from the left bound: with bounds starting at -10 and a copy at 5, the
    // row starts 60 bytes in.
    return PictRowTarget{dst.Row(to.top) + (to.left - dst.Bounds().left) * 4, dst.RowBytes()};
}

} // namespace

Rect PictureFrame(PicHandle picture) {
    Rect frame;
    if (picture == nullptr || *picture == nullptr) return frame;
    ByteReader reader(*picture, std::size_t(GetHandleSize(picture)));
    pict::Header header;
    return ReadRecord(reader, header) ? header.frame : Rect{};
}

void DrawPicture(PicHandle myPicture, const Rect* dstRect) {
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    if (myPicture == nullptr || *myPicture == nullptr || dstRect == nullptr || port == nullptr) {
        SetQDError(paramErr);
        return;
    }
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    // CopyBits tints with the port's colours, and DirectTarget counts on black and white being
    // set.
    RGBForeColor(&kBlack);
    RGBBackColor(&kWhite);
    // A frame drawn at its own size draws each copy that is not scaled as it is decoded.
    const Rect frame = PictureFrame(myPicture);
    // Only sizes are compared, so a frame merely moved, 0..100 onto 50..150, still counts.
    const bool inBands =
        RectWidth(frame) == RectWidth(*dstRect) && RectHeight(frame) == RectHeight(*dstRect);
    PictSurvey survey;
    const OSErr err = WalkPicture(
        *myPicture, std::size_t(GetHandleSize(myPicture)), survey,
        [&](const PictBits& bits) {
            // An empty frame gives MapRect nothing to scale from.
            if (FrameUsable(survey.frame)) DrawBits(bits, survey.frame, *dstRect, port);
        },
        inBands,
        [&](const PictBits& bits) {
            return FrameUsable(survey.frame) ? DirectTarget(bits, survey.frame, *dstRect, port)
                                             : PictRowTarget();
        });
    // Reached on failure too, since the walk's error is only held until the colours are back.
    RGBForeColor(&fore);
    RGBBackColor(&back);
    SetQDError(err);
}

// The four unnamed arguments are ignored, and the caller's record is written only when the whole
// walk succeeds.
OSErr GetPictInfo(PicHandle thePictHandle, PictInfo* thePictInfo, SInt16, SInt16, SInt16, SInt16) {
    if (thePictHandle == nullptr || *thePictHandle == nullptr || thePictInfo == nullptr)
        return paramErr;
    PictSurvey survey;
    const OSErr err = WalkPicture(*thePictHandle, std::size_t(GetHandleSize(thePictHandle)), survey,
                                  PictBitsSink(), false);
    if (err != noErr) return err;
    *thePictInfo =
        PictInfo{survey.version, survey.hRes,        survey.vRes,       survey.sourceRect,
                 survey.depth,   survey.bitMapCount, survey.pixMapCount};
    return noErr;
}

PicHandle GetPicture(SInt16 pictureID) {
    return GetResource(kPictureType, pictureID);
}
