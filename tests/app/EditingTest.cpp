// Editing the layout on the grid with real widgets: selecting by clicks and the rubber
// band, the editing commands and their menu states, one-step undo and redo, and the
// clipboard of track blocks.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "app/CTrackItemPaneAttachment.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemArchive.h"
#include "platform/PascalString.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UScrap.h"
#include "tests/app/BandPicture.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/UITestSupport.h"

#include <QTest>
#include <vector>

namespace {

using Commands = CMainWindowCommandTable;

// The message a scripted save question answers with when a test wants its changes dropped instead
// of written to a file.
constexpr MessageT kDontSave = FOUR_CHAR_CODE("dont");

// Column comes first, then row. The values are narrowed to 16 bits without a check, so this is
// meant for small grid coordinates.
TrackCell At(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// One answer of FindCommandStatus in plain C++ types, so that a test can read a single field of it
// in one expression.
struct Status {
    bool enabled = false;
    bool usesMark = false;
    UInt16 mark = 0;
    std::string name;
};

// Gives each test an active editor window in mWindow and drives it in two ways: by real key and
// mouse events sent to the host widget, or by commands given straight to the window. The selection
// and the clipboard are static, so they are reached without the window.
class EditingTest : public EditorTest {
protected:
    // The clipboard is static and is emptied first, since a block left on it would enable Paste. A
    // failed assertion here keeps the test body from running, so the bodies and helpers use
    // mWindow without a null check.
    void SetUp() override {
        EditorTest::SetUp();
        UScrap::ClearData();
        mWindow = MakeActiveEditor();
        ASSERT_NE(mWindow, nullptr);
    }
    void TearDown() override {
        UScrap::ClearData();
        EditorTest::TearDown();
        DeleteMenuBar();
    }

    CMainTrackView* View(SInt32 level = 0) { return CMainTrackView::GetCMainTrackView(level); }

    // Works on level 0 only; tests on another level call SetSelectTrack themselves. Both corners
    // belong to the selection: (3, 3) to (5, 4) is six cells.
    static void Select(TrackCell a, TrackCell b) { CTrackItem::SetSelectTrack(0, a, b); }
    // Right and bottom name the last selected cell, not one past it, except after Select All. The
    // level and the count are dropped, so a test that must know whether anything is selected asks
    // for the count itself.
    static Rect Selected() {
        SInt32 level = 0;
        Rect cells{};
        CTrackItem::GetSelectTrackRange(level, cells);
        return cells;
    }

    // Asks the window directly, without a menu update. The name starts as an empty Pascal string,
    // so a command that sets no text gives an empty name.
    Status StatusOf(CommandT command) {
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name = {0};
        mWindow->FindCommandStatus(command, enabled, usesMark, mark, name);
        return Status{bool(enabled), bool(usesMark), mark, PascalToString(name)};
    }

    // Handles the key and the events that follow it, but does not call Idle(): cells that an edit
    // queued for deletion can still be there when this returns.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(mWindow->GetHostWidget(), key, modifiers);
        Pump();
    }
    // The idle pass that deletes the cells queued for deletion.
    void Idle() { mWindow->SpendTime(EventRecord{}); }

    // The port point of a cell's middle on a level.
    QPoint PortPointOf(TrackCell cell, SInt32 level = 0) {
        // Cells are 40 pixels square, so cell (3, 3) has its middle at image point (140, 140). The
        // view turns that into a port point, so the result must be taken again after the grid has
        // scrolled.
        SPoint32 port;
        View(level)->ImageToPortPoint(SPoint32{cell.column * 40 + 20, cell.row * 40 + 20}, port);
        return QPoint(port.h, port.v);
    }
    QWidget* Port() { return mWindow->GetHostWidget(); }

    CMainWindow* mWindow = nullptr;
};

// --- Undo and redo --------------------------------------------------------------------

TEST_F(EditingTest, DeleteThenUndoAndRedoWithAndWithoutAnIdlePassBetween) {
    // Undo has to work in both states a deletion can be in: the cleared cell still queued, or
    // already deleted by the idle pass.
    for (bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "idle pass between" : "no idle pass");
        // The first round ends with a record in the store; without this the second would not start
        // from "Can't Undo".
        mWindow->ClearUndo();
        Rail(2, 2);
        Select(At(2, 2), At(2, 2));
        EXPECT_EQ(StatusOf(Commands::kUndo).name, "Can't Undo");
        Key(Qt::Key_Delete);
        if (idle) Idle();
        EXPECT_FALSE(HasTrack(2, 2));
        EXPECT_TRUE(StatusOf(Commands::kUndo).enabled);
        EXPECT_EQ(StatusOf(Commands::kUndo).name, "Undo Track");
        Key(Qt::Key_Z, Qt::ControlModifier);
        if (idle) Idle();
        EXPECT_TRUE(HasTrack(2, 2));
        Key(Qt::Key_Z, Qt::ControlModifier);
        if (idle) Idle();
        EXPECT_FALSE(HasTrack(2, 2));
        // In the round without idle passes, the Idle() after this key is the first one since the
        // deletion, so it meets a cell that was cleared, refilled, cleared and refilled again.
        Key(Qt::Key_Z, Qt::ControlModifier);
        // The idle pass leaves the refilled cell: the cleared item was emptied when queued.
        Idle();
        EXPECT_TRUE(HasTrack(2, 2));
    }
}

