// The editor's 3D view commands and the hook through which the windows reach the editor.
#include "app/CMainWindowViewCommands.h"

#include "app/CLandscapeItemPane.h"
#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CTrainItemPane.h"
#include "model/CTrainControler.h"
#include "platform/PascalString.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/ui/FileMessages.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"

#include <string>

namespace {

// All four indexes below are entries of this one string list, in hide and show pairs.
constexpr SInt16 kStringList = 1000;
constexpr SInt32 kHideToolWindows = 78;
constexpr SInt32 kShowToolWindows = 79;
constexpr SInt32 kHidePanels = 112;
constexpr SInt32 kShowPanels = 113;

// Keeps no state of its own: the editor, the track views and the train controller are looked up at
// each call, so a window closed in between leaves no stale pointer here. Methods that test for the
// editor do nothing without one, or answer false or 0.
class EditorHook : public CEditorHook {
public:
    LWindow* GetEditorWindow() override { return CMainWindow::GetCMainWindow(); }
    bool GetShowHideToolWindowFlg() override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        // The flag is a number and any value but 0 counts as true. True stands for hidden tool
        // windows, since ToolWindowsStatus then offers the text that shows them.
        return editor != nullptr && editor->getShowHideToolWindowFlg() != 0;
    }
    void ShowHideToolWindow() override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->showHideToolWindow();
    }
    void ShowHideLayoutWindow(bool hide) override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->showHideLayoutWindow(hide);
    }
    void CreateProgressWindow(SInt32 maximum, const char* message) override {
        CMainWindow::CreateProgressWindow(maximum, message);
    }
    void DisposeProgressWindow() override { CMainWindow::DisposeProgressWindow(); }
    // Goes straight to the controller, so it works without an editor window. It also skips what
    // CMainWindow::Stop adds: silencing the sound, updating the buttons and passing false to
    // showHideLayoutWindow.
    void StopTrains() override {
        if (CTrainControler* trains = CTrainControler::GetCTrainControler()) trains->Stop(true);
    }
    void Start() override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->Start();
    }
    void Stop(bool immediately) override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->Stop(immediately);
    }
    bool GetDontOpen3DView() override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        return editor != nullptr && editor->GetDontOpen3DView();
    }
    void SetDontOpen3DView(bool on) override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->SetDontOpen3DView(on);
    }
    bool GetDontUseATS() override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        return editor != nullptr && editor->GetDontUseATS();
    }
    void SetDontUseATS(bool on) override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->SetDontUseATS(on);
    }
    GWorldPtr GetTrainIcon(CTrainItem* vehicle) override {
        // Starts as null, so the caller gets null when no icon is filled in.
        GWorldPtr icon = nullptr;
        CTrainItemPane::GetTrainIcon(vehicle, &icon, nullptr, nullptr, true, true);
        return icon;
    }
    bool GetEnvironmentControlFlg(UInt32 mask) override { return CMainWindow::GetEnvironmentControlFlg(mask); }
    void SetEnvironmentControlFlg(UInt32 mask, bool on) override { CMainWindow::SetEnvironmentControlFlg(mask, on); }
    void ChangeDocument() override { CMainWindow::ChangeDocument(); }
    // A piece is no layout: too large, it is too large for the disk, not for a layout file.
    void ReportSaveFailure(const FSSpec& file, OSErr err) override { file_messages::ShowSaveFailure(file.name, err); }
    void SetDontUseSound(bool on) override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->SetDontUseSound(on);
    }
    void SetHideLayoutWhen3DTrainRunning(bool on) override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->SetHideLayoutWhen3DTrainRunning(on);
    }
    // True only when the landscape view and the track view of every level exist. Track levels are
    // numbered from 0 up to just below kLandscapeLayer, so that constant doubles as their count.
    bool HasLayoutViews() override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        if (editor == nullptr || LandscapeView(*editor) == nullptr) return false;
        for (SInt32 level = 0; level < CMainWindow::kLandscapeLayer; ++level) {
            if (CMainTrackView::GetCMainTrackView(level) == nullptr) return false;
        }
        return true;
    }
    // Level 0 speaks for all levels, which ResizeAndClearEditor gives one common size. Without
    // that view the grid is reported as 0 by 0.
    void GetGridSize(SInt32& columns, SInt32& rows) override {
        CMainTrackView* view = CMainTrackView::GetCMainTrackView(0);
        columns = view != nullptr ? view->GetColumns() : 0;
        rows = view != nullptr ? view->GetRows() : 0;
    }
    // For a level without a view the block stays as the caller passed it, so a string that is
    // reused should be emptied beforehand.
    void ArchiveTrackLevel(SInt32 level, TrackCell first, TrackCell last, std::string& block) override {
        if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(level)) view->ArchiveTrackArea(first, last, block);
    }
    // A level without a view drops the block, and the caller gets no sign of it.
    void UnArchiveTrackLevel(SInt32 level, std::string const& block, TrackCell offset, TrackCell end) override {
        if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(level)) {
            view->UnArchiveTrackArea(block, offset, end, false, true, false);
        }
    }
    // Gives the editor an empty grid of a new size. Track views and landscape view are resized
    // separately, because the landscape view is not among the levels the loop visits.
    void ResizeAndClearEditor(SInt32 columns, SInt32 rows) override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        if (editor == nullptr) return;
        editor->InitTrackView(columns, rows);
        editor->Clear();
        // Undo records hold cell positions and archives of the old grid, and Undo would write them
        // into the new one. Clearing them after Clear also drops a record made during it.
        editor->ClearUndo();
        // The clipboard is emptied of track blocks and landscape items as well, so Paste cannot
        // bring back pieces copied before the reset.
        CMainWindow::ClearEditorScrap();
        for (SInt32 level = CMainWindow::kLandscapeLayer - 1; level >= 0; --level) {
            if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(level)) view->ChangeSize(columns, rows);
        }
        if (CLandscapeItemView* landscape = LandscapeView(*editor)) landscape->ChangeSize(columns, rows);
    }
    void SwitchLevel(SInt32 level) override { CMainTrackView::SwitchCMainTrackView(level); }
    SInt32 GetLevel() override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        // Without an editor the answer is 0, which is also a real level; a caller that must tell
        // the two apart has to ask GetEditorWindow.
        return editor != nullptr ? editor->GetLevel() : 0;
    }
    void UpdateLandscapeView() override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->updateLandscapeView();
    }
    void UpdateEditorButtons() override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->updateButton();
    }
    void ScrollEditorBy(SInt32 dh, SInt32 dv) override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        if (editor == nullptr) return;
        auto* base = dynamic_cast<LView*>(editor->FindPaneByID(kBaseView));
        // Null both when no pane has this ID and when the pane found is not an LView.
        if (base == nullptr) return;
        base->ScrollImageBy(dh, dv, true);
        // The scroll bars show where the grid now stands.
        editor->UpdateScrollBars();
    }
    bool HasLandscapeView() override {
        CMainWindow* editor = CMainWindow::GetCMainWindow();
        return editor != nullptr && LandscapeView(*editor) != nullptr;
    }
    CPhotoPict* GetSelectedLandscapePicture() override { return CLandscapeItemPane::GetSelected(); }
    CLandscapeItem* GetSelectedLandscapeItem() override { return CLandscapeItemPane::GetSelectedItem(); }
    CPhotoPict* CreateLandscapePicture(CLandscapeItem* item, FSSpec const& file,
                                       OSErr* readError) override {
        // The picture is placed at the view's origin. The editor window is passed on untested, so
        // it may be null here.
        return CLandscapeItemPane::CreateCLandscapeItemPane(
            item, Point{0, 0}, CMainWindow::GetCMainWindow(), file, readError);
    }
    void UpdateLandscapePicture(CPhotoPict* picture) override {
        // Null, or a picture that is not a landscape pane, fails the cast and is ignored. The pane
        // is set up anew before it is redrawn, so the redraw shows the new state.
        if (auto* pane = dynamic_cast<CLandscapeItemPane*>(picture)) {
            pane->initPhotoPictGWorld();
            pane->Refresh();
        }
    }
    void SaveLandscapeUndo(CLandscapeItem* item) override {
        // Passing true drops earlier records first, those of track included, so the next Undo
        // takes back this change alone. A null item therefore leaves nothing to undo.
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->SaveUndo(item, true);
    }

