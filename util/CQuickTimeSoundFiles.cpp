// The sound player's files chosen by the user.
#include "util/CQuickTimeSound.h"

#include "platform/Errors.h"

namespace {

struct FileAskers {
    CQuickTimeSound::AskOpenFile askOpen;
    CQuickTimeSound::AskSaveFile askSave;
};

FileAskers& Askers() {
    static FileAskers askers;
    return askers;
}

} // namespace

void CQuickTimeSound::SetFileAskers(AskOpenFile askOpen, AskSaveFile askSave) {
    Askers() = FileAskers{std::move(askOpen), std::move(askSave)};
}

Boolean CQuickTimeSound::OpenSoundFile(FSSpec* file) {
    FSSpec chosen;
    if (!Askers().askOpen || Askers().askOpen(&CQuickTimeSound::IsSoundFile, chosen) != noErr) return false;
    if (SetSound(chosen, false, true) != noErr) return false;
    if (file != nullptr) *file = chosen;
    return true;
}

OSErr CQuickTimeSound::SaveSoundFile(UInt32 fileType) {
    FSSpec chosen;
    if (!Askers().askSave || Askers().askSave(chosen) != noErr) return noErr;
    return SaveSound(chosen, fileType);
}