// Paste saves no undo record: after a cut and a paste, Undo takes the cut back, whatever
// the paste laid down; what it laid outside the cut cells stays. A second Undo gives back
// the layout as the paste left it.
TEST_F(EditingTest, UndoAfterAPasteStillTakesBackTheCut) {
    // A level other than 0, so the Select helper does not serve here and each call names the
    // level.
    constexpr SInt32 kLevel = 1;
    const struct {
        const char* name;
        bool selectAll;     // the cut takes the whole level (Ctrl+A), else the two cells
        TrackCell pasteAt;  // the empty cell clicked and pasted on
        bool pasteLays;     // the block's tile for that cell holds track
    } cases[] = {
        {"the whole level cut, pasted on a cell its block leaves empty", true, At(1, 1), false},
        {"two cells cut, pasted outside them", false, At(7, 6), true},
        {"two cells cut, pasted on the first of them", false, At(3, 3), true},
    };
    // Turns an area into bytes, so that two states of it compare with one ==, including how the
    // pieces are turned.
    const auto archive = [](TrackCell first, TrackCell last) {
        std::string block;
        CTrackItemArchive::ArchiveTrackArea(kLevel, first, last, block);
        return block;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty grid, as the case before it leaves pasted track behind.
        NewWithoutSaving(mWindow);
        // The editor takes the keys again once the save question has gone, as the window
        // manager gives them back.
        mWindow->Select();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Port()->window(), UITest::kPatienceMs));
        Rail(3, 3, kLevel);
        // Turned so that the two cells differ: a restore that swapped them or lost the turn would
        // not match the bytes.
        Rail(4, 3, kLevel)->Rotate();
        const std::string before = archive(At(3, 3), At(4, 3));
        // Must come before the cut, because changing the layer empties the undo store. Select All,
        // Cut and Paste then work on this level.
        Key(Qt::Key_2, Qt::ControlModifier);
        ASSERT_EQ(mWindow->GetLevel(), kLevel);
        if (c.selectAll) {
            Key(Qt::Key_A, Qt::ControlModifier);
        } else {
            CTrackItem::SetSelectTrack(kLevel, At(3, 3), At(4, 3));
        }
        Key(Qt::Key_X, Qt::ControlModifier);
        // Deletes the cut cells for good, so Undo has to rebuild them from its record and cannot
        // just refill queued ones.
        Idle();
        ASSERT_FALSE(HasTrack(3, 3, kLevel));
        // The plain click replaces the selection of the cut with a single cell, which becomes the
        // target of the paste.
        QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, PortPointOf(c.pasteAt, kLevel));
        Pump();
        SInt32 level = -1;
        Rect cells{};
        ASSERT_EQ(CTrackItem::GetSelectTrackRange(level, cells), 1) << "the click selected no cell";
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(HasTrack(c.pasteAt.column, c.pasteAt.row, kLevel), c.pasteLays);
        // The area from (0, 0) to (9, 9) takes in every cell that the cases cut or click, so the
        // redo is also checked outside the cut cells.
        const std::string pasted = archive(At(0, 0), At(9, 9));

        Key(Qt::Key_Z, Qt::ControlModifier);
        Idle();
        EXPECT_EQ(archive(At(3, 3), At(4, 3)), before) << "the cut cells come back as they were";
        // Outside the cut cells this is still the pasted track. In the third case the clicked cell
        // is itself a cut one, and its track now comes from the undo record.
        EXPECT_EQ(HasTrack(c.pasteAt.column, c.pasteAt.row, kLevel), c.pasteLays);
        // The redo returns to the state just before the undo, paste included, and not to the bare
        // grid right after the cut.
        Key(Qt::Key_Z, Qt::ControlModifier);
        Idle();
        EXPECT_EQ(archive(At(0, 0), At(9, 9)), pasted);
    }
}

