// C3DItemEditWindow: choosing a model or item file, importing it into a new scene tree or
// a new item (the edited item changes only when the import succeeds), and saving the item
// file into the item library (the window stays open when writing failed).
#include "windows/C3DItemEditWindow.h"

#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/import/CDXF.h"
#include "items3d/import/CVRML.h"
#include "items3d/import/Collada.h"
#include "items3d/import/GLModelData.h"
#include "items3d/import/KMZ.h"
#include "platform/ByteWriter.h"
#include "platform/RecordFields.h"
#include "platform/files/FinderInfo.h"
#include "platform/ui/UFileChooser.h"
#include "util/CStringUtil.h"
#include "util/CVersionUtil.h"
#include "util/FSpUtil.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "util/StCFile.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/FileMessages.h"
#include "windows/C3DItemEditView.h"
#include "windows/CEditorHook.h"
#include "windows/ModelImportMessages.h"

#include <cstdio>

namespace {

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kTrackItemString = 32;
constexpr SInt32 kProgressString = 44;
constexpr SInt32 kDamagedString = 134;
constexpr SInt32 kRecoveredNameString = 210;
constexpr UInt64 kProgressFromKilobytes = 512;
constexpr UInt64 kKilobytesPerMegabyte = 1024;
constexpr UInt64 kBytesPerKilobyte = 1024;
constexpr SInt32 kProgressMaximum = 100;
// Values of the import popup from here up choose an icon import; lower ones are used directly as
// eImportType.
constexpr SInt32 kFirstIconImport = 5;
constexpr PaneIDT kImportPopup = FOUR_CHAR_CODE("impo");
constexpr PaneIDT kNamePane = FOUR_CHAR_CODE("name");
constexpr OSType kItemFileType = FOUR_CHAR_CODE("Vn3D");
constexpr const char* kItemSuffix = "vn3";
constexpr std::string_view kZipSuffix = ".zip";
constexpr std::string_view kZippedColladaSuffix = ".zae";

bool PathOf(const FSSpec& file, std::string& path) {
    return C3DObjectUtil::FSpGetFullPath(file, path);
}

// Whether the stream of the file at the path passes a content check (0: it does).
bool StreamCheck(const FSSpec& file, SInt32 (*check)(std::FILE*)) {
    std::string path;
    if (!PathOf(file, path)) return false;
    // A file without a path or one that cannot be opened fails the check, so it is left out of the
    // chooser without an error.
    StCFile stream(path.c_str(), "rb");
    return stream.IsOpen() && check(stream.Get()) == 0;
}

// The string list's format with its "%s", "%.1f"-like number and unit filled in order.
std::string FormatProgress(const std::string& format, const std::string& name, double value, const char* unit) {
    std::string out;
    // Counts the values already filled in: 0 waits for the name, 1 for the number and 2 for the
    // unit. The format "%s (%.1f %s)" with "a.kmz", 1.5 and "Mbyte" gives "a.kmz (1.5 Mbyte)". The
    // string list's text is never given to snprintf as a format, so an unexpected conversion in it
    // cannot read an argument that was not passed.
    int argument = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // A percent sign that is the last character is copied as it stands.
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        // A conversion runs to its letter; only s, f and g are taken, in the fixed order.
        size_t end = i + 1;
        while (end < format.size() && std::string_view("0123456789.-+ ").find(format[end]) != std::string_view::npos)
            ++end;
        // A conversion without its letter ends the text here; what was built so far is returned.
        if (end >= format.size()) break;
        const char letter = format[end];
        // A conversion that does not fit the current argument matches no branch and leaves nothing
        // in the output, while "%%" gives one percent sign without using up an argument.
        if (letter == '%') {
            out += '%';
        } else if (argument == 0 && letter == 's') {
            out += name;
            ++argument;
        } else if (argument == 1 && (letter == 'f' || letter == 'g')) {
            char number[64];
            // The number has one decimal whatever precision the format asked for.
            std::snprintf(number, sizeof number, "%.1f", value);
            out += number;
            ++argument;
        } else if (argument == 2 && letter == 's') {
            out += unit;
            ++argument;
        }
        // Leaves i on the conversion's letter; the loop's own increment then steps past it.
        i = end;
    }
    return out;
}

std::string StringText(SInt32 index) {
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    return text;
}

