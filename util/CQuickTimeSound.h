// One sound, from a WAV file or from one of the application's 'wave' resources (written
// once to "tempSnd_<id>.wav" in the temporary folder and played from there): loaded,
// started once or looping, stopped, its volume set (8.8 fixed, 256 full), its duration
// and position read, and saved as a copy of its WAV file.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/sound/SoundChannel.h"

#include <functional>
#include <memory>

class LWindow;

class CQuickTimeSound {
public:
    // Positions and durations count in this many units a second.
    static constexpr SInt32 kTimeScale = 600;

    // With a file: loaded and started, looping.
    CQuickTimeSound(LWindow* owner, const FSSpec* file);
    virtual ~CQuickTimeSound();
    CQuickTimeSound(const CQuickTimeSound&) = delete;
    CQuickTimeSound& operator=(const CQuickTimeSound&) = delete;

    // Asks the user for a sound file and loads it, looping and not started; true when one
    // was chosen and loaded, with *file (when given) the file.
    virtual Boolean OpenSoundFile(FSSpec* file);
    // Asks the user for a file to save into and saves the sound there; noErr when
    // cancelled.
    virtual OSErr SaveSoundFile(UInt32 fileType);
    // Loads the file (controller: loop the sound); cantFindHandler for a picture or a
    // file that is no WAV, invalidMovie for a damaged WAV, or the file's error.
    virtual OSErr SetSound(const FSSpec& file, bool start, bool controller);
    virtual OSErr SetSound(UInt32 type, SInt16 id, bool start, bool controller);
    virtual void ClearSound();
    virtual Boolean GetSound(FSSpec& file) const;
    virtual void SetVolume(SInt16 volume);
    virtual SInt16 GetVolume() const;
    virtual Boolean IsStarted() const { return mStarted; }
    virtual void StartSound();
    virtual void StopSound();
    // Time for the playing sound; its owner calls it at idle time.
    virtual void IdleSound();
    // Played to its end (a looping sound never is).
    virtual Boolean IsDone() const;
    // Copies the sound's WAV file; noErr without a sound.
    virtual OSErr SaveSound(const FSSpec& file, UInt32 fileType);
    virtual SoundChannel* GetMovie() const { return mMovie.get(); }
    virtual SInt32 GetDuration() const;
    virtual SInt32 GetTime() const;

    // A name ending in .wav, .aif, aiff, midi, .snd, .m3u or .mp3, in any case.
    static Boolean IsSoundFile(const FSSpec& file);
    static OSErr GetTemporaryResSoundName(UInt32 type, SInt16 id, FSSpec& file);
    static OSErr CreateTemporaryResSound(UInt32 type, SInt16 id, FSSpec& file);
    static OSErr CheckTemporaryResSound(UInt32 type, SInt16 id, FSSpec& file);
    static void DeleteTemporaryResSound(UInt32 type, SInt16 id);

    // How the player asks the user for files: the file chooser unless a test swaps in its own
    // (null gives the chooser back).
    // Open shows folders and the files the filter accepts; save starts with an empty
    // name. Each gives noErr with the file, or userCanceledErr.
    using FileFilter = std::function<Boolean(const FSSpec& file)>;
    using AskOpenFile = std::function<OSErr(const FileFilter& filter, FSSpec& file)>;
    using AskSaveFile = std::function<OSErr(FSSpec& file)>;
    static void SetFileAskers(AskOpenFile askOpen, AskSaveFile askSave);

private:
    void disposeMovie();

    FSSpec mSoundFile;
    std::unique_ptr<SoundChannel> mMovie;
    bool mLooping = false;
    LWindow* mOwner;
    bool mStarted = false;
};