TEST_F(EditingTest, CopyPastedIntoASelectionFillsEveryCellAndSavesNoUndo) {
    Rail(0, 0);
    Select(At(0, 0), At(0, 0));
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(mWindow->HasUndo());
    Select(At(3, 3), At(5, 4));
    Key(Qt::Key_V, Qt::ControlModifier);
    // The copied block is one cell and is repeated over the 3 x 2 selection: columns 3 to 5 on
    // rows 3 and 4.
    for (SInt32 row = 3; row <= 4; ++row) {
        for (SInt32 column = 3; column <= 5; ++column) EXPECT_TRUE(HasTrack(column, row)) << column << "," << row;
    }
    // A paste marks the layout as changed although it leaves nothing to undo; the two states are
    // independent.
    EXPECT_TRUE(mWindow->IsModified());
    EXPECT_FALSE(mWindow->HasUndo());
    EXPECT_EQ(StatusOf(Commands::kUndo).name, "Can't Undo");
    EXPECT_TRUE(HasTrack(0, 0));
}

TEST_F(EditingTest, TurningAPieceIsUndone) {
    CTrackItem* piece = Rail(3, 3);
    std::string before;
    CTrackItemArchive::ArchiveTrackArea(0, At(3, 3), At(3, 3), before);
    Select(At(3, 3), At(3, 3));
    mWindow->ObeyCommand(FOUR_CHAR_CODE("rot0"), nullptr);
    std::string turned;
    CTrackItemArchive::ArchiveTrackArea(0, At(3, 3), At(3, 3), turned);
    // Without this check a turn that did nothing would let the comparison after Undo pass.
    EXPECT_NE(turned, before);
    mWindow->ObeyCommand(Commands::kUndo, nullptr);
    std::string after;
    CTrackItemArchive::ArchiveTrackArea(0, At(3, 3), At(3, 3), after);
    EXPECT_EQ(after, before);
    // The cell must still hold the same object: undoing a turn puts the old state back into the
    // existing item, so a pointer to it stays valid.
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(3, 3)), piece);
}

TEST_F(EditingTest, ATurnedPictureKeepsItsGroundClearAlsoAfterSaveAndOpen) {
    // A half band from the middle to the right edge, as the rail browser gives pictures.
    const std::string picture = BandPicture(20);
    Rail(3, 3)->SetPngImage(picture.data(), SInt32(picture.size()));
    // A corner of the cell, away from the band in every turn and from the rail, and the
    // same corner of an empty cell.
    const auto corner = [this](TrackCell cell) {
        // The point lies 14 pixels up and left of the middle at 20, which is pixel (6, 6) of the
        // 40 pixel cell. The mask drops the alpha byte, so only the colour is compared.
        const QImage port = PortImage(mWindow);
        const QPoint middle = PortPointOf(cell);
        return port.pixel(middle.x() - 14, middle.y() - 14) & 0xFFFFFFu;
    };
    // Moves the selection to (0, 0) first, so that its highlight lies on neither of the compared
    // cells, then repaints before reading pixels. Comparing with an empty cell avoids a fixed
    // ground colour in the test.
    const auto look = [&](const char* when) {
        Select(At(0, 0), At(0, 0));
        mWindow->Refresh();
        Pump();
        EXPECT_EQ(corner(At(3, 3)), corner(At(5, 5))) << when;
    };
    look("before the turns");
    Select(At(3, 3), At(3, 3));
    Key(Qt::Key_R, Qt::ControlModifier);
    look("after one turn");
    // Has to be selected again, because look() left the selection on (0, 0) and the key would turn
    // that cell.
    Select(At(3, 3), At(3, 3));
    Key(Qt::Key_R, Qt::ControlModifier);
    look("after two turns");
    KeepScreenshot("turned-cell.png", mWindow);

    ScratchFolder folder;
    FSSpec file = folder.Spec("turned.vnl");
    ASSERT_EQ(mWindow->SaveFile(file), noErr);
    ASSERT_EQ(mWindow->LoadFile(file), noErr);
    look("after save and open");
}

