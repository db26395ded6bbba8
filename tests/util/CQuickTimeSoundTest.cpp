// The sound player: sound names, the temporary files of 'wave' resources, playing into a
// recording sink, the end told by the clock where no audio device exists, volumes,
// copies, and refusals of pictures and damaged or foreign files.
#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "platform/sound/SilentSink.h"
#include "platform/sound/SoundChannel.h"
#include "platform/time/ManualClock.h"
#include "tests/support/ScopedResourceFolder.h"
#include "tests/support/ScratchFolder.h"
#include "util/CQuickTimeSound.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/TestPaths.h"
#include "tests/util/ImageFixtures.h"
#include "util/StTemporaryResSounds.h"

#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr ResType kWave = FOUR_CHAR_CODE("wave");

// A PCM WAV of mono samples of block bytes at rate Hz; by default 16-bit at 8000 Hz:
// frames / 8 milliseconds long.
std::string MakeWav(UInt32 frames, UInt32 rate = 8000, UInt16 block = 2) {
    // Appends the lowest byte first, as WAV files store numbers: 8000 in four bytes is 40 1F 00
    // 00.
    auto little = [](std::string& out, UInt32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    };
    constexpr UInt16 kBitsPerByte = 8;
    std::string wav = "RIFF";
    // This size counts what follows it: 4 bytes for "WAVE", 8 + 16 for the format chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    little(wav, 36 + frames * block, 4);
    wav += "WAVEfmt ";
    little(wav, 16, 4);
    // PCM has format number 1; the next field says one channel, so a block is a single sample.
    little(wav, 1, 2);
    little(wav, 1, 2);
    little(wav, rate, 4);
    little(wav, rate * block, 4);
    little(wav, block, 2);
    little(wav, block * kBitsPerByte, 2);
    wav += "data";
    little(wav, frames * block, 4);
    wav += std::string(frames * block, '\x10');
    return wav;
}

// What the player asked of the audio device. It is kept apart from the sink because the sink
// belongs to the player and may be gone when a test looks. The volume of -1 shows that none was
// set yet.
struct Played {
    std::string path;
    float volume = -1;
    bool loop = false;
    int plays = 0;
    int stops = 0;
};

class RecordingSink : public SoundSink {
public:
    explicit RecordingSink(Played& played) : mPlayed(played) {}
    void Play(const std::string& path, float volume, bool loop) override {
        mPlayed.path = path;
        mPlayed.volume = volume;
        mPlayed.loop = loop;
        ++mPlayed.plays;
    }
    void SetVolume(float volume) override { mPlayed.volume = volume; }
    void Stop() override { ++mPlayed.stops; }

private:
    // A reference, so the record must outlive each sink made for it.
    Played& mPlayed;
};

class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        // The factory holds this fixture's address, so TearDown must take it away before the
        // fixture is destroyed.
        SoundChannel::SetSinkFactory([this] { return std::make_unique<RecordingSink>(played); });
        AppBundle::SetResourceFolder(resources.Path());
        // 4000 frames at 8000 Hz last 500 ms; the durations and clock steps in the tests follow
        // from this.
        resources.Add("sounds/129.wav", MakeWav(4000));
    }
    void TearDown() override {
        SoundChannel::SetSinkFactory(nullptr);
        // Needed between tests: a temporary file that already exists is used as it is, so one left
        // behind would give the next test old contents.
        CQuickTimeSound::DeleteTemporaryResSound(kWave, 129);
        AppBundle::SetResourceFolder("");
    }

    Played played;
    ScopedResourceFolder resources;
    ScratchFolder scratch;
};

TEST(CQuickTimeSoundNames, SoundFilesAreKnownByTheirLastFourCharacters) {
    // The last four characters are compared without regard to case. "x.aiff" therefore matches by
    // "aiff" and "tune.midi" by "midi", with no dot, while "Song.MP3" matches by ".mp3". A name of
    // just four characters can match; "abc" is too short to.
    const struct {
        const char* name;
        bool sound;
    } cases[] = {{"Song.MP3", true}, {"x.aiff", true}, {"tune.midi", true}, {".mp3", true},
                 {"a.mp", false},    {"abc", false},   {"clip.WAV", true},  {"photo.jpg", false}};
    for (const auto& c : cases) EXPECT_EQ(CQuickTimeSound::IsSoundFile(FSSpec{"/tmp", c.name}), c.sound) << c.name;
}

