// C3DViewWindow: the single window that shows the open layout in three dimensions. It
// attaches the document renderer to its OpenGL view, draws a frame whenever the view
// paints or a panel asks for one at once, carries the zoom slider, a hideable header bar
// and the 3D view's menu commands, and starts the camera input threads on clicks and key
// presses.
#pragma once

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/quicktime/Movies.h"
#include "platform/quicktime/StandardCompression.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LPeriodical.h"
#include "windows/COpenGLWindow.h"

#include <memory>

class CDocumentRenderer;
class LSlider;

class C3DViewWindow : public COpenGLWindow, public LListener, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("GlvW");
    static constexpr ResIDT kLayoutID = 11110;
    static constexpr PaneIDT kHeaderID = FOUR_CHAR_CODE("head");
    static constexpr PaneIDT kZoomID = FOUR_CHAR_CODE("zoom");
    static constexpr MessageT msg_Zoom = FOUR_CHAR_CODE("zoom");
    // The header bar's switch, offered only by windows opened through CreateC3DViewWindow.
    static constexpr CommandT cmd_Toolbar = FOUR_CHAR_CODE("tBar");
    static constexpr CommandT cmd_SwitchNumbers = FOUR_CHAR_CODE("SwNm");
    static constexpr CommandT cmd_ViewType0 = FOUR_CHAR_CODE("mVi0");
    static constexpr CommandT cmd_ViewTypeFirst = FOUR_CHAR_CODE("mVi1");
    static constexpr CommandT cmd_ViewTypeLast = FOUR_CHAR_CODE("mVi7");
    static constexpr CommandT cmd_ViewWindow = FOUR_CHAR_CODE("mWd2");
    // The application's commands: the editor comes forward and they go to it.
    static constexpr CommandT kAbout = 1;
    static constexpr CommandT kQuit = 10;
    static constexpr CommandT kSystemInfo = FOUR_CHAR_CODE("sysI");

    // Picture exports, also their menu commands; 'Writ' draws a frame and writes nothing.
    enum eExportType : CommandT {
        kExportJPEG = FOUR_CHAR_CODE("JPEG"),
        kExportBMP = FOUR_CHAR_CODE("BMP "),
        kExportPICT = FOUR_CHAR_CODE("PICT"),
        kExportNothing = FOUR_CHAR_CODE("Writ"),
        kExportMovie = FOUR_CHAR_CODE("QTMV"),
    };
    static bool IsExportCommand(CommandT command) {
        return command == kExportJPEG || command == kExportBMP || command == kExportPICT || command == kExportNothing;
    }

    explicit C3DViewWindow(LStream* stream);
    ~C3DViewWindow() override;

    // Registers the window and view classes of the OpenGL windows.
    static void RegisterClasses();
    // Opens the 3D view with its header switch, or brings the open one forward.
    static C3DViewWindow* CreateC3DViewWindow(ResIDT layoutID, LCommander* superCommander);
    // The 3D view window, or null while none is open.
    static C3DViewWindow* GetC3DViewWindow();

    void FinishCreateSelf() override;
    void initGL() override { initGL(false); }
    // Sets up OpenGL for the renderer; keepCamera leaves the camera as it was.
    void initGL(bool keepCamera);
    // Redraws, then sets up OpenGL again.
    void InitGL();
    void drawGL() override;
    bool isDrawGL() const { return mDrawing != 0; }
    void ContextReady() override;
    void ContextFailed() override;

    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;
    void DoSetBounds(const Rect& globalBounds) override;
    void Activate() override;
    void Deactivate() override;
    void ClickInGLView(const SMouseDownEvent& event) override;
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255 outName) override;
    void DoClose() override;
    // A quit that the layout's question let through ends a running recording as STOP does,
    // so the movie is offered before the program goes.
    Boolean AttemptQuit(SInt32 saveOption) override;
    void ListenToMessage(MessageT message, void* ioParam) override;
    // Once the loop is idle: the renderer warning after the context came, or the end of a
    // recording that was asked for within a frame, each outside the view's paint.
    void SpendTime(const EventRecord& event) override;

    // Hands the zoom slider to the renderer and redraws at once.
    void doZoom();
    // Sets the zoom slider from the renderer, without acting on its message.
    void updateZoom();
    // Shows or hides the header bar; the window's height follows.
    void ShowhHideToolbar();
    bool HasToolbarButton() const { return mToolbarButton; }
    // True while a movie records.
    virtual bool IsRecordingMovie();
    // Saves the current view as a picture file the user chooses.
    virtual void DoExport(eExportType kind);

    // --- Movie recording -----------------------------------------------------------------------
    // The recording panel's layout.
    static constexpr ResIDT kMovieControlLayoutID = 11990;
    // The size limit before the first recording, in kilobytes.
    static constexpr SInt32 kInitialMovieLimitKB = 10240;
    // Starts a recording with the compression settings the user picks (ignored while one
    // runs); whether a movie exists now.
    virtual bool StartExportMovie();
    // Ends the recording, offers to save the movie and removes its temporary file.
    virtual void StopExportMovie();
    // Ends the recording once the frame being drawn is done (from within a frame, or where
    // no dialog may run).
    void RequestStopExportMovie();
    // Ends a running recording as STOP does: the panel closes first, then the movie is
    // offered and its temporary file removed. Nothing without a recording.
    void EndRecordingAsStopDoes();
    virtual void createVideoMovie();
    virtual void disposeVideoMovie();
    // A quarter of the temporary folder's free space in kilobytes, at most 1,048,576.
    virtual SInt32 calcLimitVideoMovieFileSize();
    static SInt32 LimitForFreeBytes(UInt64 freeBytes);
    // The panel's size text for a movie file of so many kilobytes.
    static void FormatMovieSize(UInt64 kilobytes, Str255 text);
    // Reads the frame back and, while recording, appends it to the movie.
    bool snapshotGL() override;
    SInt32 GetMovieFrameCount() const { return mMovieFrameCount; }
    SInt32 GetMovieStatus() const { return mMovieStatus; }
    TimeValue GetMovieFrameDuration() const { return mMovieFrameDuration; }
    const FSSpec* GetMovieTempFile() const { return mHasMovieTempFile ? &mMovieTempFile : nullptr; }

    // The layout's renderer: the document disposes it and makes a new one when it is
    // cleared (New, Open, Revert, quit), so the view never keeps its own pointer.
    static CDocumentRenderer* GetRenderer();

    // The zoom slider's value for the renderer's zoom z in -1 ... 1.
    static SInt32 ZoomSliderValue(double zoom, SInt32 minimum, SInt32 maximum);

