// The layout editor window's framing of layout files: the save check, loading, clearing,
// saving and the recent files.
#include "app/CMainWindow.h"

#include "app/CMainTrackView.h"
#include "app/CPaneControler.h"
#include "app/EditorGeometry.h"
#include "app/LayoutVersions.h"
#include "model/CVantorelDocument.h"
#include "platform/process/Process.h"
#include "platform/ui/StDialogHandler.h"
#include "platform/ui/UFileChooser.h"
#include "util/CMiscUtil.h"
#include "util/CQuickTimeSound.h"
#include "util/CVersionUtil.h"
#include "util/Misc.h"
#include "util/StCFile.h"
#include "util/StThreadCritical.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/FileMessages.h"
#include "windows/CLandscapeControlWindow.h"

namespace {

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kSaveQuestionString = 40;
constexpr SInt32 kSaveDetailString = 41;
constexpr SInt32 kClearingString = 42;
constexpr SInt32 kTooLargeString = 129;
constexpr SInt32 kNotFoundString = 130;
constexpr SInt32 kNoLayoutString = 131;
constexpr SInt32 kFolderString = 132;
constexpr SInt32 kUnreadableString = 133;
constexpr SInt32 kPartialString = 134;
constexpr SInt32 kLayoutFormatString = 135;
constexpr PaneIDT kSaveFilePane = FOUR_CHAR_CODE("file");
constexpr PaneIDT kSaveMessagePane = FOUR_CHAR_CODE("mess");
constexpr SInt32 kProgressMaximum = 100;
// What SaveFile2 returns when the document could not write the file.
constexpr OSErr kDocumentNotSaved = -1;
constexpr size_t kMaxPath = 1024;
// The head of an older layout's stream, which holds its grid.
constexpr size_t kOlderHeadSize = 32;

CMainWindow::SaveAsChooser sSaveAsChooser = nullptr;

// The version a layout file counts as: its stamp, where unstamped files and the layouts of
// our first release (stamped with the release's number) need no conversion.
UInt16 LayoutVersionOf(const FSSpec& spec, bool older) {
    UInt16 version = 0;
    CVersionUtil::getAppVersion(spec, version);
    if (version == 0 || (!older && version == layoutversion::kFirstRelease)) return layoutversion::kCurrent;
    return version;
}

bool OlderFileHasReadableTrack(UInt16 version) {
    return version >= layoutversion::kOlderTrackReadable;
}

// Why a file cannot be opened as a layout, before anything is cleared: noErr when its
// header is a current or older layout's with a grid of 1 to 999 cells.
OSErr CheckLayoutFile(const std::string& path, CVantorelDocument::CVantorelDocumentInfoHeader& header, bool& older) {
    Boolean isFolder = false;
    FSSpec spec;
    const OSErr found = CMiscUtil::FSPathMakeFSSpec(path.c_str(), &spec, &isFolder);
    if (found == fnfErr || found == dirNFErr) return fnfErr;
    if (found != noErr) return found;
    if (isFolder) return notAFileErr;
    CVantorelDocument::CommonHeader common;
    if (!CVantorelDocument::ReadCommonHeader(path.c_str(), common)) {
        // A file too short for the header is no layout; one that does not open as a
        // regular file (a named pipe, a device) or at all cannot be read.
        const StCFile file(path.c_str(), "rb");
        return file.IsOpen() ? badFileFormat : ioErr;
    }
    older = common.tag == CVantorelDocument::kOlderSignature;
    if (older) {
        std::string head(kOlderHeadSize, '\0');
        if (!CVantorelDocument::readFile(path.c_str(), head.data(), SInt32(head.size())) ||
            !CMainWindow::ReadOlderGrid(head, header.columns, header.rows)) {
            return badFileFormat;
        }
        return noErr;
    }
    if (common.tag != CVantorelDocument::kSignature) return badFileFormat;
    if (!CVantorelDocument::ReadCVantorelDocumentInfoHeader(path.c_str(), header) || !header.HasValidGrid()) {
        return badFileFormat;
    }
    return noErr;
}

std::string PathOf(const FSSpec& spec) {
    unsigned char path[kMaxPath];
    if (CMiscUtil::FSMakePath(spec, path, sizeof path) != noErr) return {};
    return reinterpret_cast<const char*>(path);
}

} // namespace

void CMainWindow::SetSaveAsChooser(SaveAsChooser chooser) {
    sSaveAsChooser = chooser;
}

// --- The save check ---------------------------------------------------------------------

