// Picture panes.
#include "platform/ui/LPicture.h"

#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LStream.h"

#include <limits>

// Draws the picture of a resource id, which DrawSelf looks up at each drawing, so a new id needs
// no more than a Refresh.
LPicture::LPicture(LStream* stream)
    : LPane(stream),
      mPictureID(ResIDT(stream->ReadNumber("picture", 0, std::numeric_limits<ResIDT>::min(),
                                           std::numeric_limits<ResIDT>::max()))) {}

void LPicture::SetPictureID(ResIDT pictureID) {
    if (pictureID == mPictureID) return;
    mPictureID = pictureID;
    Refresh();
}

void LPicture::DrawSelf() {
    // The resource chain keeps the picture, so drawing again reads nothing.
    PicHandle picture = GetPicture(mPictureID);
    Rect frame;
    if (picture == nullptr || !CalcLocalFrameRect(frame)) return;
    Rect placed = PictureFrame(picture);
    // A picture's own frame need not start at 0, so it is shifted without a change of size: from a
    // left of 15 to a pane at 40 it moves by 25.
    OffsetRect(&placed, SInt16(frame.left - placed.left), SInt16(frame.top - placed.top));
    DrawPicture(picture, &placed);
}