TEST_F(EditingTest, ALandscapeRecordComesFirstAndBringsADeletedItemBack) {
    Rail(1, 1);
    Select(At(1, 1), At(1, 1));
    mWindow->ObeyCommand(Commands::kCut, nullptr);
    auto* item = new CLandscapeItem;
    // Saved after the cut, yet both records stay: the store keeps one per kind, and the landscape
    // record gives the Undo item its name.
    mWindow->SaveUndo(item, false);
    ASSERT_EQ(mWindow->GetUndoStore().size(), 2u);
    EXPECT_EQ(StatusOf(Commands::kUndo).name, "Undo Landscape");
    // The record has to hold the item's content by itself, since the item no longer exists when
    // Undo runs.
    delete item;
    // One Undo takes back both records: the item is made again and the cut cell is filled.
    mWindow->Undo();
    ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    EXPECT_TRUE(HasTrack(1, 1));
    // Undo again redoes both: the item goes again, the cell is cut again.
    mWindow->Undo();
    EXPECT_TRUE(CLandscapeItem::GetsCLandscapeItemMap().empty());
    EXPECT_FALSE(HasTrack(1, 1));
    mWindow->Undo();
    EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    // ClearUndo with any item drops the landscape record only.
    mWindow->ClearUndo(CLandscapeItem::GetsCLandscapeItemMap().begin()->second);
    EXPECT_EQ(mWindow->GetUndoStore().count(CMainWindow::kUndoTrack), 1u);
    EXPECT_EQ(mWindow->GetUndoStore().count(CMainWindow::kUndoLandscape), 0u);
}

TEST_F(EditingTest, AnUndoneDeletionBringsTheLandscapeItemBackWhole) {
    auto* item = new CLandscapeItem;
    // Values set on purpose, so that a restore which merely made a fresh item would be noticed.
    item->SetFrameRect(Rect{2, 3, 6, 9});
    item->SetHeight(12.5);
    item->SetHollow(true);
    std::string before;
    item->Archive(before);
    mWindow->SaveUndo(item, false);
    delete item;
    mWindow->Undo();
    ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    // Undo makes a new object and the old pointer is dead, so the item is looked up in the map.
    CLandscapeItem* back = CLandscapeItem::GetsCLandscapeItemMap().begin()->second;
    EXPECT_TRUE(back->IsHollow());
    EXPECT_EQ(back->GetHeight(), 12.5);
    std::string after;
    back->Archive(after);
    EXPECT_EQ(after, before);
}

TEST_F(EditingTest, ChangingTheLayerEmptiesTheUndoStore) {
    Rail(1, 1);
    Select(At(1, 1), At(1, 1));
    mWindow->ObeyCommand(Commands::kClear, nullptr);
    ASSERT_TRUE(mWindow->HasUndo());
    // This command leaves the record alone; the one below really moves to another layer, and that
    // is what empties the store.
    mWindow->ObeyCommand(FOUR_CHAR_CODE("ly_0"), nullptr);
    EXPECT_TRUE(mWindow->HasUndo());
    mWindow->ObeyCommand(FOUR_CHAR_CODE("ly_6"), nullptr);
    EXPECT_EQ(mWindow->GetLevel(), CMainWindow::kLandscapeLayer);
    EXPECT_FALSE(mWindow->HasUndo());
}

