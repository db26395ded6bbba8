// Recording the 3D view as a movie: the settings dialog, the panel, the frames appended as
// drawn and read by FFmpeg's own tools, the window's fixed size, the ways a recording ends
// (each offers the movie in the real save dialog, also when the program quits), a save that
// fails and is offered again, a disk that fills up while recording or before it starts (in
// H.264 too, from a view of odd width), a compressor that cannot start, a cut recording that
// cannot be read back, the panel's sound; and the picture export's completion sound played
// to its end.
#include "tests/app/EditorFixture.h"
#include "tests/app/ViewTestSupport.h"

#include "platform/PascalString.h"
#include "platform/files/FindFolder.h"
#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/StandardCompression.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/WavFile.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/time/ManualClock.h"
#include "platform/time/Timer.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LControl.h"
#include "tests/support/MovieTools.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "util/CQuickTimeSound.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DViewWindow.h"
#include "windows/CMovieControlWindow.h"
#include "windows/CMovieControlWindowThread.h"
#include "windows/CMovieSettingsDialog.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace view_test;

constexpr CommandT kToolbar = C3DViewWindow::cmd_Toolbar;
// Photo JPEG at normal quality: the mean difference per channel stays well under this.
constexpr double kJpegMeanTolerance = 6.0;
constexpr int kFramesToRecord = 4;
// Smaller than a recorded movie: a copy stops part-way, as on a full disk.
constexpr rlim_t kFullDiskBytes = 4096;

// What the sinks played: each sound's file, and how long after its start it was stopped.
struct PlayedSound {
    std::string path;
    bool loop = false;
    UInt64 started = 0;
    UInt64 stoppedAfter = 0;
    bool stopped = false;
};
std::vector<PlayedSound>* sPlayed = nullptr;

class RecordingSink : public SoundSink {
public:
    void Play(const std::string& path, float, bool loop) override {
        mIndex = sPlayed->size();
        sPlayed->push_back({path, loop, Microseconds(), 0, false});
    }
    void SetVolume(float) override {}
    void Stop() override {
        if (mIndex >= sPlayed->size()) return;
        PlayedSound& sound = (*sPlayed)[mIndex];
        if (sound.stopped) return;
        sound.stopped = true;
        sound.stoppedAfter = Microseconds() - sound.started;
    }

private:
    size_t mIndex = SIZE_MAX;
};

// The snapshot image's pixels as 0x00RRGGBB words, top row first.
Frame CopySnapshot(GWorldPtr image) {
    Frame frame;
    Rect bounds;
    GetPortBounds(image, &bounds);
    frame.width = bounds.right;
    frame.height = bounds.bottom;
    PixMapHandle pixels = GetGWorldPixMap(image);
    for (SInt32 y = 0; y < frame.height; ++y) {
        for (SInt32 x = 0; x < frame.width; ++x) {
            UInt32 word;
            std::memcpy(&word, GetPixBaseAddr(pixels) + y * GetPixRowBytes(pixels) + 4 * x, sizeof word);
            frame.pixels.push_back(word & 0xFFFFFF);
        }
    }
    return frame;
}

double MeanDifference(const std::vector<UInt32>& a, const std::vector<UInt32>& b) {
    double sum = 0;
    for (size_t index = 0; index < a.size(); ++index) {
        for (int shift : {0, 8, 16}) sum += std::abs(int((a[index] >> shift) & 0xFF) - int((b[index] >> shift) & 0xFF));
    }
    return sum / double(a.size() * 3);
}

void Click(CMovieControlWindow* panel, PaneIDT id) {
    auto* control = dynamic_cast<LControl*>(panel->FindPaneByID(id));
    ASSERT_NE(control, nullptr);
    control->SimulateHotSpotClick(0);
}

bool ToolbarEnabled(C3DViewWindow* view) {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    view->FindCommandStatus(kToolbar, enabled, usesMark, mark, name);
    return enabled;
}

class ViewMovieTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        sPlayed = &mPlayed;
        SoundChannel::SetSinkFactory([] { return std::make_unique<RecordingSink>(); });
        mView = OpenSampleView();
        ASSERT_NE(mView, nullptr);
        ASSERT_TRUE(SettledFrame(mView, mSettled));
    }
    void TearDown() override {
        delete C3DViewWindow::GetC3DViewWindow();
        DialogScript::Clear();
        FileChooserScript::Clear();
        SoundChannel::SetSinkFactory(nullptr);
        sPlayed = nullptr;
        EditorTest::TearDown();
    }

    // Starts a recording with the settings dialog answered with OK, the compressor's item of
    // the pop-up chosen when one is given.
    CMovieControlWindow* StartRecording(SInt32 compressorItem = 0) {
        DialogAnswer answer;
        if (compressorItem != 0) {
            answer.inspect = [compressorItem](LWindow* dialog) {
                if (auto* codec = dynamic_cast<LControl*>(dialog->FindPaneByID(movie_settings::kCodecID)))
                    codec->SetValue(compressorItem);
            };
        }
        DialogScript::Answer(movie_settings::kLayoutID, answer);
        mView->ObeyCommand(C3DViewWindow::kExportMovie, nullptr);
        return CMovieControlWindow::GetCMovieControlWindow();
    }
    // Records a few frames and gives the panel and the recording's temporary file.
    void RecordFrames(CMovieControlWindow*& panel, std::string& temporaryPath, SInt32 compressorItem = 0) {
        panel = StartRecording(compressorItem);
        ASSERT_NE(panel, nullptr);
        for (int frame = 0; frame < kFramesToRecord; ++frame)
            mView->DrawGLNow();
        ASSERT_NE(mView->GetMovieTempFile(), nullptr);
        ASSERT_EQ(FSMakePath(*mView->GetMovieTempFile(), temporaryPath), noErr);
    }

    // An answer to the message dialog that notes its text, then runs then.
    static DialogAnswer NotingMessage(std::vector<std::string>& messages, std::function<void()> then = nullptr) {
        DialogAnswer answer;
        answer.inspect = [&messages, then](LWindow* dialog) {
            std::string text;
            Misc::GetDescriptor(dialog, CWindowUtil::kMessageText, text);
            messages.push_back(text);
            if (then) then();
        };
        return answer;
    }

    template <class Done> static bool WaitFor(Done done) {
        QElapsedTimer timer;
        timer.start();
        // The application's own passes: its idle tasks run too.
        LApplication* application = LApplication::GetApplication();
        while (!done() && application != nullptr && timer.elapsed() < kPatienceMs) application->ProcessNextEvent();
        return done();
    }

    StIgnoreDriverAllocations mDriver;
    ScratchFolder mFolder;
    std::vector<PlayedSound> mPlayed;
    C3DViewWindow* mView = nullptr;
    Frame mSettled;
};

} // namespace

TEST_F(ViewMovieTest, ARecordedMovieIsWhatFFmpegFindsAndTheViewKeepsItsSize) {
    CMovieControlWindow* panel = StartRecording();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(mView->IsRecordingMovie());
    EXPECT_EQ(mView->GetMovieFrameDuration(), 20);
    ASSERT_NE(mView->GetMovieTempFile(), nullptr);
    const FSSpec temporary = *mView->GetMovieTempFile();

    // The window keeps its size: no header toggle, no new size, also not from the desktop.
    Rect bounds;
    mView->GetGlobalBounds(bounds);
    EXPECT_FALSE(ToolbarEnabled(mView));
    mView->ObeyCommand(kToolbar, nullptr);
    Rect bigger = bounds;
    bigger.right = SInt16(bigger.right + 40);
    mView->DoSetBounds(bigger);
    Rect now;
    mView->GetGlobalBounds(now);
    EXPECT_EQ(now.right - now.left, bounds.right - bounds.left);
    EXPECT_EQ(now.bottom - now.top, bounds.bottom - bounds.top);
    Rect minMax;
    mView->GetMinMaxSize(minMax);
    EXPECT_EQ(minMax.left, bounds.right - bounds.left);
    EXPECT_EQ(minMax.right, bounds.right - bounds.left);

    for (int frame = 0; frame < kFramesToRecord; ++frame) mView->DrawGLNow();
    const Frame readBack = CopySnapshot(mView->GetSnapshotImage());
    Str255 sizeText;
    panel->FindPaneByID(CMovieControlWindow::kSizeTextID)->GetDescriptor(sizeText);
    EXPECT_NE(PascalToString(sizeText).find(" Kbyte"), std::string::npos) << PascalToString(sizeText);
    // REC while recording keeps the one movie going.
    Click(panel, CMovieControlWindow::kRecordID);
    EXPECT_EQ(*mView->GetMovieTempFile(), temporary);
    const SInt32 frames = mView->GetMovieFrameCount();
    EXPECT_GE(frames, kFramesToRecord);

    FileChooserScript::Choose(mFolder.Spec("view.mov"));
    Click(panel, CMovieControlWindow::kStopID);
    EXPECT_EQ(CMovieControlWindow::GetCMovieControlWindow(), nullptr);
    EXPECT_FALSE(mView->IsRecordingMovie());
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "untitled.mov");
    EXPECT_EQ(mView->GetMovieTempFile(), nullptr);
    EXPECT_TRUE(ToolbarEnabled(mView));
    std::string temporaryPath;
    ASSERT_EQ(FSMakePath(temporary, temporaryPath), noErr);
    EXPECT_FALSE(std::filesystem::exists(temporaryPath));

    const std::string path = "'" + mFolder.PathOf("view.mov") + "'";
    const std::vector<std::string> streams = Lines(CommandOutput(
        "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,time_base,nb_frames -of compact=p=0 " +
        path));
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0], "codec_name=mjpeg|codec_type=video|width=" + std::to_string(readBack.width) +
                              "|height=" + std::to_string(readBack.height) +
                              "|time_base=1/600|nb_frames=" + std::to_string(frames));
    const std::vector<std::string> packets =
        Lines(CommandOutput("ffprobe -v error -show_entries packet=duration -of compact=p=0 " + path));
    ASSERT_EQ(packets.size(), size_t(frames));
    for (const std::string& packet : packets) EXPECT_EQ(packet, "duration=20");

    // The last frame as ffmpeg decodes it is the last frame read back, top row first.
    const std::string rgb = CommandOutput("ffmpeg -v error -i " + path + " -f rawvideo -pix_fmt rgb24 -");
    const size_t frameBytes = size_t(readBack.width) * size_t(readBack.height) * 3;
    ASSERT_EQ(rgb.size(), frameBytes * size_t(frames));
    std::vector<UInt32> decoded;
    for (size_t at = rgb.size() - frameBytes; at < rgb.size(); at += 3) {
        const auto* p = reinterpret_cast<const UInt8*>(rgb.data() + at);
        decoded.push_back(UInt32(p[0]) << 16 | UInt32(p[1]) << 8 | p[2]);
    }
    EXPECT_LT(MeanDifference(decoded, readBack.pixels), kJpegMeanTolerance);
    // Top row first: the top rows alone agree too (the frame rate line is drawn at the top).
    const std::vector<UInt32> top(decoded.begin(), decoded.begin() + readBack.width * kRateLineRows);
    const std::vector<UInt32> readTop(readBack.pixels.begin(), readBack.pixels.begin() + readBack.width * kRateLineRows);
    EXPECT_LT(MeanDifference(top, readTop), kJpegMeanTolerance);
}

