// CopyBits, CopyMask and CopyDeepMask in the current port.
#include "platform/quickdraw/CopyBits.h"

#include "platform/Errors.h"
#include "platform/quickdraw/BitsTransfer.h"
#include "platform/quickdraw/PictRecorder.h"
#include "platform/quickdraw/PortDrawing.h"
#include "platform/quickdraw/QDError.h"
#include "platform/quickdraw/RegionAccess.h"

#include <optional>

void CopyDeepMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits,
                  const Rect* srcRect, const Rect* maskRect, const Rect* dstRect, SInt16 mode,
                  RgnHandle maskRgn) {
    if (srcRect == nullptr || dstRect == nullptr || (maskBits != nullptr && maskRect == nullptr)) {
        SetQDError(paramErr);
        return;
    }
    TransferRequest request;
    request.src = srcBits;
    request.mask = maskBits;
    request.dst = dstBits;
    request.srcRect = *srcRect;
    request.maskRect = maskRect != nullptr ? *maskRect : Rect{};
    request.dstRect = *dstRect;
    request.mode = mode;
    request.maskRgn = maskRgn != nullptr ? &maskRgn->region : nullptr;
    // The current port's colours always take part; its clip region and port rectangle
    // only limit copies into the port's own pixels, not into another image.
    std::optional<QRegion> clip;
    if (const OpaqueGrafPtr* port = CurrentGrafPort(); port != nullptr) {
        if (dstBits != nullptr && dstBits->baseAddr == port->pixMap.baseAddr) {
            clip = DrawableArea(*port);
            request.clip = &*clip;
            // A picture being recorded in the port keeps the copied pixels.
            if (srcBits != nullptr && maskBits == nullptr)
                RecordCopyBits(port, *srcBits, *srcRect, *dstRect, mode);
        }
        request.colors = ColorsOf(*port);
    }
    const OSErr err = TransferBits(request);
    if (err == noErr && dstBits != nullptr) {
        QRect drawn = ToQRect(*dstRect).intersected(ToQRect(dstBits->bounds));
        if (clip) drawn = drawn.intersected(clip->boundingRect());
        NoteDrawnInto(*dstBits, drawn);
    }
    SetQDError(err);
}

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* dstRect, SInt16 mode, RgnHandle maskRgn) {
    CopyDeepMask(srcBits, nullptr, dstBits, srcRect, nullptr, dstRect, mode, maskRgn);
}

void CopyMask(const BitMap* srcBits, const BitMap* maskBits, const BitMap* dstBits,
              const Rect* srcRect, const Rect* maskRect, const Rect* dstRect) {
    CopyDeepMask(srcBits, maskBits, dstBits, srcRect, maskRect, dstRect, srcCopy, nullptr);
}
