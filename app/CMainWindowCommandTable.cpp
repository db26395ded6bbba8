// The rows of the layout editor's command table.
#include "app/CMainWindowCommandTable.h"

#include "app/CLandscapeItemPane.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CMainWindowItemCommands.h"
#include "app/CMainWindowPaneCommands.h"
#include "app/CMainWindowViewCommands.h"
#include "app/CTrackItemPaneAttachment.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/PascalString.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/UScrap.h"
#include "util/Misc.h"
#include "windows/CCustomTrackView.h"
#include "windows/CLandscapeControlView.h"
#include "windows/CLayoutSizeWindow.h"
#include "windows/CPreferenceWindow.h"

#include <algorithm>

namespace {

using Commands = CMainWindowCommandTable;

// Takes exactly four characters plus the terminating zero, so a literal of any other length does
// not compile. The last character lands in the low byte, which is why a run such as 'eTS0' to
// 'eTS6' is a range of consecutive numbers that rows can span and handlers can subtract from.
constexpr CommandT Code(const char (&code)[5]) {
    return FOUR_CHAR_CODE(code);
}

// The track selection as the commands see it: its level, cells, count and the item of its
// top-left cell.
struct Selection {
    // The values are a snapshot taken on construction. A handler that changes the selection or the
    // pieces must build a new one to see the result.
    SInt32 level = 0;
    Rect cells{};
    SInt32 count = 0;
    CTrackItem* piece = nullptr;

    Selection() {
        // Fills level and cells as well as returning the count. With a count of 0 the item is not
        // looked up, so piece stays null.
        count = CTrackItem::GetSelectTrackRange(level, cells);
        piece = count > 0 ? CTrackItem::GetSelectTrack() : nullptr;
    }
    // True for an empty cell too, so a status based on it does not promise a piece. The handlers
    // test OnePiece before they touch anything.
    bool OneCell() const { return count == 1; }
    bool OnePiece() const { return count == 1 && piece != nullptr; }
    // Says nothing about the count: with several cells selected it judges the top-left item alone.
    // Handlers that change one piece pair it with OnePiece.
    bool PieceWithLines() const { return piece != nullptr && piece->GetLineCount() > 0; }
};

// Levels 0 to 4 hold track and 5 is the landscape layer, so this picks between the cell and the
// picture form of the shared commands.
bool OnTrackLevel(const CMainWindow& window) {
    return window.GetLevel() < CMainWindow::kLandscapeLayer;
}

// The status of commands that do not depend on the selection. It leaves the mark and the name as
// they came.
void Enable(CMainWindow&, CommandT, EditorCommandState& state) {
    state.enabled = true;
}

// --- Files ----------------------------------------------------------------------------------

void New(CMainWindow& window, CommandT, void*) {
    window.New();
}
void Open(CMainWindow& window, CommandT, void*) {
    window.Load();
}
void Save(CMainWindow& window, CommandT, void*) {
    window.Save();
}
void SaveAs(CMainWindow& window, CommandT, void*) {
    window.SaveAs();
}

void RecentFilesStatus(CMainWindow& window, CommandT command, EditorCommandState& state) {
    // The base code stands for the menu itself and needs at least one entry. Entry codes are
    // compared by their distance from it: with three files, base + 1 to base + 3 are enabled and
    // base + 4 to base + 10 are not.
    const auto count = CommandT(window.GetRecentFiles().GetHistoryCount());
    state.enabled = command == CMainWindow::cmd_RecentFileBase ? count > 0
                                                                : command - CMainWindow::cmd_RecentFileBase <= count;
}
void RecentFile(CMainWindow& window, CommandT command, void*) {
    // The row of the table includes the base code, which names no file, so it is dropped here
    // before LoadHistory turns the command into an entry.
    if (command != CMainWindow::cmd_RecentFileBase) window.LoadHistory(command);
}

// --- Undo and clipboard ---------------------------------------------------------------------

void UndoStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    state.enabled = window.HasUndo();
    window.getUndoMenuItemName(state.name);
}
void Undo(CMainWindow& window, CommandT, void*) {
    window.Undo();
}

