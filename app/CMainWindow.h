// CMainWindow: the single layout editor window. It owns the layout document, the open
// file, its version and modified flag, the current layer, the recent-files list and the
// editor preferences; it hosts the grid views of the five track levels and the landscape
// layer, frames opening and saving layouts with the process's one progress window, and
// toggles, hides and shows the tool windows.
#pragma once

#include "model/CTrainItem.h"
#include "model/TrackCell.h"
#include "platform/files/FSTypes.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/LWindow.h"
#include "util/CFileHistory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CLandscapeItem;
class CQuickTimeSound;
class CTrackItem;
class CTrainItem;
class CVantorelDocument;
struct SaveFileRequest;

class CMainWindow : public LWindow, public LListener, public LPeriodical {
public:
    static constexpr ResIDT kLayoutID = 11100;
    static constexpr ResIDT kSaveChangesLayout = 11010;
    static constexpr ResIDT kProgressLayout = 11011;
    static constexpr ResIDT kOverwritePieceLayout = 11012;
    static constexpr ResIDT kLayoutInfoLayout = 11106;
    static constexpr ResIDT kSwitchNumberLayout = 11117;
    static constexpr SInt32 kRecentFilesMax = 10;
    static constexpr SInt32 kLandscapeLayer = 5;
    static constexpr FourCharCode kRecentFilesType = FOUR_CHAR_CODE("FilH");
    static constexpr SInt16 kRecentFilesNumber = 1000;
    // The Open Recent menu of the menu bar.
    static constexpr ResIDT kRecentFilesMenu = 146;
    // The suffix of layout files, without its dot.
    static constexpr const char* kLayoutSuffix = "vnl";

    // Panes of the layout that the window addresses.
    static constexpr PaneIDT kTabsPane = FOUR_CHAR_CODE("tabs");
    static constexpr PaneIDT kLayerPopupPane = FOUR_CHAR_CODE("ly_0");
    static constexpr PaneIDT kShowLandscapePane = FOUR_CHAR_CODE("shwL");
    static constexpr PaneIDT kHeightTextPane = FOUR_CHAR_CODE("mete");
    static constexpr PaneIDT kToolbarPane = FOUR_CHAR_CODE("head");
    static constexpr PaneIDT kGridAreaPane = FOUR_CHAR_CODE("offv");
    static constexpr PaneIDT kScrollerPane = FOUR_CHAR_CODE("sclv");
    static constexpr PaneIDT kLandscapeViewPane = FOUR_CHAR_CODE("LnIV");
    static constexpr PaneIDT kHorizontalBarPane = FOUR_CHAR_CODE("hbar");
    static constexpr PaneIDT kVerticalBarPane = FOUR_CHAR_CODE("vbar");
    static constexpr MessageT msg_Quit = FOUR_CHAR_CODE("Quit");

    // Commands of this window.
    static constexpr CommandT cmd_SystemInfo = FOUR_CHAR_CODE("sysI");
    static constexpr CommandT cmd_EditorWindow = FOUR_CHAR_CODE("mWd1");
    static constexpr CommandT cmd_ViewWindow = FOUR_CHAR_CODE("mWd2");
    static constexpr CommandT cmd_LayerNone = FOUR_CHAR_CODE("ly_0");
    static constexpr CommandT cmd_Layer0 = FOUR_CHAR_CODE("ly_1");
    static constexpr CommandT cmd_LayerLast = FOUR_CHAR_CODE("ly_6");
    // Our toolbar command: the desktop has no title-bar toolbar button.
    static constexpr CommandT cmd_Toolbar = FOUR_CHAR_CODE("tBar");
    // Open Recent: entry n of the list (0 the oldest) is command 'FilH' + n + 1.
    static constexpr CommandT cmd_RecentFileBase = FOUR_CHAR_CODE("FilH");
    static bool IsRecentFileCommand(CommandT command);

    explicit CMainWindow(LStream* stream);
    ~CMainWindow() override;

    // --- The window ------------------------------------------------------------------------
    // Builds the editor from its layout under the super commander, or brings it forward.
    static CMainWindow* CreateCMainWindow(ResIDT layoutID, LCommander* superCommander);
    static CMainWindow* GetCMainWindow() { return sCMainWindow; }
    // Lets the tool windows reach the editor window (CEditorHook).
    static void RegisterWithWindows();
    // Marks the open layout modified.
    static void ChangeDocument();
    static bool GetEnvironmentControlFlg(UInt32 mask);
    static void SetEnvironmentControlFlg(UInt32 mask, bool on);