// Whether the model could not be written into the temporary folder, rather than read.
bool IsUnpackFailure(const GLModelData::LoadFailure& failure) {
    return failure.stage == GLModelData::LoadFailure::kTemporaryFolder ||
           failure.stage == GLModelData::LoadFailure::kUnpack;
}

} // namespace

// --- Filters -----------------------------------------------------------------------------------

bool C3DItemEditWindow::import3DFormatKMZNavObjectFilterProc(const FSSpec& file) {
    std::string path;
    return PathOf(file, path) && KMZ::isKmz(path.c_str());
}

// Goes by the end of the path alone and does not open the file. The comparison is exact, so
// "house.zip" passes and "house.ZIP" does not.
bool C3DItemEditWindow::import3DFormatColladaZipNavObjectFilterProc(const FSSpec& file) {
    std::string path;
    if (!PathOf(file, path)) return false;
    const auto endsWith = [&path](std::string_view suffix) {
        return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(kZipSuffix) || endsWith(kZippedColladaSuffix);
}

bool C3DItemEditWindow::import3DFormatColladaDaeNavObjectFilterProc(const FSSpec& file) {
    std::string path;
    return PathOf(file, path) && Collada::isCollada(path.c_str());
}

// Decides by the file's content, not by its name, so an item file with another suffix is still
// listed.
bool C3DItemEditWindow::importC3DItemObjectFileNavObjectFilterProc(const FSSpec& file) {
    std::string path;
    if (!PathOf(file, path)) return false;
    StCFile stream(path.c_str(), "rb");
    return stream.IsOpen() && C3DItemObject::isC3DItemObjectFile(stream.Get());
}

bool C3DItemEditWindow::import3DFormatDXFNavObjectFilterProc(const FSSpec& file) {
    return StreamCheck(file, &CDXF::DXFCheck);
}

bool C3DItemEditWindow::import3DFormatVRMLNavObjectFilterProc(const FSSpec& file) {
    return StreamCheck(file, &CVRML::vrmlCheck);
}

// Kinds without a case of their own accept every file.
bool C3DItemEditWindow::ImportFilter(const FSSpec& file, C3DObject::eImportType kind) {
    switch (kind) {
    case C3DObject::kKMZ: return import3DFormatKMZNavObjectFilterProc(file);
    case C3DObject::kZipCollada: return import3DFormatColladaZipNavObjectFilterProc(file);
    case C3DObject::kCollada: return import3DFormatColladaDaeNavObjectFilterProc(file);
    case C3DObject::kItemFile: return importC3DItemObjectFileNavObjectFilterProc(file);
    default: return true;
    }
}

// --- Choosing ----------------------------------------------------------------------------------

bool C3DItemEditWindow::doOpen3DFormatFile(FSSpec& file, C3DObject::eImportType kind) {
    OpenFileRequest request;
    // The filter is attached only for kinds from kKMZ to kItemFile; for others the dialog runs
    // without one.
    if (kind >= C3DObject::kKMZ && kind <= C3DObject::kItemFile)
        request.filter = [kind](const FSSpec& candidate, size_t) -> Boolean { return ImportFilter(candidate, kind); };
    FileChoice choice;
    // file is written only after a choice has been made, so a cancelled dialog leaves the caller's
    // value alone.
    if (UFileChooser::AskOpenOneFile(request, choice) != noErr) return false;
    file = choice.file;
    return true;
}

void C3DItemEditWindow::doImport3DDataFile() {
    const SInt32 kind = Misc::GetValue(this, kImportPopup);
    if (kind >= kFirstIconImport) {
        doImportIconFile();
        return;
    }
    // Works on a copy: mImportFile changes only once an import has succeeded, so cancelling or a
    // failed import leaves the old name for saving.
    FSSpec chosen = mImportFile;
    if (doOpen3DFormatFile(chosen, C3DObject::eImportType(kind)))
        doImport3DDataFile(chosen, C3DObject::eImportType(kind));
}

// An empty result tells the caller to show no progress window. Both limits are exclusive: 512
// gives no text, 513 is shown as 513.0 Kbyte, 1024 is still 1024.0 Kbyte, and 1536 becomes 1536 /
// 1024 = 1.5 Mbyte.
std::string C3DItemEditWindow::ImportProgressText(const std::string& name, UInt64 kilobytes) {
    if (kilobytes <= kProgressFromKilobytes) return {};
    double value = double(kilobytes);
    const char* unit = "Kbyte";
    if (kilobytes > kKilobytesPerMegabyte) {
        value = float(double(kilobytes) / double(kKilobytesPerMegabyte));
        unit = "Mbyte";
    }
    std::string format;
    Misc::LoadResorceCString(kStringList, kProgressString, format);
    return FormatProgress(format, name, value, unit);
}

// --- Importing ---------------------------------------------------------------------------------

void C3DItemEditWindow::doImport3DDataFile(const FSSpec& file, C3DObject::eImportType kind) {
    // A folder or a missing file ends the import silently, before any progress window exists.
    if (isFileorDirFSSpec(file) != kFSSpecIsFile) return;
    FSRef ref;
    UInt64 dataSize = 0;
    // An unknown size counts as 0, which only means that no progress is shown; the import goes on.
    if (FSMakeFSRef(file, &ref) != noErr || FSGetForkSizes(ref, &dataSize, nullptr) != noErr) dataSize = 0;
    // The division drops the remainder, so progress first appears at 525312 bytes, which is 513
    // whole kilobytes.
    const std::string progress = ImportProgressText(file.name, dataSize / kBytesPerKilobyte);
    if (!progress.empty()) CEditorHook::Get().CreateProgressWindow(kProgressMaximum, progress.c_str());
    std::string message;
    std::string path;
    PathOf(file, path);
    C3DItemObjectHeader_0200 header;
    bool refused = false;
    // The header is read ahead of the item so that one with a negative kind, a track item, is
    // refused before anything is built or replaced. If the header cannot be read, the file is not
    // refused here and Import decides. The same header goes into mSavedHeader later.
    if (kind == C3DObject::kItemFile && C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path.c_str(), header)) {
        refused = header.kind < 0;
        if (refused) message = StringText(kTrackItemString);
    }
    bool damaged = false;
    if (!refused && mItem != nullptr) {
        bool imported = false;
        // The failure record outlives a single import, so it is cleared first. Otherwise an unpack
        // failure left from an earlier file would make the test below reject a good item.
        GLModelData::ClearLoadFailure();
        if (kind == C3DObject::kItemFile) {
            // A new item: the edited one stays as it was when the file cannot be read, or
            // its model cannot be unpacked into the temporary folder.
            auto* item = new C3DItemObject();
            imported = item->Import(kind, path.c_str(), true) && !IsUnpackFailure(GLModelData::GetLoadFailure());
            if (imported) {
                // Damage does not count as failure: the part that could be read replaces the
                // edited item, and the flag leads to a message now and another proposed name when
                // saving.
                damaged = item->IsPartiallyLoaded();
                ReplaceItem(item);
                // Builds the saved header as the file header followed by the wheel record, 548 +
                // 88 = 636 bytes. The writer is flushed before saved is read, and the copy is
                // limited to the shorter of the two sizes so that neither buffer is overrun.
                std::string saved;
                ByteWriter writer(saved);
                WriteRecord(writer, header);
                WriteRecord(writer, item->GetWheelObjectInfo());
                writer.Flush();
                std::copy_n(saved.data(), std::min(saved.size(), mSavedHeader.size()), mSavedHeader.begin());
            } else {
                delete item;
            }
        } else {
            // A plain model replaces only the scene tree; the item object stays, and mSavedHeader
            // is not touched. The display lists belong to the old tree, so they are disposed of
            // before it is replaced.
            C3DObject* root = nullptr;
            imported = C3DItemObject::ImportC3DObject(kind, root, path.c_str());
            if (imported) {
                mItem->disposeDisplayList();
                mItem->ReplaceC3DObject(root);
            }
        }
        if (imported) {
            // The file now names the item and its save.
            mImportFile = file;
            // Set on every successful import, so a sound file clears the mark left by an earlier
            // damaged one.
            mImportDamaged = damaged;
            Misc::SetDescriptor(this, kNamePane, file.name);
            // The type and both subtypes return to their starting values before updateControl
            // runs, so a choice made before the import does not carry over.
            mObjectType = kStructures;
            mStructureSubType = 1;
            mVehicleSubType = 1;
            DrawPreview();
            updateControl();
            RefreshIconViews();
        } else {
            message = model_import_messages::FailureText(GLModelData::GetLoadFailure());
            // The popups may have moved; they show the item's own type again.
            updateControl();
        }
    }
    // Damage is possible only after a successful import, when message is still empty, so this
    // never hides a refusal or a failure text.
    if (damaged) message = file_messages::Format(kDamagedString, file.name);
    if (!message.empty()) CWindowUtil::ShowPpobMessageDlg(message.c_str());
    LPane::Refresh();
    // Reached by refused, failed and successful imports alike, since the only early return comes
    // before the progress window is created.
    CEditorHook::Get().DisposeProgressWindow();
}