// Cut, copy and clear: a selection on a track level, a picture on the landscape layer.
void SelectionStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    // The track selection is read on track levels only; on the landscape layer the selected
    // picture decides.
    state.enabled = OnTrackLevel(window) ? Selection().count > 0 : editorcommands::HasPicture(window);
}

// The order matters: the undo record and the clipboard copy both need the pieces still in place,
// so they come before ClearTrack. The line vertices are recalculated last, from the track that
// remains.
void Cut(CMainWindow& window, CommandT, void*) {
    if (!OnTrackLevel(window)) return editorcommands::CutPicture(window);
    const Selection selection;
    if (!OnTrackLevel(window) || selection.count == 0) return;
    window.SaveUndo(selection.cells, true);
    window.CopyTrack();
    window.ClearTrack();
    CTrackItem::RecalcLineItemVertexPoint();
}
void Copy(CMainWindow& window, CommandT, void*) {
    if (!OnTrackLevel(window)) return editorcommands::CopyPicture(window);
    // Nothing in the layout changes, so there is no undo record and no recalculation, unlike in
    // Cut.
    window.CopyTrack();
}
void ClearSelection(CMainWindow& window, CommandT, void*) {
    if (!OnTrackLevel(window)) return editorcommands::ClearPicture(window);
    const Selection selection;
    if (!OnTrackLevel(window) || selection.count == 0) return;
    // Undo must record the cells before ClearTrack empties them. This is Cut without the clipboard
    // step, so what was copied earlier stays there.
    window.SaveUndo(selection.cells, true);
    window.ClearTrack();
    CTrackItem::RecalcLineItemVertexPoint();
}

void PasteStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    // Track needs a selection as well as track on the clipboard. A landscape item needs no
    // selection, only its own scrap type, so track on the clipboard does not enable Paste on the
    // landscape layer.
    state.enabled = OnTrackLevel(window) ? Selection().count > 0 && CMainWindow::HasTrackScrap()
                                         : UScrap::HasData(CMainWindow::kLandscapeScrapType);
}
void Paste(CMainWindow& window, CommandT, void*) {
    if (OnTrackLevel(window)) {
        window.PasteTrack();
        // Pasted pieces bring new lines, so the vertices are recalculated after PasteTrack.
        // Landscape items have no part in this.
        CTrackItem::RecalcLineItemVertexPoint();
    } else {
        window.PasteLandscape();
    }
}

void SelectAllStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    // SelectAllTrack deals with track cells, so the command is off on the landscape layer.
    state.enabled = OnTrackLevel(window);
}
void SelectAll(CMainWindow& window, CommandT, void*) {
    window.SelectAllTrack();
}

// --- Layers ---------------------------------------------------------------------------------

void LayerStatus(CMainWindow& window, CommandT command, EditorCommandState& state) {
    state.enabled = true;
    state.usesMark = true;
    // The codes run one ahead of the levels: 'ly_1' gives 0, the lowest track level, and 'ly_6'
    // gives 5, the landscape layer. The mark goes to the one equal to the current level.
    state.mark = command - CMainWindow::cmd_Layer0 == window.GetLevel() ? Commands::kCheckMark : 0;
}
void Layer(CMainWindow& window, CommandT command, void*) {
    // The undo records are dropped before the view changes, so Undo cannot alter a layer the user
    // has left. This happens even when the current layer is chosen again.
    window.ClearUndo();
    CMainTrackView::SwitchCMainTrackView(command - CMainWindow::cmd_Layer0);
}

// --- Turning and mirroring one cell ---------------------------------------------------------

void OneCellStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    state.enabled = Selection().OneCell();
}