TEST_F(ViewMovieTest, AFailedSaveSaysWhyAndAsksAgainWhileTheRecordingAndTheOldFileStay) {
    CMovieControlWindow* panel = nullptr;
    std::string temporaryPath;
    ASSERT_NO_FATAL_FAILURE(RecordFrames(panel, temporaryPath));
    const std::string oldMovie = "the movie saved last time";
    mFolder.Write("old.mov", oldMovie);

    // Each failure's message, and what stood while it was shown.
    struct Shown {
        std::string text;
        bool recordingKept = false;
        std::string oldBytes;
    };
    std::vector<Shown> shown;
    std::optional<StFileSizeLimit> diskFillsUp;
    const auto note = [&](LWindow* dialog) {
        Shown now;
        Misc::GetDescriptor(dialog, CWindowUtil::kMessageText, now.text);
        now.recordingKept = std::filesystem::exists(temporaryPath);
        now.oldBytes = mFolder.Read("old.mov");
        shown.push_back(now);
    };
    // A folder that is missing; then the old movie's place, where the disk fills up part-way
    // through the copy; then the same place with room enough.
    FileChooserScript::Choose(FSSpec{mFolder.PathOf("missing folder"), "a.mov"});
    DialogAnswer missing;
    missing.inspect = [&](LWindow* dialog) {
        note(dialog);
        diskFillsUp.emplace(kFullDiskBytes);
    };
    DialogScript::Answer(CWindowUtil::kMessageLayout, missing);
    FileChooserScript::Choose(mFolder.Spec("old.mov"));
    DialogAnswer full;
    full.inspect = [&](LWindow* dialog) {
        note(dialog);
        diskFillsUp.reset();
    };
    DialogScript::Answer(CWindowUtil::kMessageLayout, full);
    FileChooserScript::Choose(mFolder.Spec("old.mov"));
    const SInt32 frames = mView->GetMovieFrameCount();
    Click(panel, CMovieControlWindow::kStopID);

    EXPECT_EQ(FileChooserScript::ShownCount(), 3u);
    // Asked again under the name chosen.
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "old.mov");
    EXPECT_EQ(FileChooserScript::LastSave().folder, mFolder.Path());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "“a.mov” could not be saved because its folder was not found.");
    EXPECT_EQ(shown[1].text,
              "“old.mov” could not be saved because the file is too large for the disk.");
    for (const Shown& failure : shown) {
        EXPECT_TRUE(failure.recordingKept) << failure.text;
        EXPECT_EQ(failure.oldBytes, oldMovie) << failure.text;
    }
    // Nothing of the failed copies stays beside the movie and its Finder information, nor
    // the missing folder.
    EXPECT_EQ(mFolder.Names(), (std::vector<std::string>{"._old.mov", "old.mov"}));
    EXPECT_FALSE(std::filesystem::exists(temporaryPath));
    const std::vector<std::string> streams =
        Lines(CommandOutput("ffprobe -v error -show_entries stream=nb_frames -of compact=p=0 '" +
                     mFolder.PathOf("old.mov") + "'"));
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0], "nb_frames=" + std::to_string(frames));
}