TEST_F(SoundTest, AResourceSoundIsWrittenOnceToItsTemporaryFileAndPlaysOnce) {
    CQuickTimeSound sound(nullptr, nullptr);
    // The third argument starts the sound at once and the fourth makes it loop, as the counts
    // below show.
    ASSERT_EQ(sound.SetSound(kWave, 129, true, false), noErr);
    FSSpec file;
    ASSERT_TRUE(sound.GetSound(file));
    EXPECT_EQ(file.name, "tempSnd_129.wav");
    EXPECT_EQ(played.plays, 1);
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.path, file.parent + "/" + file.name);
    EXPECT_EQ(sound.GetDuration(), CQuickTimeSound::kTimeScale / 2);

    // A second load finds the file and does not write it again.
    std::string path = file.parent + "/" + file.name;
    // The file is swapped for one of 100 ms. The duration of a tenth of a second below then proves
    // that the second load read this file and did not write the resource over it.
    ScratchFolder::WriteFile(path, MakeWav(800));
    CQuickTimeSound again(nullptr, nullptr);
    ASSERT_EQ(again.SetSound(kWave, 129, false, true), noErr);
    EXPECT_EQ(again.GetDuration(), CQuickTimeSound::kTimeScale / 10);

    // A missing resource leaves no file and no sound.
    CQuickTimeSound missing(nullptr, nullptr);
    EXPECT_NE(missing.SetSound(kWave, 131, true, false), noErr);
    EXPECT_EQ(missing.GetMovie(), nullptr);
    FSSpec none;
    // Asking for the name succeeds even without such a resource, as it does not look for the file.
    // Only the lookup after it tells that none was written.
    EXPECT_EQ(CQuickTimeSound::GetTemporaryResSoundName(kWave, 131, none), noErr);
    EXPECT_EQ(FSMakeFSSpec(none.parent, none.name, &none), fnfErr);
}

TEST_F(SoundTest, StartingTwicePlaysOnceAndVolumesAreLinearOnlyWithASound) {
    CQuickTimeSound sound(nullptr, nullptr);
    // Without a sound a volume is not remembered and reads back as 0, and stopping does nothing.
    sound.SetVolume(128);
    EXPECT_EQ(sound.GetVolume(), 0);
    sound.StopSound();
    ASSERT_EQ(sound.SetSound(kWave, 129, false, true), noErr);
    EXPECT_EQ(played.plays, 0);
    sound.StartSound();
    // A second start while the sound is playing does not reach the device.
    sound.StartSound();
    EXPECT_EQ(played.plays, 1);
    EXPECT_TRUE(played.loop);
    sound.SetVolume(64);
    // A volume of 64 reaches the sink as 0.25, so 256 stands for full volume and the scale is
    // linear.
    EXPECT_FLOAT_EQ(played.volume, 0.25f);
    EXPECT_EQ(sound.GetVolume(), 64);
    sound.StopSound();
    sound.StopSound();
    // Stopping twice stops the device once; the second call finds nothing playing.
    EXPECT_EQ(played.stops, 1);
    EXPECT_FALSE(sound.IsStarted());
}

TEST_F(SoundTest, WithoutAnAudioDeviceASoundStillEndsAtItsDuration) {
    // Replaces the recording sink from SetUp. The end must now come from the clock alone.
    SoundChannel::SetSinkFactory([] { return std::make_unique<SilentSink>(); });
    // The clock counts microseconds and moves only when told to. Two steps of 250,000 make up the
    // sound's 500 ms, and it is done exactly when its duration is reached, not one step later.
    ManualClock clock(1000000);
    CQuickTimeSound sound(nullptr, nullptr);
    ASSERT_EQ(sound.SetSound(kWave, 129, true, false), noErr);
    EXPECT_FALSE(sound.IsDone());
    clock.Advance(250000);
    EXPECT_EQ(sound.GetTime(), CQuickTimeSound::kTimeScale / 4);
    EXPECT_FALSE(sound.IsDone());
    clock.Advance(250000);
    EXPECT_TRUE(sound.IsDone());

    // A looping sound never ends.
    CQuickTimeSound looping(nullptr, nullptr);
    ASSERT_EQ(looping.SetSound(kWave, 129, true, true), noErr);
    // Five seconds are ten times the length of the sound.
    clock.Advance(5000000);
    EXPECT_FALSE(looping.IsDone());
}

