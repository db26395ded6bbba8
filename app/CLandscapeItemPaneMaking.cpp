// Making the landscape pictures: for the landscape panel, the editor's paste and undo, and
// the layout model's reading of 'Lnd2' and older 'LndI' records.
#include "app/CLandscapeItemPane.h"

#include "app/CMainWindow.h"
#include "app/CResizeLandscapeAttachment.h"
#include "model/CLandscapeItem.h"
#include "platform/Errors.h"
#include "platform/files/FileCatalog.h"
#include "util/CMisc.h"
#include "util/Misc.h"
#include "util/image/OffscreenImages.h"

namespace {

// The editor window's landscape layer, or null.
LView* LandscapeView() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    // Gives null when there is no window, and also when the pane is absent or is not a view.
    return window != nullptr ? dynamic_cast<LView*>(window->FindPaneByID(CMainWindow::kLandscapeViewPane)) : nullptr;
}

// A private temporary file for picture bytes: named, written and removed when it goes.
class TemporaryPictureFile {
public:
    TemporaryPictureFile(char const* data, SInt32 length) {
        std::string path;
        CMisc::GetNewTempFilePath(path);
        // Both flags stay false on this early return, so IsWritten reports the failure and the
        // destructor deletes nothing.
        if (path.empty()) return;
        path += ".temp";
        const OSErr err = FSPathMakeFSSpec(path, &mFile);
        // fnfErr is the expected answer for a name that is not in use yet, so it does not stop the
        // write.
        if (err != noErr && err != fnfErr) return;
        // Set before the write, so that a file left half written by a failure is still deleted.
        mNamed = true;
        mWritten = Misc::writePtrFSSpec(mFile, const_cast<char*>(data), length) == noErr;
    }
    ~TemporaryPictureFile() {
        if (mNamed) FSpDelete(mFile);
    }
    // A copy would delete the same file a second time, possibly while the other object still needs
    // it.
    TemporaryPictureFile(const TemporaryPictureFile&) = delete;
    TemporaryPictureFile& operator=(const TemporaryPictureFile&) = delete;

    bool IsWritten() const { return mWritten; }
    const FSSpec& File() const { return mFile; }

private:
    FSSpec mFile;
    bool mNamed = false;
    bool mWritten = false;
};

// Places the pane on the item's frame, as read, moved by (dx, dy).
void PlaceOnItemFrame(CLandscapeItemPane* pane, const Rect& frame, SInt32 dx, SInt32 dy) {
    // Both edges of each axis move by the same amount, so the size is kept: {40, 80, 240, 280}
    // with dx 40 and dy 0 becomes {40, 120, 240, 320}.
    pane->PlaceOnLayoutFrame(Rect{SInt16(frame.top + dy), SInt16(frame.left + dx), SInt16(frame.bottom + dy),
                                  SInt16(frame.right + dx)});
}

} // namespace

CLandscapeItemPane* CLandscapeItemPane::CreateCLandscapeItemPane(CLandscapeItem* item, Point where,
                                                                 LListener* listener,
                                                                 const FSSpec& file,
                                                                 OSErr* readError) {
    // Pictures live on the editor's landscape layer; without it the item keeps none.
    LView* view = LandscapeView();
    // Checked before anything is allocated or the item is touched.
    if (item == nullptr || view == nullptr) return nullptr;
    SPaneInfo info;
    info.width = kNewPaneSide;
    info.height = kNewPaneSide;
    info.left = where.h;
    info.top = where.v;
    info.superView = view;
    auto* pane = new CLandscapeItemPane(item, info, SViewInfo{});
    item->SetLPane(pane);
    item->SetLandscapeItemTrack();
    // A failed read does not undo the pane: it is still returned, without a picture, and the error
    // reaches the caller only through readError.
    const OSErr err = file.name.empty() ? OSErr(noErr) : pane->SetPhotoPictFile(file);
    if (readError != nullptr) *readError = err;
    auto* attachment = new CResizeLandscapeAttachment(pane);
    attachment->createCResizePaneAttachmentFrame();
    pane->AddAttachment(attachment);
    if (listener != nullptr) attachment->AddListener(listener);
    // The pane has been quiet since its constructor, so reading the picture did not synchronise
    // the item. From here on its changes reach the item.
    pane->mQuiet = false;
    // An empty pane has nothing to hand over, so the item keeps its own data until a picture is
    // set.
    if (pane->GetOrgPhotoGWorld() != nullptr) item->SynchronizeWithPane();
    return pane;
}

bool CLandscapeItemPane::CreateTemporaryCLandscapeItemPaneByPlaneimage(CLandscapeItem* item,
                                                                       CLandscapeItemPane*& pane, char const* data,
                                                                       SInt32 length, bool keepFrame, SInt32 dx,
                                                                       SInt32 dy) {
    if (data == nullptr || length < 1 || item == nullptr) return false;
    GWorldPtr image = nullptr;
    // The bytes are converted before the item or pane is touched, so bad data changes nothing.
    if (!planeImage2Gworld(data, length, image)) return false;
    // The frame as read: taking the picture resizes the pane, which the item follows.
    Rect frame;
    item->GetFrameRect(frame);
    const bool made = pane == nullptr;
    // The empty FSSpec names no file; the picture is set from the image below, for new and
    // existing panes alike.
    if (made) pane = CreateCLandscapeItemPane(item, Point{0, 0}, CMainWindow::GetCMainWindow(), FSSpec{});
    if (pane != nullptr) {
        pane->SetPhotoPictGWorld(&image, false);
        // Comes after the picture, whose arrival may have changed the size, and puts back the
        // frame saved above, moved by the offsets.
        if (!keepFrame) PlaceOnItemFrame(pane, frame, dx, dy);
    }
    DisposeOP(image);
    // False is also the result when an existing pane took the picture, so it does not by itself
    // mean failure.
    return made && pane != nullptr;
}

bool CLandscapeItemPane::CreateTemporaryCLandscapeItemPaneByJpegimage(CLandscapeItem* item, CLandscapeItemPane*& pane,
                                                                      char const* data, SInt32 length, bool keepFrame,
                                                                      SInt32 dx, SInt32 dy) {
    if (data == nullptr || length < 1 || item == nullptr) return false;
    // The file object lives until the method returns, so the file is still there for either read
    // below.
    const TemporaryPictureFile file(data, length);
    if (!file.IsWritten()) return false;
    Rect frame;
    item->GetFrameRect(frame);
    bool made = false;
    if (pane == nullptr) {
        pane = CreateCLandscapeItemPane(item, Point{0, 0}, CMainWindow::GetCMainWindow(), file.File());
        made = pane != nullptr;
    } else {
        pane->SetPhotoPictFile(file.File());
    }
    // Reading a picture file gives the pane its default square, so the saved frame is applied
    // afterwards.
    if (pane != nullptr && !keepFrame) PlaceOnItemFrame(pane, frame, dx, dy);
    return made;
}
