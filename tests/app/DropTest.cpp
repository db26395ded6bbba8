// Drags and drops on the layout editor with real widgets: palette pieces dropped on a cell
// and into a selection, cells dragged by the mouse to move or (with Ctrl) copy them, each
// undone and redone by the keys, pieces refused where they may not lie, layout files that
// open once the drop has ended, and the grid scrolling toward a drag outside the window.
// Drags run as synthetic drag events sent to the editor's port, never a real drag loop.
#include "tests/app/DropFixture.h"

#include "app/CMainTrackView.h"
#include "model/CTrackItem.h"
#include "model/LineItem.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/DragRunner.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/UMouseTracking.h"
#include "tests/support/ScratchFolder.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>

namespace {

class DropTest : public DropFixture {
protected:
    // Undo, redo and undo again by the keys, with or without the idle pass after each.
    void ExpectUndoRedo(const std::string& before, const std::string& after, TrackCell a, TrackCell b, bool idle) {
        for (const std::string* expected : {&before, &after, &before}) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            if (idle) Idle();
            EXPECT_EQ(Cells(a, b), *expected);
        }
    }
};

TEST_F(DropTest, APalettePieceDroppedOutsideTheSelectionLiesOnThatCellAndIsUndone) {
    for (bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "idle pass between" : "no idle pass");
        CTrackItem::SetSelectTrack(0, At(0, 0), At(1, 1));
        const std::string before = Cells(At(0, 0), At(6, 6));
        hilitedOnTheWay = false;
        EXPECT_EQ(DropEntry(mRail.get(), At(5, 4)), Qt::MoveAction);
        // The grid framed the empty drop cell while the drag was over it (the second time
        // round an emptied cell's pane takes the drop).
        if (!idle) {
            EXPECT_TRUE(hilitedOnTheWay);
            EXPECT_EQ(hiliteFirst, At(5, 4));
            EXPECT_EQ(hiliteLast, At(5, 4));
        }
        EXPECT_TRUE(HasTrack(5, 4));
        EXPECT_EQ(CTrackItem::GetSelectTrackCount(), 1);
        EXPECT_TRUE(CTrackItem::FindTrackCell(0, At(5, 4))->IsSelected());
        EXPECT_TRUE(mWindow->IsModified());
        const std::string after = Cells(At(0, 0), At(6, 6));
        ExpectUndoRedo(before, after, At(0, 0), At(6, 6), idle);
        mWindow->ObeyCommand(15, nullptr);
        Idle();
    }
}

TEST_F(DropTest, APalettePieceDroppedInsideASelectionFillsEveryCell) {
    Rail(3, 2)->Rotate();
    CTrackItem::SetSelectTrack(0, At(2, 2), At(4, 3));
    const std::string before = Cells(At(2, 2), At(4, 3));
    // Onto an occupied cell of the selection: its pane lays the piece on all six cells.
    EXPECT_EQ(DropEntry(mRail.get(), At(3, 2)), Qt::MoveAction);
    for (SInt32 row = 2; row <= 3; ++row) {
        for (SInt32 column = 2; column <= 4; ++column) EXPECT_TRUE(HasTrack(column, row)) << column << "," << row;
    }
    const std::string after = Cells(At(2, 2), At(4, 3));
    ExpectUndoRedo(before, after, At(2, 2), At(4, 3), false);
    // Onto an empty cell of the selection the grid view does the same.
    Key(Qt::Key_Z, Qt::ControlModifier);
    CTrackItem::SetSelectTrack(0, At(2, 2), At(4, 3));
    EXPECT_EQ(DropEntry(mRail.get(), At(4, 3)), Qt::MoveAction);
    EXPECT_EQ(Cells(At(2, 2), At(4, 3)), after);
}

