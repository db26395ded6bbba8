// CEditorHook: how the tool windows reach the layout editor window, which lives in the
// application layer above them. The application registers its hook at start-up; without
// one there is no editor window and every call does nothing.
#pragma once

#include "platform/ui/LWindow.h"

class CTrainItem;

class CEditorHook {
public:
    // Tool windows without stored bounds are placed this far beside the window they belong
    // to: under the Aqua menu layout, and otherwise.
    static constexpr SInt16 kWindowGapAqua = 18;
    static constexpr SInt16 kWindowGap = 20;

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

    // The vehicle's icon, unturned, from the editor's icon cache (which keeps it), or null.
    virtual GWorldPtr GetTrainIcon(CTrainItem*) { return nullptr; }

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
