// The sound player's files chosen by the user.
#include "util/CQuickTimeSound.h"

#include "platform/Errors.h"
#include "platform/ui/UFileChooser.h"

namespace {

// The file chooser's open dialog, listing the files the filter takes.
OSErr AskOpenWithChooser(const CQuickTimeSound::FileFilter& filter, FSSpec& file) {
    OpenFileRequest request;
    request.filter = [&filter](const FSSpec& candidate, size_t) { return filter(candidate); };
    FileChoice choice;
    const OSErr err = UFileChooser::AskOpenOneFile(request, choice);
    if (err == noErr) file = choice.file;
    return err;
}

// The file chooser's save dialog, starting with an empty name.
OSErr AskSaveWithChooser(FSSpec& file) {
    FileChoice choice;
    const OSErr err = UFileChooser::AskSaveFile(SaveFileRequest{}, choice);
    if (err == noErr) file = choice.file;
    return err;
}

struct FileAskers {
    CQuickTimeSound::AskOpenFile askOpen = &AskOpenWithChooser;
    CQuickTimeSound::AskSaveFile askSave = &AskSaveWithChooser;
};

FileAskers& Askers() {
    static FileAskers askers;
    return askers;
}

} // namespace

void CQuickTimeSound::SetFileAskers(AskOpenFile askOpen, AskSaveFile askSave) {
    FileAskers& askers = Askers();
    askers.askOpen = askOpen ? std::move(askOpen) : &AskOpenWithChooser;
    askers.askSave = askSave ? std::move(askSave) : &AskSaveWithChooser;
}

Boolean CQuickTimeSound::OpenSoundFile(FSSpec* file) {
    FSSpec chosen;
    if (Askers().askOpen(&CQuickTimeSound::IsSoundFile, chosen) != noErr) return false;
    if (SetSound(chosen, false, true) != noErr) return false;
    if (file != nullptr) *file = chosen;
    return true;
}

OSErr CQuickTimeSound::SaveSoundFile(UInt32 fileType) {
    FSSpec chosen;
    if (Askers().askSave(chosen) != noErr) return noErr;
    return SaveSound(chosen, fileType);
}
