// What the tests of drags on the layout editor share: the active editor with real widgets,
// palette pieces dragged as a palette drags them, cells dragged by the mouse, and the keys.
// Drags run as synthetic drag events sent to the editor's port, never a real drag loop.
#pragma once

#include "tests/app/EditorFixture.h"

#include "model/CTrackTypeItem.h"
#include "windows/CMainItemDDTask.h"

#include <QPoint>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

class CMainTrackView;
class QMimeData;

class DropFixture : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static TrackCell At(SInt32 column, SInt32 row) { return TrackCell{SInt16(column), SInt16(row)}; }
    static CMainTrackView* View(SInt32 level = 0);
    QWidget* Port() { return mWindow->GetHostWidget(); }
    // The port point of a cell's middle on a level.
    static QPoint PortPointOf(TrackCell cell, SInt32 level = 0);
    // The cells of the rectangle on the level, as a track block.
    static std::string Cells(TrackCell a, TrackCell b, SInt32 level = 0);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The idle pass that deletes the cells queued for deletion.
    void Idle();

    // Enters the port at the first point, moves along the path and drops at the last.
    Qt::DropAction Deliver(const QMimeData& data, Qt::KeyboardModifiers modifiers, const std::vector<QPoint>& path);
    // Drags drop on the port along the path.
    void DropAlong(std::vector<QPoint> path, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A palette entry dragged onto the cell.
    Qt::DropAction DropEntry(CTrackItem* entry, TrackCell cell);
    // A cell dragged by the mouse onto another, the modifiers held from the press.
    Qt::DropAction DragCell(TrackCell from, TrackCell to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    CMainWindow* mWindow = nullptr;
    // A straight rail as the palette offers it.
    std::unique_ptr<CTrackTypeItem> mRail;
    Qt::DropAction lastAction = Qt::IgnoreAction;
    QRect dragOutline;
    bool hilitedOnTheWay = false;
    TrackCell hiliteFirst;
    TrackCell hiliteLast;
};

// A palette entry dragged from a palette (the item browsers' drag).
class PaletteDrag : public CMainItemDDTask {
public:
    PaletteDrag(const EventRecord& press, CTrackItem* entry) : CMainItemDDTask(press, nullptr), mEntry(entry) {}

protected:
    void AddFlavors(DragReference drag) override { AddTrackItemFlavor(drag, kTrackTypeFlavor, mEntry); }

private:
    CTrackItem* mEntry;
};
