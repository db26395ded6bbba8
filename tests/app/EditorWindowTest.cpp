// The editor window: its title, layers, toolbar, commands and the grid views' sizes.
#include "tests/app/EditorFixture.h"

#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/CTrackItemPane.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/PascalString.h"
#include "platform/ui/LMenuController.h"
#include "platform/ui/LWidgetPane.h"
#include "util/CMiscUtil.h"
#include "util/Misc.h"
#include "windows/CPreferenceWindow.h"

#include <QMenu>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

// Drives an editor from the fixture through commands, panes, the layer popup and static view
// calls, then reads the outcome back from the window, its document and its text panes. The layer
// is the shared state: whichever control changes it, the window's level and height text must
// follow. The grid size is taken from the stored preferences when an editor is made, so a test
// that needs another size stores it first. The cell tests work in units of 40 pixels, with panes
// that overhang their cell by 7.
void StoreGridSize(SInt32 columns, SInt32 rows) {
    CVantorelDocument::PreferenceData preferences;
    // Fills the whole record first, so that the fields not set below are saved with their default
    // values.
    CPreferenceWindow::GetDefaultPreference(preferences);
    preferences.defaultColumns = columns;
    preferences.defaultRows = rows;
    ASSERT_EQ(CPreferenceWindow::SavePreference(preferences), 0);
}

// Reads the text as the window's pane shows it, not from the level, so a pane left stale by a
// layer change is noticed. An empty result is also the expected text of level 5.
std::string HeightText(CMainWindow* window) {
    std::string text;
    Misc::GetDescriptor(window, CMainWindow::kHeightTextPane, text);
    return text;
}

TEST_F(EditorTest, ANewEditorIsAnUntitledLayoutOfThePreferencesSize) {
    CMainWindow* window = MakeEditor();
    EXPECT_EQ(Title(window), "untitled : (11*11)");
    EXPECT_EQ(window->GetLevel(), 0);
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(window->getShowHideToolWindowFlg(), 0u);
    EXPECT_EQ(window->getShowHideControlToolWindowFlg(), 0u);
    SInt32 columns = 0;
    SInt32 rows = 0;
    // The document is asked as well, since the title and the document must agree on the size.
    window->GetDocument()->GetSize(columns, rows);
    EXPECT_EQ(columns, 11);
    EXPECT_EQ(rows, 11);
}

TEST_F(EditorTest, SwitchingLayersEnablesAndRaisesOnlyTheCurrentView) {
    CMainWindow* window = MakeEditor();
    CMainTrackView::SwitchCMainTrackView(2);
    EXPECT_EQ(window->GetLevel(), 2);
    // From level 1 up the text spans three metres a level: level n runs from 3(n - 1) to 3n, so
    // level 2 gives 3m to 6m and level 4 gives 9m to 12m.
    EXPECT_EQ(HeightText(window), "3m - 6m");
    LView* base = CMainTrackView::GetCMainTrackView(2)->GetSuperView();
    const auto& panes = base->GetSubPanes();
    // The last sub-pane is the one on top, so raising a view moves it to the end of the list.
    EXPECT_EQ(panes.back(), CMainTrackView::GetCMainTrackView(2));
    // The others lie below in ascending order.
    std::vector<SInt32> order;
    for (LPane* pane : panes) {
        // The cast skips sub-panes that are not track views, so the order holds nothing but
        // levels.
        if (auto* view = dynamic_cast<CMainTrackView*>(pane)) order.push_back(view->GetLevel());
    }
    // Level 2 leaves its place in 0, 1, 2, 3, 4 and goes to the end; the rest keep their order.
    EXPECT_EQ(order, (std::vector<SInt32>{0, 1, 3, 4, 2}));
    for (SInt32 level = 0; level < 5; ++level) {
        EXPECT_EQ(CMainTrackView::GetCMainTrackView(level)->IsEnabled(), level == 2) << level;
    }
    // Levels outside 0 to 5 change nothing.
    window->SetLevel(6);
    window->SetLevel(-1);
    // Still the level from before both calls: a bad level is ignored, not clamped to 0 or 5.
    EXPECT_EQ(window->GetLevel(), 2);
    EXPECT_EQ(HeightText(window), "3m - 6m");
}