private:
    static constexpr PaneIDT kBaseView = FOUR_CHAR_CODE("base");
    // Null when the editor has no such pane or the pane is of another class; callers must test the
    // result.
    static CLandscapeItemView* LandscapeView(CMainWindow& editor) {
        return dynamic_cast<CLandscapeItemView*>(editor.FindPaneByID(CMainWindow::kLandscapeViewPane));
    }
};

void SetMenuText(SInt32 index, unsigned char* name) {
    // A status query may come without a buffer for the item's text; then the text is left alone.
    if (name == nullptr) return;
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    StringToPascal(text, name);
}

} // namespace

void CMainWindow::RegisterWithWindows() {
    // Static, because the hook is registered by address and has to outlive this call.
    static EditorHook sHook;
    CEditorHook::Register(&sHook);
    // Running trains open the 3D view under the editor and bring it to the front.
    SetViewWindowHooks({
        [](CMainWindow& editor) { C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, &editor); },
        [] {
            if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->Select();
        },
        [] {
            if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->DoClose();
        },
    });
}

// An open 3D view answers for itself, mark and text included. Only without one is the state worked
// out here.
void view_commands::ViewTypeStatus(CMainWindow&, CommandT command, EditorCommandState& state) {
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) {
        view->FindCommandStatus(command, state.enabled, state.usesMark, state.mark, state.name);
        return;
    }
    state.usesMark = true;
    // View types are numbered upward from cmd_ViewTypeFirst. The first one and the walkthrough
    // need no train; the others are enabled only when the controller has a vehicle to give.
    state.enabled = command == C3DViewWindow::cmd_ViewTypeFirst ||
                    command == C3DViewWindow::cmd_ViewTypeFirst + CDocumentRenderer::kWalkthroughView ||
                    CTrainControler::GetCTrainItem() != nullptr;
}

