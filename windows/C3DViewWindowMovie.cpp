// C3DViewWindow: recording the frames it draws as a movie in a temporary file, shown in
// the recording panel and saved where the user chooses when the recording ends.
#include "windows/C3DViewWindow.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FileSpace.h"
#include "platform/files/FindFolder.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/QuickTimeErrors.h"
#include "platform/threads/Threads.h"
#include "platform/ui/UFileChooser.h"
#include "util/CQuickTimeUtil.h"
#include "util/CStringUtil.h"
#include "util/FSpUtil.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DViewStrings.h"
#include "windows/CMovieControlWindow.h"
#include "windows/MovieMessages.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr OSType kMovieCreator = FOUR_CHAR_CODE("TVOD");
constexpr SInt16 kNoVolume = 0;
constexpr UInt64 kBytesPerKB = 1024;
constexpr UInt64 kKBPerMB = 1024;
// The limit: half of the free space in kilobytes, at most this, halved again.
constexpr UInt64 kMaxHalfLimitKB = 2097152;
constexpr UInt64 kBytesPerHalfKB = 2048;
constexpr UInt64 kKBPerTenthMB = 100;
constexpr UInt64 kMaxTenth = 9;
// The movie status once the file outgrew its limit.
constexpr OSErr kMovieOverLimit = -1;

OSErr TemporaryFolder(FSSpec& folder) {
    return FindFolder(kOnSystemDisk, kTemporaryFolderType, kCreateFolder, &folder);
}

void CloseMoviePanel() {
    delete CMovieControlWindow::GetCMovieControlWindow();
}

void ShowMessage(const std::string& text) {
    CWindowUtil::ShowPpobMessageDlg(text.c_str());
}

// Whether the recording is still there to be saved; the message says so when it is gone.
bool RecordingKept(const FSSpec& recording) {
    FSRef file;
    if (FSMakeFSRef(recording, &file) == noErr) return true;
    ShowMessage(movie_messages::LostText());
    return false;
}

} // namespace

SInt32 C3DViewWindow::LimitForFreeBytes(UInt64 freeBytes) {
    return SInt32(std::min(freeBytes / kBytesPerHalfKB, kMaxHalfLimitKB) / 2);
}

SInt32 C3DViewWindow::calcLimitVideoMovieFileSize() {
    FSSpec folder;
    UInt64 freeBytes = 0;
    if (TemporaryFolder(folder) == noErr) GetVolumeFreeBytes(folder, &freeBytes);
    return LimitForFreeBytes(freeBytes);
}

void C3DViewWindow::FormatMovieSize(UInt64 kilobytes, Str255 text) {
    char line[64];
    if (kilobytes < kKBPerMB) {
        std::snprintf(line, sizeof line, "%llu Kbyte", static_cast<unsigned long long>(kilobytes));
    } else {
        const UInt64 tenth = std::min((kilobytes % kKBPerMB) / kKBPerTenthMB, kMaxTenth);
        std::snprintf(line, sizeof line, "%llu.%llu Mbyte", static_cast<unsigned long long>(kilobytes / kKBPerMB),
                      static_cast<unsigned long long>(tenth));
    }
    CopyCStringToPascal(line, text);
}

bool C3DViewWindow::IsRecordingMovie() {
    return GetSnapshotFlag() && mMovie != nullptr;
}

OSErr C3DViewWindow::NameMovieTempFile() {
    mHasMovieTempFile = false;
    FSSpec folder;
    if (OSErr err = TemporaryFolder(folder); err != noErr) return err;
    char name[CStringUtil::kNewFileNameSize];
    CStringUtil::GetNewFileName(".temp", name);
    const OSErr err = FSMakeFSSpec(folder, name, &mMovieTempFile);
    // The name must be new.
    if (err != fnfErr) return err == noErr ? OSErr(dupFNErr) : err;
    mHasMovieTempFile = true;
    return noErr;
}