TEST_F(DropTest, BallastRoadStaysOnTheGroundAndAHiddenLayerTakesNothing) {
    CTrackTypeItem road(At(0, 0), kTrackStraight, CTrackTypeItem::kSubTypeNone, "");
    road.GetLineItem(0, LineItem::kLineRail)->SetLineItemType(LineItem::kLineBallastRoad);
    ASSERT_TRUE(road.HasBallastRoadTrack());
    CMainTrackView::SwitchCMainTrackView(2);
    Rail(1, 1, 2);
    Pump();
    // Refused by the grid view on an empty cell and by the pane of an occupied one.
    for (TrackCell cell : {At(4, 4), At(1, 1)}) {
        EXPECT_EQ(DropEntry(&road, cell), Qt::IgnoreAction);
        EXPECT_FALSE(mWindow->HasUndo());
    }
    EXPECT_FALSE(HasTrack(4, 4, 2));
    // A rail piece is taken on the current layer only: level 0 lies below.
    EXPECT_EQ(DropEntry(mRail.get(), At(4, 4)), Qt::MoveAction);
    EXPECT_TRUE(HasTrack(4, 4, 2));
    EXPECT_FALSE(HasTrack(4, 4, 0));
    CMainTrackView::SwitchCMainTrackView(0);
    Pump();
    EXPECT_EQ(DropEntry(&road, At(6, 6)), Qt::MoveAction);
    EXPECT_TRUE(HasTrack(6, 6, 0));
}

TEST_F(DropTest, ADraggedCellMovesAndWithCtrlIsCopiedAndBothAreUndone) {
    for (bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "idle pass between" : "no idle pass");
        CTrackItem* source = Rail(1, 1);
        source->Rotate();
        const std::string piece = Cells(At(1, 1), At(1, 1));
        const std::string before = Cells(At(0, 0), At(5, 5));
        EXPECT_EQ(DragCell(At(1, 1), At(4, 3)), Qt::MoveAction);
        // The outline is the cell, not the pane around it.
        EXPECT_EQ(dragOutline.width(), 40);
        EXPECT_EQ(dragOutline.height(), 40);
        if (idle) Idle();
        EXPECT_FALSE(HasTrack(1, 1));
        ASSERT_TRUE(HasTrack(4, 3));
        EXPECT_TRUE(CTrackItem::FindTrackCell(0, At(4, 3))->IsSelected());
        const std::string moved = Cells(At(0, 0), At(5, 5));
        ExpectUndoRedo(before, moved, At(0, 0), At(5, 5), idle);
        Idle();
        EXPECT_EQ(Cells(At(1, 1), At(1, 1)), piece);

        // With Ctrl the source stays, and undo takes back the copy only.
        EXPECT_EQ(DragCell(At(1, 1), At(2, 4), Qt::ControlModifier), Qt::CopyAction);
        if (idle) Idle();
        EXPECT_TRUE(HasTrack(1, 1));
        EXPECT_TRUE(HasTrack(2, 4));
        const std::string copied = Cells(At(0, 0), At(5, 5));
        ExpectUndoRedo(before, copied, At(0, 0), At(5, 5), idle);
        CTrackItem::SetSelectTrack(0, At(0, 0), At(5, 5));
        mWindow->ObeyCommand(15, nullptr);
        Idle();
    }
}

TEST_F(DropTest, ACellDraggedOntoItselfOrOffTheGridChangesNothing) {
    Rail(2, 2);
    const std::string before = Cells(At(0, 0), At(4, 4));
    DragCell(At(2, 2), At(2, 2));
    EXPECT_EQ(Cells(At(0, 0), At(4, 4)), before);
    EXPECT_FALSE(mWindow->HasUndo());
    // Past the grid's last column no cell takes the drop.
    mWindow->InitTrackView(3, 3);
    Pump();
    CTrackItem* piece = Rail(1, 1);
    lastAction = Qt::IgnoreAction;
    DropAlong({PortPointOf(At(5, 1))});
    UMouseTracking::Press(mWindow, Point{1, 1}, 0);
    PaletteDrag(EventRecord{}, piece).DoDrag();
    UMouseTracking::Release(Point{1, 1}, 0);
    EXPECT_EQ(CTrackItem::GetTrackCellCount(0), 1);
    EXPECT_FALSE(mWindow->HasUndo());
}