// Saves undo for the one selected piece and lets go of its display lists; null without one.
CTrackItem* PrepareOnePiece(CMainWindow& window) {
    const Selection selection;
    // A null result means nothing was saved or changed, so callers can simply return.
    if (!selection.OnePiece()) return nullptr;
    // Must come before the caller changes the piece, or Undo would bring back the changed state.
    window.SaveUndo(selection.cells, true);
    // The display lists show the piece in its old form and have to go before it is turned, or the
    // old shape could still be drawn.
    selection.piece->DisposeTrackDisplayList();
    // Selection only points to the item and does not own it, so the pointer outlives the local
    // object.
    return selection.piece;
}

// The common end of turning, mirroring and changing the height. The vertices are recalculated once
// the piece has its final form, because its lines may now lie elsewhere; then the layout is marked
// modified.
void FinishPiece(CTrackItem* piece) {
    piece->Refresh();
    CTrackItem::RecalcLineItemVertexPoint();
    CMainWindow::ChangeDocument();
}

// Serves both the 'rot' and the 'Rot' codes, since only the last character is read.
void Rotate(CMainWindow& window, CommandT command, void*) {
    CTrackItem* piece = PrepareOnePiece(window);
    if (piece == nullptr) return;
    // 'rot0' to 'rot2' (and 'Rot0' to 'Rot2') turn one to three quarter turns.
    const SInt32 turns = SInt32(command & 0xFF) - '0' + 1;
    // For example 'rot1' gives '1' - '0' + 1 = 2 quarter turns, a half turn. The one undo record
    // covers them all.
    for (SInt32 turn = 0; turn < turns; ++turn) piece->Rotate();
    FinishPiece(piece);
}

void Mirror(CMainWindow& window, CommandT command, void*) {
    CTrackItem* piece = PrepareOnePiece(window);
    if (piece == nullptr) return;
    piece->Reverse_H();
    // A horizontal mirror followed by a half turn equals a vertical mirror: a point at (x, y) goes
    // to (-x, y) and then to (x, -y). The 'h' codes stop after the first step.
    if ((command & 0xFF) == 'v') {
        piece->Rotate();
        piece->Rotate();
    }
    FinishPiece(piece);
}

// 'Rot0' to 'Rot2', 'Rvsh', 'Rvsv': one cell, or on a selected picture 'Rot0' and 'Rvsh'.
constexpr CommandT kPictureTurn = Code("Rot0");
// The two codes that a picture accepts. The other codes of their rows, 'Rot1', 'Rot2' and 'Rvsv',
// apply to a track cell only.
constexpr CommandT kPictureMirror = Code("Rvsh");

void CellOrPictureStatus(CMainWindow& window, CommandT command, EditorCommandState& state) {
    // A selected picture takes precedence over a selected cell. The two handlers below make the
    // same choice, so status and action must be changed together.
    if (editorcommands::HasPicture(window)) {
        state.enabled = command == kPictureTurn || command == kPictureMirror;
    } else {
        OneCellStatus(window, command, state);
    }
}

void RotateCellOrPicture(CMainWindow& window, CommandT command, void* param) {
    if (!editorcommands::HasPicture(window)) return Rotate(window, command, param);
    // With a picture selected, 'Rot1' and 'Rot2' do nothing here; they must not fall through to
    // Rotate, which would turn a track cell instead.
    if (command == kPictureTurn) editorcommands::RotatePicture(window, command, param);
}

void MirrorCellOrPicture(CMainWindow& window, CommandT command, void* param) {
    if (!editorcommands::HasPicture(window)) return Mirror(window, command, param);
    if (command == kPictureMirror) editorcommands::MirrorPicture(window, command, param);
}

// --- Heights and bridge stands --------------------------------------------------------------

constexpr CommandT kHeightFirst = Code("eTH0");
// Deliberately the same code as kStandNone: 'eTS0' is both the start of the range, from which the
// index is counted, and the choice that removes the stand.
constexpr CommandT kStandFirst = Code("eTS0");
constexpr CommandT kStandNone = Code("eTS0");
// The two stands that a suspended monorail track does not accept; StandEnabled refuses this range,
// both ends included.
constexpr CommandT kSuspendedRefusedFirst = Code("eTS1");
constexpr CommandT kSuspendedRefusedLast = Code("eTS2");