// --- Clipboard --------------------------------------------------------------------------

TEST_F(EditingTest, PasteNeedsASelectionAndTrackOnTheClipboard) {
    Rail(0, 0);
    EXPECT_FALSE(StatusOf(Commands::kPaste).enabled);
    Select(At(0, 0), At(0, 0));
    EXPECT_FALSE(StatusOf(Commands::kPaste).enabled);
    mWindow->ObeyCommand(Commands::kCopy, nullptr);
    EXPECT_TRUE(StatusOf(Commands::kPaste).enabled);
    // Takes the selection away while the block stays on the clipboard: either one alone is not
    // enough for Paste.
    CTrackItem::SetSelectTrack(nullptr);
    EXPECT_FALSE(StatusOf(Commands::kPaste).enabled);
    // A pointer type alone enables Paste, which then pastes nothing.
    UScrap::ClearData();
    const char pointer[4] = {};
    UScrap::SetData(FOUR_CHAR_CODE("TrkP"), pointer, 4, true);
    Select(At(5, 5), At(5, 5));
    EXPECT_TRUE(StatusOf(Commands::kPaste).enabled);
    mWindow->ObeyCommand(Commands::kPaste, nullptr);
    EXPECT_FALSE(HasTrack(5, 5));
    EXPECT_FALSE(mWindow->HasUndo());
}

TEST_F(EditingTest, DamagedBlocksFromTheClipboardPasteWhatTheyCanAndNeverCrash) {
    Rail(0, 0);
    Rail(1, 0)->Rotate();
    std::string seed;
    CTrackItemArchive::ArchiveTrackArea(0, At(0, 0), At(1, 0), seed);
    ByteMutator mutator(33);
    for (int round = 0; round < 200; ++round) {
        // Starts from the intact seed each round, so damage does not pile up and the blocks stay
        // close to a real one.
        std::string bytes = mutator.Mutate(seed);
        // Every seventh round also cuts the block short, to a share that varies: round 0 keeps
        // nothing, round 7 two fifths, round 14 four fifths, round 21 one fifth.
        if (round % 7 == 0) bytes.resize(bytes.size() * size_t(round % 5) / 5);
        UScrap::SetData(CMainWindow::kTrackScrapType, bytes.data(), SInt32(bytes.size()), true);
        // The target lies apart from the two source cells, so these must still hold track after
        // all the rounds.
        Select(At(3, 3), At(4, 4));
        mWindow->ObeyCommand(Commands::kPaste, nullptr);
        mWindow->ObeyCommand(Commands::kUndo, nullptr);
        Idle();
    }
    EXPECT_TRUE(HasTrack(0, 0));
    EXPECT_TRUE(HasTrack(1, 0));
}

TEST_F(EditingTest, NewEmptiesOnlyTheEditorsTypesFromTheClipboard) {
    const char text[] = "kept";
    UScrap::SetData(FOUR_CHAR_CODE("TEXT"), text, 4, true);
    // The last argument is false so that this type joins the text on the clipboard; true would
    // replace it.
    UScrap::SetData(CMainWindow::kTrackScrapType, text, 4, false);
    Rail(1, 1);
    Select(At(1, 1), At(1, 1));
    mWindow->ObeyCommand(Commands::kClear, nullptr);
    mWindow->SaveUndo(At(0, 0), At(0, 0), false);
    // The changes are not saved.
    DialogAnswer dontSave;
    dontSave.message = kDontSave;
    // The answer must be in place before the command, because the question is asked while the
    // command runs. It is asked only since the Clear above changed the layout.
    DialogScript::Answer(CMainWindow::kSaveChangesLayout, dontSave);
    mWindow->ObeyCommand(2, nullptr);
    EXPECT_EQ(DialogScript::ShownCount(CMainWindow::kSaveChangesLayout), 1u);
    EXPECT_FALSE(mWindow->HasUndo());
    EXPECT_FALSE(UScrap::HasData(CMainWindow::kTrackScrapType));
    EXPECT_TRUE(UScrap::HasData(FOUR_CHAR_CODE("TEXT")));
    EXPECT_EQ(CTrackItem::GetTrackCellCount(0), 0);
}