// --- Saving ------------------------------------------------------------------------------------

void C3DItemEditWindow::doSaveC3DItemObject() {
    // The proposed name is the import file's name with its extension replaced, so "tower.kmz"
    // becomes "tower.vn3". Without an import file the name part stays empty and ".vn3" is
    // proposed.
    std::string name;
    if (!mImportFile.name.empty()) CStringUtil::TrimExtentionStr(mImportFile.name, name);
    // A damaged item file is not offered to be replaced by what could be read of it.
    if (mImportDamaged) name = file_messages::Format(kRecoveredNameString, name);
    name += ".";
    name += kItemSuffix;
    SaveFileRequest request;
    request.defaultName = name;
    request.folder = LibraryFolderPath();
    request.formatNames = {"Item"};
    request.formatSuffixes = {kItemSuffix};
    FileChoice choice;
    // Cancelling leaves mSaveFile and the editor as they were.
    if (UFileChooser::AskSaveFile(request, choice) != noErr || mItem == nullptr) return;
    mSaveFile = choice.file;
    // The browsers show an item by its icon: one never made is taken from the preview.
    std::string png;
    // The icon has to be made before Archive runs, or it would be missing from the saved bytes.
    // The png text serves only to ask whether there is an icon.
    if (mItem->GetIconDataHandle() == nullptr && !mItem->GetIconPngData(png)) doCreateIcon();
    std::string bytes;
    // The item is written completely into memory first, so the chosen file is not touched until
    // all its bytes exist.
    mItem->Archive(bytes);
    UInt32 signature = 0;
    getCurProcessSignature(&signature);
    const OSErr error = SaveDocumentFile(mSaveFile, bytes, kItemFileType, signature,
                                         [](const FSSpec& item) { return SaveDocumentVersion(item); });
    if (error != noErr) {
        // The item stays in the open editor, so the user can save it elsewhere.
        file_messages::ShowSaveFailure(mSaveFile.name, error);
        return;
    }
    // An item saved into the library shows in its browser at once.
    C3DItemObjectControler::UpdateC3DItemObjectMap();
    // Must stay the last step, because closing may delete this window. When saving was started by
    // the 'save' control, the StNotListening guard in ListenToMessage is still on the stack and
    // finds out by the window's Ref.
    DoClose();
}