bool C3DViewWindow::StartExportMovie() {
    // A second REC while recording would start over the running movie.
    if (IsRecordingMovie()) return true;
    disposeSnapshotBuffer();
    mMovieLimitKB = calcLimitVideoMovieFileSize();
    mStopRequested = false;
    mMovieWriteError = noErr;
    mMovieCompressError = noErr;
    SetSnapshotFlag(true);
    if (const OSErr err = NameMovieTempFile(); err != noErr) {
        ShowMessage(movie_messages::NotStartedText(err));
    } else if (initSnapshotBuffer()) {
        createVideoMovie();
        const OSErr failure = mMovieStatus;
        if (mMovie == nullptr) {
            // Cancel in the settings says nothing; a movie file that could not be made does.
            disposeVideoMovie();
            SetSnapshotFlag(false);
            if (failure != noErr && failure != userCanceledErr) ShowMessage(movie_messages::NotStartedText(failure));
        } else if (failure != noErr) {
            // A compressor that cannot start would end the recording at its first frame:
            // it does not start, and says why.
            disposeVideoMovie();
            RemoveMovieTempFile();
            ShowMessage(movie_messages::CompressorNotStartedText(failure));
        }
    } else {
        Str255 text;
        CWindowUtil::ShowPpobMessageDlg(view_strings::kMessageDialog,
                                        view_strings::Load(view_strings::kNoRecordingMemory, text));
    }
    if (mMovie == nullptr) {
        disposeVideoMovie();
        disposeSnapshotBuffer();
        SetSnapshotFlag(false);
        mHasMovieTempFile = false;
        CloseMoviePanel();
    }
    if (GetSnapshotFlag()) {
        FixWindowSize(true);
        CMovieControlWindow::CreateCMovieControlWindow(kMovieControlLayoutID, this);
    }
    return mMovie != nullptr;
}

void C3DViewWindow::createVideoMovie() {
    GWorldPtr image = GetSnapshotImage();
    if (image == nullptr || !mHasMovieTempFile) return;
    DrawGLNow();
    mCompressor = OpenDefaultComponent(StandardCompressionType, StandardCompressionSubTypeImage);
    if (mCompressor == nullptr) return;
    Rect bounds;
    GetPortBounds(image, &bounds);
    SCSetTestImagePixMap(mCompressor, GetGWorldPixMap(image), &bounds, scPreferScaling);
    mMovieStatus = SCRequestSequenceSettings(mCompressor);
    if (mMovieStatus != noErr) return;
    mMovieStatus = CreateMovieFile(mMovieTempFile, kMovieCreator, smRoman, createMovieFileDeleteCurFile,
                                   &mMovieFileRef, &mMovie);
    if (mMovieStatus != noErr) return;
    mMovieBounds = bounds;
    mTrack = NewMovieTrack(mMovie, Long2Fix(bounds.right), Long2Fix(bounds.bottom), kNoVolume);
    if (mTrack != nullptr)
        mMedia = NewTrackMedia(mTrack, VideoMediaType, CQuickTimeUtil::kVideoTimeScale, nullptr, 0);
    if (mMedia == nullptr) {
        // The first frame finds the status set and ends the recording.
        mMovieStatus = GetMoviesError() != noErr ? GetMoviesError() : OSErr(paramErr);
        return;
    }
    BeginMediaEdits(mMedia);
    SCTemporalSettings temporal;
    SCGetInfo(mCompressor, scTemporalSettingsType, &temporal);
    mMovieFrameDuration = CQuickTimeUtil::GetFrameDuration(temporal.frameRate);
    mMovieStatus = SCCompressSequenceBegin(mCompressor, GetGWorldPixMap(image), &bounds, &mImageDescription);
}