TEST_F(SoundTest, IdleTimeLetsTheDeviceGoAtTheEndOfASoundPlayedOnce) {
    ManualClock clock(1000000);
    CQuickTimeSound once(nullptr, nullptr);
    ASSERT_EQ(once.SetSound(kWave, 129, true, false), noErr);
    // Idle time before the end must leave the device alone.
    once.IdleSound();
    EXPECT_EQ(played.stops, 0);
    clock.Advance(500000);
    // The first call after the end stops the device; the second finds it stopped already and must
    // not stop it again.
    once.IdleSound();
    once.IdleSound();
    EXPECT_EQ(played.stops, 1);
    EXPECT_TRUE(once.IsDone());
    // Stopping it afterwards does not stop the device again; a new start plays anew.
    once.StopSound();
    EXPECT_EQ(played.stops, 1);
    once.StartSound();
    EXPECT_EQ(played.plays, 2);
    // The new start counts its time afresh. Were the old start time kept, this call would take the
    // sound for finished and stop it at once.
    once.IdleSound();
    EXPECT_EQ(played.stops, 1);

    // A looping sound keeps playing through idle time.
    CQuickTimeSound looping(nullptr, nullptr);
    ASSERT_EQ(looping.SetSound(kWave, 129, true, true), noErr);
    clock.Advance(5000000);
    looping.IdleSound();
    EXPECT_EQ(played.stops, 1);
}

TEST_F(SoundTest, LongSoundsLastAsLongAsAThirtyTwoBitTimeCanSay) {
    // 4 MiB of 8-bit samples at 1 Hz last 4,194,304 s: 2,516,582,400 in the time scale.
    constexpr UInt32 kLongest = 3579139; // seconds whose time still fits 32 bits
    // With 600 units a second, 3,579,139 s make 2,147,483,400 units, which still fit a signed
    // 32-bit number. One second more makes 2,147,484,000, and from there the duration stays at
    // INT32_MAX instead of turning negative.
    const struct {
        UInt32 frames;
        SInt32 duration;
    } cases[] = {{kLongest, SInt32(kLongest * CQuickTimeSound::kTimeScale)},
                 {kLongest + 1, INT32_MAX},
                 {4u << 20, INT32_MAX}};
    for (const auto& c : cases) {
        // One byte per sample at 1 Hz makes each byte a second of sound, so a file of about 4 MB
        // is enough to pass the limit.
        scratch.Write("long.wav", MakeWav(c.frames, 1, 1));
        CQuickTimeSound sound(nullptr, nullptr);
        ASSERT_EQ(sound.SetSound(scratch.Spec("long.wav"), false, false), noErr);
        EXPECT_EQ(sound.GetDuration(), c.duration) << c.frames;
    }
}

TEST_F(SoundTest, PicturesForeignAndDamagedFilesAreRefusedAndSavingCopiesTheWav) {
    CQuickTimeSound sound(nullptr, nullptr);
    // The name says WAV but the bytes are a picture, and the contents decide. Files of no sound
    // kind give the same error, while files with a sound's name whose contents cannot be read give
    // invalidMovie.
    scratch.Write("photo.wav", FixtureBytes("png/six-colours-palette.png"));
    EXPECT_EQ(sound.SetSound(scratch.Spec("photo.wav"), true, false), cantFindHandler);
    scratch.Write("song.mp3", "ID3\x03\x00 not a wav");
    EXPECT_EQ(sound.SetSound(scratch.Spec("song.mp3"), true, false), invalidMovie);
    scratch.Write("notes.txt", "hello");
    EXPECT_EQ(sound.SetSound(scratch.Spec("notes.txt"), true, false), cantFindHandler);
    // 30 bytes end inside the format chunk, which runs from byte 12 to byte 35.
    scratch.Write("cut.wav", MakeWav(100).substr(0, 30));
    EXPECT_EQ(sound.SetSound(scratch.Spec("cut.wav"), true, false), invalidMovie);
    EXPECT_EQ(sound.SetSound(scratch.Spec("gone.wav"), true, false), fnfErr);
    // None of the failures may leave a half-loaded sound or touch the device.
    EXPECT_EQ(sound.GetMovie(), nullptr);
    EXPECT_EQ(played.plays, 0);

    // Saving without a sound counts as success and writes no file, so noErr alone does not prove
    // that a copy exists.
    EXPECT_EQ(sound.SaveSound(scratch.Spec("copy.wav"), 0), noErr);
    EXPECT_FALSE(scratch.Exists("copy.wav"));
    scratch.Write("good.wav", MakeWav(80));
    ASSERT_EQ(sound.SetSound(scratch.Spec("good.wav"), false, false), noErr);
    EXPECT_EQ(sound.SaveSound(scratch.Spec("copy.wav"), FOUR_CHAR_CODE("WAVE")), noErr);
    EXPECT_EQ(scratch.Read("copy.wav"), MakeWav(80));
}

