// A window closed while its own code runs (a command it obeys or hands on, a click on one
// of its buttons) stands until that code has returned, and is deleted then, once; a close
// from outside deletes it at once.
#include "tests/support/ui/UITestSupport.h"

#include "platform/bundle/AppBundle.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/LWindow.h"
#include "tests/support/ScopedResourceFolder.h"

#include <QTest>

namespace {

constexpr CommandT kCloseThis = FOUR_CHAR_CODE("Clos");
constexpr CommandT kHandOn = FOUR_CHAR_CODE("Hand");
constexpr CommandT kDeleteThis = FOUR_CHAR_CODE("Dele");
constexpr MessageT kButtonMessage = 900;

const char* const kButtonWindow = R"({"class": "wind", "id": "Clos", "frame": [100, 100, 300, 200],
  "panes": [{"class": "pbut", "id": 900, "frame": [20, 20, 80, 24], "text": "Close", "message": 900}]})";

// What a closed window's own code saw after the close: whether it still stood.
struct Witness {
    int closes = 0;
    bool stoodAfterClose = false;
};

// A regular window whose commands close it, hand the command on to another window that
// closes this one (as a view hands commands to the layout editor), or delete it outright.
class ClosingWindow : public LWindow {
public:
    ClosingWindow(Witness& witness, LWindow* handTo)
        : LWindow(Rect{60, 40, 260, 340}, EWindowKind::Document, "Closing", nullptr), mHandTo(RefOf(handTo)) {
        sWitness = &witness;
    }
    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        const Ref self = RefOf(this);
        if (command == kCloseThis) DoClose();
        else if (command == kHandOn) FindWindow(mHandTo)->ObeyCommand(command, ioParam);
        else if (command == kDeleteThis) {
            delete this;
            return true;
        } else return LWindow::ObeyCommand(command, ioParam);
        // The window's own code goes on after the close: only a window that still stands
        // may be touched (the witness is reached without it).
        Witness& witness = *sWitness;
        witness.stoodAfterClose = FindWindow(self) != nullptr;
        if (witness.stoodAfterClose) mAfterClose = true;
        return true;
    }
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark, Str255 name) override {
        if (command == kCloseThis || command == kHandOn || command == kDeleteThis) {
            enabled = true;
            return;
        }
        LWindow::FindCommandStatus(command, enabled, usesMark, mark, name);
    }
    void DoClose() override {
        ++sWitness->closes;
        LWindow::DoClose();
    }

private:
    static inline Witness* sWitness = nullptr;
    Ref mHandTo;
    bool mAfterClose = false;
};

// The window that a handed-on command reaches: it closes the window the command came from.
class ClosingOther : public LWindow {
public:
    ClosingOther() : LWindow(Rect{300, 400, 400, 600}, EWindowKind::Document, "Other", nullptr) {}
    LWindow* from = nullptr;
    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        if (command != kHandOn) return LWindow::ObeyCommand(command, ioParam);
        from->DoClose();
        return true;
    }
};

// Closes the window when its button's message comes.
class CloseOnMessage : public LListener {
public:
    CloseOnMessage(LWindow* window, Witness& witness) : mWindow(LWindow::RefOf(window)), mWitness(witness) {}
    void ListenToMessage(MessageT message, void*) override {
        if (message != kButtonMessage) return;
        ++mWitness.closes;
        LWindow::FindWindow(mWindow)->DoClose();
        mWitness.stoodAfterClose = LWindow::FindWindow(mWindow) != nullptr;
    }

private:
    LWindow::Ref mWindow;
    Witness& mWitness;
};


class WindowClosingTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        AppBundle::SetResourceFolder(mResources.Path());
        mResources.Add("menus/128.json", R"({"menus": [129]})");
        mResources.Add("menus/129.json", R"({"title": "&Window", "items": [
            {"text": "Close", "command": "Clos", "shortcut": "Ctrl+W"},
            {"text": "Hand On", "command": "Hand", "shortcut": "Ctrl+H"},
            {"text": "Delete", "command": "Dele"}]})");
        ASSERT_NE(LMenuBar::Make(128), nullptr) << LMenuBar::LastError();
    }
    void TearDown() override {
        UITest::TearDown();
        delete LMenuBar::GetCurrentMenuBar();
    }
    ScopedResourceFolder mResources;
};

TEST_F(WindowClosingTest, AWindowClosedUnderItsOwnCommandStandsUntilTheCommandReturns) {
    struct Case {
        const char* way;
        CommandT command;
        bool byShortcut;
    };
    const Case cases[] = {
        {"its own close, from the menu", kCloseThis, false},
        {"its own close, from the shortcut", kCloseThis, true},
        {"closed by the window it hands the command to", kHandOn, false},
        {"closed by the window it hands the command to, from the shortcut", kHandOn, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.way);
        auto* other = new ClosingOther;
        Witness witness;
        auto* window = new ClosingWindow(witness, other);
        other->from = window;
        const LWindow::Ref ref = LWindow::RefOf(window);
        ActivateWindow(window);
        if (row.byShortcut) {
            QTest::keyClick(window->GetHostWidget(), row.command == kCloseThis ? Qt::Key_W : Qt::Key_H,
                            Qt::ControlModifier);
        } else {
            EXPECT_TRUE(LMenuBar::GetCurrentMenuBar()->ChooseCommand(row.command));
        }
        EXPECT_TRUE(witness.stoodAfterClose);
        EXPECT_EQ(witness.closes, 1);
        EXPECT_EQ(LWindow::FindWindow(ref), nullptr);
        const auto windows = LWindow::GetWindowList();
        EXPECT_EQ(std::count(windows.begin(), windows.end(), window), 0);
        delete other;
    }
}

TEST_F(WindowClosingTest, AClickThatClosesTheButtonsWindowLeavesItStandingUntilTheClickIsDone) {
    LWindow* window = Build(kButtonWindow);
    ASSERT_NE(window, nullptr);
    const LWindow::Ref ref = LWindow::RefOf(window);
    Witness witness;
    CloseOnMessage closer(window, witness);
    auto* button = dynamic_cast<LPushButton*>(window->FindPaneByID(kButtonMessage));
    ASSERT_NE(button, nullptr);
    button->AddListener(&closer);
    ActivateWindow(window);
    QTest::mouseClick(button->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(witness.closes, 1);
    EXPECT_TRUE(witness.stoodAfterClose);
    EXPECT_EQ(LWindow::FindWindow(ref), nullptr);
}

TEST_F(WindowClosingTest, ACloseFromOutsideDeletesAtOnceAndAnOwnersDeleteIsNotRepeated) {
    Witness witness;
    auto* window = new ClosingWindow(witness, nullptr);
    LWindow::Ref ref = LWindow::RefOf(window);
    window->DoClose();
    EXPECT_EQ(LWindow::FindWindow(ref), nullptr);

    // A window deleted outright while its command runs is not deleted again as the
    // command returns.
    window = new ClosingWindow(witness, nullptr);
    ref = LWindow::RefOf(window);
    ActivateWindow(window);
    EXPECT_TRUE(LMenuBar::GetCurrentMenuBar()->ChooseCommand(kDeleteThis));
    EXPECT_EQ(LWindow::FindWindow(ref), nullptr);
}

} // namespace
