// C3DViewWindow: its menu commands and their status, and closing.
#include "windows/C3DViewWindow.h"

#include "model/CTrainControler.h"
#include "render/CDocumentRenderer.h"
#include "windows/C3DViewStrings.h"
#include "windows/CEditorHook.h"

namespace {

// Splits menu commands between the 3D view and the editor window. ObeyCommand handles closing,
// exports, recording, view types and the header switch here and passes what is left to the editor;
// FindCommandStatus makes the same split, so a command's status comes from the side that would
// carry it out. Both note the command in mForwardedCommand while the editor has it, which stops
// the two windows passing it back and forth without end. Closing and quitting first end a running
// recording, then go on to the base class.
constexpr CommandT kClose = 4;
constexpr UInt16 kCheckMark = 18;

// The codes differ only in their last character, so 'mVi1' to 'mVi7' form one unbroken range;
// 'mVi0' lies just below it and goes to the editor.
bool IsViewType(CommandT command) {
    return command >= C3DViewWindow::cmd_ViewTypeFirst && command <= C3DViewWindow::cmd_ViewTypeLast;
}

// The overview and the walk-through need no vehicle; the other views follow one.
bool ViewTypeNeedsNoTrain(CommandT command) {
    return command == C3DViewWindow::cmd_ViewTypeFirst + CDocumentRenderer::kOverviewView ||
           command == C3DViewWindow::cmd_ViewTypeFirst + CDocumentRenderer::kWalkthroughView;
}

} // namespace

Boolean C3DViewWindow::ObeyCommand(CommandT command, void* ioParam) {
    LWindow* editor = CEditorHook::Get().GetEditorWindow();
    if (command == kClose) {
        DoClose();
    } else if (IsExportCommand(command)) {
        DoExport(eExportType(command));
    } else if (command == kExportMovie) {
        StartExportMovie();
    } else if (command == cmd_SwitchNumbers) {
        if (CDocumentRenderer* renderer = GetRenderer()) renderer->setVisibleSwitchNumber(!renderer->isVisibleSwitchNumber());
        Refresh();
    } else if (IsViewType(command)) {
        // The distance from the first code is the view type: 'mVi3' minus 'mVi1' gives 2.
        if (CDocumentRenderer* renderer = GetRenderer())
            renderer->initCamera(CDocumentRenderer::e3DViewType(command - cmd_ViewTypeFirst), false);
        // Runs after initCamera, so the slider takes the zoom the renderer has now.
        updateZoom();
        Refresh();
    } else if (command == cmd_ViewWindow) {
        Select();
    } else if (command == cmd_Toolbar) {
        // Switching the header changes the window's height, and a frame of another size would end
        // a recording.
        if (mToolbarButton && !IsRecordingMovie()) ShowhHideToolbar();
    } else if (editor != nullptr && command != mForwardedCommand) {
        // The editor answers the rest (the application's commands too); a command that it
        // hands back to this window ends here.
        if (command == kAbout || command == kQuit || command == kSystemInfo) editor->Select();
        // The outer value is put back afterwards because calls can nest: the editor may send a
        // different command here while the first is still under way.
        const CommandT outer = mForwardedCommand;
        mForwardedCommand = command;
        editor->ObeyCommand(command, ioParam);
        mForwardedCommand = outer;
    }
    return true;
}

void C3DViewWindow::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                      Str255 outName) {
    if (command == kClose || IsExportCommand(command) || command == kExportMovie || command == cmd_ViewWindow) {
        outEnabled = true;
    } else if (command == cmd_SwitchNumbers) {
        outEnabled = true;
        if (outName != nullptr) {
            CDocumentRenderer* renderer = GetRenderer();
            const bool shown = renderer != nullptr && renderer->isVisibleSwitchNumber();
            view_strings::Load(shown ? view_strings::kHideSwitchNumbers : view_strings::kShowSwitchNumbers, outName);
        }
    } else if (IsViewType(command)) {
        outEnabled = ViewTypeNeedsNoTrain(command) || CTrainControler::GetCTrainItem() != nullptr;
        outUsesMark = true;
        CDocumentRenderer* renderer = GetRenderer();
        // Without a renderer no view type is marked.
        outMark = renderer != nullptr && command - cmd_ViewTypeFirst == CommandT(renderer->Get3DViewType())
                      ? kCheckMark
                      : 0;
    } else if (command == cmd_Toolbar) {
        outEnabled = mToolbarButton && !IsRecordingMovie();
    } else if (LWindow* editor = CEditorHook::Get().GetEditorWindow();
               editor != nullptr && command != mForwardedCommand) {
        // If the editor passes the same query back, no branch takes it and the out values stay as
        // they are.
        const CommandT outer = mForwardedCommand;
        mForwardedCommand = command;
        editor->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        mForwardedCommand = outer;
    }
}

// The recording must end before ReleaseView, which would discard it instead of offering it for
// saving.
void C3DViewWindow::DoClose() {
    EndRecordingAsStopDoes();
    if (CEditorHook::Get().GetEditorWindow() != nullptr) {
        if (CEditorHook::Get().GetShowHideToolWindowFlg()) CEditorHook::Get().ShowHideToolWindow();
        CEditorHook::Get().ShowHideLayoutWindow(false);
    }
    Hide();
    ReleaseView();
    COpenGLWindow::DoClose();
}

Boolean C3DViewWindow::AttemptQuit(SInt32 saveOption) {
    EndRecordingAsStopDoes();
    return COpenGLWindow::AttemptQuit(saveOption);
}
