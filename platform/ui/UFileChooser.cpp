// The file chooser service: scripted answers first, else the real dialogs.
#include "platform/ui/UFileChooser.h"

#include "platform/files/CSidecar.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/ui/FileChooserDialog.h"
#include "platform/ui/FileChooserScript.h"

namespace {

constexpr SInt16 kPreviewDepth = 32;

// The scripted answer, when one is queued: noErr or userCanceledErr; false without one.
bool ScriptedAnswer(FileChoice& choice, OSErr& result) {
    FileChooserAnswer answer;
    if (!FileChooserScript::Take(answer)) return false;
    choice.typeIndex = answer.choice.typeIndex;
    if (answer.cancel) {
        result = userCanceledErr;
    } else {
        choice.file = answer.choice.file;
        result = noErr;
    }
    return true;
}

RefusedNameNotice& RefusedNotice() {
    static RefusedNameNotice notice;
    return notice;
}

// One save dialog, scripted or real.
OSErr AskSaveFileOnce(const SaveFileRequest& request, FileChoice& choice) {
    FileChooserScript::NoteSave(request);
    OSErr result = noErr;
    if (!ScriptedAnswer(choice, result)) return RunSaveFileDialog(request, choice);
    // A scripted answer is the name as typed; the real dialog adds the suffix itself,
    // before it asks whether to replace a file of that name.
    if (result == noErr && choice.typeIndex < request.formatSuffixes.size()) {
        choice.file.name = UFileChooser::WithDefaultSuffix(choice.file.name, request.formatSuffixes[choice.typeIndex]);
    }
    return result;
}

} // namespace

OSErr UFileChooser::AskOpenOneFile(const OpenFileRequest& request, FileChoice& choice) {
    FileChooserScript::NoteOpen(request);
    OSErr result = noErr;
    if (ScriptedAnswer(choice, result)) return result;
    return RunOpenFileDialog(request, choice);
}

OSErr UFileChooser::AskSaveFile(const SaveFileRequest& request, FileChoice& choice) {
    SaveFileRequest asked = request;
    for (;;) {
        const OSErr result = AskSaveFileOnce(asked, choice);
        const NameRefusal why = result == noErr ? Refusal(choice.file.name) : NameRefusal::kNone;
        if (why == NameRefusal::kNone) return result;
        if (RefusedNotice()) RefusedNotice()(choice.file.name, why);
        asked.defaultName = choice.file.name;
        asked.folder = choice.file.parent;
    }
}

NameRefusal UFileChooser::Refusal(const std::string& name) {
    if (CSidecar::IsSidecarName(name)) return NameRefusal::kSidecarName;
    if (name.size() > CSidecar::kMaxOwnerNameBytes) return NameRefusal::kTooLong;
    return NameRefusal::kNone;
}

void UFileChooser::SetRefusedNameNotice(RefusedNameNotice notice) {
    RefusedNotice() = std::move(notice);
}

bool UFileChooser::AskSaveDocument(const std::string& defaultName, FSSpec& chosen) {
    SaveFileRequest request;
    request.defaultName = defaultName;
    return AskSaveDocument(request, chosen);
}

bool UFileChooser::AskSaveDocument(const SaveFileRequest& request, FSSpec& chosen) {
    FileChoice choice;
    if (AskSaveFile(request, choice) != noErr) return false;
    chosen = choice.file;
    return true;
}

std::string UFileChooser::WithDefaultSuffix(const std::string& name, const std::string& suffix) {
    // As the real dialog decides: any dot in the name counts as a suffix of its own.
    if (suffix.empty() || name.empty() || name.find('.') != std::string::npos) return name;
    return name + "." + suffix;
}

GWorldPtr UFileChooser::NewPreviewImage(const OpenFileRequest& request, const FSSpec& file) {
    if (!request.preview) return nullptr;
    const Rect area{0, 0, kPreviewSize, kPreviewSize};
    GWorldPtr image = nullptr;
    if (NewGWorld(&image, kPreviewDepth, &area, nullptr, nullptr, 0) != noErr) return nullptr;
    {
        SavedGWorld saved;
        SetGWorld(image, nullptr);
        EraseRect(&area);
    }
    if (!request.preview(file, image, area)) {
        DisposeGWorld(image);
        return nullptr;
    }
    return image;
}