TEST_F(ViewMovieTest, AFullDiskEndsTheRecordingAtThatFrameSaysWhyAndOffersWhatWasRecordedAsAMovie) {
    CMovieControlWindow* panel = nullptr;
    std::string temporaryPath;
    ASSERT_NO_FATAL_FAILURE(RecordFrames(panel, temporaryPath));
    const SInt32 frames = mView->GetMovieFrameCount();

    std::string message;
    bool offeredAfterMessage = false;
    DialogAnswer stopped;
    stopped.inspect = [&](LWindow* dialog) {
        Misc::GetDescriptor(dialog, CWindowUtil::kMessageText, message);
        offeredAfterMessage = FileChooserScript::ShownCount() == 0;
    };
    DialogScript::Answer(CWindowUtil::kMessageLayout, stopped);
    FileChooserScript::Choose(mFolder.Spec("cut.mov"));
    {
        // The next frame finds the disk full part-way; the frames after it are not taken.
        constexpr rlim_t kPartOfAFrame = 16;
        StFileSizeLimit full(std::filesystem::file_size(temporaryPath) + kPartOfAFrame);
        mView->DrawGLNow();
        EXPECT_EQ(CMovieControlWindow::GetCMovieControlWindow(), nullptr) << "the recording went on";
        mView->DrawGLNow();
    }
    // The movie is offered once the loop idles, on a disk with room again.
    ASSERT_TRUE(WaitFor([&] { return mView->GetMovieTempFile() == nullptr; }));
    EXPECT_EQ(message, "The recording stopped because the movie is too large for the disk. What was "
                       "recorded up to then can be saved now.");
    EXPECT_TRUE(offeredAfterMessage);
    EXPECT_EQ(FileChooserScript::ShownCount(), 1u);
    EXPECT_FALSE(mView->IsRecordingMovie());
    EXPECT_FALSE(std::filesystem::exists(temporaryPath));
    // The frames written whole before the full disk, as a movie a decoder plays through.
    const std::string path = "'" + mFolder.PathOf("cut.mov") + "'";
    EXPECT_EQ(Lines(CommandOutput("ffprobe -v error -show_entries stream=nb_frames -of compact=p=0 " + path)),
              std::vector<std::string>{"nb_frames=" + std::to_string(frames)});
    EXPECT_EQ(Lines(CommandOutput("ffmpeg -v error -i " + path + " -f null - 2>&1")), std::vector<std::string>{});
    EXPECT_EQ(Lines(CommandOutput("ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of compact=p=0 " +
                           path)),
              std::vector<std::string>{"nb_read_frames=" + std::to_string(frames)});
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(mFolder.Spec("cut.mov"), &info), noErr);
    EXPECT_EQ(info.fdType, kQTFileTypeMovie);
}

// The view made a column wider or narrower so that its picture is of odd width, and a
// recording in H.264 cut by a full disk: the saved movie's every frame decodes.
TEST_F(ViewMovieTest, AnOddSizedViewRecordsInH264AndItsCutRecordingSavesAMovieWhoseEveryFrameDecodes) {
    constexpr SInt32 kH264Item = 4;
    Rect bounds;
    mView->GetGlobalBounds(bounds);
    SInt32 width = 0;
    SInt32 height = 0;
    mView->GetGLSize(width, height);
    bounds.right = SInt16(bounds.right + ((width & 1) != 0 ? 0 : 1));
    mView->DoSetBounds(bounds);
    ASSERT_TRUE(WaitFor([&] {
        mView->GetGLSize(width, height);
        return (width & 1) != 0;
    }));
    CMovieControlWindow* panel = nullptr;
    std::string temporaryPath;
    ASSERT_NO_FATAL_FAILURE(RecordFrames(panel, temporaryPath, kH264Item));
    const SInt32 frames = mView->GetMovieFrameCount();
    ASSERT_GE(frames, kFramesToRecord);

    std::vector<std::string> messages;
    DialogScript::Answer(CWindowUtil::kMessageLayout, NotingMessage(messages));
    FileChooserScript::Choose(mFolder.Spec("cut.mov"));
    {
        constexpr rlim_t kPartOfAFrame = 2;
        StFileSizeLimit full(std::filesystem::file_size(temporaryPath) + kPartOfAFrame);
        mView->DrawGLNow();
    }
    ASSERT_TRUE(WaitFor([&] { return mView->GetMovieTempFile() == nullptr; }));
    EXPECT_EQ(messages, std::vector<std::string>{"The recording stopped because the movie is too large for the "
                                                 "disk. What was recorded up to then can be saved now."});
    const DecodedMovie saved = DecodeMovie(mFolder.PathOf("cut.mov"));
    EXPECT_EQ(saved.listed, frames);
    EXPECT_EQ(saved.decoded, frames);
    EXPECT_EQ(saved.errors, std::vector<std::string>{});
    // The picture leaves the odd last column out.
    EXPECT_EQ(saved.width, width - 1);
    EXPECT_EQ(saved.height, height & ~1);
}

