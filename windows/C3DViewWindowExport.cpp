// C3DViewWindow: saving the current view as a JPEG, BMP or PICT picture.
#include "windows/C3DViewWindow.h"

#include "platform/ui/LApplication.h"
#include "platform/ui/UFileChooser.h"
#include "util/CQuickTimeSound.h"
#include "util/StThreadCritical.h"
#include "util/image/GraphicFiles.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/FileMessages.h"
#include "windows/C3DViewStrings.h"

#include <string>

namespace {

// Saves one frame of the view as a picture. DoExport finds the suffix and format for the kind,
// asks for a place and calls ExportFrame, which draws into a temporary snapshot buffer and hands
// the image to the writer. Its result decides between the completion sound and an error message.
constexpr UInt32 kSoundType = FOUR_CHAR_CODE("wave");
constexpr SInt16 kExportDoneSound = 129;
// The writers' format codes.
constexpr SInt16 kFormatJPEG = 4;
constexpr SInt16 kFormatBMP = 2;
constexpr SInt16 kFormatPICT = 6;

struct ExportKind {
    C3DViewWindow::eExportType kind;
    const char* suffix;
    SInt16 format;
};

// The last row doubles as KindOf's fallback, so new kinds belong above it.
constexpr ExportKind kKinds[] = {
    {C3DViewWindow::kExportJPEG, ".jpg", kFormatJPEG},
    {C3DViewWindow::kExportBMP, ".bmp", kFormatBMP},
    {C3DViewWindow::kExportPICT, ".pic", kFormatPICT},
    {C3DViewWindow::kExportNothing, "", 0},
};

const ExportKind& KindOf(C3DViewWindow::eExportType kind) {
    for (const ExportKind& entry : kKinds) {
        if (entry.kind == kind) return entry;
    }
    return kKinds[std::size(kKinds) - 1];
}

} // namespace

void C3DViewWindow::DoExport(eExportType kind) {
    const ExportKind& entry = KindOf(kind);
    Str255 name;
    view_strings::Load(view_strings::kDefaultFileName, name);
    SaveFileRequest request;
    // The first byte of a Pascal string is its length: with name[0] at 4, the four characters from
    // name + 1 are taken and the suffix follows.
    request.defaultName = std::string(reinterpret_cast<const char*>(name + 1), name[0]) + entry.suffix;
    FileChoice choice;
    if (UFileChooser::AskSaveFile(request, choice) != noErr) return;
    const OSErr result = ExportFrame(kind, choice.file);
    if (result == noErr) {
        PlayExportSound();
    } else if (result != memFullErr) {
        // For memFullErr nothing is shown here, as ExportFrame reports a missing snapshot buffer
        // itself.
        file_messages::ShowSaveFailure(choice.file.name, result);
    }
}

OSErr C3DViewWindow::ExportFrame(eExportType kind, const FSSpec& file) {
    StThreadCritical critical;
    // Leaves before the flag is set, so there is nothing to undo.
    if (!HasContext()) return paramErr;
    SetSnapshotFlag(true);
    OSErr result = noErr;
    if (!initSnapshotBuffer()) {
        Str255 text;
        CWindowUtil::ShowPpobMessageDlg(view_strings::kMessageDialog, view_strings::Load(view_strings::kNoExportMemory, text));
        result = memFullErr;
    } else {
        DrawGLNow();
        GWorldPtr image = GetSnapshotImage();
        // A count of zero means no frame was read back, so no file is written. 'Writ' passes this
        // check and returns noErr, so its sound still plays.
        if (image == nullptr || GetSnapshotCount() == 0) result = paramErr;
        else if (kind != kExportNothing) result = SaveGraphicFile(file, &image, KindOf(kind).format);
    }
    // Reached with or without a buffer, so the snapshot flag does not stay set after a failure.
    disposeSnapshotBuffer();
    SetSnapshotFlag(false);
    return result;
}

void C3DViewWindow::PlayExportSound() {
    CQuickTimeSound sound(this, nullptr);
    if (sound.SetSound(kSoundType, kExportDoneSound, true, false) != noErr) return;
    // The sound is fed from the event loop, so the wait lets events through.
    LApplication* application = LApplication::GetApplication();
    while (application != nullptr && !sound.IsDone()) application->ProcessNextEvent(false);
    // Without an application object the wait is skipped and the sound stops at once.
    sound.StopSound();
}
