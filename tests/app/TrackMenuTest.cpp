// The track cell's contextual menu with real widgets: the height and bridge-stand submenus
// of raised cells, a turn chosen from it and undone, the empty position's menu that offers
// Paste only (with the cell selected before it shows), and the menu of a long press.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "model/CTrackItem.h"
#include "platform/time/ManualClock.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UContextMenu.h"
#include "platform/ui/UMouseTracking.h"
#include "platform/ui/UScrap.h"

#include <QTest>
#include <functional>

namespace {

using Commands = CMainWindowCommandTable;

// The casts are needed because braces do not allow a silent narrowing from SInt32 to SInt16.
TrackCell At(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// A line's cell points.
std::vector<std::pair<SInt32, SInt32>> Points(const std::vector<Pt>* line) {
    std::vector<std::pair<SInt32, SInt32>> points;
    // A cell without the line gives an empty list, so a missing line differs from a real one
    // without being dereferenced.
    if (line != nullptr) {
        for (const Pt& pt : *line) points.emplace_back(pt.x, pt.y);
    }
    return points;
}

// Turns sixtieths of a second into microseconds, rounded up so that turning them back by whole
// division gives the same tick. 500 ticks become 8333334; rounded down, 8333333 would read back as
// tick 499. The product is widened to 64 bits first, as it would pass 32 bits from tick 4295 on.
constexpr uint64_t AtTicks(uint32_t ticks) {
    return (uint64_t(ticks) * 1000000 + 59) / 60;
}

// The presenter set here stands in for the menu on screen: it records each menu in mShown, then
// returns the command mChoose picks. Tests therefore set mChoose before the click and read mShown
// after it, when the chosen command has already been given.
class TrackMenuTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        UScrap::ClearData();
        mWindow = MakeActiveEditor();
        ASSERT_NE(mWindow, nullptr);
        UContextMenu::SetPresenter([this](const ContextMenu& menu, Point) {
            mShown.push_back(menu);
            // With no mChoose set, the menu closes with nothing chosen.
            return mChoose ? mChoose(menu) : cmd_Nothing;
        });
        Pump();
    }
    void TearDown() override {
        // Taken away first, since the presenter holds a pointer to this fixture.
        UContextMenu::SetPresenter({});
        UScrap::ClearData();
        EditorTest::TearDown();
        delete LMenuBar::GetCurrentMenuBar();
    }

    CTrackItem* Rail(SInt32 column, SInt32 row, SInt32 level = 0) {
        CTrackItem* item = CMainTrackView::CreateCTrackItem(level, At(column, row));
        item->InitTrackRail(kTrackStraight);
        // The rail was just added to the cell, so the line points are worked out again before the
        // events are served and a test clicks on it.
        CTrackItem::RecalcLineItemVertexPoint();
        Pump();
        return item;
    }
    // Aims at the middle of the cell: cells are 40 units wide and high, so cell (3, 3) gives image
    // point (140, 140), which the level's own view then turns into a port point.
    QPoint PortPointOf(TrackCell cell, SInt32 level = 0) {
        SPoint32 port;
        CMainTrackView::GetCMainTrackView(level)->ImageToPortPoint(
            SPoint32{cell.column * 40 + 20, cell.row * 40 + 20}, port);
        return QPoint(port.h, port.v);
    }
    void RightClick(TrackCell cell, SInt32 level = 0) {
        QTest::mouseClick(mWindow->GetHostWidget(), Qt::RightButton, Qt::NoModifier, PortPointOf(cell, level));
        Pump();
    }
    // Looks through the top level of the menu only, not into submenus. Null means the menu lacks
    // the command, which some tests expect.
    static const ContextMenuItem* Find(const ContextMenu& menu, CommandT command) {
        for (const ContextMenuItem& item : menu.Items()) {
            if (item.command == command) return &item;
        }
        return nullptr;
    }
    static Rect Selected() {
        SInt32 level = 0;
        Rect cells{};
        CTrackItem::GetSelectTrackRange(level, cells);
        return cells;
    }

    CMainWindow* mWindow = nullptr;
    std::vector<ContextMenu> mShown;
    std::function<CommandT(const ContextMenu&)> mChoose;
};