// Level 0 offers no heights, and neither does a piece without lines. A true result also guarantees
// that piece is not null, which HeightStatus relies on.
bool HeightEnabled(const CMainWindow& window, const Selection& selection) {
    return window.GetLevel() > 0 && selection.PieceWithLines();
}

void HeightGroupStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    state.enabled = HeightEnabled(window, Selection());
}

void HeightStatus(CMainWindow& window, CommandT command, EditorCommandState& state) {
    const Selection selection;
    state.enabled = HeightEnabled(window, selection);
    // Below this line the piece is used without a test, so the return has to stay ahead of it. A
    // disabled item keeps its mark and name.
    if (!state.enabled) return;
    // The index is the depth itself: 'eTH2' gives 2, is marked when the piece's depth is 2, and
    // gets that depth's height as its menu text.
    const SInt32 index = command - kHeightFirst;
    state.usesMark = true;
    state.mark = index == selection.piece->GetElevatedTrackDepth() ? Commands::kCheckMark : 0;
    selection.piece->GetElevatedTrackHeightString(state.name, index);
}

void Height(CMainWindow& window, CommandT command, void*) {
    const Selection selection;
    // Stricter than the status, which looks at the top-left piece of any selection: the change is
    // made only with exactly one cell selected.
    if (!selection.OnePiece() || !selection.PieceWithLines()) return;
    window.SaveUndo(selection.cells, true);
    selection.piece->DisposeTrackDisplayList();
    // Depths run from 0 for 'eTH0' to 3 for 'eTH3', the limits of the table's row.
    selection.piece->SetElevatedTrackDepth(command - kHeightFirst);
    FinishPiece(selection.piece);
}

bool StandEnabled(const CMainWindow& window, const Selection& selection, CommandT command) {
    if (!selection.PieceWithLines()) return false;
    // Suspended track is judged first and on its own terms: it takes every stand but 'eTS1' and
    // 'eTS2', on level 0 too. Other track takes any stand, but only above level 0.
    if (selection.piece->HasMonorailSuspendedTrack()) {
        return command < kSuspendedRefusedFirst || command > kSuspendedRefusedLast;
    }
    return window.GetLevel() > 0;
}

void StandGroupStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    // Asks about 'eTS0', which lies outside the refused range, so the group stays enabled for
    // suspended track although two of its items are not.
    state.enabled = StandEnabled(window, Selection(), kStandNone);
}

void StandStatus(CMainWindow& window, CommandT command, EditorCommandState& state) {
    const Selection selection;
    state.enabled = StandEnabled(window, selection, command);
    if (!state.enabled) return;
    state.usesMark = true;
    // Compares the code's distance from 'eTS0' with the piece's stand: 0 marks "none" and 3 marks
    // 'eTS3'.
    state.mark = SInt32(command - kStandFirst) == selection.piece->GetHasElevatedTrackBridgeStandEnum()
                     ? Commands::kCheckMark
                     : 0;
}

// Runs for the group's own code 'eTBS'. It redraws the piece and drops its display lists but
// changes no data, so it neither saves undo nor marks the layout modified.
void RedrawStand(CMainWindow&, CommandT, void*) {
    const Selection selection;
    if (!selection.OnePiece() || !selection.PieceWithLines()) return;
    selection.piece->Refresh();
    selection.piece->DisposeTrackDisplayList();
}

void Stand(CMainWindow& window, CommandT command, void*) {
    const Selection selection;
    if (!selection.OnePiece() || !selection.PieceWithLines()) return;
    window.SaveUndo(selection.cells, true);
    // 'eTS0' has to be caught here, because the sum in the other branch would give the value just
    // before kBridgeStand1.
    if (command == kStandNone) {
        selection.piece->RemoveControlItemBridgeStand();
    } else {
        // 'eTS1' adds 0 and 'eTS6' adds 5, so the six stand types must keep consecutive values
        // from kBridgeStand1 on.
        selection.piece->AddControlItemBridgeStand(
            CTrackControlItem::eControlType(CTrackControlItem::kBridgeStand1 + SInt32(command - Code("eTS1"))));
    }
    // FinishPiece is not used: a stand leaves the lines of the track where they are, so the
    // vertices need no recalculation.
    selection.piece->Refresh();
    selection.piece->DisposeTrackDisplayList();
    CMainWindow::ChangeDocument();
}