void view_commands::ViewType(CMainWindow& window, CommandT command, void* param) {
    // The item editor's preview takes the view types while the editor is open.
    if (C3DItemEditWindow* itemEditor = C3DItemEditWindow::GetC3DItemEditWindow()) {
        itemEditor->ObeyCommand(command, param);
        return;
    }
    C3DViewWindow* view = C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, &window);
    // Without a window the command is dropped.
    if (view == nullptr) return;
    // The view type is set before the window is selected, so it comes to the front with the chosen
    // view.
    view->ObeyCommand(command, param);
    view->Select();
}

// Unlike ViewType, this neither passes a command on nor selects the window.
void view_commands::OpenViewWindow(CMainWindow& window, CommandT, void*) {
    C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, &window);
}

void view_commands::ToolWindowsStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    state.enabled = C3DViewWindow::GetC3DViewWindow() != nullptr;
    // The text names what the command will do, not the present state: flag 0 gives string 78, to
    // hide, and any other value gives 79, to show.
    SetMenuText(window.getShowHideToolWindowFlg() == 0 ? kHideToolWindows : kShowToolWindows, state.name);
}

void view_commands::ShowHideToolWindows(CMainWindow& window, CommandT, void*) {
    window.showHideToolWindow();
}

void view_commands::PanelsStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    state.enabled = C3DViewWindow::GetC3DViewWindow() != nullptr;
    // Panels have a flag of their own, apart from the tool windows, read the same way: 0 gives
    // string 112, otherwise 113.
    SetMenuText(window.getShowHideControlToolWindowFlg() == 0 ? kHidePanels : kShowPanels, state.name);
}

void view_commands::ShowHidePanels(CMainWindow& window, CommandT, void*) {
    window.showHideControlToolWindow();
}