TEST_F(EditorTest, LayerCommandsTabsAndThePopupChooseTheLayer) {
    CMainWindow* window = MakeEditor();
    struct Case {
        const char* how;
        std::function<void()> act;
        SInt32 level;
        const char* label;
    };
    auto* popup = dynamic_cast<LMenuController*>(window->FindPaneByID(CMainWindow::kLayerPopupPane));
    ASSERT_NE(popup, nullptr);
    // The cases share one window and run in order, so each starts from the level the one before it
    // left. That is why the cmd_LayerNone case expects 5: the command must leave the level of the
    // case above untouched. Tabs and popup items count from 1 and levels from 0, so tab 5 gives
    // level 4.
    const Case cases[] = {
        {"command ly_2", [&] { window->ObeyCommand(CMainWindow::cmd_Layer0 + 1, nullptr); }, 1, "0m - 3m"},
        {"command ly_6", [&] { window->ObeyCommand(CMainWindow::cmd_LayerLast, nullptr); }, 5, ""},
        {"command ly_0", [&] { window->ObeyCommand(CMainWindow::cmd_LayerNone, nullptr); }, 5, ""},
        {"tab 5", [&] { window->FindPaneByID(CMainWindow::kTabsPane)->SetValue(5); }, 4, "9m - 12m"},
        {"popup item 6", [&] {
             // The message carries a null parameter, so the window has to learn the choice from
             // the popup; the item must be set before the message is sent.
             popup->SetCurrentMenuItem(6);
             window->ListenToMessage(CMainWindow::kLayerPopupPane, nullptr);
         }, 5, ""},
        {"popup item 1", [&] {
             popup->SetCurrentMenuItem(1);
             window->ListenToMessage(CMainWindow::kLayerPopupPane, nullptr);
         }, 0, "0m"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(window->GetLevel(), c.level) << c.how;
        EXPECT_EQ(HeightText(window), c.label) << c.how;
    }
    // The landscape layer shows popup item 7 and its view.
    CMainTrackView::SwitchCMainTrackView(5);
    // Item 6 is the divider, so level 5 is shown as item 7, although a message with item 6 current
    // also leads to level 5.
    EXPECT_EQ(popup->GetCurrentMenuItem(), 7);
    EXPECT_TRUE(window->FindPaneByID(CMainWindow::kLandscapeViewPane)->IsShown());
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    // Both flags start false, so the check below passes only if the call sets them.
    window->FindCommandStatus(CMainWindow::cmd_LayerLast, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, 18);
}

TEST_F(EditorTest, TheLayerPopupShowsTheLevelFromTheStartAndADividerBeforeTheLandscape) {
    CMainWindow* window = MakeEditor();
    auto* popup = dynamic_cast<LWidgetPane*>(window->FindPaneByID(CMainWindow::kLayerPopupPane));
    ASSERT_NE(popup, nullptr);
    Str255 title;
    EXPECT_EQ(PascalToString(popup->GetDescriptor(title)), "Level 1 (0m)");
    const QList<QAction*> items = qobject_cast<QToolButton*>(popup->GetWidget())->menu()->actions();
    // Five levels, the divider at index 5 and the landscape at index 6 make seven.
    ASSERT_EQ(items.size(), 7);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_TRUE(items[5]->isSeparator());
    EXPECT_EQ(items[6]->text(), QStringLiteral("Landscape"));
    // Choosing from the menu as the user does: the title follows.
    items[2]->trigger();
    // The action index equals the level, while the title counts from one: index 2 is level 2 and
    // reads "Level 3".
    EXPECT_EQ(window->GetLevel(), 2);
    EXPECT_EQ(PascalToString(popup->GetDescriptor(title)), "Level 3 (3m - 6m)");
}

TEST_F(EditorTest, TheToolbarTogglesAndTheWindowFollows) {
    CMainWindow* window = MakeEditor();
    Rect before;
    window->GetGlobalBounds(before);
    SDimension16 head;
    // The toolbar's height is taken while it is still shown; it is the amount the window must
    // shrink by.
    window->FindPaneByID(CMainWindow::kToolbarPane)->GetFrameSize(head);
    window->ObeyCommand(CMainWindow::cmd_Toolbar, nullptr);
    Pump();
    Rect hidden;
    window->GetGlobalBounds(hidden);
    Rect limits;
    window->GetMinMaxSize(limits);
    EXPECT_EQ(hidden.bottom - hidden.top, before.bottom - before.top - head.height);
    // The top field of limits holds a height here, not a coordinate. It has to follow the toggle,
    // so that the minimum equals the window's current height both with and without the toolbar.
    EXPECT_EQ(limits.top, hidden.bottom - hidden.top);
    window->ObeyCommand(CMainWindow::cmd_Toolbar, nullptr);
    Pump();
    Rect shown;
    window->GetGlobalBounds(shown);
    window->GetMinMaxSize(limits);
    EXPECT_EQ(shown.bottom - shown.top, before.bottom - before.top);
    EXPECT_EQ(limits.top, shown.bottom - shown.top);
}

TEST_F(EditorTest, PreferenceGridSizesOutsideTheRangeFitTheView) {
    // 0 and sizes past 999 fit the 1024 x 704 view: 25 x 17 cells; a valid size is taken.
    const struct {
        // With cells of 40 pixels, 1024 / 40 = 25.6 and 704 / 40 = 17.6, rounded down to 25 and
        // 17. One bad value discards the pair: for -3 x 5 the valid 5 is dropped too, and the rows
        // become 17.
        SInt32 columns, rows, wantColumns, wantRows;
    } cases[] = {{0, 0, 25, 17}, {-3, 5, 25, 17}, {1000, 20, 25, 17}, {999, 1, 999, 1}};
    for (const auto& c : cases) {
        // Must come before MakeEditor, as the size is read when the editor is made.
        StoreGridSize(c.columns, c.rows);
        CMainWindow* window = MakeEditor();
        SInt32 columns = 0;
        SInt32 rows = 0;
        window->GetSize(columns, rows);
        EXPECT_EQ(columns, c.wantColumns) << c.columns << " x " << c.rows;
        EXPECT_EQ(rows, c.wantRows) << c.columns << " x " << c.rows;
        window->GetDocument()->GetSize(columns, rows);
        EXPECT_EQ(columns, c.wantColumns);
        auto* landscape = dynamic_cast<CLandscapeItemView*>(window->FindPaneByID(CMainWindow::kLandscapeViewPane));
        EXPECT_EQ(landscape->GetColumns(), c.wantColumns);
        delete window;
    }
}

TEST_F(EditorTest, TheLargestGridHasExactImagesAndPanesAtEveryCell) {
    CMainWindow* window = MakeEditor();
    window->InitTrackView(999, 999);
    // The second call meets views that already have this size; the results must be the same as
    // after one call.
    window->InitTrackView(999, 999);
    CMainTrackView* view = CMainTrackView::GetCMainTrackView(1);
    SDimension32 image;
    view->GetImageSize(image);
    // 999 cells of 40 pixels are 39960, and the image has one pixel more; the grid rectangle
    // checked below ends at 39960, without that pixel.
    EXPECT_EQ(image.width, 999 * 40 + 1);
    EXPECT_EQ(image.height, 999 * 40 + 1);
    EXPECT_EQ(view->GetGridRect().right, 39960);
    auto* landscape = dynamic_cast<CLandscapeItemView*>(window->FindPaneByID(CMainWindow::kLandscapeViewPane));
    landscape->ChangeSize(999, 999);
    landscape->GetImageSize(image);
    EXPECT_EQ(image.width, 39961);
    // Cells past column or row 99 get their pane at their own place too.
    for (const TrackCell cell : {TrackCell{0, 0}, TrackCell{100, 5}, TrackCell{998, 998}}) {
        CTrackItem* item = CTrackItemPane::CreateCTrackItemWithPane(1, cell.column, cell.row);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->GetLPane(), nullptr);
        SPoint32 at;
        item->GetLPane()->GetFrameLocation(at);
        // The pane starts 7 pixels before its cell: column 0 gives -7 and column 998 gives 39913,
        // which is more than a signed 16-bit coordinate can hold.
        EXPECT_EQ(at.h, cell.column * 40 - 7);
        EXPECT_EQ(at.v, cell.row * 40 - 7);
    }
    // Scrolling to the far corner shows its cell in the position text.
    auto* base = dynamic_cast<CMainTrackViewBase*>(view->GetSuperView());
    // 80 / 40 and 120 / 40 make the cell at the view's corner column 2, row 3.
    base->ScrollImageBy(80, 120, true);
    std::string position;
    Misc::GetDescriptor(window, CMainTrackViewBase::kCellTextID, position);
    EXPECT_EQ(position, "Column 2, Row 3");
}