void C3DViewWindow::disposeVideoMovie() {
    OSErr completed = noErr;
    if (mCompressor != nullptr && mMovie != nullptr) {
        const OSErr ended = SCCompressSequenceEnd(mCompressor);
        if (mMovieStatus == noErr) mMovieStatus = ended;
        if (mMedia != nullptr) {
            EndMediaEdits(mMedia);
            InsertMediaIntoTrack(mTrack, 0, 0, GetMediaDuration(mMedia), kFixedOne);
            SInt16 resId = 0;
            completed = AddMovieResource(mMovie, mMovieFileRef, &resId, nullptr);
        }
    }
    if (mMovieFileRef != 0) {
        const OSErr closed = CloseMovieFile(mMovieFileRef);
        if (completed == noErr) completed = closed;
    }
    // A movie without a frame has nothing to complete. Any other file that could not be
    // completed would not play: the movie is kept, so that the frames it holds whole can
    // be saved elsewhere as a movie of their own.
    if (completed != noErr && completed != invalidMovie && mMovie != nullptr) {
        if (mMovieWriteError == noErr) mMovieWriteError = completed;
        mCutMovie.reset(mMovie);
    } else {
        DisposeMovie(mMovie);
    }
    if (mCompressor != nullptr) CloseComponent(mCompressor);
    mMovieStatus = 0;
    mCompressor = nullptr;
    mImageDescription = nullptr;
    mMovie = nullptr;
    mTrack = nullptr;
    mMedia = nullptr;
    mMovieBounds = Rect{};
    mMovieFileRef = 0;
}

bool C3DViewWindow::snapshotGL() {
    if (!COpenGLWindow::snapshotGL()) return false;
    GWorldPtr image = GetSnapshotImage();
    if (mMovieStatus == noErr && mHasMovieTempFile && mCompressor != nullptr && image != nullptr && mMovie != nullptr) {
        mMovieStatus = RecordFrame();
        // A frame that could not be made ends the recording as a full disk does, and says so.
        if (mMovieStatus != noErr && mMovieStatus != kMovieOverLimit && mMovieWriteError == noErr)
            mMovieCompressError = mMovieStatus;
    }
    if (mMovieStatus != noErr && mMovie != nullptr) {
        CloseMoviePanel();
        // The save dialog must not run inside the frame.
        RequestStopExportMovie();
    }
    return true;
}

OSErr C3DViewWindow::RecordFrame() {
    GWorldPtr image = GetSnapshotImage();
    Rect bounds;
    GetPortBounds(image, &bounds);
    SInt32 width = 0;
    SInt32 height = 0;
    GetGLSize(width, height);
    // A frame of another size than the movie's ends the recording before the encoder.
    if (width != mMovieBounds.right || height != mMovieBounds.bottom || bounds.right != mMovieBounds.right ||
        bounds.bottom != mMovieBounds.bottom) {
        return paramErr;
    }
    Handle data = nullptr;
    SInt32 size = 0;
    SInt16 notSync = 0;
    const OSErr compressed = SCCompressSequenceFrame(mCompressor, GetGWorldPixMap(image), &bounds, &data, &size, &notSync);
    if (compressed != noErr) return compressed;
    // The first frame that cannot be appended ends the recording: its file takes nothing
    // more (a full disk), and what it holds up to here is what can be saved.
    if (const OSErr err = AddMediaSample(mMedia, data, 0, UInt32(size), mMovieFrameDuration, mImageDescription, 1,
                                         notSync, nullptr);
        err != noErr) {
        mMovieWriteError = err;
        return err;
    }
    ++mMovieFrameCount;
    if (CMovieControlWindow::GetCMovieControlWindow() == nullptr) return noErr;
    UInt64 bytes = 0;
    GetDataForkBytes(mMovieTempFile, &bytes);
    const UInt64 kilobytes = bytes / kBytesPerKB;
    Str255 text;
    FormatMovieSize(kilobytes, text);
    CMovieControlWindow::GetCMovieControlWindow()->UpdateMessage(CMovieControlWindow::kSizeTextID, text);
    return kilobytes > UInt64(mMovieLimitKB) ? kMovieOverLimit : OSErr(noErr);
}