bool CMainWindow::CheckSaveFile() {
    if (!IsModified()) return true;
    StDialogHandler handler(kSaveChangesLayout, nullptr);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return true;
    EraseDialogBackground(dialog);
    std::string name;
    getDocumentName(name);
    Misc::SetDescriptor(dialog, kSaveFilePane, file_messages::Format(kSaveQuestionString, name));
    Misc::SetDescriptor(dialog, kSaveMessagePane, file_messages::Format(kSaveDetailString, name));
    dialog->Show();
    dialog->Select();
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == msg_Nothing) continue;
        if (message == msg_Cancel) return false;
        if (message != msg_OK) return true;
        // The layout may be replaced only once it is saved.
        Save();
        return !IsModified();
    }
}

// --- Clearing and loading ---------------------------------------------------------------

void CMainWindow::Clear() {
    StThreadCritical critical;
    if (sProgressWindow != nullptr) {
        std::string message;
        Misc::LoadResorceCString(kStringList, kClearingString, message);
        UpdateProgressWindow(-1, -1, message.c_str());
    }
    initEnvironmentInfo();
    if (mSound != nullptr) mSound->StopSound();
    ClearUndo();
    const bool hideViews = sProgressWindow != nullptr;
    if (hideViews) {
        for (SInt32 level = 0; level < editor::kLevelCount; ++level) {
            if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(level)) view->Hide();
        }
    }
    if (mDocument != nullptr) mDocument->Clear(true);
    if (hideViews) {
        for (SInt32 level = 0; level < editor::kLevelCount; ++level) {
            if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(level)) view->Show();
        }
    }
    CPaneControler::UpdateCControlWindowButton();
    CPaneControler::UpdateCManagementWindow();
    Refresh();
}

void CMainWindow::BecomeUntitled() {
    mCurrentFile = FSSpec{};
    mDocumentVersion = layoutversion::kCurrent;
    updateWindowTitle();
}

void CMainWindow::ReportLoadFailure(const FSSpec& spec, OSErr err, bool partial) {
    SInt32 index = kNoLayoutString;
    if (partial) index = kPartialString;
    else if (err == fnfErr) index = kNotFoundString;
    else if (err == notAFileErr) index = kFolderString;
    else if (err == fsDataTooBigErr) index = kTooLargeString;
    else if (err != badFileFormat && err != paramErr) index = kUnreadableString;
    CWindowUtil::ShowPpobMessageDlg(file_messages::Format(index, spec.name).c_str());
}

OSErr CMainWindow::LoadFile(FSSpec& spec) {
    StThreadCritical critical;
    const std::string path = PathOf(spec);
    if (path.empty()) return paramErr;
    CVantorelDocument::CVantorelDocumentInfoHeader header;
    bool older = false;
    OSErr err = CheckLayoutFile(path, header, older);
    // A current layout is read whole before anything is cleared.
    std::string bytes;
    if (err == noErr && !older) err = CVantorelDocument::ReadLayoutFile(path.c_str(), bytes);
    if (err != noErr) {
        // Nothing of the open layout changes for a file that is no layout or cannot be read.
        ReportLoadFailure(spec, err, false);
        return err;
    }
    CloseViewWindow();
    CreateProgressWindow(kProgressMaximum, nullptr);
    mCurrentFile = spec;
    const UInt16 version = LayoutVersionOf(spec, older);
    mDocumentVersion = version;
    Stop(true);
    if (LPane* tabs = FindPaneByID(kTabsPane)) tabs->SetValue(1);
    Clear();
    InitTrackView(header.columns, header.rows);
    mPartiallyLoaded = false;
    if (older) {
        mPartiallyLoaded = !LoadOlderFile(spec, version);
        if (mPartiallyLoaded) ReportLoadFailure(spec, badFileFormat, true);
        // The track of a file this old is not read: writing over it would lose it.
        if (!OlderFileHasReadableTrack(version)) mPartiallyLoaded = true;
    } else if (mDocument != nullptr) {
        mDocument->LoadBytes(bytes, path.c_str(), UpdateProgressWindow);
        mPartiallyLoaded = mDocument->IsPartiallyLoaded();
        if (mPartiallyLoaded) ReportLoadFailure(spec, badFileFormat, true);
    }
    updateWindowTitle();
    // A converted layout differs from its file: it opens modified.
    const bool converted = checkCompatibleDocument(this, version);
    CMainTrackView::SwitchCMainTrackView(mLevel);
    updateLandscapeView();
    SetModified(converted);
    DisposeProgressWindow();
    PanelsFollowLayout();
    ClearUndo();
    ClearEditorScrap();
    Refresh();
    return noErr;
}

// Every end of a load passes here, whether the file was read whole or in part, and so does
// New: the open panels show the layout now open.
void CMainWindow::PanelsFollowLayout() {
    CPaneControler::UpdateCManagementWindow();
    updateButton();
    CLandscapeControlWindow::FollowOpenedLayout();
}