// --- Hold times -----------------------------------------------------------------------------

constexpr CommandT kStopperFirst = Code("tSR0");
// The hold time codes count from 0 while the conversion functions count menu items from 1, hence
// the + 1 wherever these are subtracted.
constexpr CommandT kStationFirst = Code("tSS0");

// Null unless exactly one cell is selected and its piece has such a control. The status functions
// and StopperTime share this test, so they agree on when the command applies.
CTrackControlItem* SelectedStopper() {
    const Selection selection;
    return selection.OnePiece() ? selection.piece->HasControl(CTrackControlItem::kStopper) : nullptr;
}

CTrackControlItem* SelectedStation() {
    const Selection selection;
    return selection.OnePiece() ? selection.piece->HasStation() : nullptr;
}

void StopperGroupStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    state.enabled = SelectedStopper() != nullptr;
}

// Enabled with the control; marked on the item of its hold time.
void HoldStatus(CTrackControlItem* control, SInt32 (*toItem)(SInt32), CommandT first, CommandT command,
                EditorCommandState& state) {
    state.enabled = control != nullptr;
    // Without the control there is no time to compare, so the mark stays untouched.
    if (control == nullptr) return;
    state.usesMark = true;
    // The control's seconds are turned into a menu item and compared with the item of this code:
    // 'tSR3' is item 4. A time that converts to none of the items leaves them all unmarked.
    state.mark = toItem(control->GetControlTimeSeconds()) == SInt32(command - first) + 1
                     ? Commands::kCheckMark
                     : 0;
}

void StopperStatus(CMainWindow&, CommandT command, EditorCommandState& state) {
    HoldStatus(SelectedStopper(), CTrackItemPaneAttachment::convertWaitTimeStopper2MenuIndex, kStopperFirst, command,
               state);
}

void StopperTime(CMainWindow& window, CommandT command, void*) {
    CTrackControlItem* stopper = SelectedStopper();
    if (stopper == nullptr) return;
    window.SaveUndo(Selection().cells, true);
    // The reverse of the conversion in HoldStatus: the code becomes a menu item, and the item
    // becomes seconds.
    stopper->SetControlTimeSeconds(
        CTrackItemPaneAttachment::convertMenuIndex2WaitTimeStopper(SInt32(command - kStopperFirst) + 1));
    CMainWindow::ChangeDocument();
}

void StationGroupStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    state.enabled = SelectedStation() != nullptr;
}

void StationStatus(CMainWindow&, CommandT command, EditorCommandState& state) {
    HoldStatus(SelectedStation(), CTrackItemPaneAttachment::convertStopTimeStation2MenuIndex, kStationFirst, command,
               state);
}

void StationTime(CMainWindow& window, CommandT command, void*) {
    const Selection selection;
    // A station here proves that exactly one piece is selected, so selection.piece can be used
    // below without a test of its own.
    if (SelectedStation() == nullptr) return;
    std::vector<CTrackControlItem*> stations;
    // The new time applies to every station in this list, not just to the selected one. With an
    // empty list nothing is saved or changed.
    if (selection.piece->GetSameStationList(stations) == 0) return;
    // Undo covers the rectangle of the whole station group.
    Rect group{SInt16(selection.cells.top), SInt16(selection.cells.left), SInt16(selection.cells.bottom),
               SInt16(selection.cells.right)};
    // Starts from the selected cell and grows to take in each station. With the selection at
    // column 4, row 2 and others at columns 5 and 6 of that row, it ends as left 4, right 6, top
    // and bottom 2; right and bottom are the last cells themselves, not one past them.
    for (CTrackControlItem* station : stations) {
        // A station without a track item adds no cell to the rectangle but still gets the new time
        // in the loop below.
        if (CTrackItem* item = station->GetCTrackItem()) {
            const TrackCell cell = item->GetTrackCell();
            group.left = std::min(group.left, cell.column);
            group.top = std::min(group.top, cell.row);
            group.right = std::max(group.right, cell.column);
            group.bottom = std::max(group.bottom, cell.row);
        }
    }
    // Has to wait until the rectangle is complete and come before the first station changes, so
    // that one Undo restores the whole group.
    window.SaveUndo(group, true);
    const SInt32 seconds = CTrackItemPaneAttachment::convertMenuIndex2StopTimeStation(SInt32(command - kStationFirst) + 1);
    for (CTrackControlItem* station : stations) {
        station->SetControlValue(0);
        station->SetControlTimeSeconds(seconds);
    }
    CMainWindow::ChangeDocument();
}

