// The drag tests' fixture.
#include "tests/app/DropFixture.h"

#include "app/CMainTrackView.h"
#include "model/CTrackItemArchive.h"
#include "platform/ui/DragRunner.h"
#include "platform/ui/UMouseTracking.h"
#include "platform/ui/UScrap.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

// Stages whole drags inside one call: a runner installed through SetDragRunner takes the place of
// the drag loop and feeds enter, move and drop events to the editor's port along a path fixed
// beforehand. The outcome comes back through lastAction, dragOutline and the hilite members, which
// the tests read afterwards. The path has to be installed before the drag starts, since the runner
// plays it at once.
void DropFixture::SetUp() {
    EditorTest::SetUp();
    UScrap::ClearData();
    mWindow = MakeActiveEditor();
    ASSERT_NE(mWindow, nullptr);
    mRail = std::make_unique<CTrackTypeItem>(At(0, 0), kTrackStraight, CTrackTypeItem::kSubTypeNone, "");
}

void DropFixture::TearDown() {
    // The installed runner holds this fixture's pointer, so it goes before the fixture does.
    SetDragRunner({});
    mRail.reset();
    UScrap::ClearData();
    EditorTest::TearDown();
    DeleteMenuBar();
}

CMainTrackView* DropFixture::View(SInt32 level) {
    return CMainTrackView::GetCMainTrackView(level);
}

// Half a side is added to reach the middle: were a side 40 pixels, column 5 would give image x 5 *
// 40 + 20 = 220, which the view then turns into a port point.
QPoint DropFixture::PortPointOf(TrackCell cell, SInt32 level) {
    SPoint32 port;
    constexpr SInt32 side = TrackCell::kCellPixels;
    View(level)->ImageToPortPoint(SPoint32{cell.column * side + side / 2, cell.row * side + side / 2}, port);
    return QPoint(port.h, port.v);
}

std::string DropFixture::Cells(TrackCell a, TrackCell b, SInt32 level) {
    std::string block;
    CTrackItemArchive::ArchiveTrackArea(level, a, b, block);
    return block;
}

void DropFixture::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Port(), key, modifiers);
    Pump();
}

void DropFixture::Idle() {
    mWindow->SpendTime(EventRecord{});
}

// The path needs at least one point; its first serves both the enter and the first move.
Qt::DropAction DropFixture::Deliver(const QMimeData& data, Qt::KeyboardModifiers modifiers,
                                    const std::vector<QPoint>& path) {
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(path.front(), actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(Port(), &enter);
    // A refused enter ends the drag here, with no move or drop sent.
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    for (const QPoint& at : path) {
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(Port(), &move);
        // Each hilited move overwrites the area, so the last one stays; the flag is not cleared
        // here.
        if (View()->GetHilitedTrackArea(hiliteFirst, hiliteLast)) hilitedOnTheWay = true;
    }
    QDropEvent drop(path.back(), actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(Port(), &drop);
    // A drop event carries a proposed action even when nobody accepts it, so acceptance is checked
    // first.
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The runner keeps its own copy of the path and stays installed until another replaces it.
void DropFixture::DropAlong(std::vector<QPoint> path, Qt::KeyboardModifiers modifiers) {
    SetDragRunner([this, path, modifiers](QWidget*, std::unique_ptr<QMimeData> data, const QRegion& outline, QPoint) {
        dragOutline = outline.boundingRect();
        return lastAction = Deliver(*data, modifiers, path);
    });
}

Qt::DropAction DropFixture::DropEntry(CTrackItem* entry, TrackCell cell) {
    DropAlong({PortPointOf(cell)});
    UMouseTracking::Press(mWindow, Point{1, 1}, 0);
    EventRecord press;
    press.what = mouseDown;
    PaletteDrag(press, entry).DoDrag();
    UMouseTracking::Release(Point{1, 1}, 0);
    Pump();
    return lastAction;
}

Qt::DropAction DropFixture::DragCell(TrackCell from, TrackCell to, Qt::KeyboardModifiers modifiers) {
    // Reset first, so a gesture that starts no drag reports IgnoreAction, not the previous drag's
    // result.
    lastAction = Qt::IgnoreAction;
    DropAlong({PortPointOf(from), PortPointOf(to)}, modifiers);
    QTest::mousePress(Port(), Qt::LeftButton, modifiers, PortPointOf(from));
    QTest::mouseMove(Port(), PortPointOf(to));
    QTest::mouseRelease(Port(), Qt::LeftButton, modifiers, PortPointOf(to));
    Pump();
    return lastAction;
}
