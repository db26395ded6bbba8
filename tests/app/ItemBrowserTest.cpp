// The item browsers with the starter library: opened and closed by the editor's window
// commands, their grid sized by the window, the category popup, the thumbnails' labels,
// the first placement beside the editor, the bounds kept between openings and thumbnails
// dragged onto the editor's grid.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/CItemLibraryHook.h"
#include "model/CTrackControlItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/bundle/AppBundle.h"
#include "model/CTrackItem.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/time/ManualClock.h"
#include "platform/ui/DragRunner.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LStaticText.h"
#include "tests/support/RestoredHook.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/C3DItemView.h"
#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"
#include "tests/support/ScratchFolder.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Opens the item browsers over an active editor and checks their contents against the library
// folders on disk. A browser's class ID is also the editor command that toggles it and the key
// under which the open window is found, so one constant serves for all three. The fixture
// registers a hook that tells the browsers which window is the editor, loads the library's names
// and then makes the editor; teardown closes the browsers before the editor goes. The last tests
// drag thumbnails onto the grid and run a placed locomotive on a clock moved by hand.
constexpr UInt32 kRail = C3DItemRailWindow::class_ID;
constexpr UInt32 kTrain = C3DItemTrainWindow::class_ID;
constexpr UInt32 kStructure = C3DItemStructureWindow::class_ID;
// One frame of the event loop in microseconds, and the frames of a second.
constexpr UInt64 kFrame = 16'667;
constexpr int kFramesPerSecond = 60;
// 60 frames of 16,667 microseconds come to 1,000,020, about a second, so the run is limited to 600
// frames.
constexpr int kSeconds = 10;
constexpr SInt32 kCellSide = 40;

// The item files of a library folder tree.
SInt32 ItemFiles(const std::string& folder) {
    // Counts through all subfolders and compares the extension exactly, so other files do not
    // matter. Expected numbers thus come from the library itself, and adding an item needs no
    // change to the tests. A missing folder makes the iterator throw.
    SInt32 count = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VANTOREL_APP_FOLDER) + "/data/" + folder)) {
        if (entry.path().extension() == ".vn3") ++count;
    }
    return count;
}

// Looks the editor up at each call instead of storing it, so it holds no pointer to a window that
// a test has since deleted.
class EditorWindowHook : public CEditorHook {
public:
    LWindow* GetEditorWindow() override { return CMainWindow::GetCMainWindow(); }
};

class ItemBrowserTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Registered before any browser opens, because a browser's first position is worked out
        // from the editor's window.
        CEditorHook::Register(&mHook);
        // The library's names, as the start-up does.
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        mEditor = MakeActiveEditor();
        ASSERT_NE(mEditor, nullptr);
    }
    void TearDown() override {
        SetDragRunner({});
        // The lookup gives null for a kind that is not open, and deleting null does nothing, so a
        // test may leave any set of browsers open.
        for (UInt32 kind : {kRail, kTrain, kStructure}) delete C3DItemWindow::GetC3DItemWindow(kind);
        // mHook is a member of this fixture and must not stay registered once the fixture is gone.
        mBeforeHook.Restore();
        EditorTest::TearDown();
        DeleteMenuBar();
    }
    C3DItemWindow* Open(UInt32 kind) {
        // The command is a toggle: sent to a kind already open it would close the browser, so it
        // is sent only when the lookup finds none. The result is null if the command opened
        // nothing.
        if (C3DItemWindow::GetC3DItemWindow(kind) == nullptr) mEditor->ObeyCommand(kind, nullptr);
        Pump();
        return C3DItemWindow::GetC3DItemWindow(kind);
    }
    // Null if the pane is absent or of another type.
    static C3DItemView* Grid(C3DItemWindow* window) {
        return dynamic_cast<C3DItemView*>(window->FindPaneByID(C3DItemWindow::kGridPane));
    }
    static LPopupButton* Popup(C3DItemWindow* window) {
        return dynamic_cast<LPopupButton*>(window->FindPaneByID(C3DItemWindow::kCategoryPane));
    }
    static std::string CountText(C3DItemWindow* window) {
        Str255 text;
        window->FindPaneByID(C3DItemWindow::kCountPane)->GetDescriptor(text);
        // A Str255 keeps its length in byte 0 and its characters from byte 1, with no terminator
        // to rely on.
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    static Rect Bounds(LWindow* window) {
        Rect bounds;
        window->GetGlobalBounds(bounds);
        return bounds;
    }

    // The browser's thumbnail of the item file; null when it shows none.
    static C3DItemItem* Thumbnail(C3DItemWindow* browser, const std::string& file) {
        for (LPane* pane : Grid(browser)->GetSubPanes()) {
            auto* cell = dynamic_cast<C3DItemItem*>(pane);
            // GetName has to succeed before the name is compared, so a cell that gives no name is
            // passed over.
            std::string name;
            if (cell != nullptr && cell->GetName(name) && name == file) return cell;
        }
        return nullptr;
    }
    // Drags the thumbnail with the mouse onto the cell of the editor's first level.
    void DragOntoCell(C3DItemWindow* browser, C3DItemItem* thumbnail, SInt32 column, SInt32 row) {
        Rect frame;
        ASSERT_TRUE(thumbnail->CalcPortFrameRect(frame));
        // The press is at the middle of the thumbnail, well away from its neighbours.
        const QPoint press((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
        // The qualified name is needed: this helper hides the fixture's function of the same name.
        EditorTest::DragOntoCell(browser->GetHostWidget(), press, mEditor, column, row);
    }

    EditorWindowHook mHook;
    // Constructed with the fixture, and so before SetUp registers mHook.
    RestoredHook<CEditorHook> mBeforeHook;
    CMainWindow* mEditor = nullptr;
};

TEST_F(ItemBrowserTest, TheWindowCommandsOpenEachBrowserOnItsLibraryFolder) {
    const struct {
        UInt32 kind;
        const char* folder;
    } cases[] = {{kRail, "Track"}, {kTrain, "Train"}, {kStructure, "Structure"}};
    for (const auto& c : cases) {
        C3DItemWindow* browser = Open(c.kind);
        ASSERT_NE(browser, nullptr) << c.folder;
        EXPECT_TRUE(browser->IsVisible());
        // The grid and the count text are checked separately against the disk, since either could
        // be stale alone.
        EXPECT_EQ(Grid(browser)->GetPreviewCnt(), ItemFiles(c.folder)) << c.folder;
        EXPECT_EQ(CountText(browser), std::to_string(ItemFiles(c.folder)) + " items");
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        mEditor->FindCommandStatus(c.kind, enabled, usesMark, mark, name);
        // An open browser's command carries a mark in the menu; mark starts at 0, so the call must
        // have set it.
        EXPECT_EQ(mark, 18) << c.folder;
    }
    // The command closes an open browser, which leaves the kind map.
    mEditor->ObeyCommand(kRail, nullptr);
    Pump();
    EXPECT_EQ(C3DItemWindow::GetC3DItemWindow(kRail), nullptr);
}

TEST_F(ItemBrowserTest, ACategoryShowsItsSubfolderAndTheFirstItemTheWholeFolder) {
    C3DItemWindow* browser = Open(kRail);
    ASSERT_NE(browser, nullptr);
    LPopupButton* popup = Popup(browser);
    ASSERT_NE(popup, nullptr);
    // The whole folder, a divider, then the category folders.
    ASSERT_EQ(popup->CountMenuItems(), 2 + 4);
    // Items count from 1, so 0 can stand for "not found".
    SInt16 rail = 0;
    for (SInt16 item = C3DItemWindow::kFirstCategoryItem; item <= popup->CountMenuItems(); ++item) {
        if (popup->GetMenuItemText(item) == "Rail") rail = item;
    }
    ASSERT_NE(rail, 0);
    popup->SetCurrentMenuItem(rail);
    // The test calls the handler itself after setting the item, in the place of a user's choice
    // from the menu.
    browser->doSelectCategoryPopupmenu();
    EXPECT_EQ(Grid(browser)->GetPreviewCnt(), ItemFiles("Track/Rail"));
    popup->SetCurrentMenuItem(C3DItemWindow::kWholeFolderItem);
    browser->doSelectCategoryPopupmenu();
    // Going back to the first item must bring back the items of all subfolders, not leave the
    // category's filter in place.
    EXPECT_EQ(Grid(browser)->GetPreviewCnt(), ItemFiles("Track"));
}

TEST_F(ItemBrowserTest, TheGridHasACellPerFiftyPixelsOfTheWindow) {
    C3DItemWindow* browser = Open(kTrain);
    ASSERT_NE(browser, nullptr);
    const struct {
        SInt16 width, height;
        SInt32 columns, rows;
    } cases[] = {{230, 120, 4, 2}, {40, 120, 1, 2}, {230, 360, 4, 7}};
    // One cell per full 50 pixels, rounded down: 230 gives 4, 120 gives 2 and 360 gives 7. A width
    // of 40 would give 0, but one column is the least.
    for (const auto& c : cases) {
        browser->ResizeFrameTo(c.width, c.height, true);
        EXPECT_EQ(Grid(browser)->GetPreviewCol(), c.columns) << c.width;
        EXPECT_EQ(Grid(browser)->GetPreviewRow(), c.rows) << c.height;
    }
}

TEST_F(ItemBrowserTest, VehicleThumbnailsAreLabelledByKind) {
    C3DItemWindow* browser = Open(kTrain);
    ASSERT_NE(browser, nullptr);
    // A set, so the counts below are 0 or 1 however many vehicles share a label.
    std::set<std::string> labels;
    for (LPane* pane : Grid(browser)->GetSubPanes()) {
        auto* cell = dynamic_cast<C3DItemItem*>(pane);
        if (cell == nullptr || !cell->HasItem()) continue;
        // Called directly so that the label is worked out before it is read, without waiting for
        // the cell to be drawn.
        cell->drawTrainType();
        labels.insert(cell->GetLabel());
    }
    // Steam and electric locomotives, cars (no label), automobiles, monorails.
    EXPECT_TRUE(labels.count("auto") == 1 && labels.count("monorail") == 1) << labels.size();
    // Each cell that holds an item must end up with some label text.
    EXPECT_EQ(labels.count(""), 0u);
}

TEST_F(ItemBrowserTest, BrowsersStandBesideTheEditorFirstAndKeepTheirBoundsAfter) {
    // The order matters: the train browser is placed from the rail browser, and the structure
    // browser from the train browser.
    for (UInt32 kind : {kRail, kTrain, kStructure}) ASSERT_NE(Open(kind), nullptr);
    const Rect editor = Bounds(mEditor);
    const Rect rail = Bounds(C3DItemWindow::GetC3DItemWindow(kRail));
    const Rect train = Bounds(C3DItemWindow::GetC3DItemWindow(kTrain));
    const Rect structure = Bounds(C3DItemWindow::GetC3DItemWindow(kStructure));
    // Where each goes is worked out from the window before it; the desktop may then keep
    // the window on screen.
    const Rect railWanted = C3DItemBrowserWindow::FirstBounds(kRail, rail);
    // The rail browser goes 2 pixels to the right of the editor with their tops level; the train
    // browser stands in the same way beside the rail browser.
    EXPECT_EQ(railWanted.left, editor.right + 2);
    EXPECT_EQ(railWanted.top, editor.top);
    const Rect trainWanted = C3DItemBrowserWindow::FirstBounds(kTrain, train);
    EXPECT_EQ(trainWanted.left, rail.right + 2);
    EXPECT_EQ(trainWanted.top, rail.top);
    const Rect structureWanted = C3DItemBrowserWindow::FirstBounds(kStructure, structure);
    // The structure browser goes below the train browser instead, with left edges aligned and the
    // stack gap between them.
    EXPECT_EQ(structureWanted.left, train.left);
    EXPECT_EQ(structureWanted.top, train.bottom + CEditorHook::kWindowStackGap);

    // Closed, the rail browser keeps its bounds, and opens there again.
    C3DItemWindow* browser = C3DItemWindow::GetC3DItemWindow(kRail);
    // Rect fields run top, left, bottom, right: this moves the window down by 30 and left by 100
    // and keeps its size.
    const Rect moved{SInt16(rail.top + 30), SInt16(rail.left - 100), SInt16(rail.bottom + 30),
                     SInt16(rail.right - 100)};
    browser->DoSetBounds(moved);
    // Read back instead of using moved, because the desktop may have adjusted the window.
    const Rect kept = Bounds(browser);
    // The browser is open, so this closes it, and closing is what stores the bounds.
    mEditor->ObeyCommand(kRail, nullptr);
    Pump();
    // Zeroed, so the comparison cannot pass on leftover values if nothing was loaded.
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(11113, stored);
    EXPECT_TRUE(EqualRect(&stored, &kept));
    const Rect reopened = Bounds(Open(kRail));
    EXPECT_TRUE(EqualRect(&reopened, &kept));
}

TEST_F(ItemBrowserTest, TheSelectedStructureIsTheEditorsItem) {
    FSSpec file;
    EXPECT_FALSE(C3DItemWindow::GetSelectC3DItemObject(file));
    C3DItemWindow* browser = Open(kStructure);
    ASSERT_NE(browser, nullptr);
    // An open browser alone is not enough; until a thumbnail is selected there is no item to give.
    EXPECT_FALSE(C3DItemWindow::GetSelectC3DItemObject(file));
    ASSERT_TRUE(Grid(browser)->SetSelectPreview(1));
    ASSERT_TRUE(C3DItemWindow::GetSelectC3DItemObject(file));
    EXPECT_EQ(std::filesystem::path(file.name).extension(), ".vn3");
    EXPECT_NE(file.parent.find("/data/Structure"), std::string::npos) << file.parent;
    EXPECT_NE(C3DItemWindow::GetSelectC3DItemObject(), nullptr) << file.name;
}

TEST_F(ItemBrowserTest, RescanningTheLibraryRefreshesAnOpenBrowserAndMakesTheTrainController) {
    // A library of its own: the train folder with one vehicle of the starter library.
    std::vector<std::filesystem::path> vehicles;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VANTOREL_APP_FOLDER) + "/data/Train")) {
        if (entry.path().extension() == ".vn3") vehicles.push_back(entry.path());
    }
    // One vehicle fills the library at the start and the second is added later for the rescan to
    // find.
    ASSERT_GE(vehicles.size(), 2U);
    ScratchFolder application;
    const std::filesystem::path trains = application.PathOf("data/Train");
    std::filesystem::create_directories(trains);
    std::filesystem::copy_file(vehicles[0], trains / vehicles[0].filename());
    // The folder has to change before the scan below, which would otherwise read the starter
    // library.
    AppBundle::SetApplicationFolder(application.Path());
    CTrainControler::RegisterWithItemLibrary();
    C3DItemWindow::RegisterWithItemLibrary();
    C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    // The starter library and no hooks again, however the test ends.
    struct Restore {
        // Runs on a failed assertion too. The hook is removed before the last rescan, which would
        // otherwise make a train controller again. As this is declared after the scratch folder it
        // is destroyed first, so the program has left that folder before it goes.
        ~Restore() {
            CTrainControler::DisposeCTrainControler();
            CItemLibraryHook::Register(nullptr);
            AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
            C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        }
    } restore;

    C3DItemWindow* browser = Open(kTrain);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(Grid(browser)->GetPreviewCnt(), 1);
    std::filesystem::copy_file(vehicles[1], trains / vehicles[1].filename());
    // Disposed of first, so that a controller found at the end can only have come from the rescan.
    CTrainControler::DisposeCTrainControler();
    mEditor->ObeyCommand(FOUR_CHAR_CODE("3dUp"), nullptr);
    Pump();
    // The same window is asked without being reopened: the rescan itself must have refilled its
    // grid.
    EXPECT_EQ(Grid(browser)->GetPreviewCnt(), 2);
    EXPECT_EQ(CountText(browser), "2 items");
    EXPECT_NE(CTrainControler::GetCTrainControler(), nullptr) << "the rescan still makes the train controller";
}

