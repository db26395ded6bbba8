// The command palette with real widgets: its buttons follow the editor's command states
// after the user's clicks, send their commands, and the palette comes back at its stored
// bounds, also when the program starts after a quit with it open.
#include "tests/app/EditorFixture.h"

#include "app/CCommandToolWindow.h"
#include "app/CToolWindowTable.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemArchive.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LMenuBar.h"
#include "windows/CPreferenceWindow.h"

#include <QTest>

namespace {

// The buttons of the palette's layout, by pane id.
constexpr PaneIDT kUndoButton = 4;
constexpr PaneIDT kTurnButton = 8;
constexpr PaneIDT kLevel1Button = 11;
constexpr PaneIDT kLandscapeButton = 16;

// The archive of one cell of level 0, which changes when its piece turns.
std::string Archive(SInt32 column, SInt32 row) {
    const TrackCell cell{SInt16(column), SInt16(row)};
    std::string bytes;
    CTrackItemArchive::ArchiveTrackArea(0, cell, cell, bytes);
    return bytes;
}

class CommandPaletteTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        mWindow = MakeActiveEditor();
        ASSERT_NE(mWindow, nullptr);
    }
    void TearDown() override {
        delete CCommandToolWindow::GetCCommandToolWindow();
        EditorTest::TearDown();
        delete LMenuBar::GetCurrentMenuBar();
    }

    // The palette as the Window menu opens it, after one pass of the loop.
    CCommandToolWindow* OpenPalette() {
        mWindow->ProcessCommand(CCommandToolWindow::class_ID);
        Pass();
        return CCommandToolWindow::GetCCommandToolWindow();
    }
    // One pass of the application's loop: events, then the repeaters.
    static void Pass() { LApplication::GetApplication()->ProcessNextEvent(); }
    static LCmdBevelButton* Button(PaneIDT id) {
        CCommandToolWindow* palette = CCommandToolWindow::GetCCommandToolWindow();
        return palette != nullptr ? dynamic_cast<LCmdBevelButton*>(palette->FindPaneByID(id)) : nullptr;
    }
    // A click on the button's widget, as the user clicks it, then a pass of the loop.
    static void Click(PaneIDT id) {
        LCmdBevelButton* button = Button(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button->GetWidget(), Qt::LeftButton);
        Pass();
    }
    static Rect Bounds(LWindow* window) {
        Rect bounds{};
        window->GetGlobalBounds(bounds);
        return bounds;
    }

    CMainWindow* mWindow = nullptr;
};

TEST_F(CommandPaletteTest, ButtonsFollowTheCommandStatesAfterTheUsersClicks) {
    CTrackItem* rail = Rail(2, 2);
    CTrackItem::SetSelectTrack(rail);
    ASSERT_NE(OpenPalette(), nullptr);
    EXPECT_TRUE(Button(kTurnButton)->IsEnabled());
    EXPECT_FALSE(Button(kUndoButton)->IsEnabled());
    EXPECT_EQ(Button(kLevel1Button)->GetValue(), 1);
    EXPECT_EQ(Button(kLandscapeButton)->GetValue(), 0);

    // Turning the selected piece from the palette makes Undo possible.
    const std::string before = Archive(2, 2);
    Click(kTurnButton);
    EXPECT_NE(Archive(2, 2), before);
    EXPECT_TRUE(Button(kUndoButton)->IsEnabled());

    // Another layer drops the undo step: the button turns disabled after that click, and
    // the layer buttons show the new layer.
    Click(kLandscapeButton);
    EXPECT_EQ(mWindow->GetLevel(), CMainWindow::kLandscapeLayer);
    EXPECT_FALSE(Button(kUndoButton)->IsEnabled());
    EXPECT_EQ(Button(kLandscapeButton)->GetValue(), 1);
    EXPECT_EQ(Button(kLevel1Button)->GetValue(), 0);

    // A disabled button sends nothing.
    Click(kUndoButton);
    EXPECT_EQ(mWindow->GetLevel(), CMainWindow::kLandscapeLayer);
}

TEST_F(CommandPaletteTest, ThePaletteReopensAtItsStoredBoundsAndAfterAQuit) {
    CCommandToolWindow* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    const Rect first = Bounds(palette);
    const Rect moved{SInt16(first.top + 40), SInt16(first.left + 60), SInt16(first.bottom + 40),
                     SInt16(first.right + 60)};
    palette->DoSetBounds(moved);
    const Rect kept = Bounds(palette);

    // Closed by the toggle command, it stores its bounds and opens there again.
    mWindow->ProcessCommand(CCommandToolWindow::class_ID);
    Pass();
    ASSERT_EQ(CCommandToolWindow::GetCCommandToolWindow(), nullptr);
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(CCommandToolWindow::kLayoutID, stored);
    EXPECT_TRUE(EqualRect(&stored, &kept));
    palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    const Rect reopened = Bounds(palette);
    EXPECT_TRUE(EqualRect(&reopened, &kept));

    // A second request while it is open makes no second palette.
    EXPECT_EQ(CCommandToolWindow::CreateCCommandToolWindow(CCommandToolWindow::kLayoutID, nullptr), palette);

    // Quit with it open: the flags word records it, and the start it leads to opens it at
    // its bounds; the default set of a first start leaves it closed.
    const UInt32 flags = CToolWindowTable::FlagsOfOpenWindows();
    EXPECT_EQ(flags & 0x800u, 0x800u);
    CToolWindowTable::CloseAll();
    Pass();
    ASSERT_EQ(CCommandToolWindow::GetCCommandToolWindow(), nullptr);
    CToolWindowTable::OpenFromFlags(flags & (CToolWindowTable::kFlagsValid | 0x800u), LApplication::GetApplication());
    palette = CCommandToolWindow::GetCCommandToolWindow();
    ASSERT_NE(palette, nullptr);
    const Rect started = Bounds(palette);
    EXPECT_TRUE(EqualRect(&started, &kept));
    EXPECT_TRUE(palette->IsVisible());
}

} // namespace
