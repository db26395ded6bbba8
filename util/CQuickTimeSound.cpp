// The sound player over the platform's sound channels.
#include "util/CQuickTimeSound.h"

#include "platform/EqualString.h"
#include "platform/Errors.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FindFolder.h"
#include "platform/quicktime/GraphicsImporter.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "platform/resources/CAppResources.h"
#include "util/FSpUtil.h"
#include "util/Misc.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kSoundEndings[] = {".wav", ".aif", "aiff", "midi", ".snd", ".m3u", ".mp3"};
constexpr size_t kEndingLength = 4;
constexpr UInt64 kMicrosecondsPerSecond = 1000000;

// The application's 'wave' resources are resources/sounds/<id>.wav, checked to be WAV.
void RegisterSoundResources() {
    static const bool registered = [] {
        CAppResources::RegisterType(FOUR_CHAR_CODE("wave"), "sounds", "wav",
                                    [](const std::string& source, std::string& resource) {
                                        WavInfo info;
                                        const OSErr err = ReadWavInfo(source, info);
                                        if (err == noErr) resource = source;
                                        return err;
                                    });
        return true;
    }();
    (void)registered;
}

// Microseconds in the sound's time scale, in 64 bits and held to the largest 32-bit time
// (a long sound at a low sample rate lasts longer than a 32-bit time can say).
SInt32 InTimeScale(UInt64 microseconds) {
    constexpr UInt64 kMaxTime = INT32_MAX;
    constexpr UInt64 kMaxMicroseconds = kMaxTime * kMicrosecondsPerSecond / CQuickTimeSound::kTimeScale;
    if (microseconds >= kMaxMicroseconds) return SInt32(kMaxTime);
    return SInt32(microseconds * CQuickTimeSound::kTimeScale / kMicrosecondsPerSecond);
}

} // namespace

CQuickTimeSound::CQuickTimeSound(LWindow* owner, const FSSpec* file) : mOwner(owner) {
    if (file != nullptr) SetSound(*file, true, true);
}

CQuickTimeSound::~CQuickTimeSound() {
    disposeMovie();
}

OSErr CQuickTimeSound::SetSound(const FSSpec& file, bool start, bool controller) {
    // A picture is no sound: say so rather than load nothing silently.
    GraphicsImportComponent importer = nullptr;
    if (GetGraphicsImporterForFile(file, &importer) == noErr) {
        CloseComponent(importer);
        return cantFindHandler;
    }
    std::string path;
    if (const OSErr pathErr = FSMakePath(file, path); pathErr != noErr) return pathErr;
    auto movie = std::make_unique<SoundChannel>();
    const OSErr err = movie->Open(path);
    // Bytes that are no WAV under a name that is no sound's: nothing here reads the file.
    if (err == invalidMovie && !IsSoundFile(file)) return cantFindHandler;
    if (err != noErr) return err;
    disposeMovie();
    mMovie = std::move(movie);
    mLooping = controller;
    mSoundFile = file;
    if (start) StartSound();
    return noErr;
}

OSErr CQuickTimeSound::SetSound(UInt32 type, SInt16 id, bool start, bool controller) {
    FSSpec file;
    const OSErr err = CheckTemporaryResSound(type, id, file);
    return err == noErr ? SetSound(file, start, controller) : err;
}

void CQuickTimeSound::ClearSound() {
    disposeMovie();
}

void CQuickTimeSound::disposeMovie() {
    StopSound();
    mMovie.reset();
    mSoundFile = FSSpec{};
}

Boolean CQuickTimeSound::GetSound(FSSpec& file) const {
    file = mSoundFile;
    return !file.name.empty();
}

void CQuickTimeSound::SetVolume(SInt16 volume) {
    if (mMovie != nullptr) mMovie->SetVolume(volume);
}

SInt16 CQuickTimeSound::GetVolume() const {
    return mMovie != nullptr ? mMovie->GetVolume() : SInt16(0);
}

void CQuickTimeSound::StartSound() {
    if (mMovie == nullptr || mStarted) return;
    mMovie->Start(mLooping);
    mStarted = true;
}

void CQuickTimeSound::StopSound() {
    if (mMovie == nullptr || !mStarted) return;
    mMovie->Stop();
    mStarted = false;
}

void CQuickTimeSound::IdleSound() {
    if (mMovie != nullptr && mStarted) mMovie->Task();
}

Boolean CQuickTimeSound::IsDone() const {
    return mMovie != nullptr && mMovie->IsDone();
}

OSErr CQuickTimeSound::SaveSound(const FSSpec& file, UInt32) {
    if (mMovie == nullptr) return noErr;
    return copyFileFSSpec(mSoundFile, file);
}

SInt32 CQuickTimeSound::GetDuration() const {
    return mMovie != nullptr ? InTimeScale(mMovie->DurationMicroseconds()) : 0;
}

SInt32 CQuickTimeSound::GetTime() const {
    return mMovie != nullptr ? InTimeScale(mMovie->TimeMicroseconds()) : 0;
}

// --- Files --------------------------------------------------------------------------------

Boolean CQuickTimeSound::IsSoundFile(const FSSpec& file) {
    const std::string& name = file.name;
    if (name.size() < kEndingLength) return false;
    const std::string_view ending = std::string_view(name).substr(name.size() - kEndingLength);
    for (const char* known : kSoundEndings) {
        if (EqualString(ending, known, false, false)) return true;
    }
    return false;
}

OSErr CQuickTimeSound::GetTemporaryResSoundName(UInt32, SInt16 id, FSSpec& file) {
    FSSpec folder;
    const OSErr err = FindFolder(kOnSystemDisk, kTemporaryFolderType, true, &folder);
    if (err != noErr) return err;
    std::string folderPath;
    FSMakePath(folder, folderPath);
    file = FSSpec{folderPath, "tempSnd_" + std::to_string(id) + ".wav"};
    return noErr;
}

OSErr CQuickTimeSound::CreateTemporaryResSound(UInt32 type, SInt16 id, FSSpec& file) {
    if (const OSErr err = GetTemporaryResSoundName(type, id, file); err != noErr) return err;
    const OSErr exists = FSMakeFSSpec(file.parent, file.name, &file);
    if (exists == noErr) return noErr;
    RegisterSoundResources();
    std::string bytes;
    if (CAppResources::Load(type, id, bytes) != noErr) return exists;
    const OSErr written = Misc::writePtrFSSpec(file, bytes.data(), SInt32(bytes.size()));
    if (written != noErr) return written;
    return FSMakeFSSpec(file.parent, file.name, &file);
}

OSErr CQuickTimeSound::CheckTemporaryResSound(UInt32 type, SInt16 id, FSSpec& file) {
    if (const OSErr err = GetTemporaryResSoundName(type, id, file); err != noErr) return err;
    if (FSMakeFSSpec(file.parent, file.name, &file) == noErr) return noErr;
    return CreateTemporaryResSound(type, id, file);
}

void CQuickTimeSound::DeleteTemporaryResSound(UInt32 type, SInt16 id) {
    FSSpec file;
    if (GetTemporaryResSoundName(type, id, file) == noErr) FSpDelete(file);
}
