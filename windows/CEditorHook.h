// CEditorHook: how the tool windows reach the layout editor window, which lives in the
// application layer above them. The application registers its hook at start-up; without
// one there is no editor window and every call does nothing.
#pragma once

#include "platform/ui/LWindow.h"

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
    // The editor's sound switch (true: no sound) and its switch that hides the layout while
    // the trains run in the 3D view.
    virtual void SetDontUseSound(bool) {}
    virtual void SetHideLayoutWhen3DTrainRunning(bool) {}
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
