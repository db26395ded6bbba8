// The editor's commands as a user reaches them: every command that does something is on
// the menu bar or on a cell's or vehicle's contextual menu, and the landscape commands make,
// turn, restack and save a picture from the menu bar.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CLandscapeItemPane.h"
#include "app/CMainWindowCommandTable.h"
#include "model/CLandscapeItem.h"
#include "platform/ui/LMenuBar.h"

#include <set>
#include <string>

namespace {

std::string CodeText(CommandT command) {
    if (command < 0x20202020) return std::to_string(command);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += char((command >> shift) & 0xFF);
    return text;
}

class EditorMenusTest : public ActiveEditorTest {
protected:
    void SetUp() override {
        ActiveEditorTest::SetUp();
        mMenus = LMenuBar::GetCurrentMenuBar();
        ASSERT_NE(mMenus, nullptr);
    }

    LMenuBar* mMenus = nullptr;
};

TEST_F(EditorMenusTest, EveryCommandThatActsIsOnAMenu) {
    // The cell's and the vehicle's contextual menus carry these (their own tests open them).
    const std::set<CommandT> contextual{
        FOUR_CHAR_CODE("rot0"), FOUR_CHAR_CODE("rot1"), FOUR_CHAR_CODE("rot2"), FOUR_CHAR_CODE("rvsh"),
        FOUR_CHAR_CODE("rvsv"), FOUR_CHAR_CODE("eTBS"), FOUR_CHAR_CODE("delT"), FOUR_CHAR_CODE("deAT"),
        FOUR_CHAR_CODE("revT"), FOUR_CHAR_CODE("revA"), FOUR_CHAR_CODE("cutB"), FOUR_CHAR_CODE("cutE"),
        FOUR_CHAR_CODE("camT")};
    const std::set<CommandT> contextualRanges{FOUR_CHAR_CODE("eTH0"), FOUR_CHAR_CODE("eTS0"), FOUR_CHAR_CODE("tSR0"),
                                              FOUR_CHAR_CODE("tSS0")};
    // 'Pref' is the second name of Preferences (27); DXF and VRML files have no reader, and the
    // recent files fill their menu at run time.
    const std::set<CommandT> elsewhere{FOUR_CHAR_CODE("Pref"), FOUR_CHAR_CODE("DXF "), FOUR_CHAR_CODE("VRML"),
                                       CMainWindow::cmd_RecentFileBase};
    for (const EditorCommandRow& row : CMainWindowCommandTable::Rows()) {
        if (row.action == nullptr || contextualRanges.count(row.first) != 0 || elsewhere.count(row.first) != 0) continue;
        for (CommandT command = row.first; command <= row.last; ++command) {
            if (contextual.count(command) != 0) continue;
            EXPECT_TRUE(mMenus->HasCommand(command)) << "'" << CodeText(command) << "' is on no menu";
        }
    }
}

TEST_F(EditorMenusTest, TheLandscapeMenuMakesTurnsAndRestacksPictures) {
    const CommandT kRandom = FOUR_CHAR_CODE("ldAC");
    ASSERT_EQ(mWindow->GetLevel(), 0);
    ASSERT_TRUE(mMenus->ChooseCommand(kRandom));
    Pump();
    EXPECT_EQ(mWindow->GetLevel(), CMainWindow::kLandscapeLayer);
    CLandscapeItemPane* first = CLandscapeItemPane::GetSelected();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(mMenus->ChooseCommand(kRandom));
    Pump();
    CLandscapeItemPane* second = CLandscapeItemPane::GetSelected();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 2u);

    // The selected (top) picture turns and goes below the other one.
    EXPECT_TRUE(mMenus->ChooseCommand(FOUR_CHAR_CODE("ldRT")));
    EXPECT_TRUE(mMenus->ChooseCommand(FOUR_CHAR_CODE("ldRH")));
    EXPECT_FALSE(mMenus->ChooseCommand(FOUR_CHAR_CODE("ldmT"))) << "already on top";
    EXPECT_TRUE(mMenus->ChooseCommand(FOUR_CHAR_CODE("ldmb")));
    Pump();
    EXPECT_EQ(CLandscapeItemPane::GetSelected(), nullptr) << "sending a picture down lets go of it";
    EXPECT_FALSE(mMenus->ChooseCommand(FOUR_CHAR_CODE("ldWI"))) << "nothing selected to save";
    KeepScreenshot("landscape-menu.png");
}

} // namespace
