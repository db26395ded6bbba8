// The landscape panel's commands: a picture file as a new landscape item, the selected
// item's height picture saved as JPEG, random terrain, deleting the selected item, and texture files.
#include "windows/CLandscapeControlView.h"

#include "model/CLandscapeItem.h"
#include "platform/Errors.h"
#include "platform/ui/UFileChooser.h"
#include "util/CQuickTimeUtil.h"
#include "util/Misc.h"
#include "util/image/ImageFiles.h"
#include "util/image/JPEGFile.h"
#include "util/ui/CNavServicesDialogs.h"
#include "util/ui/CPhotoPict.h"
#include "util/ui/CResizePaneAttachment.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/FileMessages.h"
#include "windows/CEditorHook.h"
#include "windows/CTexturePane.h"
#include "windows/CTextureWindow.h"
#include "windows/LandscapeTerrain.h"

namespace {

constexpr SInt16 kStringList = 1000;
// The open dialog's options: previews.
constexpr UInt32 kOpenDialogOptions = 0xE5;
constexpr OSType kAnyCreator = FOUR_CHAR_CODE("????");
constexpr OSType kJPEGType = FOUR_CHAR_CODE("JPEG");
constexpr char const* kJPEGSuffix = "jpg";

void ShowMessage(SInt32 index) {
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    CWindowUtil::ShowPpobMessageDlg(text.c_str());
}

// The string with each "%d" replaced by the number.
void ShowMessageWithNumber(SInt32 index, SInt64 number) {
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    const std::string digits = std::to_string(number);
    for (auto at = text.find("%d"); at != std::string::npos; at = text.find("%d", at + digits.size()))
        text.replace(at, 2, digits);
    CWindowUtil::ShowPpobMessageDlg(text.c_str());
}

// Why a picture file gave no picture: a file too large to take into memory (the text names
// the largest in megabytes), a picture too large (the text names the largest side in its
// "%d"s), or no picture at all.
void ShowUnreadPicture(const FSSpec& file, OSErr err) {
    constexpr int kMegabyteShift = 20;
    if (IsBeyondImageFileLimit(file))
        ShowMessageWithNumber(CLandscapeControlView::kTooLargeFileString, kMaxImageFileBytes >> kMegabyteShift);
    else if (err == fsDataTooBigErr)
        ShowMessageWithNumber(CLandscapeControlView::kTooLargePictureString, CQuickTimeUtil::kMaxPictureSide);
    else
        ShowMessage(CLandscapeControlView::kUnreadablePictureString);
}

} // namespace

void CLandscapeControlView::doReadImage() {
    CEditorHook& editor = CEditorHook::Get();
    if (!editor.HasLandscapeView()) return;
    FSSpec file;
    if (!CNavServicesDialogs::AskOpenGraphicOneFile(file, kOpenDialogOptions)) return;
    auto* item = new CLandscapeItem;
    item->SetHeight(kNewItemHeight);
    OSErr err = noErr;
    CPhotoPict* picture = editor.CreateLandscapePicture(item, file, &err);
    if (picture == nullptr || picture->GetOrgPhotoGWorld() == nullptr) {
        // Deleting the item takes its pane with it: the layout stays as it was.
        delete item;
        if (picture != nullptr) ShowUnreadPicture(file, err);
        return;
    }
    CResizePaneAttachment::SelectCResizePane(picture);
    editor.ChangeDocument();
}

void CLandscapeControlView::doWriteImage() {
    CPhotoPict* picture = CEditorHook::Get().GetSelectedLandscapePicture();
    if (picture == nullptr || picture->GetOrgPhotoGWorld() == nullptr) return;
    SaveFileRequest request;
    request.defaultName = std::string(Misc::LoadResorceCString(kStringList, kPictureNameString)) + "." + kJPEGSuffix;
    request.formatNames = {"JPEG"};
    request.formatSuffixes = {kJPEGSuffix};
    FileChoice choice;
    if (UFileChooser::AskSaveFile(request, choice) != noErr) return;
    const OSErr err = SaveJPEG(picture->GetOrgPhotoGWorld(), choice.file, kAnyCreator, kJPEGType, codecNormalQuality);
    if (err != noErr) file_messages::ShowSaveFailure(choice.file.name, err);
}

void CLandscapeControlView::doAutoCreate() { AutoCreateTerrainItem(); }

void CLandscapeControlView::doDelete() {
    CLandscapeItem* item = CEditorHook::Get().GetSelectedLandscapeItem();
    if (item == nullptr) return;
    delete item;
    if (CLandscapeControlView* view = GetCLandscapeControlView()) view->UpdateControl(nullptr);
}

void CLandscapeControlView::SetTerrainTextureName(CTexturePane* pane, char const* name) {
    if (pane == nullptr || name == nullptr) return;
    FSSpec file;
    CTextureWindow::GetTextureFileFSSpec(name, file);
    pane->SetFSSpec(file);
}