// --- Selecting on the grid -----------------------------------------------------------

TEST_F(EditingTest, ClicksSelectACellAndShiftClicksExtendTheSelection) {
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, PortPointOf(At(1, 1)));
    EXPECT_EQ(CTrackItem::GetSelectTrackCount(), 1);
    EXPECT_EQ(Selected().left, 1);
    // A click without Shift starts a new selection and does not add to the old one.
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, PortPointOf(At(4, 2)));
    EXPECT_EQ(Selected().left, 4);
    EXPECT_EQ(Selected().top, 2);

    Select(At(2, 2), At(3, 3));
    // On a track piece too: the pane passes shift-clicks on to the grid.
    Rail(6, 1);
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::ShiftModifier, PortPointOf(At(6, 1)));
    // The selection (2, 2) to (3, 3) grows to the smallest frame that also holds (6, 1): columns 2
    // to 6, rows 1 to 3.
    const Rect extended = Selected();
    EXPECT_EQ(extended.left, 2);
    EXPECT_EQ(extended.top, 1);
    EXPECT_EQ(extended.right, 6);
    EXPECT_EQ(extended.bottom, 3);

    CTrackItem::SetSelectTrack(nullptr);
    // With nothing selected there is nothing to extend, so a shift-click selects just its own
    // cell.
    QTest::mouseClick(Port(), Qt::LeftButton, Qt::ShiftModifier, PortPointOf(At(5, 5)));
    EXPECT_EQ(CTrackItem::GetSelectTrackCount(), 1);
    EXPECT_EQ(Selected().left, 5);
}

TEST_F(EditingTest, TheRubberBandFramesWhileDraggingAndSelectsAtTheRelease) {
    CMainTrackView* view = View();
    QTest::mousePress(Port(), Qt::LeftButton, Qt::ShiftModifier, PortPointOf(At(5, 5)));
    QTest::mouseMove(Port(), PortPointOf(At(3, 7)));
    QTest::mouseMove(Port(), PortPointOf(At(2, 8)));
    TrackCell a;
    TrackCell b;
    // While dragging, the two cells are the start and the pointer's cell, unsorted: here the
    // second has the smaller column. The selection made at the release is sorted into left 2,
    // right 5, top 5, bottom 8.
    ASSERT_TRUE(view->GetHilitedTrackArea(a, b));
    EXPECT_EQ(a, At(5, 5));
    EXPECT_EQ(b, At(2, 8));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ShiftModifier, PortPointOf(At(2, 8)));
    EXPECT_FALSE(view->GetHilitedTrackArea(a, b));
    const Rect cells = Selected();
    EXPECT_EQ(cells.left, 2);
    EXPECT_EQ(cells.right, 5);
    EXPECT_EQ(cells.top, 5);
    EXPECT_EQ(cells.bottom, 8);
}

TEST_F(EditingTest, TheRubberBandScrollsTheGridTowardAPointerOutside) {
    // A grid much larger than the window, so there is room to scroll both ways.
    mWindow->InitTrackView(200, 200);
    Pump();
    CMainTrackView* view = View();
    QTest::mousePress(Port(), Qt::LeftButton, Qt::ShiftModifier, PortPointOf(At(1, 1)));
    Rect frame;
    ASSERT_TRUE(view->CalcPortFrameRect(frame));
    // Past the bottom-right corner: each move scrolls on by at most a cell.
    for (int step = 0; step < 5; ++step) QTest::mouseMove(Port(), QPoint(frame.right + 30, frame.bottom + 30));
    SPoint32 scroll;
    view->GetScrollPosition(scroll);
    EXPECT_GT(scroll.h, 0);
    EXPECT_GT(scroll.v, 0);
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ShiftModifier, QPoint(frame.right - 1, frame.bottom - 1));
    // The quotient is the number of whole columns that fit in the frame. At a width of 600 it is
    // 15, and a column beyond 15 can only be reached if the release counted the scrolled distance.
    EXPECT_GT(Selected().right, (frame.right - frame.left) / 40);
}

// --- The command table ----------------------------------------------------------------------

