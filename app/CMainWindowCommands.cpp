// The layout editor window's commands, keys, tool windows, and the removal of empty track.
#include "app/CMainWindow.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "app/CToolWindowTable.h"
#include "app/EditorGeometry.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/C3DViewWindow.h"

namespace {

// Carries out the editor window's commands and tells which are enabled or marked. ObeyCommand and
// FindCommandStatus look in the same order: the application's own commands, the command table,
// then the toolbar, editor window and tool window commands, so a command found early never reaches
// a later branch. Only the status query lets an open item editor answer first. Tool windows are
// reached through the getters of their rows, and flags kept in the window decide whether the next
// toggle hides or shows them. CleanupEmptyTrack works on the track maps instead.
constexpr UInt16 kCheckMark = CMainWindowCommandTable::kCheckMark;
constexpr UInt8 kBackspace = 8;
constexpr UInt8 kDelete = 127;
constexpr CommandT kClearCommand = 15;

} // namespace

// Listening is off while a command runs, so each path that returns must call StartListening first;
// a path without it would leave the window deaf to later messages. An unknown command does nothing
// and still returns true, so the caller takes it as handled.
Boolean CMainWindow::ObeyCommand(CommandT command, void* ioParam) {
    StopListening();
    CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp();
    if (command == cmd_About || command == cmd_Quit || command == cmd_SystemInfo) {
        Stop(true);
        StartListening();
        return application != nullptr ? application->ObeyCommand(command, ioParam) : true;
    }
    // The help is the application's; the trains run on meanwhile.
    if (command == CAppearanceApp::cmd_Help) {
        StartListening();
        return application != nullptr ? application->ObeyCommand(command, ioParam) : true;
    }
    if (const EditorCommandRow* row = CMainWindowCommandTable::Find(command)) {
        if (row->action != nullptr) row->action(*this, command, ioParam);
    } else if (command == cmd_Toolbar) {
        ShowhHideToolbar();
    } else if (command == cmd_EditorWindow || CToolWindowTable::FindCommand(command) != nullptr) {
        obeyCommandWindow(command, ioParam);
    }
    // Every command ends here, known or not.
    StartListening();
    return true;
}

