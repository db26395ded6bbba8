// The preview grid's printing helpers: one item's picture drawn into a given rectangle.
#include "util/ui/CImageView.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/GraphicFiles.h"
#include "util/image/OffscreenImages.h"

namespace {

// The picture keeps a tenth of the rectangle's width and height free on each side.
constexpr SInt16 kMarginFraction = 10;

} // namespace

SInt32 CImageView::PrintCImageView(const FSSpec&, SInt32, SInt32, bool, PreviewDrawer, const char*) {
    return 0;
}

void CImageView::drawImagePreview(const FSSpec& item, GWorldPtr dest, SInt32, Rect& r) {
    GWorldPtr read = nullptr;
    if (CGraphicUtil::ReadGraphicFile(item, &read, GetMainDepth()) != noErr || read == nullptr) return;
    const UniqueOP picture(read);
    if (dest == nullptr) return;
    Rect inner = r;
    InsetRect(&inner, SInt16((r.right - r.left) / kMarginFraction), SInt16((r.bottom - r.top) / kMarginFraction));
    SavedGWorld saved;
    SetGWorld(dest, nullptr);
    ForeColor(blackColor);
    BackColor(whiteColor);
    Rect bounds;
    GetPortBounds(picture.get(), &bounds);
    CopyImage(picture.get(), dest, bounds, inner);
    DrawItemName(item, inner);
}