// A cut recording whose temporary file is damaged before its save: the user is told it
// cannot be read back, not that the chosen file could not be written, and it is not offered
// again.
TEST_F(ViewMovieTest, ACutRecordingThatCannotBeReadBackSaysSoAndIsNotOfferedAgain) {
    CMovieControlWindow* panel = nullptr;
    std::string temporaryPath;
    ASSERT_NO_FATAL_FAILURE(RecordFrames(panel, temporaryPath));
    std::vector<std::string> messages;
    // The recording's disk fails while the message is up: the frames written before read
    // back short.
    DialogScript::Answer(CWindowUtil::kMessageLayout, NotingMessage(messages, [&] {
                             std::filesystem::resize_file(temporaryPath, std::filesystem::file_size(temporaryPath) / 2);
                         }));
    DialogScript::Answer(CWindowUtil::kMessageLayout, NotingMessage(messages));
    FileChooserScript::Choose(mFolder.Spec("cut.mov"));
    FileChooserScript::Cancel();
    {
        constexpr rlim_t kPartOfAFrame = 16;
        StFileSizeLimit full(std::filesystem::file_size(temporaryPath) + kPartOfAFrame);
        mView->DrawGLNow();
    }
    ASSERT_TRUE(WaitFor([&] { return mView->GetMovieTempFile() == nullptr; }));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "The movie could not be saved because its recording could not be read back: the "
                           "temporary file it was recorded into is damaged or its disk failed.");
    EXPECT_EQ(FileChooserScript::ShownCount(), 1u);
    EXPECT_TRUE(mFolder.Names().empty());
    EXPECT_FALSE(std::filesystem::exists(temporaryPath));
}

TEST_F(ViewMovieTest, NoRoomForTheRecordingSaysSoAndSavesNothing) {
    std::vector<std::string> messages;
    DialogScript::Answer(CWindowUtil::kMessageLayout, NotingMessage(messages));
    DialogScript::Answer(CWindowUtil::kMessageLayout, NotingMessage(messages));
    // No room for the temporary recording at all: it does not start.
    {
        constexpr rlim_t kNoRoom = 1;
        StFileSizeLimit full(kNoRoom);
        EXPECT_EQ(StartRecording(), nullptr);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The recording could not start because there is no room for it on the disk.");
    EXPECT_FALSE(mView->IsRecordingMovie());
    EXPECT_EQ(mView->GetMovieTempFile(), nullptr);

    // Room for the file, none for its first frame: nothing to offer.
    ASSERT_NE(StartRecording(), nullptr);
    ASSERT_NE(mView->GetMovieTempFile(), nullptr);
    std::string temporaryPath;
    ASSERT_EQ(FSMakePath(*mView->GetMovieTempFile(), temporaryPath), noErr);
    {
        StFileSizeLimit full(std::filesystem::file_size(temporaryPath) + 1);
        mView->DrawGLNow();
    }
    ASSERT_TRUE(WaitFor([&] { return mView->GetMovieTempFile() == nullptr; }));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "The recording stopped because the movie is too large for the disk. No frame could "
                           "be kept, so no movie is saved.");
    EXPECT_EQ(FileChooserScript::ShownCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(temporaryPath));
}

// A recording removed from the temporary folder before the save is said lost, and no save
// dialog is offered for it.
TEST_F(ViewMovieTest, ARecordingRemovedBeforeTheSaveIsSaidLostAndNotOffered) {
    CMovieControlWindow* panel = nullptr;
    std::string temporaryPath;
    ASSERT_NO_FATAL_FAILURE(RecordFrames(panel, temporaryPath));
    ASSERT_TRUE(std::filesystem::remove(temporaryPath));
    std::string shown;
    DialogAnswer answer;
    answer.inspect = [&](LWindow* dialog) { Misc::GetDescriptor(dialog, CWindowUtil::kMessageText, shown); };
    DialogScript::Answer(CWindowUtil::kMessageLayout, answer);
    FileChooserScript::Choose(mFolder.Spec("lost.mov"));
    FileChooserScript::Cancel();
    Click(panel, CMovieControlWindow::kStopID);
    EXPECT_EQ(shown, "The movie could not be saved because its recording was lost: the temporary file it was "
                     "recorded into is gone.");
    EXPECT_EQ(FileChooserScript::ShownCount(), 0u);
    EXPECT_FALSE(mView->IsRecordingMovie());
    EXPECT_TRUE(mFolder.Names().empty());
}