TEST_F(EditingTest, CommandStatesFollowTheSelectionAndTheLayer) {
    Status status = StatusOf(FOUR_CHAR_CODE("ly_3"));
    EXPECT_TRUE(status.enabled);
    EXPECT_TRUE(status.usesMark);
    // No mark here means an unchecked item, not one without marks: usesMark is true all the same.
    EXPECT_EQ(status.mark, 0);
    EXPECT_EQ(StatusOf(FOUR_CHAR_CODE("ly_1")).mark, Commands::kCheckMark);
    EXPECT_FALSE(StatusOf(Commands::kCut).enabled);
    EXPECT_FALSE(StatusOf(FOUR_CHAR_CODE("rot0")).enabled);
    EXPECT_TRUE(StatusOf(Commands::kSelectAll).enabled);
    EXPECT_FALSE(StatusOf(FOUR_CHAR_CODE("zzzz")).enabled);
    // An unknown command is shown disabled, yet the window still reports it as handled.
    EXPECT_TRUE(mWindow->ObeyCommand(FOUR_CHAR_CODE("zzzz"), nullptr));

    Select(At(1, 1), At(1, 1));
    // These need a selection only. The cell at (1, 1) holds no track yet.
    const std::vector<CommandT> commands{Commands::kCut, Commands::kCopy, Commands::kClear,
                                         FOUR_CHAR_CODE("rot0"), FOUR_CHAR_CODE("Rvsv")};
    for (CommandT command : commands) {
        EXPECT_TRUE(StatusOf(command).enabled) << command;
    }
    // Heights and stands need a piece with lines above level 0.
    EXPECT_FALSE(StatusOf(FOUR_CHAR_CODE("eTH1")).enabled);
    Rail(1, 1);
    EXPECT_FALSE(StatusOf(FOUR_CHAR_CODE("eTS1")).enabled);
    mWindow->ObeyCommand(Commands::kSelectAll, nullptr);
    // The far corner of Select All lies one past the grid.
    EXPECT_EQ(Selected().right, View()->GetColumns());
    EXPECT_EQ(Selected().bottom, View()->GetRows());
    // Turning, which a single selected cell allowed, is off while the whole level is selected.
    EXPECT_FALSE(StatusOf(FOUR_CHAR_CODE("rot0")).enabled);

    CMainTrackView::SwitchCMainTrackView(2);
    CTrackItem* raised = Rail(4, 4, 2);
    CTrackItem::SetSelectTrack(2, At(4, 4), At(4, 4));
    status = StatusOf(FOUR_CHAR_CODE("eTH2"));
    EXPECT_TRUE(status.enabled);
    EXPECT_EQ(status.mark, 0);
    Str255 height;
    // The menu text is not fixed: it is the string that the selected piece itself gives for this
    // height.
    raised->GetElevatedTrackHeightString(height, 2);
    EXPECT_EQ(status.name, PascalToString(height));
    mWindow->ObeyCommand(FOUR_CHAR_CODE("eTH2"), nullptr);
    EXPECT_EQ(raised->GetElevatedTrackDepth(), 2);
    EXPECT_EQ(StatusOf(FOUR_CHAR_CODE("eTH2")).mark, Commands::kCheckMark);
    mWindow->ObeyCommand(FOUR_CHAR_CODE("eTS3"), nullptr);
    EXPECT_EQ(raised->GetHasElevatedTrackBridgeStandEnum(), 3);
    EXPECT_EQ(StatusOf(FOUR_CHAR_CODE("eTS3")).mark, Commands::kCheckMark);
    // The stand is saved for undo before it changes, the height is not touched by it.
    mWindow->ObeyCommand(Commands::kUndo, nullptr);
    // The store holds only the last edit, so the stand goes back to 0 while the earlier height
    // command keeps its effect.
    EXPECT_EQ(CTrackItem::FindTrackCell(2, At(4, 4))->GetHasElevatedTrackBridgeStandEnum(), 0);
    EXPECT_EQ(CTrackItem::FindTrackCell(2, At(4, 4))->GetElevatedTrackDepth(), 2);

    CMainTrackView::SwitchCMainTrackView(CMainWindow::kLandscapeLayer);
    EXPECT_FALSE(StatusOf(Commands::kSelectAll).enabled);
    EXPECT_FALSE(StatusOf(Commands::kPaste).enabled);
}