// --- Dialogs ------------------------------------------------------------------------------

void SwitchNumberStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    const Selection selection;
    // Exactly one piece with a switch, since the dialog gives its number to a single switch.
    state.enabled = selection.OnePiece() && selection.piece->HasSwitch();
}
void SwitchNumber(CMainWindow& window, CommandT, void*) {
    window.renumberingSwitch();
}
void LayoutInfo(CMainWindow& window, CommandT, void*) {
    window.showLayoutInfo();
}

// --- Preferences --------------------------------------------------------------------------

void FrontEditorStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    // Only while this editor is the frontmost regular window; with another one in front the
    // command is off.
    state.enabled = LWindow::FetchFrontRegularWindow() == &window;
}
void Preferences(CMainWindow&, CommandT, void*) {
    // The application, not the editor, is the commander above the preferences window.
    CPreferenceWindow::CreateCPreferenceWindow(CPreferenceWindow::kLayoutID, LApplication::GetApplication());
}

// 'lsiz': the layout is modified once the dialog resized it.
void LayoutSize(CMainWindow& window, CommandT, void*) {
    // Any answer but OK leaves the layout unmodified and the title as it is.
    if (CLayoutSizeWindow::CreateCLayoutSizeWindow() != msg_OK) return;
    CMainWindow::ChangeDocument();
    // The title shows the layout's size.
    window.updateWindowTitle();
}

// --- The landscape panel's commands -----------------------------------------------------------

// Each runs on the landscape layer.
template <void (*command)()> void OnLandscapeLayer(CMainWindow& window, CommandT, void*) {
    // The switch comes first because the command works on the landscape view; it is skipped when
    // that layer is already shown. As a template on the function, this gives each command without
    // parameters a handler of the type the table needs.
    if (window.GetLevel() != CMainWindow::kLandscapeLayer) CMainTrackView::SwitchCMainTrackView(CMainWindow::kLandscapeLayer);
    command();
}

void SelectedPictureStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    // Asks for the selected item whatever the current layer is; the handler changes to the
    // landscape layer itself.
    state.enabled = CLandscapeItemPane::GetSelectedItem() != nullptr;
}

// --- Trains -------------------------------------------------------------------------------

constexpr SInt16 kStringList = 1000;
// Positions in string list 1000 of the texts for starting and, below, for stopping the trains.
constexpr SInt32 kStartTrainsString = 24;
constexpr SInt32 kStopTrainsString = 25;

// The name must not be null, which the caller checks. The text is loaded as a C++ string and then
// stored as a Pascal string, with its length in front.
void SetMenuText(unsigned char* name, SInt32 index) {
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    StringToPascal(text, name);
}

// Enabled with a rail or monorail vehicle (automobiles run on their own); the text says
// what choosing it does.
void TrainsStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    // Without a controller the state is left exactly as it was passed in.
    if (controler == nullptr) return;
    state.enabled = CTrainControler::GetCTrainItem() != nullptr;
    // The name can be null when the asker wants no text. While trains run the item offers to stop
    // them, otherwise to start them, matching the choice in Trains.
    if (state.name != nullptr) SetMenuText(state.name, controler->IsRunning() ? kStopTrainsString : kStartTrainsString);
}

