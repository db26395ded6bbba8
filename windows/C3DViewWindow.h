// C3DViewWindow: the single window that shows the open layout in three dimensions. It
// attaches the document renderer to its OpenGL view, draws a frame whenever the view
// paints or a panel asks for one at once, carries the zoom slider, a hideable header bar
// and the 3D view's menu commands, and starts the camera input threads on clicks and key
// presses.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LPeriodical.h"
#include "windows/COpenGLWindow.h"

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
    void ListenToMessage(MessageT message, void* ioParam) override;
    // Once the loop is idle after the context came: the renderer warning, outside the
    // view's paint.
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

    CDocumentRenderer* GetRenderer() const { return mRenderer; }

    // The zoom slider's value for the renderer's zoom z in -1 ... 1.
    static SInt32 ZoomSliderValue(double zoom, SInt32 minimum, SInt32 maximum);

private:
    LSlider* GetZoomSlider() const;
    void ApplyEnvironmentLight();
    void WarnUnaccelerated();
    // Draws one frame into the snapshot image and writes it; the writer's error, or
    // whether the frame could be drawn and read back at all.
    OSErr ExportFrame(eExportType kind, const FSSpec& file);
    // Plays the completion sound to its end.
    void PlayExportSound();

    CDocumentRenderer* mRenderer = nullptr;
    SInt32 mDrawing = 0;
    SInt32 mSavedKeyScript = 0;
    bool mToolbarButton = false;
    // The command the 3D view is handing to the editor: coming back, it is dropped.
    CommandT mForwardedCommand = 0;
};