TEST_F(EditorTest, APaneAnswersOnlyItsCellNotItsOverhang) {
    CMainWindow* window = MakeEditor();
    CTrackItem* item = CTrackItemPane::CreateCTrackItemWithPane(0, 2, 3);
    CTrackItemPane* pane = item->GetLPane();
    const SPoint32 origin = pane->PortFrameOrigin();
    EXPECT_FALSE(pane->IsHitBy(origin.h + 5, origin.v + 5));
    // The cell begins 7 pixels into the pane and is 40 wide, so offsets 7 to 46 hit, while 5 and
    // 47 fall on the overhang.
    EXPECT_TRUE(pane->IsHitBy(origin.h + 7, origin.v + 7));
    EXPECT_TRUE(pane->IsHitBy(origin.h + 46, origin.v + 46));
    EXPECT_FALSE(pane->IsHitBy(origin.h + 47, origin.v + 20));
    // A pane of another level is disabled and answers nothing.
    CMainTrackView::SwitchCMainTrackView(1);
    // Offset 20 lies well inside the cell, so the miss can come only from the change of level.
    EXPECT_FALSE(pane->IsHitBy(origin.h + 20, origin.v + 20));
    (void)window;
}

// A pane the model does not delete may outlive its cell; a later cell made at the cell's
// address (in storage the test keeps, so the address is the same for certain) is not its.
TEST_F(EditorTest, APaneThatOutlivedItsCellIgnoresALaterCellAtItsAddress) {
    const TrackCell at{2, 3};
    std::optional<CTrackItem> cell(std::in_place, at, 0);
    const auto pane = std::make_unique<CTrackItemPane>(&*cell);
    ASSERT_EQ(pane->GetCTrackItem(), &*cell);
    cell.reset();
    // Same address, same place and same arguments: nothing but the cell's identity tells the new
    // one from the old, so comparing pointers or positions would not be enough.
    cell.emplace(at, 0);
    EXPECT_EQ(pane->GetCTrackItem(), nullptr);
    // The pane is destroyed at the end of the scope, after this second cell as well.
    cell.reset();
}

TEST_F(EditorTest, FloatingToolWindowsPassCommandsToTheEditor) {
    CMainWindow* window = MakeEditor();
    LWindow* palette = new LWindow(Rect{100, 100, 200, 300}, EWindowKind::Floating, "Palette", nullptr);
    palette->Show();
    palette->Select();
    Pump();
    // The palette does not handle the layer command: it reaches the editor behind it.
    palette->ProcessCommand(CMainWindow::cmd_Layer0 + 3, nullptr);
    // Commands count up from cmd_Layer0, so adding 3 selects level 3.
    EXPECT_EQ(window->GetLevel(), 3);
    delete palette;
}

} // namespace