// Cancelled settings start nothing and say nothing; a compressor that cannot start says why
// and starts nothing either: no panel, no temporary file.
TEST_F(ViewMovieTest, CancelledSettingsOrACompressorThatCannotStartStartNothing) {
    FSSpec folder;
    ASSERT_EQ(FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &folder), noErr);
    std::string folderPath;
    ASSERT_EQ(FSMakePath(folder, folderPath), noErr);
    const auto temporaryFiles = [&] {
        return std::distance(std::filesystem::directory_iterator(folderPath), std::filesystem::directory_iterator());
    };
    const auto before = temporaryFiles();
    const auto expectNothingStarted = [&] {
        EXPECT_EQ(CMovieControlWindow::GetCMovieControlWindow(), nullptr);
        EXPECT_FALSE(mView->IsRecordingMovie());
        EXPECT_FALSE(mView->GetSnapshotFlag());
        EXPECT_EQ(mView->GetMovieTempFile(), nullptr);
        EXPECT_EQ(temporaryFiles(), before);
        EXPECT_TRUE(ToolbarEnabled(mView));
    };
    std::vector<std::string> messages;
    DialogScript::Answer(CWindowUtil::kMessageLayout, NotingMessage(messages));

    DialogAnswer cancel;
    cancel.message = msg_Cancel;
    DialogScript::Answer(movie_settings::kLayoutID, cancel);
    mView->ObeyCommand(C3DViewWindow::kExportMovie, nullptr);
    EXPECT_EQ(DialogScript::ShownCount(movie_settings::kLayoutID), 1u);
    expectNothingStarted();
    EXPECT_TRUE(messages.empty());

    struct StSettings {
        StSettings() {
            SetSCSequenceSettingsDialog([](SCSequenceSettings& settings) {
                settings.spatial.codecType = FOUR_CHAR_CODE("none");
                return ComponentResult(noErr);
            });
        }
        ~StSettings() { movie_settings::Register(); }
    } missingCompressor;
    mView->ObeyCommand(C3DViewWindow::kExportMovie, nullptr);
    mView->DrawGLNow();
    EXPECT_EQ(messages,
              std::vector<std::string>{"The recording could not start because the compressor chosen is not available."});
    expectNothingStarted();
}

TEST_F(ViewMovieTest, ClosingThePanelOrTheViewEndsTheRecordingAsStopDoes) {
    // The panel's close box: the save dialog comes once the loop is idle, outside any frame.
    ASSERT_NE(StartRecording(), nullptr);
    mView->DrawGLNow();
    FileChooserScript::Cancel();
    CMovieControlWindow::GetCMovieControlWindow()->AttemptClose();
    ASSERT_TRUE(WaitFor([&] { return FileChooserScript::ShownCount() == 1; }));
    EXPECT_FALSE(mView->IsRecordingMovie());
    EXPECT_EQ(mView->GetMovieTempFile(), nullptr);

    // Closing the view: the movie is offered and saved.
    ASSERT_NE(StartRecording(), nullptr);
    mView->DrawGLNow();
    FileChooserScript::Choose(mFolder.Spec("closed.mov"));
    mView->DoClose();
    EXPECT_EQ(C3DViewWindow::GetC3DViewWindow(), nullptr);
    EXPECT_EQ(CMovieControlWindow::GetCMovieControlWindow(), nullptr);
    EXPECT_EQ(FileChooserScript::ShownCount(), 2u);
    EXPECT_TRUE(mFolder.Exists("closed.mov"));
}

TEST_F(ViewMovieTest, ThePanelsSoundWaitsThreeSecondsAndKeepsSilentWhileTheBoxIsOn) {
    ManualClock clock(1000000);
    ClockSource::SetCurrent(&clock);
    CMovieControlWindow* panel = StartRecording();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetThread(), nullptr);
    auto* silent = dynamic_cast<LControl*>(panel->FindPaneByID(CMovieControlWindow::kSilentID));
    ASSERT_NE(silent, nullptr);
    ThreadScheduler::RunRound();
    clock.Advance(CMovieControlWindowThread::kSoundDelayMicroseconds);
    ThreadScheduler::RunRound();
    EXPECT_FALSE(panel->GetSound()->IsStarted()) << "started before three seconds had passed";

    silent->SetValue(1);
    clock.Advance(1);
    ThreadScheduler::RunRound();
    EXPECT_FALSE(panel->GetSound()->IsStarted());
    EXPECT_TRUE(panel->GetThread()->IsSilent());

    silent->SetValue(0);
    ThreadScheduler::RunRound();
    EXPECT_TRUE(panel->GetSound()->IsStarted());
    ASSERT_FALSE(mPlayed.empty());
    EXPECT_NE(mPlayed.back().path.find("130"), std::string::npos);
    EXPECT_TRUE(mPlayed.back().loop);

    FileChooserScript::Cancel();
    Click(panel, CMovieControlWindow::kStopID);
    ClockSource::SetCurrent(nullptr);
}