// The train test comes before the sign test, and a type that passes neither, or no item at all,
// leads to the structures folder. The result is empty when the folder is not found, is not a
// folder or has no path, and the save dialog then gets an empty folder.
std::string C3DItemEditWindow::LibraryFolderPath() const {
    UInt32 kind = C3DItemObjectControler::kStructureFolder;
    if (mItem != nullptr && C3DItemObject::IsTrainTypeKind(mItem->GetItemObjectType()))
        kind = C3DItemObjectControler::kTrainFolder;
    else if (mItem != nullptr && mItem->GetItemObjectType() < 0)
        kind = C3DItemObjectControler::kTrackFolder;
    FSSpec folder;
    std::string path;
    if (!C3DItemObjectControler::FindC3DItemObjectFolder(kind, folder) || isFileorDirFSSpec(folder) != kFSSpecIsFolder ||
        !PathOf(folder, path))
        return {};
    return path;
}

// The choice is only remembered and its name shown; no model is loaded here. 'midB' fills the
// middle detail and 'minB' the lowest, while with another id the dialog still opens but its choice
// is dropped.
void C3DItemEditWindow::doSelectDetailC3DObjectFile(SInt32 id) {
    OpenFileRequest request;
    FileChoice choice;
    if (UFileChooser::AskOpenOneFile(request, choice) != noErr) return;
    if (id == FOUR_CHAR_CODE("midB")) {
        mMiddleDetailFile = choice.file;
        Misc::SetDescriptor(this, FOUR_CHAR_CODE("midN"), choice.file.name);
    } else if (id == FOUR_CHAR_CODE("minB")) {
        mLowestDetailFile = choice.file;
        Misc::SetDescriptor(this, FOUR_CHAR_CODE("minN"), choice.file.name);
    }
}