void Trains(CMainWindow& window, CommandT, void*) {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr) return;
    // False lets running trains slow down instead of halting at once.
    controler->IsRunning() ? window.Stop(false) : window.Start();
}

// The selection saved as a custom track piece.
void CustomTrackStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    // Any number of selected cells will do, unlike the commands that work on one piece.
    state.enabled = Selection().count > 0;
}
void SaveCustomTrack(CMainWindow&, CommandT, void*) {
    CCustomTrackView::SaveCCustomTrack();
}

// --- The table ------------------------------------------------------------------------------

const std::vector<EditorCommandRow> kRows{
    {Commands::kNew, Commands::kNew, Enable, New},
    {Commands::kOpen, Commands::kOpen, Enable, Open},
    {Commands::kSave, Commands::kSave, Enable, Save},
    {Commands::kSaveAs, Commands::kSaveAs, Enable, SaveAs},
    {Commands::kUndo, Commands::kUndo, UndoStatus, Undo},
    {Commands::kCut, Commands::kCut, SelectionStatus, Cut},
    {Commands::kCopy, Commands::kCopy, SelectionStatus, Copy},
    {Commands::kPaste, Commands::kPaste, PasteStatus, Paste},
    {Commands::kClear, Commands::kClear, SelectionStatus, ClearSelection},
    {Commands::kSelectAll, Commands::kSelectAll, SelectAllStatus, SelectAll},
    {CMainWindow::cmd_LayerNone, CMainWindow::cmd_LayerNone, Enable, nullptr},
    {CMainWindow::cmd_Layer0, CMainWindow::cmd_LayerLast, LayerStatus, Layer},
    {CMainWindow::cmd_RecentFileBase, CMainWindow::cmd_RecentFileBase + CMainWindow::kRecentFilesMax,
     RecentFilesStatus, RecentFile},
    {Code("Read"), Code("Read"), Enable, nullptr},
    {Code("rot0"), Code("rot2"), OneCellStatus, Rotate},
    {Code("Rot0"), Code("Rot2"), CellOrPictureStatus, RotateCellOrPicture},
    {Code("rvsh"), Code("rvsh"), OneCellStatus, Mirror},
    {Code("rvsv"), Code("rvsv"), OneCellStatus, Mirror},
    {Code("Rvsh"), Code("Rvsh"), CellOrPictureStatus, MirrorCellOrPicture},
    {Code("Rvsv"), Code("Rvsv"), CellOrPictureStatus, MirrorCellOrPicture},
    {Code("eTH_"), Code("eTH_"), HeightGroupStatus, nullptr},
    {Code("eTH0"), Code("eTH3"), HeightStatus, Height},
    {Code("eTBS"), Code("eTBS"), StandGroupStatus, RedrawStand},
    {Code("eTS0"), Code("eTS6"), StandStatus, Stand},
    {Code("tSRv"), Code("tSRv"), StopperGroupStatus, nullptr},
    // Buffer stops hold for the items 1 to 8 of their menu, "until the train turns" too.
    {Code("tSR0"), Code("tSR7"), StopperStatus, StopperTime},
    {Code("tSSs"), Code("tSSs"), StationGroupStatus, nullptr},
    {Code("tSS0"), Code("tSS7"), StationStatus, StationTime},
    {Code("rNmS"), Code("rNmS"), SwitchNumberStatus, SwitchNumber},
    {Code("lInf"), Code("lInf"), Enable, LayoutInfo},
    {Commands::kPreferences, Commands::kPreferences, FrontEditorStatus, Preferences},
    {Code("Pref"), Code("Pref"), FrontEditorStatus, Preferences},
    {Code("lsiz"), Code("lsiz"), Enable, LayoutSize},
    {Code("ldRI"), Code("ldRI"), Enable, OnLandscapeLayer<CLandscapeControlView::doReadImage>},
    {Code("ldWI"), Code("ldWI"), SelectedPictureStatus, OnLandscapeLayer<CLandscapeControlView::doWriteImage>},
    {Code("mTGo"), Code("mTGo"), TrainsStatus, Trains},
    {Code("CTkV"), Code("CTkV"), CustomTrackStatus, SaveCustomTrack},
    // The 3D view: only 'mVi1' to 'mVi7' go to it ('mVi0' would come back for ever).
    {Code("mVi1"), Code("mVi7"), view_commands::ViewTypeStatus, view_commands::ViewType},
    {CMainWindow::cmd_ViewWindow, CMainWindow::cmd_ViewWindow, Enable, view_commands::OpenViewWindow},
    {Code("ShwT"), Code("ShwT"), view_commands::ToolWindowsStatus, view_commands::ShowHideToolWindows},
    {Code("ShwC"), Code("ShwC"), view_commands::PanelsStatus, view_commands::ShowHidePanels},
    {Code("delT"), Code("delT"), Enable, editorcommands::RemoveVehicle},
    {Code("deAT"), Code("deAT"), Enable, editorcommands::RemoveVehicle},
    {Code("revT"), Code("revT"), Enable, editorcommands::ReverseVehicle},
    {Code("revA"), Code("revA"), Enable, editorcommands::ReverseVehicle},
    {Code("cutB"), Code("cutB"), editorcommands::NotAnswered, editorcommands::UncoupleVehicle},
    {Code("cutE"), Code("cutE"), editorcommands::NotAnswered, editorcommands::UncoupleVehicle},
    {Code("camT"), Code("camT"), editorcommands::NotAnswered, editorcommands::FollowVehicle},
    {Code("ldRT"), Code("ldRT"), editorcommands::PictureStatus, editorcommands::RotatePicture},
    {Code("ldRH"), Code("ldRH"), editorcommands::PictureStatus, editorcommands::MirrorPicture},
    {Code("ldmT"), Code("ldmT"), editorcommands::StackStatus, editorcommands::StackPicture},
    {Code("ldmt"), Code("ldmt"), editorcommands::StackStatus, editorcommands::StackPicture},
    {Code("ldmB"), Code("ldmB"), editorcommands::StackStatus, editorcommands::StackPicture},
    {Code("ldmb"), Code("ldmb"), editorcommands::StackStatus, editorcommands::StackPicture},
    {Code("ldAC"), Code("ldAC"), Enable, OnLandscapeLayer<CLandscapeControlView::doAutoCreate>},
    // Items: the library rescan and the item editor.
    {Code("3dUp"), Code("3dUp"), Enable, item_commands::Rescan},
    {Code("3dIf"), Code("3dIf"), item_commands::SelectionStatus, nullptr},
    {Code("3dNW"), Code("3dNW"), Enable, item_commands::NewItem},
    {Code("3dEW"), Code("3dEW"), item_commands::SelectionStatus, item_commands::EditSelectedItem},
    {Code("kmz "), Code("kmz "), Enable, item_commands::ImportModel},
    {Code("zip "), Code("zip "), Enable, item_commands::ImportModel},
    {Code("dae "), Code("dae "), Enable, item_commands::ImportModel},
    {Code("DXF "), Code("DXF "), Enable, item_commands::ImportModel},
    {Code("VRML"), Code("VRML"), Enable, item_commands::ImportModel},
};

} // namespace

// The reference is to a constant table that lives as long as the program, so callers may keep it
// and pointers to its rows.
const std::vector<EditorCommandRow>& CMainWindowCommandTable::Rows() {
    return kRows;
}

// Null means the table does not know the command. A row that is found may still have no handler,
// as the group titles 'eTH_' and 'tSRv' show, so the handler needs a test before it is called.
const EditorCommandRow* CMainWindowCommandTable::Find(CommandT command) {
    for (const EditorCommandRow& row : kRows) {
        // Both ends count and the first match wins, so ranges must not overlap. 'eTH2' lies
        // between 'eTH0' and 'eTH3' and finds the height row, while 'eTH_' is above 'eTH3' and
        // finds its own. This test also keeps the index that a handler gets by subtracting its
        // first code from going negative.
        if (command >= row.first && command <= row.last) return &row;
    }
    return nullptr;
}
