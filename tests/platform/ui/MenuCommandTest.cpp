// Menu commands reach their target from the menu and from the shortcut, also under a
// tool window, and only while enabled.
#include "tests/support/ui/UITestSupport.h"

#include "platform/bundle/AppBundle.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/LWindow.h"
#include "tests/support/ScopedResourceFolder.h"

#include <QMenuBar>
#include <QTest>

namespace {

// Builds a menu bar from JSON files in a resource folder and checks what a DriveWindow obeys.
// SetUp makes bar 128, which holds menu 129 with menu 130 as its submenu. A command starts from
// ChooseCommand or a simulated key press; the target's FindCommandStatus says whether it is
// enabled, and ObeyCommand records it in obeyed. The tests compare that list, order included, so
// it shows where a command went and how often it ran.
constexpr CommandT kDrive = FOUR_CHAR_CODE("Driv");
constexpr CommandT kStop = 42;

// A regular window that obeys kDrive while it is allowed to, and kStop always.
class DriveWindow : public LWindow {
public:
    DriveWindow() : LWindow(Rect{60, 40, 260, 340}, EWindowKind::Document, "Layout", nullptr) {}
    // kDrive is recorded here even when driveAllowed is false: the refusal has to come earlier, by
    // way of FindCommandStatus, and an empty list proves that it did.
    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        if (command == kDrive || command == kStop) {
            obeyed.push_back(command);
            return true;
        }
        return LWindow::ObeyCommand(command, ioParam);
    }
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                           Str255 name) override {
        if (command == kDrive) {
            enabled = driveAllowed;
            usesMark = true;
            mark = 1;
            return;
        }
        if (command == kStop) {
            enabled = true;
            return;
        }
        LWindow::FindCommandStatus(command, enabled, usesMark, mark, name);
    }
    std::vector<CommandT> obeyed;
    bool driveAllowed = true;
};


class MenuCommandTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        AppBundle::SetResourceFolder(mResources.Path());
        mResources.Add("menus/128.json", R"({"menus": [129]})");
        mResources.Add("menus/129.json", R"({"title": "&Train", "items": [
            {"text": "Drive", "command": "Driv", "shortcut": "Ctrl+D"},
            {"divider": true},
            {"text": "More", "submenu": 130}]})");
        // The command here is a plain number, matching kStop, while Driv in menu 129 is a
        // four-character code, matching kDrive.
        mResources.Add("menus/130.json", R"({"title": "More", "items": [
            {"text": "Stop && Wait", "command": 42, "shortcut": "Ctrl+Shift+S"}]})");
        ASSERT_NE(LMenuBar::Make(128), nullptr) << LMenuBar::LastError();
    }
    void TearDown() override {
        UITest::TearDown();
        // The fixture keeps no pointer to the bar, so it is fetched as the current one; left
        // alive, it would still be there when the next SetUp makes its own.
        delete LMenuBar::GetCurrentMenuBar();
    }
    ScopedResourceFolder mResources;
};

TEST_F(MenuCommandTest, MenuAndShortcutReachTheTarget) {
    auto* window = new DriveWindow;
    ActivateWindow(window);
    EXPECT_TRUE(LMenuBar::GetCurrentMenuBar()->ChooseCommand(kDrive));
    QTest::keyClick(window->GetHostWidget(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(window->GetHostWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // One kDrive from the menu, one from Ctrl+D, then kStop from Ctrl+Shift+S, whose item sits in
    // the submenu.
    EXPECT_EQ(window->obeyed, (std::vector<CommandT>{kDrive, kDrive, kStop}));
    // The regular window shows the menus under its title.
    auto* bar = window->GetHostWidget()->parentWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 1);
}

TEST_F(MenuCommandTest, ADisabledCommandDoesNothing) {
    auto* window = new DriveWindow;
    ActivateWindow(window);
    window->driveAllowed = false;
    EXPECT_FALSE(LMenuBar::GetCurrentMenuBar()->ChooseCommand(kDrive));
    QTest::keyClick(window->GetHostWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(window->obeyed.empty());
}

TEST_F(MenuCommandTest, ToolWindowsPassCommandsToTheFrontRegularWindow) {
    auto* window = new DriveWindow;
    window->Select();
    auto* tool = new LWindow(Rect{60, 400, 160, 500}, EWindowKind::Floating, "Tools", nullptr);
    ActivateWindow(tool);
    EXPECT_TRUE(LMenuBar::GetCurrentMenuBar()->ChooseCommand(kDrive));
    QTest::keyClick(tool->GetHostWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window->obeyed, (std::vector<CommandT>{kDrive, kDrive}));
}

TEST_F(MenuCommandTest, StatusAndMarksApplyAsTheMenuOpens) {
    auto* window = new DriveWindow;
    window->Select();
    LMenuBar::GetCurrentMenuBar()->UpdateMenus();
    // The doubled ampersand is Qt's way to write a plain one; the text comes back as it stands in
    // the file.
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar()->ItemText(kStop), "Stop && Wait");
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar()->ItemText(kDrive), "Drive");
    // A command disabled at the update still runs by its shortcut once it is allowed.
    ActivateWindow(window);
    window->driveAllowed = false;
    // Qt does not fire the shortcut of a disabled action, so the state found by this update must
    // not stay in the way of the key press.
    LMenuBar::GetCurrentMenuBar()->UpdateMenus();
    window->driveAllowed = true;
    QTest::keyClick(window->GetHostWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(window->obeyed, (std::vector<CommandT>{kDrive}));
}

TEST_F(MenuCommandTest, MalformedMenusAreRefusedWithTheirFile) {
    mResources.Add("menus/140.json", R"({"menus": [141]})");
    mResources.Add("menus/141.json", R"({"title": "Bad", "items": [{"text": "X", "command": "seven"}]})");
    EXPECT_EQ(LMenuBar::Make(140), nullptr);
    // The command "seven" has five characters and is no number, so it fits neither form. The error
    // counts items from 1.
    EXPECT_NE(LMenuBar::LastError().find("menus/141.json, item 1"), std::string::npos) << LMenuBar::LastError();
    EXPECT_EQ(LMenuBar::Make(150), nullptr);
    // Neither failed Make takes away the bar that SetUp made.
    EXPECT_NE(LMenuBar::GetCurrentMenuBar(), nullptr);
}

} // namespace