TEST_F(ViewMovieTest, AnExportPlaysItsCompletionSoundToTheEnd) {
    FileChooserScript::Choose(mFolder.Spec("view.jpg"));
    mView->ObeyCommand(C3DViewWindow::kExportJPEG, nullptr);
    ASSERT_EQ(mPlayed.size(), 1u);
    const PlayedSound& sound = mPlayed[0];
    EXPECT_NE(sound.path.find("129"), std::string::npos);
    EXPECT_FALSE(sound.loop);
    EXPECT_TRUE(sound.stopped);
    WavInfo info;
    std::string bytes;
    {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(sound.path.c_str(), "rb"), std::fclose);
        ASSERT_NE(file, nullptr);
        for (int c; (c = std::fgetc(file.get())) != EOF;) bytes.push_back(char(c));
    }
    ASSERT_EQ(ReadWavInfo(bytes, info), noErr);
    EXPECT_GE(sound.stoppedAfter, info.DurationMicroseconds());

    // A failed write says so and plays nothing.
    DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
    FileChooserScript::Choose(mFolder.Spec("missing folder/view.bmp"));
    mView->ObeyCommand(C3DViewWindow::kExportBMP, nullptr);
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), 1u);
    EXPECT_EQ(mPlayed.size(), 1u);
}

// --- The ways a recording ends ---------------------------------------------------------------

namespace {

enum class EndingWay { kStop, kCloseView, kQuitCommand, kQuitSignal, kCloseEditor };

// One way a user ends a recording, and the answer to the movie's save dialog.
struct Ending {
    const char* name;
    EndingWay way;
    bool save;
};

bool Quits(EndingWay way) {
    return way == EndingWay::kQuitCommand || way == EndingWay::kQuitSignal || way == EndingWay::kCloseEditor;
}

// Puts the application's state back when the test ends, however it ends.
class StApplicationState {
public:
    explicit StApplicationState(LApplication* application)
        : mApplication(application), mState(application->GetState()) {}
    ~StApplicationState() { mApplication->SetState(mState); }
    StApplicationState(const StApplicationState&) = delete;
    StApplicationState& operator=(const StApplicationState&) = delete;

private:
    LApplication* mApplication;
    EProgramState mState;
};

class ViewMovieEndingTest : public ViewMovieTest, public testing::WithParamInterface<Ending> {
protected:
    static UInt32 LayoutQuestions() { return DialogScript::ShownCount(CMainWindow::kSaveChangesLayout); }

    // Ends the recording the row's way, as the user does; a quit's question about the
    // changed layout takes the answer queued for it.
    void End(EndingWay way) {
        LApplication* application = LApplication::GetApplication();
        switch (way) {
        case EndingWay::kStop:
            // Clicked inside a pass of the loop, as a user's click comes.
            QTimer::singleShot(0, [] {
                Click(CMovieControlWindow::GetCMovieControlWindow(), CMovieControlWindow::kStopID);
            });
            ASSERT_TRUE(WaitFor([] { return CMovieControlWindow::GetCMovieControlWindow() == nullptr; }));
            break;
        case EndingWay::kCloseView:
            // The desktop's close button.
            mView->GetHostWidget()->window()->close();
            mView = nullptr;
            break;
        case EndingWay::kQuitCommand:
            // Ctrl+Q in the 3D view.
            mView->ObeyCommand(C3DViewWindow::kQuit, nullptr);
            break;
        case EndingWay::kQuitSignal: {
            const UInt32 asked = LayoutQuestions();
            std::raise(SIGTERM);
            ASSERT_TRUE(WaitFor([&] { return LayoutQuestions() > asked && !application->IsQuitSignalled(); }));
            break;
        }
        case EndingWay::kCloseEditor:
            CMainWindow::GetCMainWindow()->GetHostWidget()->window()->close();
            break;
        }
    }
};

std::string NameOf(const testing::TestParamInfo<Ending>& info) {
    return info.param.name;
}

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name << (ending.save ? ", saved" : ", cancelled");
}

} // namespace