    CVantorelDocument* GetDocument() const { return mDocument; }
    bool IsModified() const { return mModified != 0; }
    UInt16 GetDocumentVersion() const { return mDocumentVersion; }
    const FSSpec& GetCurrentFile() const { return mCurrentFile; }
    const CFileHistory& GetRecentFiles() const { return mRecentFiles; }

    // --- Layers, size, title ---------------------------------------------------------------
    virtual SInt32 GetLevel() const { return mLevel; }
    virtual void SetLevel(SInt32 level);
    virtual void GetSize(SInt32& columns, SInt32& rows);
    virtual void InitTrackView(SInt32 columns, SInt32 rows);
    virtual void GetBackgroundColor(RGBColor& color);
    virtual void ShowhHideToolbar();
    virtual void updateButton();
    virtual void updateLandscapeView();
    virtual void updateWindowTitle();
    virtual void getDocumentName(std::string& name);
    virtual void initEnvironmentInfo();
    // Keeps the scroll bars to the grid and the visible area.
    void UpdateScrollBars();

    // --- Preferences -----------------------------------------------------------------------
    virtual bool GetDontUseSound() const { return mDontUseSound; }
    virtual bool GetDontOpen3DView() const { return mDontOpen3DView; }
    virtual bool GetDontUseATS() const { return mDontUseATS; }
    virtual bool GetHideLayoutWhen3DTrainRunning() const { return mHideLayoutWhenRunning; }
    virtual void SetDontUseSound(bool on) { mDontUseSound = on; }
    virtual void SetDontOpen3DView(bool on) { mDontOpen3DView = on; }
    virtual void SetDontUseATS(bool on) { mDontUseATS = on; }
    virtual void SetHideLayoutWhen3DTrainRunning(bool on) { mHideLayoutWhenRunning = on; }

    // --- Commands, keys, messages ----------------------------------------------------------
    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    void ListenToMessage(MessageT message, void* ioParam) override;
    void SpendTime(const EventRecord& event) override;
    // The idle task wants the tick only while removed vehicles or track wait for it.
    Boolean WantsTick() const override;
    // Closing the editor asks the application to quit (one save check).
    void AttemptClose() override;
    void DoClose() override;
    // The help is enabled while the editor is the active window.
    void Activate() override;
    void Deactivate() override;
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;
    void DrawSelf() override;

    // --- Tool windows ----------------------------------------------------------------------
    virtual Boolean obeyCommandWindow(CommandT command, void* ioParam);
    virtual void findCommandStatusWindow(CommandT command, Boolean& outEnabled,
                                         Boolean& outUsesMark, UInt16& outMark);
    virtual void showHideToolWindow();
    virtual void showHideControlToolWindow();
    virtual void showHideLayoutWindow(bool hide);
    virtual UInt32 getShowHideToolWindowFlg() const { return mToolWindowHideMask; }
    UInt32 getShowHideControlToolWindowFlg() const { return mPanelHideFlag; }

    // --- Undo and clipboard (CMainWindowUndo.cpp) ------------------------------------------
    // One undo record: a rectangle of cells of one level as its track block, or one
    // landscape item (named by its serial, never reused) as its archive.
    struct UndoData {
        SInt32 level = 0;
        TrackCell first;
        TrackCell last;
        UInt64 landscapeSerial = 0;
        std::string archive;
    };
    static constexpr FourCharCode kUndoTrack = FOUR_CHAR_CODE("TrkP");
    static constexpr FourCharCode kUndoLandscape = FOUR_CHAR_CODE("LndI");
    static constexpr ResType kTrackScrapType = FOUR_CHAR_CODE("TrkV");
    static constexpr ResType kLandscapeScrapType = FOUR_CHAR_CODE("LndI");

