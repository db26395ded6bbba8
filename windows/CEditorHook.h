// CEditorHook: how the tool windows reach the layout editor window, which lives in the
// application layer above them. The application registers its hook at start-up; without
// one there is no editor window and every call does nothing.
#pragma once

#include "model/TrackCell.h"
#include "platform/ui/LWindow.h"

class CLandscapeItem;
class CPhotoPict;
class CTrainItem;
struct FSSpec;
#include <string>

class CEditorHook {
public:
    // Tool windows without stored bounds are placed this far beside the window they belong
    // to.
    static constexpr SInt16 kWindowGap = 20;
    // A tool window placed under another leaves room for a window manager's frame between
    // them (openbox: a title bar of 20 pixels and a bottom border of 5), where the Mac's
    // floating title bar took 18: frames that touch no longer cover each other's edges.
    static constexpr SInt16 kWindowStackGap = 30;

    virtual ~CEditorHook() = default;

    // The editor window (its commands are reached through LCommander), or null.
    virtual LWindow* GetEditorWindow() { return nullptr; }
    // Whether the editor hid the tool windows, and the toggle that shows or hides them.
    virtual bool GetShowHideToolWindowFlg() { return false; }
    virtual void ShowHideToolWindow() {}
    // The editor window hidden while the trains run in the 3D view (true), or shown again.
    virtual void ShowHideLayoutWindow(bool) {}
    // The process's one progress window, opened with a message and closed again.
    virtual void CreateProgressWindow(SInt32, const char*) {}
    virtual void DisposeProgressWindow() {}
    // Stops the trains at once.
    virtual void StopTrains() {}
    // Starts the trains (opening the 3D view unless the editor is set not to), and stops
    // them at once or letting them slow down.
    virtual void Start() {}
    virtual void Stop(bool /*immediately*/) {}
    // The editor's switches not to open the 3D view and not to use the automatic train stop.
    virtual bool GetDontOpen3DView() { return false; }
    virtual void SetDontOpen3DView(bool) {}
    virtual bool GetDontUseATS() { return false; }
    virtual void SetDontUseATS(bool) {}
    // The open layout's environment control flags of the mask.
    virtual bool GetEnvironmentControlFlg(UInt32 /*mask*/) { return false; }
    virtual void SetEnvironmentControlFlg(UInt32 /*mask*/, bool) {}
    // Marks the open layout modified.
    virtual void ChangeDocument() {}
    // Tells the user that the file (not a layout) could not be saved, and why.
    virtual void ReportSaveFailure(const FSSpec&, OSErr) {}

    // The vehicle's icon, unturned, from the editor's icon cache (which keeps it), or null.
    virtual GWorldPtr GetTrainIcon(CTrainItem*) { return nullptr; }

    // The editor's sound switch (true: no sound) and its switch that hides the layout while
    // the trains run in the 3D view.
    virtual void SetDontUseSound(bool) {}
    virtual void SetHideLayoutWhen3DTrainRunning(bool) {}
    // --- The layout resize ---------------------------------------------------------------
    // Whether the editor, its five grid views and its landscape view exist.
    virtual bool HasLayoutViews() { return false; }
    // The grid size of track level 0.
    virtual void GetGridSize(SInt32& columns, SInt32& rows) { columns = rows = 0; }
    // The cells of a level between first and last as a track block, and a block put back
    // with the old (0, 0) at offset and the old far edge at end.
    virtual void ArchiveTrackLevel(SInt32, TrackCell, TrackCell, std::string&) {}
    virtual void UnArchiveTrackLevel(SInt32, std::string const&, TrackCell, TrackCell) {}
    // The editor takes the new size, empty: every layout object deleted, no undo, no
    // clipboard of ours, the grid views and the landscape view resized.
    virtual void ResizeAndClearEditor(SInt32, SInt32) {}
    // Makes the level (0 to 4, 5 the landscape layer) current.
    virtual void SwitchLevel(SInt32) {}
    virtual SInt32 GetLevel() { return 0; }
    virtual void UpdateLandscapeView() {}
    // The editor's toolbar, the control panel and the light panel show the layout's state.
    virtual void UpdateEditorButtons() {}
    // Scrolls the editor's grid by pixels.
    virtual void ScrollEditorBy(SInt32, SInt32) {}
    // --- The landscape layer -------------------------------------------------------------
    // Whether the editor and its landscape view exist.
    virtual bool HasLandscapeView() { return false; }
    // The selected landscape picture and its item, or null.
    virtual CPhotoPict* GetSelectedLandscapePicture() { return nullptr; }
    virtual CLandscapeItem* GetSelectedLandscapeItem() { return nullptr; }
    // The item's picture at the top left of the landscape layer, read from the file when
    // one is named (the reader's error through the last argument, when not null), the
    // editor listening to its handles; null when none could be made.
    virtual CPhotoPict* CreateLandscapePicture(CLandscapeItem*, FSSpec const&, OSErr*) {
        return nullptr;
    }
    // Remakes the picture's grey levels and mask after its item changed, and redraws it.
    virtual void UpdateLandscapePicture(CPhotoPict*) {}
    // Records the item for undo.
    virtual void SaveLandscapeUndo(CLandscapeItem*) {}
    // Whether the editor window is shown.
    bool IsEditorVisible() {
        LWindow* editor = GetEditorWindow();
        return editor != nullptr && editor->IsVisible();
    }

    // The registered hook, or one that does nothing.
    static CEditorHook& Get();
    // Registers the hook (null: none); the caller keeps it alive while registered.
    static void Register(CEditorHook* hook);
};