void CMainWindow::New() {
    if (!CheckSaveFile()) return;
    CloseViewWindow();
    InitTrackView(0, 0);
    if (mDocument != nullptr) mDocument->Clear(true);
    mPartiallyLoaded = false;
    BecomeUntitled();
    SetModified(false);
    PanelsFollowLayout();
    ClearUndo();
    ClearEditorScrap();
    Refresh();
}

void CMainWindow::Load() {
    if (!CheckSaveFile()) return;
    OpenFileRequest request;
    request.filter = [](const FSSpec& file, size_t) {
        return Boolean(CVantorelDocument::IsVantorelDocument(PathOf(file).c_str()));
    };
    FileChoice choice;
    if (UFileChooser::AskOpenOneFile(request, choice) != noErr) return;
    UpdatePort();
    // Only a layout that loaded enters the recent files.
    if (LoadFile(choice.file) == noErr) AddOpenHistory(choice.file);
}

void CMainWindow::AddOpenHistory(const FSSpec& spec) {
    mRecentFiles.AddFile(spec);
    updateOpenHistoryMenu();
}

void CMainWindow::updateOpenHistoryMenu() {
    // Entries that no longer name a layout leave the list and the menu.
    std::vector<FSSpec> files;
    mRecentFiles.GetHistory(files);
    for (auto entry = files.rbegin(); entry != files.rend(); ++entry) {
        if (!CVantorelDocument::IsVantorelDocument(PathOf(*entry).c_str())) mRecentFiles.RemoveFile(*entry);
    }
    ShowRecentFilesMenu();
}

// --- Saving -----------------------------------------------------------------------------

void CMainWindow::Save() {
    // A file read only in part is not written over with what was read.
    if (!mCurrentFile.name.empty() && !mPartiallyLoaded) {
        SaveFile(mCurrentFile);
    } else {
        SaveAs();
    }
}

SaveFileRequest CMainWindow::SaveAsRequest() {
    SaveFileRequest request;
    getDocumentName(request.defaultName);
    if (mCurrentFile.name.empty()) request.defaultName = UFileChooser::WithDefaultSuffix(request.defaultName, kLayoutSuffix);
    // An untitled layout starts in the folder the last file dialog ended in.
    request.folder = mCurrentFile.parent;
    std::string format;
    Misc::LoadResorceCString(kStringList, kLayoutFormatString, format);
    request.formatNames = {format};
    request.formatSuffixes = {kLayoutSuffix};
    return request;
}

void CMainWindow::SaveAs() {
    FSSpec chosen;
    if (sSaveAsChooser == nullptr || !sSaveAsChooser(SaveAsRequest(), chosen)) return;
    if (SaveFile(chosen) != noErr) return;
    mCurrentFile = chosen;
    mPartiallyLoaded = false;
    updateWindowTitle();
    AddOpenHistory(chosen);
}

OSErr CMainWindow::SaveFile(FSSpec& spec) {
    const OSErr result = SaveFile2(spec);
    if (result != noErr) {
        // The document keeps why its writing failed; a failure before it is the result's.
        const OSErr reason = result == kDocumentNotSaved && mDocument != nullptr ? mDocument->GetLastError() : result;
        ReportSaveFailure(spec, reason);
    }
    return result;
}

void CMainWindow::ReportSaveFailure(const FSSpec& spec, OSErr err) {
    file_messages::ShowSaveFailure(spec.name, err, file_messages::kLayoutTooBigString);
}

OSErr CMainWindow::SaveFile2(FSSpec& spec) {
    // The document writes a temporary file and renames it over the destination, so a
    // failed save leaves no file behind and the old one untouched.
    const std::string path = PathOf(spec);
    if (path.empty()) return paramErr;
    if (mDocument == nullptr) return paramErr;
    SInt32 columns = 0;
    SInt32 rows = 0;
    mDocument->GetSize(columns, rows);
    if (columns == 0 || rows == 0) {
        GetSize(columns, rows);
        mDocument->SetSize(columns, rows);
    }
    // The file's type, creator and version stamp are part of the one save: a stamp that
    // could not be written must not leave the new layout under an older one's stamp.
    CVantorelDocument::FileFraming framing;
    framing.type = CVantorelDocument::kSignature;
    framing.creator = kApplicationSignature;
    framing.addToSidecar = [](const FSSpec& file) { return SaveDocumentVersion(file, layoutversion::kCurrent); };
    if (!mDocument->SaveFramedFile(path.c_str(), framing)) return kDocumentNotSaved;
    CMiscUtil::FSPathMakeFSSpec(path.c_str(), &spec, nullptr);
    SetModified(false);
    CleanupEmptyTrack();
    return noErr;
}