    virtual void SaveUndo(const Rect& cells, bool clearFirst);
    virtual void SaveUndo(TrackCell first, TrackCell last, bool clearFirst);
    virtual void SaveUndo(CLandscapeItem* item, bool clearFirst);
    virtual void ClearUndo();
    virtual void ClearUndo(TrackCell first, TrackCell last);
    virtual void ClearUndo(CLandscapeItem* item);
    // Swaps every record with the current state, so a second Undo redoes.
    virtual void Undo();
    bool HasUndo() const { return !mUndo.empty(); }
    const std::map<FourCharCode, UndoData>& GetUndoStore() const { return mUndo; }
    virtual void getUndoMenuItemName(unsigned char* name);
    virtual void CopyTrack();
    virtual void PasteTrack();
    virtual void ClearTrack();
    virtual void ClearTrack(CTrackItem* item);
    // Whether Paste finds track on the clipboard.
    static bool HasTrackScrap();
    virtual void CopyLandscape();
    // Pastes a landscape item; Undo removes it again.
    virtual void PasteLandscape();
    // Deletes the selected landscape picture's item.
    virtual void ClearLandscape();
    // Removes only the editor's own types from the clipboard.
    static void ClearEditorScrap();
    virtual void SelectAllTrack();

    // --- Trains (CMainWindowTrains.cpp) ----------------------------------------------------
    // The sound of running steam trains: 'wave' 128, looping, loaded with the window.
    static constexpr ResType kTrainSoundType = FOUR_CHAR_CODE("wave");
    static constexpr SInt16 kTrainSoundID = 128;
    static constexpr SInt16 kTrainSoundVolume = 64;
    // Volumes of the train sound: seen from above or walking, riding a steam train, riding
    // another train.
    static constexpr SInt16 kSoundVolumeOverview = 64;
    static constexpr SInt16 kSoundVolumeSteamTrain = 255;
    static constexpr SInt16 kSoundVolumeOtherTrain = 32;

    // How the editor reaches the 3D view window, which registers these: open it for running
    // trains (layout 11110 under the editor), bring the open one to the front as the target,
    // and close it. Until it registers, the trains start without a 3D view.
    struct ViewWindowHooks {
        void (*open)(CMainWindow& editor) = nullptr;
        void (*bringToFront)() = nullptr;
        void (*close)() = nullptr;
    };
    static void SetViewWindowHooks(const ViewWindowHooks& hooks);
    // Brings the 3D view window, when open, to the front as the target.
    static void BringViewWindowToFront();
    // Closes the 3D view window when it is open.
    static void CloseViewWindow();

    // Opens the 3D view (unless the preferences say not to) and starts the train controller.
    virtual void Start();
    // Stops the train controller, at once or letting the trains slow down, and their sound.
    virtual void Stop(bool immediately);
    // Plays, adjusts or stops the train sound as the running trains and the view need it.
    virtual void IdleSound();
    // Whether a moving steam locomotive is heard, starting the sound; volume the one due.
    virtual bool isNeedSound(SInt32& volume);
    CQuickTimeSound* GetTrainSound() const { return mSound.get(); }

    // --- Vehicles (CMainWindowVehicles.cpp) ------------------------------------------------
    // A vehicle on the track item with its icon pane beside the item's pane; null for null.
    virtual CTrainItem* CreateCTrainItem(CTrackItem* track, CTrainItem::eTrainType type, char const* name);
    // Queues the vehicle, or its whole train, for deletion at the next idle time; a vehicle
    // that is gone changes nothing.
    virtual void RemoveCTrainItem(CTrainItem* vehicle, bool wholeTrain);
    virtual void CleanupEmptyTrack();

    // --- Dialogs (CMainWindowDialogs.cpp) --------------------------------------------------
    // Gives the one selected switch the number the user types, when no control has it.
    virtual void renumberingSwitch();
    // Shows the counts of vehicles and track items and their estimated polygons.
    virtual void showLayoutInfo();
    // Asks whether a custom track piece of the same name is replaced; true unless cancelled.
    virtual bool AskOverWriteRailTrack();

    // --- Files -----------------------------------------------------------------------------
    // True when the open layout may be replaced: unchanged, saved, or not to be saved.
    virtual bool CheckSaveFile();
    virtual void Clear();
    // An empty untitled layout, after the save check.
    virtual void New();
    // Asks for a layout to open, after the save check.
    virtual void Load();
    // Loads a layout; the document's error (fnfErr, badFileFormat...) when it could not be
    // read, with the editor left as it was.
    virtual OSErr LoadFile(FSSpec& spec);
    virtual void AddOpenHistory(const FSSpec& spec);
    // Opens the recent file of an Open Recent command, after the save check (or, for the
    // open layout itself with changes, after asking to revert).
    virtual void LoadHistory(CommandT command);
    virtual void updateOpenHistoryMenu();
    virtual void Save();
    virtual void SaveAs();
    virtual OSErr SaveFile(FSSpec& spec);
    virtual OSErr SaveFile2(FSSpec& spec);