TEST_F(ItemBrowserTest, AThumbnailDraggedOntoTheGridLaysItsPiece) {
    C3DItemWindow* browser = Open(kRail);
    ASSERT_NE(browser, nullptr);
    C3DItemItem* straight = Thumbnail(browser, "Track_1Straight.vn3");
    ASSERT_NE(straight, nullptr);
    DragOntoCell(browser, straight, 5, 4);
    EXPECT_TRUE(HasTrack(5, 4));
    // Dragging a thumbnail also selects it.
    EXPECT_EQ(CImageViewPane::GetSelectCImageViewPane(), straight);
}

// A locomotive dragged from the Vehicles browser, before any vehicle was ever shown, onto
// a line with a signal and a switch: it stands there and runs once the trains start.
TEST_F(ItemBrowserTest, ALocomotiveDraggedOntoARailStandsThereAndRuns) {
    CTrainControler::InitCTrainControler();
    // Disposes of the controller however the test ends, failed assertions included.
    struct DisposeTrains {
        ~DisposeTrains() { CTrainControler::DisposeCTrainControler(); }
    } disposeTrains;
    // A straight run of eight cells along row 3, from column 1 to 8, with room ahead of the drop
    // at column 2.
    for (SInt32 column = 1; column <= 8; ++column) ASSERT_NE(Rail(column, 3), nullptr);
    CTrackItem::FindTrackCell(0, TrackCell{4, 3})->AppnedTrackControl(CTrackControlItem::kSignal);
    CTrackItem::FindTrackCell(0, TrackCell{6, 3})->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    // The numbering is worked out again after the signal and the switch have been added, as the
    // count below depends on it.
    CTrackControlItem::ReCalcControlIndexNumber();
    ASSERT_EQ(CTrackControlItem::GetControlIndexNumberCount(), 1);

    C3DItemWindow* browser = Open(kTrain);
    ASSERT_NE(browser, nullptr);
    C3DItemItem* locomotive = Thumbnail(browser, "Locomotive01.vn3");
    ASSERT_NE(locomotive, nullptr);
    DragOntoCell(browser, locomotive, 2, 3);
    CTrainControler* trains = CTrainControler::GetCTrainControler();
    std::vector<CTrainItem*> standing;
    // Exactly one vehicle must stand on the cell: none means the drop failed, and two that it was
    // placed twice.
    ASSERT_EQ(trains->FindHasCTrackItem(CTrackItem::FindTrackCell(0, TrackCell{2, 3}), standing), 1)
        << "the drop placed no vehicle";
    CTrainItem* placed = standing.front();
    EXPECT_TRUE(placed->IsLocomotive());

    // Starts at the present time, so that time already taken from the real clock does not lie in
    // the future. The guard below is declared after the clock, so the current source is reset
    // before the clock is destroyed.
    ManualClock clock{ClockSource::Current().NowMicroseconds()};
    struct RestoreClock {
        ~RestoreClock() { ClockSource::SetCurrent(nullptr); }
    } restoreClock;
    // Starting from rest it has left its cell well within ten seconds.
    const SPoint32 start = placed->GetPoint();
    trains->Start();
    bool moved = false;
    for (int frame = 0; frame < kSeconds * kFramesPerSecond && !moved; ++frame) {
        // Time moves before the round, so that each round finds one more frame elapsed. No real
        // waiting is involved, and the loop ends as soon as the train has moved.
        clock.Advance(kFrame);
        ThreadScheduler::RunRound();
        // The track runs along a row, so the horizontal distance is enough; abs accepts a start in
        // either direction. 40 pixels are one whole cell.
        moved = std::abs(placed->GetPoint().h - start.h) >= kCellSide;
    }
    // Stopped before the result is checked, so the trains are at rest whether or not the test
    // passes.
    trains->Stop(true);
    EXPECT_TRUE(moved) << "the placed locomotive stayed on its cell";
}

} // namespace