TEST_F(DropTest, ALayoutFileOpensAfterTheDropAndOtherFilesAreRefused) {
    ScratchFolder folder;
    const std::string text = folder.PathOf("notes.vnl");
    std::ofstream(text) << "no layout";
    QMimeData notLayout;
    notLayout.setUrls({QUrl::fromLocalFile(QString::fromStdString(text))});
    EXPECT_EQ(Deliver(notLayout, Qt::NoModifier, {PortPointOf(At(1, 1))}), Qt::IgnoreAction);

    // Unsaved changes: the save check runs after the drop, and cancelling it keeps them.
    Rail(0, 0);
    mWindow->ChangeDocument();
    QMimeData layout;
    layout.setUrls({QUrl::fromLocalFile(QString::fromStdString(SamplePath())),
                    QUrl::fromLocalFile(QString::fromStdString(SamplePath()))});
    DialogAnswer cancel;
    cancel.message = msg_Cancel;
    DialogScript::Answer(CMainWindow::kSaveChangesLayout, cancel);
    EXPECT_EQ(Deliver(layout, Qt::NoModifier, {PortPointOf(At(1, 1))}), Qt::MoveAction);
    EXPECT_EQ(DialogScript::ShownCount(CMainWindow::kSaveChangesLayout), 0u);
    LPeriodical::DevoteTimeToRepeaters(EventRecord{});
    EXPECT_EQ(DialogScript::ShownCount(CMainWindow::kSaveChangesLayout), 1u);
    EXPECT_TRUE(mWindow->GetCurrentFile().name.empty());
    EXPECT_TRUE(HasTrack(0, 0));

    // Without changes it opens and enters the recent files, once for the two files dropped.
    DialogAnswer dontSave;
    dontSave.message = FOUR_CHAR_CODE("dont");
    DialogScript::Answer(CMainWindow::kSaveChangesLayout, dontSave);
    mWindow->New();
    ASSERT_FALSE(mWindow->IsModified());
    EXPECT_EQ(Deliver(layout, Qt::NoModifier, {PortPointOf(At(1, 1))}), Qt::MoveAction);
    LPeriodical::DevoteTimeToRepeaters(EventRecord{});
    LPeriodical::DevoteTimeToRepeaters(EventRecord{});
    EXPECT_EQ(mWindow->GetCurrentFile().name, "Sample Layout.vnl");
    EXPECT_GT(CTrackItem::GetTrackCellCount(0), 0);
    std::vector<FSSpec> recent;
    mWindow->GetRecentFiles().GetHistory(recent);
    EXPECT_EQ(recent.size(), 1u);
}

TEST_F(DropTest, ADragThatLeftTheEditorScrollsTheGridTowardThePointer) {
    mWindow->InitTrackView(200, 200);
    Pump();
    Rail(1, 1);
    Rect frame;
    ASSERT_TRUE(View()->CalcPortFrameRect(frame));
    Point below{SInt16(frame.bottom + 30), SInt16(frame.left + 20)};
    mWindow->PortToGlobalPoint(below);
    bool scrolling = false;
    bool stepped = false;
    SetDragRunner([&](QWidget* source, std::unique_ptr<QMimeData> data, const QRegion&, QPoint) {
        QDragEnterEvent enter(PortPointOf(At(1, 1)), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(source, &enter);
        QDragLeaveEvent leave;
        QApplication::sendEvent(source, &leave);
        scrolling = LDragTask::Current()->IsAutoScrolling();
        // The pointer rests below the window: every step scrolls on.
        stepped = LDragTask::Current()->AutoScrollToward(below) && LDragTask::Current()->AutoScrollToward(below);
        return Qt::IgnoreAction;
    });
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, PortPointOf(At(1, 1)));
    QTest::mouseMove(Port(), PortPointOf(At(2, 1)));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, PortPointOf(At(2, 1)));
    EXPECT_TRUE(scrolling);
    EXPECT_TRUE(stepped);
    SPoint32 scroll;
    View()->GetScrollPosition(scroll);
    EXPECT_GT(scroll.v, 40);
    EXPECT_EQ(scroll.h, 0);
    // Every layer scrolled with it.
    SPoint32 other;
    View(3)->GetScrollPosition(other);
    EXPECT_EQ(other.v, scroll.v);
}

} // namespace