TEST_P(ViewMovieEndingTest, TheMovieIsOfferedAndTheTemporaryFileRemoved) {
    const Ending& ending = GetParam();
    LApplication* application = LApplication::GetApplication();
    StApplicationState restore(application);
    application->SetState(EProgramState::ProcessingEvents);
    CMainWindow::ChangeDocument();
    ASSERT_NE(StartRecording(), nullptr);
    for (int frame = 0; frame < kFramesToRecord; ++frame) mView->DrawGLNow();
    ASSERT_NE(mView->GetMovieTempFile(), nullptr);
    std::string temporaryPath;
    ASSERT_EQ(FSMakePath(*mView->GetMovieTempFile(), temporaryPath), noErr);

    // What the movie's save dialog found when it came up, then its answer. At STOP a
    // termination signal comes while it is up: its quit waits for the answer.
    int offered = 0;
    bool panelOpen = true;
    UInt32 questionsBefore = 0;
    bool signalTaken = false;
    const std::unique_ptr<QObject> answering = WhenFileDialogShowsAfterOthers([&](QFileDialog* dialog) {
        ++offered;
        panelOpen = CMovieControlWindow::GetCMovieControlWindow() != nullptr;
        questionsBefore = LayoutQuestions();
        if (ending.way == EndingWay::kStop) {
            std::raise(SIGTERM);
            signalTaken = QTest::qWaitFor([&] { return application->IsQuitSignalled(); }, kPatienceMs);
        }
        if (!ending.save) return dialog->reject();
        dialog->setDirectory(QString::fromStdString(mFolder.Path()));
        TypeFileName(dialog, QStringLiteral("ended.mov"));
        AcceptFileDialog(dialog);
    });

    DialogAnswer dontSave;
    dontSave.message = FOUR_CHAR_CODE("dont");
    if (Quits(ending.way)) {
        // Cancel keeps the program, and so its recording, going.
        DialogAnswer cancel;
        cancel.message = msg_Cancel;
        DialogScript::Answer(CMainWindow::kSaveChangesLayout, cancel);
        End(ending.way);
        EXPECT_EQ(LayoutQuestions(), 1u);
        EXPECT_EQ(application->GetState(), EProgramState::ProcessingEvents);
        EXPECT_EQ(offered, 0);
        EXPECT_NE(CMovieControlWindow::GetCMovieControlWindow(), nullptr);
        ASSERT_TRUE(mView->IsRecordingMovie());
        const SInt32 frames = mView->GetMovieFrameCount();
        mView->DrawGLNow();
        EXPECT_GT(mView->GetMovieFrameCount(), frames);
    }
    DialogScript::Answer(CMainWindow::kSaveChangesLayout, dontSave);
    End(ending.way);

    // Both questions come, the layout's first; at STOP the signal's quit asks after the movie.
    EXPECT_EQ(offered, 1) << "the movie was not offered";
    EXPECT_FALSE(panelOpen) << "the panel stayed open over the save dialog";
    EXPECT_EQ(questionsBefore, Quits(ending.way) ? 2u : 0u);
    if (ending.way == EndingWay::kStop) {
        EXPECT_TRUE(signalTaken);
        EXPECT_EQ(LayoutQuestions(), 1u);
    }
    EXPECT_FALSE(application->IsQuitSignalled());
    EXPECT_EQ(application->GetState(), ending.way == EndingWay::kCloseView ? EProgramState::ProcessingEvents
                                                                            : EProgramState::Quitting);
    EXPECT_EQ(CMovieControlWindow::GetCMovieControlWindow(), nullptr);
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) {
        EXPECT_FALSE(view->IsRecordingMovie());
        EXPECT_EQ(view->GetMovieTempFile(), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(temporaryPath)) << "the temporary movie stayed";
    if (!ending.save) {
        EXPECT_FALSE(mFolder.Exists("ended.mov"));
        return;
    }
    const std::vector<std::string> streams =
        Lines(CommandOutput("ffprobe -v error -show_entries stream=codec_type,nb_frames -of compact=p=0 '" +
                     mFolder.PathOf("ended.mov") + "'"));
    ASSERT_EQ(streams.size(), 1u);
    int frames = 0;
    EXPECT_EQ(std::sscanf(streams[0].c_str(), "codec_type=video|nb_frames=%d", &frames), 1) << streams[0];
    EXPECT_GE(frames, kFramesToRecord);
}

INSTANTIATE_TEST_SUITE_P(Ways, ViewMovieEndingTest,
                         testing::Values(Ending{"Stop", EndingWay::kStop, true},
                                         Ending{"CloseView", EndingWay::kCloseView, false},
                                         Ending{"QuitCommand", EndingWay::kQuitCommand, true},
                                         Ending{"QuitSignal", EndingWay::kQuitSignal, true},
                                         Ending{"CloseEditor", EndingWay::kCloseEditor, false}),
                         NameOf);