    // --- Older layout files (CMainWindowOlderFiles.cpp) -------------------------------------
    static constexpr OSType kOlderFileType = FOUR_CHAR_CODE("Vn01");
    // The grid of a 'MaiW' stream's head; false for another stream or a grid outside 1 to
    // 999 cells.
    static bool ReadOlderGrid(const std::string& data, SInt32& columns, SInt32& rows);
    // Reads a 'MaiW' stream into the editor; false when part of it could not be read.
    virtual bool UnArchive(const std::string& data, UInt16 version);
    // The open layout's track and landscape as a 'MaiW' stream.
    virtual void Archive(std::string& out);
    // Writes a whole older layout file (only tests need one).
    virtual OSErr SaveFile1(FSSpec& spec);

    // --- Layouts of older versions (CMainWindowConversions.cpp) ----------------------------
    // Brings a layout loaded from a file of the version to the current form, in memory
    // (nothing without a window); true when it converted anything.
    static bool checkCompatibleDocument(CMainWindow* window, UInt16 version);

    // Where Save As writes: the program sets the file chooser's save dialog, tests a script.
    // The request proposes the layout's name and folder and lists layouts. Returns false
    // when the user cancelled.
    using SaveAsChooser = bool (*)(const SaveFileRequest& request, FSSpec& chosen);
    static void SetSaveAsChooser(SaveAsChooser chooser);

    // --- Progress window -------------------------------------------------------------------
    static void CreateProgressWindow(SInt32 maximum, char const* message);
    static void UpdateProgressWindow(SInt32 value, SInt32 maximum, char const* message);
    static void DisposeProgressWindow();
    static LWindow* GetProgressWindow() { return sProgressWindow; }
    static SInt32 GetProgressWindowMaxValue();
    static void CallbackProgressProc(SInt32 current, SInt32 total);
    // Shows why the file could not be saved (also for other windows' saves).
    void ReportSaveFailure(const FSSpec& spec, OSErr err);

protected:
    // The work once the pane tree is built: records, preferences, the document.
    virtual void FinishCreateSelf();

private:
    // Shows a message from the string list formatted with the file's name and the reason.
    void ReportLoadFailure(const FSSpec& spec, OSErr err, bool partial);
    // What Save As asks the chooser: the layout's name and folder, layouts listed.
    SaveFileRequest SaveAsRequest();
    // Reads the rest of an older file once the editor is cleared; false when partial.
    bool LoadOlderFile(const FSSpec& spec, UInt16 version);
    // The layout is replaced by an untitled one (after a load that failed half way).
    void BecomeUntitled();
    // The open panels (management, train, switch, control, light and landscape) show the
    // layout just opened or made, however its reading ended.
    void PanelsFollowLayout();
    void SetModified(bool modified) { mModified = modified ? 1 : 0; }
    void StoreState();
    // Fills the Open Recent menu from the list.
    void ShowRecentFilesMenu();

    static CMainWindow* sCMainWindow;
    static LWindow* sProgressWindow;

    CVantorelDocument* mDocument = nullptr;
    FSSpec mCurrentFile;
    CFileHistory mRecentFiles{kRecentFilesMax};
    SInt32 mLevel = 0;
    bool mDontUseSound = false;
    bool mDontOpen3DView = false;
    bool mDontUseATS = false;
    bool mHideLayoutWhenRunning = false;
    UInt32 mToolWindowHideMask = 0;
    UInt32 mPanelHideFlag = 0;
    std::vector<LWindow*> mHiddenWhileRunning;
    std::unique_ptr<CQuickTimeSound> mSound;
    UInt16 mDocumentVersion = 0;
    UInt32 mModified = 0;
    // What was read of the open file is not all of it: Save writes elsewhere (Save As).
    bool mPartiallyLoaded = false;
    bool mStateStored = false;
    std::map<FourCharCode, UndoData> mUndo;
};