private:
    LSlider* GetZoomSlider() const;
    void ApplyEnvironmentLight();
    // Sets up the renderer in the view's context: size, camera, light and the ground's
    // light map; a renderer made anew for another layout is set up on its first frame.
    void SetUpRenderer();
    // What the view leaves when it closes, once: a recording discarded, its bounds stored,
    // the view no longer the open one, and the renderer disposed. Runs at the close itself,
    // so a view closed under its own command (and deleted as that returns) leaves nothing
    // for later.
    void ReleaseView();
    void WarnUnaccelerated();
    // Draws one frame into the snapshot image and writes it; the writer's error, or
    // whether the frame could be drawn and read back at all.
    OSErr ExportFrame(eExportType kind, const FSSpec& file);
    // Plays the completion sound to its end.
    void PlayExportSound();
    // Names the movie's temporary file in the temporary folder; the error when none can be.
    OSErr NameMovieTempFile();
    // Removes the movie's temporary file, when it still lies in the temporary folder, and
    // forgets it.
    void RemoveMovieTempFile();
    // Appends the snapshot image to the movie; the error when the recording must end.
    OSErr RecordFrame();
    // Asks where to save the finished movie until a save there succeeds or the user cancels.
    void SaveRecordedMovie();
    // Saves the recorded movie at the place: a copy of its temporary file, or, when that file
    // could not be completed, a new movie of the frames it holds whole.
    OSErr SaveMovieAt(const FSSpec& file);
    // While recording the window keeps its size, also against the desktop.
    void FixWindowSize(bool fixed);

    SInt32 mDrawing = 0;
    SInt32 mSavedKeyScript = 0;
    bool mToolbarButton = false;
    // The command the 3D view is handing to the editor: coming back, it is dropped.
    CommandT mForwardedCommand = 0;

    // The recording.
    FSSpec mMovieTempFile{};
    bool mHasMovieTempFile = false;
    SInt32 mMovieFrameCount = 0;
    SInt32 mMovieStatus = 0;
    ComponentInstance mCompressor = nullptr;
    ImageDescriptionHandle mImageDescription = nullptr;
    Movie mMovie = nullptr;
    Track mTrack = nullptr;
    Media mMedia = nullptr;
    Rect mMovieBounds{};
    SInt16 mMovieFileRef = 0;
    TimeValue mMovieFrameDuration = 0;
    SInt32 mMovieLimitKB = kInitialMovieLimitKB;
    // Why the movie's file took no more frames or could not be completed (a full disk).
    OSErr mMovieWriteError = noErr;
    // Why a frame could not be compressed, ending the recording.
    OSErr mMovieCompressError = noErr;
    // A movie whose file could not be completed, kept until its frames are saved elsewhere.
    struct MovieDisposer {
        void operator()(Movie movie) const { DisposeMovie(movie); }
    };
    std::unique_ptr<MovieRecord, MovieDisposer> mCutMovie;
    Rect mSavedMinMaxSize{};
    bool mStopRequested = false;
    // The renderer warning waits for the loop to idle after the context came.
    bool mWarnPending = false;
    bool mReleased = false;
};