void C3DViewWindow::RequestStopExportMovie() {
    if (mStopRequested) return;
    mStopRequested = true;
    StartIdling();
}

void C3DViewWindow::EndRecordingAsStopDoes() {
    if (!IsRecordingMovie()) return;
    CloseMoviePanel();
    StopExportMovie();
}

void C3DViewWindow::StopExportMovie() {
    mStopRequested = false;
    SetSnapshotFlag(false);
    while (isDrawGL()) YieldToAnyThread();
    if (mHasMovieTempFile) {
        disposeVideoMovie();
        const bool framesKept = mMovieFrameCount > 0;
        if (mMovieWriteError != noErr) {
            ShowMessage(movie_messages::StoppedText(mMovieWriteError, framesKept));
        } else if (mMovieCompressError != noErr) {
            ShowMessage(movie_messages::CompressorStoppedText(mMovieCompressError, framesKept));
        }
        if (framesKept) SaveRecordedMovie();
        mCutMovie.reset();
        mMovieWriteError = noErr;
        mMovieCompressError = noErr;
    }
    disposeSnapshotBuffer();
    FixWindowSize(false);
    RemoveMovieTempFile();
}

void C3DViewWindow::RemoveMovieTempFile() {
    if (!mHasMovieTempFile) return;
    // Only a file that still lies in the temporary folder is removed.
    FSSpec folder;
    FSSpec inFolder;
    if (TemporaryFolder(folder) == noErr && FSMakeFSSpec(folder, mMovieTempFile.name, &inFolder) == noErr &&
        inFolder == mMovieTempFile) {
        FSpDelete(mMovieTempFile);
    }
    mMovieTempFile = FSSpec{};
    mHasMovieTempFile = false;
    mMovieFrameCount = 0;
}

void C3DViewWindow::SaveRecordedMovie() {
    Str255 name;
    view_strings::Load(view_strings::kDefaultFileName, name);
    SaveFileRequest request;
    request.defaultName = PascalToString(name) + ".mov";
    FileChoice choice;
    // Only Cancel gives the recording up: a save that failed says why and asks again, with
    // the name and folder chosen, while the recording and any file there stay as they were.
    // A recording gone from the temporary folder cannot be saved anywhere: it is said lost
    // instead, and not offered again; one that can no longer be read back says so and is
    // not offered again either.
    while (RecordingKept(mMovieTempFile) && UFileChooser::AskSaveFile(request, choice) == noErr) {
        const OSErr err = SaveMovieAt(choice.file);
        if (err == noErr || !RecordingKept(mMovieTempFile)) return;
        if (err == couldNotResolveDataRef) {
            ShowMessage(movie_messages::UnreadableText());
            return;
        }
        ShowMessage(movie_messages::SaveFailureText(choice.file.name, err));
        request.defaultName = choice.file.name;
        request.folder = choice.file.parent;
    }
}

OSErr C3DViewWindow::SaveMovieAt(const FSSpec& file) {
    if (mCutMovie == nullptr) return copyFileFSSpec(mMovieTempFile, file);
    // The new movie's index is written there, not on the disk that filled up.
    const auto flatten = [this](SInt16 refNum) { return FlattenMovieDataToFork(mCutMovie.get(), refNum); };
    return SaveDocumentFile(file, flatten, kQTFileTypeMovie, kMovieCreator, {});
}

void C3DViewWindow::FixWindowSize(bool fixed) {
    if (fixed) {
        GetMinMaxSize(mSavedMinMaxSize);
        Rect bounds;
        GetGlobalBounds(bounds);
        const SInt16 width = SInt16(bounds.right - bounds.left);
        const SInt16 height = SInt16(bounds.bottom - bounds.top);
        SetMinMaxSize(Rect{height, width, height, width});
    } else if (mSavedMinMaxSize.right != 0) {
        SetMinMaxSize(mSavedMinMaxSize);
        mSavedMinMaxSize = Rect{};
    }
}