TEST_F(EditingTest, BufferStopTimesCoverEveryMenuItemAndAreUndone) {
    CTrackItem* piece = Rail(2, 2);
    piece->AppnedTrackControl(CTrackControlItem::kStopper);
    CTrackControlItem* stopper = piece->HasControl(CTrackControlItem::kStopper);
    ASSERT_NE(stopper, nullptr);
    Select(At(2, 2), At(2, 2));
    // Item 8 ("-2") is 'tSR7'.
    mWindow->ObeyCommand(FOUR_CHAR_CODE("tSR7"), nullptr);
    EXPECT_EQ(piece->HasControl(CTrackControlItem::kStopper)->GetControlTimeSeconds(), -2);
    EXPECT_EQ(StatusOf(FOUR_CHAR_CODE("tSR7")).mark, Commands::kCheckMark);
    // The digit in the command is one less than the menu item, so this is item 4, which stands for
    // 5 seconds.
    mWindow->ObeyCommand(FOUR_CHAR_CODE("tSR3"), nullptr);
    EXPECT_EQ(piece->HasControl(CTrackControlItem::kStopper)->GetControlTimeSeconds(), 5);
    // Goes back one step, to the -2 set by the first command, not to the time the buffer stop
    // began with.
    mWindow->ObeyCommand(Commands::kUndo, nullptr);
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(2, 2))->HasControl(CTrackControlItem::kStopper)->GetControlTimeSeconds(),
              -2);
}

TEST(HoldTimeMenus, SecondsAndItemsConvertBothWays) {
    const struct {
        SInt32 seconds;
        SInt32 stationItem;
        SInt32 stopperItem;
    } toItems[] = {{-1, 1, 1}, {0, 3, 1}, {5, 4, 4}, {10, 5, 5}, {20, 6, 6}, {60, 7, 7}, {-2, 8, 8}, {7, 3, 3}};
    for (const auto& c : toItems) {
        EXPECT_EQ(CTrackItemPaneAttachment::convertStopTimeStation2MenuIndex(c.seconds), c.stationItem) << c.seconds;
        EXPECT_EQ(CTrackItemPaneAttachment::convertWaitTimeStopper2MenuIndex(c.seconds), c.stopperItem) << c.seconds;
    }
    const struct {
        SInt32 item;
        SInt32 seconds;
    } toSeconds[] = {{1, -1}, {2, 0}, {3, 2}, {4, 5}, {5, 10}, {6, 20}, {7, 60}, {8, -2}, {9, 0}};
    for (const auto& c : toSeconds) {
        EXPECT_EQ(CTrackItemPaneAttachment::convertMenuIndex2StopTimeStation(c.item), c.seconds) << c.item;
        EXPECT_EQ(CTrackItemPaneAttachment::convertMenuIndex2WaitTimeStopper(c.item), c.seconds) << c.item;
    }
}

// Cut and Undo give a cell back whole, its signal with it.
TEST_F(EditingTest, AnUndoneCutBringsBackTheCellsSignal) {
    CTrackItem* piece = Rail(2, 2);
    piece->AppnedTrackControl(CTrackControlItem::kSignal);
    std::string before;
    CTrackItemArchive::ArchiveTrackArea(0, At(2, 2), At(2, 2), before);
    Select(At(2, 2), At(2, 2));
    Key(Qt::Key_X, Qt::ControlModifier);
    // No idle pass has run since the cut, so both outcomes are accepted: the cell is gone, or it
    // is still there but emptied.
    ASSERT_TRUE(CTrackItem::FindTrackCell(0, At(2, 2)) == nullptr ||
                CTrackItem::FindTrackCell(0, At(2, 2))->IsEmpty());
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Runs after the undo to make sure that the deletion queued by the cut does not take the
    // restored cell away.
    Idle();
    std::string after;
    CTrackItemArchive::ArchiveTrackArea(0, At(2, 2), At(2, 2), after);
    EXPECT_EQ(after, before);
}

} // namespace