TEST_F(TrackMenuTest, RaisedCellsOfferHeightsAndStandsAndAChosenTurnIsUndone) {
    // The level is switched before the cell is made and clicked, as the click is aimed through
    // that level's view.
    CMainTrackView::SwitchCMainTrackView(2);
    CTrackItem* raised = Rail(3, 3, 2);
    mChoose = [](const ContextMenu&) { return FOUR_CHAR_CODE("rot0"); };
    RightClick(At(3, 3), 2);
    ASSERT_EQ(mShown.size(), 1U);
    const ContextMenuItem* height = Find(mShown[0], FOUR_CHAR_CODE("eTH0"));
    const ContextMenuItem* stand = Find(mShown[0], FOUR_CHAR_CODE("eTBS"));
    ASSERT_NE(height, nullptr);
    ASSERT_NE(stand, nullptr);
    ASSERT_NE(height->submenu, nullptr);
    ASSERT_NE(stand->submenu, nullptr);
    EXPECT_EQ(height->submenu->CountItems(), 4);
    EXPECT_EQ(stand->submenu->CountItems(), 7);
    EXPECT_EQ(height->submenu->Items()[0].mark, 18) << "a cell on its level's ground";
    EXPECT_EQ(height->submenu->Items()[3].command, FOUR_CHAR_CODE("eTH3"));
    EXPECT_TRUE(Find(mShown[0], FOUR_CHAR_CODE("rot0"))->enabled);
    EXPECT_FALSE(Find(mShown[0], FOUR_CHAR_CODE("rNmS"))->enabled) << "no switch on the cell";

    // The turn went through the window on this cell; Ctrl+Z takes it back.
    std::vector<Pt> line;
    // A fresh straight line to compare with, independent of the cell that is turned.
    InitPtList(kTrackStraight, line);
    const auto straight = Points(&line);
    EXPECT_NE(Points(raised->GetLine(0, LineItem::kLineRail)), straight);
    QTest::keyClick(mWindow->GetHostWidget(), Qt::Key_Z, Qt::ControlModifier);
    Pump();
    // Found again by its position, not through raised, so the check does not rely on undo keeping
    // the same object.
    CTrackItem* back = CTrackItem::FindTrackCell(2, At(3, 3));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Points(back->GetLine(0, LineItem::kLineRail)), straight);

    // A ground-level cell has neither.
    CMainTrackView::SwitchCMainTrackView(0);
    Rail(1, 1);
    // Otherwise the second menu would choose the turn again.
    mChoose = nullptr;
    RightClick(At(1, 1));
    ASSERT_EQ(mShown.size(), 2U);
    EXPECT_EQ(Find(mShown[1], FOUR_CHAR_CODE("eTH0")), nullptr);
    EXPECT_EQ(Find(mShown[1], FOUR_CHAR_CODE("eTBS")), nullptr);
}

TEST_F(TrackMenuTest, AnEmptyPositionOffersPasteAloneOnItsCellSelectedFirst) {
    // Copy works on the selection, so a cell with track is selected first to put track on the
    // clipboard.
    Rail(1, 1);
    CTrackItem::SetSelectTrack(CTrackItem::FindTrackCell(0, At(1, 1)));
    mWindow->ObeyCommand(Commands::kCopy, nullptr);
    Rect whenShown{};
    mChoose = [&whenShown](const ContextMenu&) {
        // Noted while the menu is being presented; read after the click, the selection could
        // already be the work of the paste.
        whenShown = Selected();
        return Commands::kPaste;
    };
    RightClick(At(5, 4));
    ASSERT_EQ(mShown.size(), 1U);
    for (const ContextMenuItem& item : mShown[0].Items()) {
        // Dividers are passed over, as they are not commands to choose.
        if (!item.IsDivider()) {
            EXPECT_EQ(bool(item.enabled), item.command == Commands::kPaste) << item.text;
        }
    }
    EXPECT_EQ(whenShown.left, 5) << "the cell is selected before the menu shows";
    EXPECT_EQ(whenShown.top, 4);
    CTrackItem* pasted = CTrackItem::FindTrackCell(0, At(5, 4));
    ASSERT_NE(pasted, nullptr);
    EXPECT_FALSE(pasted->IsEmpty());

    // Without track on the clipboard nothing can be chosen.
    UScrap::ClearData();
    RightClick(At(7, 7));
    ASSERT_EQ(mShown.size(), 2U);
    // Dividers are included this time: they too must not be enabled.
    for (const ContextMenuItem& item : mShown[1].Items()) EXPECT_FALSE(item.enabled) << item.text;
}

TEST_F(TrackMenuTest, APressHeldStillOnACellOpensItsMenu) {
    Rail(2, 2);
    const QPoint at = PortPointOf(At(2, 2));
    // Set up before the press, so that the press counts from tick 500 and the wait needs no real
    // time.
    ManualClock clock(AtTicks(500));
    QTest::mousePress(mWindow->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, at);
    // One tick beyond the long-press time, with the pointer not moved in between.
    clock.Set(AtTicks(500 + kLongPressTicks + 1));
    // Called by hand in place of waiting for a timer. The button is still down here; the release
    // that follows must not bring up a second menu.
    UMouseTracking::CheckLongPress();
    QTest::mouseRelease(mWindow->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(mShown.size(), 1U);
    EXPECT_NE(Find(mShown[0], FOUR_CHAR_CODE("tSSs")), nullptr);
    EXPECT_EQ(Selected().left, 2);
}

} // namespace
