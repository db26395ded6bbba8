// The item editor's icon views.
#include "windows/C3DItemEditIconView.h"

#include "items3d/C3DItemObject.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LStream.h"
#include "util/image/RectFunctions.h"

namespace {

// Draws an item's icon picture with a grey frame around the view. The item is set from outside and
// not deleted here; without an item nothing is drawn, and without an icon just the frame.
constexpr UInt16 kFrameGrey = 45056;

} // namespace

C3DItemEditIconView::C3DItemEditIconView(LStream* stream) : LView(stream) {
    mReserved = stream->ReadNumber("reserved", 0);
}

Rect C3DItemEditIconView::IconRect(const Rect& picture, const Rect& view) {
    // Both sides must be strictly smaller: in a 48 by 48 view a 32 by 32 icon is centred, while
    // one 32 wide and 64 high is fitted.
    const bool smaller = picture.right - picture.left < view.right - view.left &&
                         picture.bottom - picture.top < view.bottom - view.top;
    return smaller ? GetCenterRect(picture, view) : GetFitRect(picture, view);
}

void C3DItemEditIconView::DrawSelf() {
    if (!FocusDraw() || mItem == nullptr) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    if (Handle icon = mItem->GetIconDataHandle()) {
        const Rect destination = IconRect(PictureFrame(PicHandle(icon)), frame);
        DrawPicture(PicHandle(icon), &destination);
    }
    const RGBColor grey{kFrameGrey, kFrameGrey, kFrameGrey};
    RGBForeColor(&grey);
    FrameRect(&frame);
    // The colour belongs to the port and outlasts this call, so black is put back for later
    // drawing.
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
}