// Only the branch that knows the command writes the outputs. For an unknown command they stay as
// the caller set them, so the caller needs its defaults in place before the call.
void CMainWindow::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                    UInt16& outMark, Str255 outName) {
    // The help item is the application's alone, the item editor open or not.
    if (command == CAppearanceApp::cmd_Help) {
        if (CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp()) {
            application->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        }
        return;
    }
    // While the item editor is open it answers for the whole menu bar.
    if (C3DItemEditWindow* itemEditor = C3DItemEditWindow::GetC3DItemEditWindow()) {
        itemEditor->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    if (command == cmd_About || command == cmd_Quit || command == cmd_SystemInfo) {
        if (CAppearanceApp* application = CAppearanceApp::GetCAppearanceApp()) {
            application->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        }
    } else if (const EditorCommandRow* row = CMainWindowCommandTable::Find(command)) {
        // The state holds references, so what the row's status function sets lands directly in the
        // caller's variables.
        EditorCommandState state{outEnabled, outUsesMark, outMark, outName};
        if (row->status != nullptr) {
            row->status(*this, command, state);
        } else {
            outEnabled = true;
        }
    } else if (command == cmd_Toolbar || command == cmd_EditorWindow) {
        outEnabled = true;
    } else if (CToolWindowTable::FindCommand(command) != nullptr) {
        findCommandStatusWindow(command, outEnabled, outUsesMark, outMark);
    }
}

Boolean CMainWindow::HandleKeyPress(const EventRecord& keyEvent) {
    // The low byte of the message is the character; the key code lies above it and would spoil the
    // comparison with 8 and 127.
    const UInt8 character = UInt8(keyEvent.message & charCodeMask);
    if (character == kBackspace || character == kDelete) {
        // Delete clears the selection, as the Clear command does.
        ObeyCommand(kClearCommand, nullptr);
        return true;
    }
    return LWindow::HandleKeyPress(keyEvent);
}

// --- Tool windows -----------------------------------------------------------------------

Boolean CMainWindow::obeyCommandWindow(CommandT command, void*) {
    if (command == cmd_EditorWindow) {
        if (!IsVisible()) Stop(true);
        Select();
        return true;
    }
    const ToolWindowRow* row = CToolWindowTable::FindCommand(command);
    if (row == nullptr) return true;
    // The command is a toggle: the getter gives the open window, which is closed, and null means
    // that one has to be created.
    if (LWindow* window = row->getter()) {
        window->DoClose();
    } else {
        row->creator(row->layoutID, CAppearanceApp::GetCAppearanceApp());
    }
    return true;
}

// The mark follows the getter: a check mark while the window is open, 0 when it is not.
// outUsesMark is true in both cases, so that the 0 takes effect as well.
void CMainWindow::findCommandStatusWindow(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                          UInt16& outMark) {
    const ToolWindowRow* row = CToolWindowTable::FindCommand(command);
    if (row == nullptr) {
        outEnabled = false;
        return;
    }
    outEnabled = true;
    outUsesMark = true;
    outMark = row->getter() != nullptr ? kCheckMark : 0;
}

// Bit 0 of mToolWindowHideMask says that the tool windows are hidden and so picks the direction.
// Hiding starts the mask at 1 and adds a bit for each window hidden; showing resets it to 0 and
// shows every tool window that is open.
void CMainWindow::showHideToolWindow() {
    const bool hide = (mToolWindowHideMask & 1) == 0;
    mToolWindowHideMask = hide ? 1 : 0;
    for (const ToolWindowRow& row : CToolWindowTable::Rows()) {
        LWindow* window = row.getter();
        if (window == nullptr) continue;
        if (hide) {
            window->Hide();
            // A window with hideNumber 3 adds 8, so alone it makes the mask 9. Number 0 would fall
            // on the flag in bit 0.
            mToolWindowHideMask |= 1u << row.hideNumber;
        } else {
            window->Show();
        }
    }
    // Keeps the panel toggle in step: once all tool windows are hidden, showHideControlToolWindow
    // shows the panels next instead of hiding them again.
    mPanelHideFlag = hide ? 1 : 0;
}

// Toggles only the rows marked as panels and by its own flag; mToolWindowHideMask stays as it is.
void CMainWindow::showHideControlToolWindow() {
    const bool hide = (mPanelHideFlag & 1) == 0;
    for (const ToolWindowRow& row : CToolWindowTable::Rows()) {
        LWindow* window = row.panel ? row.getter() : nullptr;
        if (window != nullptr) hide ? window->Hide() : window->Show();
    }
    mPanelHideFlag = hide ? 1 : 0;
}

// The single entry in mHiddenWhileRunning marks a hide that still awaits its show. It is null when
// the editor stayed visible, yet it still counts, because the show call tests only whether the
// list is empty.
void CMainWindow::showHideLayoutWindow(bool hide) {
    if (hide) {
        // While trains run in the 3D view, the editor steps aside when the user wants it to.
        CTrainControler* controler = CTrainControler::GetCTrainControler();
        if (controler != nullptr && controler->IsRunning() && C3DViewWindow::GetC3DViewWindow() != nullptr) {
            mHiddenWhileRunning.clear();
            if (mHideLayoutWhenRunning) {
                Hide();
                mHiddenWhileRunning.push_back(this);
            } else {
                mHiddenWhileRunning.push_back(nullptr);
            }
        }
    } else {
        // With no hide recorded there is nothing to undo, and the view window is not brought
        // forward either.
        if (mHiddenWhileRunning.empty()) return;
        Show();
        mHiddenWhileRunning.clear();
    }
    BringViewWindowToFront();
}

// --- Track ------------------------------------------------------------------------------

void CMainWindow::CleanupEmptyTrack() {
    for (SInt32 level = 0; level < editor::kLevelCount; ++level) {
        CMainTrackView* view = CMainTrackView::GetCMainTrackView(level);
        const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(level);
        if (view == nullptr || map == nullptr) continue;
        std::vector<CTrackItem*> doomed;
        for (const auto& entry : *map) {
            CTrackItem* item = entry.second;
            const TrackCell cell = item->GetTrackCell();
            // Valid cells run from 0 to one below the view's size: with 20 columns, column 19
            // stays and column 20 goes. This is why a level without a view is skipped.
            if (item->IsEmpty() || cell.column < 0 || cell.row < 0 || cell.column >= view->GetColumns() ||
                cell.row >= view->GetRows()) {
                doomed.push_back(item);
            }
        }
        // Deletion waits until the walk is over, since an item leaving the map as it is destroyed
        // would invalidate the loop's iterator.
        for (CTrackItem* item : doomed) delete item;
    }
}
