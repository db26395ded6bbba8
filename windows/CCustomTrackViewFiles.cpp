// Piece files of the custom track palette: finding their folder, writing a piece from the
// selection and reading a piece's data fork.
#include "windows/CCustomTrackView.h"

#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackItemArchive.h"
#include "platform/Memory.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/Aliases.h"
#include "platform/files/FileCatalog.h"
#include "platform/ui/UFileChooser.h"
#include "util/CVersionUtil.h"
#include "util/FSpUtil.h"
#include "util/FolderTree.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "util/ResourceForkAccess.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CCustomTrackWindow.h"
#include "windows/CEditorHook.h"

namespace {

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kWholeFork = -1;

// The canonical path of the pieces' folder, made when it is missing; empty when it cannot
// be made (a program folder the user may not write to).
std::string MadePiecesFolder(const FSSpec& folder) {
    if (std::string path = folder_tree::CanonicalFolder(folder); !path.empty()) return path;
    if (FSpDirCreate(folder, smSystemScript) != noErr) return {};
    return folder_tree::CanonicalFolder(folder);
}

} // namespace

bool CCustomTrackView::GetCCustomTrackFolder(FSSpec& folder) {
    const std::string application = AppBundle::ApplicationFolder();
    if (application.empty()) return false;
    FSSpec data;
    if (const OSErr err = FSMakeFSSpec(application, C3DItemObjectControler::kLibraryFolderName, &data);
        err != noErr && err != fnfErr)
        return false;
    // "data" may be a link to the library kept elsewhere.
    std::string path = folder_tree::CanonicalFolder(data);
    if (path.empty() && FSMakePath(data, path) != noErr) return false;
    const OSErr err = FSPathMakeFSSpec(path + "/" + kFolderName, &folder);
    return err == noErr || err == fnfErr;
}

void CCustomTrackView::LoadCCustomTrack(FSSpec& file, std::string& out, SInt32 length) {
    out.clear();
    // The file is opened as it is named: one gone or moved fails to open, and the
    // cells hold the canonical paths of the folder walk, which need no second resolving.
    Handle data = nullptr;
    SInt32 read = 0;
    if (Misc::readHandleFSSpec(file, &data, &read, 0, length < 0 ? kWholeFork : length) != noErr ||
        data == nullptr)
        return;
    out.assign(*data, std::size_t(read));
    DisposeHandle(data);
}

OSErr CCustomTrackView::SaveCCustomTrack(FSSpec& file, std::string& block, std::string* picture) {
    if (file.name.empty()) return paramErr;
    UInt32 creator = 0;
    getCurProcessSignature(&creator);
    // The piece and its preview take the place of an old piece together, or not at all.
    return SaveDocumentFile(file, block, kPieceFileType, creator, [&](const FSSpec& piece) {
        if (OSErr err = SaveDocumentVersion(piece); err != noErr) return err;
        if (picture == nullptr) return OSErr(noErr);
        // A replaced piece keeps no preview of the piece it was.
        if (picture->empty()) {
            const OSErr err = RemoveResorce(piece, kPreviewType, kPreviewID);
            return err == resNotFound ? OSErr(noErr) : err;
        }
        return SaveResorceBuffer(piece, kPreviewType, creator, kPieceFileType, kPreviewID, picture->data(),
                                 SInt32(picture->size()), nullptr);
    });
}

void CCustomTrackView::SaveCCustomTrack() {
    if (CEditorHook::Get().GetEditorWindow() == nullptr) return;
    std::string block;
    std::string picture;
    CTrackItemArchive::ArchiveSelectedTrackData(block, true);
    CTrackItemArchive::ArchiveSelectedTrackImage(picture);
    if (block.empty()) {
        CWindowUtil::ShowPpobMessageDlg(Misc::LoadResorceCString(kStringList, kNothingSelectedString));
        return;
    }
    FSSpec folder;
    const bool found = GetCCustomTrackFolder(folder);
    SaveFileRequest request;
    Misc::LoadResorceCString(kStringList, kDefaultNameString, request.defaultName);
    // The dialog opens in the pieces' folder, so that a piece saved where it is offered
    // shows in the palette; elsewhere when the folder cannot be made.
    if (found) request.folder = MadePiecesFolder(folder);
    FileChoice choice;
    if (UFileChooser::AskSaveFile(request, choice) != noErr) return;
    if (const OSErr err = SaveCCustomTrack(choice.file, block, &picture); err != noErr) {
        CEditorHook::Get().ReportSaveFailure(choice.file, err);
        return;
    }
    if (CCustomTrackWindow* palette = CCustomTrackWindow::GetCCustomTrackWindow(); palette != nullptr && found)
        palette->InitCustomTrackView(folder);
}