TEST(WavReader, AnyCutOrMutationGivesFactsOrAnErrorNeverACrash) {
    const std::string wav = MakeWav(16);
    WavInfo info;
    ASSERT_EQ(ReadWavInfo(wav, info), noErr);
    EXPECT_EQ(info.dataBytes, 32u);
    // 16 frames at 8000 Hz last 2 ms.
    EXPECT_EQ(info.DurationMicroseconds(), 2000u);
    // Tries each shorter length, the empty file included. A cut inside the samples may be
    // accepted, but then the reported bytes must not exceed those really present, or a reader
    // would run past the end.
    for (size_t length = 0; length < wav.size(); ++length) {
        const OSErr err = ReadWavInfo(std::string_view(wav).substr(0, length), info);
        EXPECT_TRUE(err == invalidMovie || (err == noErr && info.dataBytes <= length)) << length;
    }
    // A zero rate or block size, a huge chunk size and a data chunk before the format.
    std::string zeroRate = wav;
    // The rate is the four bytes from 24. 8000 is 0x1F40 and uses only the lower two, so clearing
    // these makes the rate zero.
    zeroRate[24] = zeroRate[25] = 0;
    EXPECT_EQ(ReadWavInfo(zeroRate, info), invalidMovie);
    std::string zeroBlock = wav;
    // The block size is 2, held in the lower of two bytes, so one byte is enough to clear it.
    zeroBlock[32] = 0;
    EXPECT_EQ(ReadWavInfo(zeroBlock, info), invalidMovie);
    std::string hugeChunk = wav;
    // The format chunk now claims 0xFFFFFFFF bytes. Adding that to a position in 32 bits would
    // wrap around and seem to fit.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = '\xFF';
    EXPECT_EQ(ReadWavInfo(hugeChunk, info), invalidMovie);
    // Keeps the 12-byte file header, then puts the data chunk from byte 36 before the 24 bytes of
    // the format chunk.
    std::string dataFirst = wav.substr(0, 12) + wav.substr(36) + wav.substr(12, 24);
    EXPECT_EQ(ReadWavInfo(dataFirst, info), invalidMovie);
    // Flips each bit of the 76-byte file in turn, 608 files in all, so that no header field is
    // left out.
    for (size_t at = 0; at < wav.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string mutated = wav;
            mutated[at] = char(mutated[at] ^ (1 << bit));
            if (ReadWavInfo(mutated, info) == noErr) {
                EXPECT_LE(info.dataBytes, mutated.size());
            }
        }
    }
}

TEST(WavReader, RandomAndMutatedBytesGiveFactsOrAnError) {
    const std::string wav = MakeWav(64);
    ByteMutator mutator(149, true);
    std::mt19937 random(7);
    WavInfo info;
    for (int round = 0; round < 4000; ++round) {
        std::string bytes = mutator.Mutate(wav, round % 2 == 0 ? 12 : 0);
        // Every fifth round drops the mutated file for 0 to 199 random bytes, so input without any
        // WAV structure is tried too.
        if (round % 5 == 0) {
            bytes.resize(random() % 200);
            for (char& byte : bytes) byte = char(random());
        }
        const OSErr err = ReadWavInfo(bytes, info);
        ASSERT_TRUE(err == noErr || err == invalidMovie);
        if (err == noErr) {
            EXPECT_LE(info.dataBytes, bytes.size());
            // A zero rate is refused by the reader, so accepted facts must not contain one.
            EXPECT_GT(info.sampleRate, 0u);
        }
    }
}

// The program's own sounds, written by Python's wave module (tools/make-sounds.py).
class ProgramSoundTest : public testing::Test {
protected:
    void SetUp() override {
        AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
        // Silence, as where no audio device exists.
        SoundChannel::SetSinkFactory([] { return std::make_unique<SilentSink>(); });
    }
    void TearDown() override {
        SoundChannel::SetSinkFactory(nullptr);
        AppBundle::SetResourceFolder("");
    }
};

