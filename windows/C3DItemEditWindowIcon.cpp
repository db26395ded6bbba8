// C3DItemEditWindow: the item's icon, made from the preview or read from a picture file,
// and the preview's icon-area frame.
#include "windows/C3DItemEditWindow.h"

#include "platform/Errors.h"
#include "platform/Memory.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "util/CQuickTimeUtil.h"
#include "util/Misc.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictureRecording.h"
#include "util/image/RectFunctions.h"
#include "util/ui/CNavServicesDialogs.h"
#include "windows/C3DItemEditView.h"

namespace {

constexpr SInt16 kIconSide = 40;
constexpr UInt32 kGraphicDialogFlags = 0xE5;
constexpr PaneIDT kIconFrame = FOUR_CHAR_CODE("iFrm");
constexpr PaneIDT kMakeIcon = FOUR_CHAR_CODE("CIcn");

// Gives the item a copy of the picture and kills the picture.
void GiveIcon(C3DItemObject& item, PicHandle picture) {
    // With no picture there is nothing to free, and the item keeps its current icon.
    if (picture == nullptr) return;
    Handle copy = Handle(picture);
    // HandToHand replaces copy with a new handle to the same bytes, so the item holds its own
    // block and the original can go. If the duplication fails, the icon stays as it was and the
    // picture is still killed.
    if (HandToHand(&copy) == noErr) item.SetIconDataHandle(copy);
    KillPicture(picture);
}

} // namespace

void C3DItemEditWindow::doIconFrame() {
    const SInt32 value = Misc::GetValue(this, kIconFrame);
    if (C3DItemEditView* preview = GetPreview()) {
        preview->mSnapshotFrame = value != 0 ? 1 : 0;
        preview->UpdateGL();
    }
    // An icon can only be made while the frame is shown, so the button follows the frame checkbox.
    Misc::SetEnable(this, kMakeIcon, value != 0);
}

void C3DItemEditWindow::doCreateIcon() {
    StopListening();
    C3DItemEditView* preview = GetPreview();
    if (mItem != nullptr && preview != nullptr) {
        GWorldPtr image = nullptr;
        char* pixels = nullptr;
        preview->drawGLSnapshot(image, pixels);
        if (image != nullptr) {
            const Rect icon{0, 0, kIconSide, kIconSide};
            Rect bounds;
            GetPortBounds(image, &bounds);
            // The icon square is fitted to the snapshot here, the reverse of doImportIconFile:
            // this picks the part of the snapshot to take, and the destination is the full 40 by
            // 40.
            Rect source = GetFitRect(icon, bounds);
            Rect destination = icon;
            GiveIcon(*mItem, GWorldRect2PictH(image, &source, &destination));
        }
        // Both buffers from drawGLSnapshot are released here, outside the image test, so the
        // pixels are freed even when no image came back.
        CGWorldUtil::DisposeOP(&image);
        delete[] pixels;
        RefreshIconViews();
    }
    StartListening();
}

void C3DItemEditWindow::doImportIconFile() {
    if (mItem != nullptr) {
        FSSpec file;
        if (CNavServicesDialogs::AskOpenGraphicOneFile(file, kGraphicDialogFlags)) {
            UpdatePort();
            GWorldPtr image = nullptr;
            if (CQuickTimeUtil::ReadGraphicsImporterForFile(file, &image, nullptr) == noErr && image != nullptr) {
                Rect bounds;
                GetPortBounds(image, &bounds);
                Rect destination = GetFitRect(bounds, Rect{0, 0, kIconSide, kIconSide});
                // Moves the fitted rectangle to the origin, keeping its size: top 10 and bottom 30
                // become 0 and 20, so the picture starts at its own corner.
                OffsetRect(&destination, SInt16(-destination.left), SInt16(-destination.top));
                GiveIcon(*mItem, GWorldRect2PictH(image, &bounds, &destination));
                DisposeOP(image);
            }
        }
    }
    RefreshIconViews();
}
