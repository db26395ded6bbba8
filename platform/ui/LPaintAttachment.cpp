// Painting and erasing a host's frame.
#include "platform/ui/LPaintAttachment.h"

#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LPane.h"
#include "platform/ui/LStream.h"

namespace {

// Fills a host pane's frame with one colour when the draw message reaches the attachment.
// ExecuteSelf works out the frame in local coordinates and hands it to the virtual Fill, so the
// two classes differ only in which port colour they set and which call fills the rectangle. Both
// put the port's previous colour back afterwards.
constexpr size_t kColorFields = 3;
constexpr SInt32 kMaxComponent = 65535;

RGBColor ColorOf(LStream* stream) {
    const std::vector<SInt32> rgb = stream->ReadNumbers("color", kColorFields, 0, kMaxComponent, {0, 0, 0});
    return RGBColor{UInt16(rgb[0]), UInt16(rgb[1]), UInt16(rgb[2])};
}

} // namespace

LPaintAttachment::LPaintAttachment(const RGBColor& color, Boolean executeHost)
    : LAttachment(msg_DrawOrPrint, executeHost), mColor(color) {}

LPaintAttachment::LPaintAttachment(LStream* stream) : LPaintAttachment(ColorOf(stream)) {}

void LPaintAttachment::ExecuteSelf(MessageT message, void*) {
    const auto* host = dynamic_cast<const LPane*>(GetOwnerHost());
    Rect frame;
    // A host that is not a pane, or whose frame leaves 16-bit coordinates, is left unfilled.
    if (message == msg_DrawOrPrint && host != nullptr && host->CalcLocalFrameRect(frame)) Fill(frame);
}

void LPaintAttachment::Fill(const Rect& frame) const {
    RGBColor saved;
    GetForeColor(&saved);
    RGBForeColor(&mColor);
    PaintRect(&frame);
    RGBForeColor(&saved);
}

void LColorEraseAttachment::Fill(const Rect& frame) const {
    RGBColor saved;
    GetBackColor(&saved);
    RGBBackColor(&mColor);
    EraseRect(&frame);
    RGBBackColor(&saved);
}