TEST_F(ProgramSoundTest, TheSoundFilesLiveFromStartToQuit) {
    const std::vector<SInt16> ids{128, 129, 130};
    std::vector<FSSpec> files(ids.size());
    {
        // The inner block sets the lifetime: the files exist while this object does, and leaving
        // the block must delete them, which the loop after it checks.
        StTemporaryResSounds sounds;
        for (size_t i = 0; i < ids.size(); ++i) {
            ASSERT_EQ(CQuickTimeSound::GetTemporaryResSoundName(kWave, ids[i], files[i]), noErr);
            // Succeeds only if the file is there, and fills in the same spec for the steps that
            // follow.
            ASSERT_EQ(FSMakeFSSpec(files[i].parent, files[i].name, &files[i]), noErr) << ids[i];
            // Given a file, the constructor loads it itself, so the duration can be asked for
            // without SetSound.
            CQuickTimeSound sound(nullptr, &files[i]);
            EXPECT_GT(sound.GetDuration(), CQuickTimeSound::kTimeScale / 4) << ids[i];
            EXPECT_LE(sound.GetDuration(), CQuickTimeSound::kTimeScale * 2) << ids[i];
        }
    }
    for (FSSpec& file : files) EXPECT_EQ(FSMakeFSSpec(file.parent, file.name, &file), fnfErr) << file.name;
}

TEST_F(ProgramSoundTest, TheExportSoundEndsWithNoAudioDevice) {
    CQuickTimeSound sound(nullptr, nullptr);
    // The sound starts inside SetSound, so its time counts from before the call.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(sound.SetSound(kWave, 129, true, false), noErr);
    // Widened to 64 bits before multiplying: at 600 units a second the product would overflow a
    // signed 32-bit number for sounds longer than about 3.5 s.
    const auto duration = std::chrono::microseconds(UInt64(sound.GetDuration()) * 1000000 / CQuickTimeSound::kTimeScale);
    // The export's wait: until the sound is done, with a generous limit.
    while (!sound.IsDone() && std::chrono::steady_clock::now() - start < duration + std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop can also end by its time limit, so being done is checked on its own. The line after
    // it checks that the sound did not end early either.
    EXPECT_TRUE(sound.IsDone());
    EXPECT_GE(std::chrono::steady_clock::now() - start, duration);
    // This fixture's TearDown does not delete the temporary file, so the test does it.
    CQuickTimeSound::DeleteTemporaryResSound(kWave, 129);
}

TEST_F(SoundTest, TheUserChoosesTheFileToOpenAndTheFileToSaveInto) {
    scratch.Write("horn.wav", MakeWav(160));
    CQuickTimeSound sound(nullptr, nullptr);
    FSSpec chosen;
    // When the user cancels, nothing is opened or saved.
    std::vector<std::pair<std::string, bool>> filtered;
    // Captured by reference, so changing this one value later turns the same askers from
    // cancelling into accepting.
    OSErr answer = userCanceledErr;
    CQuickTimeSound::SetFileAskers(
        [&](const CQuickTimeSound::FileFilter& filter, FSSpec& file) {
            // Only horn.wav exists in the folder; the filter judges the other two by their names.
            for (const char* name : {"horn.wav", "photo.png", "song.MP3"}) {
                filtered.emplace_back(name, filter(scratch.Spec(name)));
            }
            // The file is filled in even when the answer is to cancel, so the player must go by
            // the returned error and not by the file.
            file = scratch.Spec("horn.wav");
            return answer;
        },
        [&](FSSpec& file) {
            file = scratch.Spec("saved.wav");
            return answer;
        });
    EXPECT_FALSE(sound.OpenSoundFile(&chosen));
    // Cancelling is not reported as an error; that nothing was written shows only in the folder.
    EXPECT_EQ(sound.SaveSoundFile(FOUR_CHAR_CODE("WAVE")), noErr);
    EXPECT_FALSE(scratch.Exists("saved.wav"));

    answer = noErr;
    ASSERT_TRUE(sound.OpenSoundFile(&chosen));
    EXPECT_EQ(chosen.name, "horn.wav");
    // The first three entries come from the cancelled call; the second call added the same names
    // after them.
    EXPECT_EQ(filtered[0], std::make_pair(std::string("horn.wav"), true));
    EXPECT_EQ(filtered[1], std::make_pair(std::string("photo.png"), false));
    EXPECT_EQ(filtered[2], std::make_pair(std::string("song.MP3"), true));
    // Opened looping and not started.
    EXPECT_FALSE(sound.IsStarted());
    EXPECT_EQ(played.plays, 0);
    sound.StartSound();
    EXPECT_TRUE(played.loop);
    EXPECT_EQ(sound.SaveSoundFile(FOUR_CHAR_CODE("WAVE")), noErr);
    EXPECT_EQ(scratch.Read("saved.wav"), MakeWav(160));
    // The askers refer to this test's local variables and would be left pointing at nothing after
    // it returns.
    CQuickTimeSound::SetFileAskers(nullptr, nullptr);
}

} // namespace
