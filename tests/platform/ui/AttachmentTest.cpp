// Attachments: contextual menus by right-click, control-click and long press; the
// attachments a layout lists; painting, key scrolling and undo.
#include "tests/support/ui/UITestSupport.h"

#include "platform/PascalString.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/time/ManualClock.h"
#include "platform/ui/LCMAttachment.h"
#include "platform/ui/LKeyScrollAttachment.h"
#include "platform/ui/LUndoer.h"
#include "platform/ui/UMouseTracking.h"
#include "platform/ui/UReanimator.h"

#include <QTest>
#include <optional>

namespace {

constexpr CommandT kRotate = FOUR_CHAR_CODE("rot0");
constexpr CommandT kCopy = 13;
constexpr CommandT kPaste = 14;

// A window that obeys Copy and Rotate, disables Paste and marks Rotate.
class Target : public LCommander {
public:
    Boolean ObeyCommand(CommandT command, void*) override {
        obeyed.push_back(command);
        return true;
    }
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark, Str255) override {
        enabled = command != kPaste;
        usesMark = command == kRotate;
        mark = usesMark ? 1 : 0;
    }
    std::vector<CommandT> obeyed;
};

class EditMenu : public LCMAttachment {
public:
    using LCMAttachment::LCMAttachment;

protected:
    void PopulateMenu(MenuRef menu) override {
        menu->AddDivider();
        menu->AddCommand(kRotate, "Rotate");
        menu->AddDivider();
        menu->AddDivider();
        menu->AddCommand(kCopy, "Copy");
        menu->AddCommand(kPaste, "Paste");
        menu->AddDivider();
    }
};

class ClickCounter : public LPane {
public:
    ClickCounter() {
        mFrameLocation = SPoint32{10, 10};
        mFrameSize = SDimension16{60, 40};
    }
    void ClickSelf(const SMouseDownEvent&) override { ++clicks; }
    int clicks = 0;
};

struct Shown {
    std::optional<ContextMenu> menu;
    Point where;
};

class ContextMenuTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        UContextMenu::SetPresenter([this](const ContextMenu& menu, Point where) {
            shown.menu = menu;
            shown.where = where;
            return answer;
        });
        window = Build(R"({"class": "wind", "frame": [100, 140, 120, 100]})");
        pane = new ClickCounter;
        pane->PutInside(window);
        pane->AddAttachment(new EditMenu(&target));
    }
    void TearDown() override {
        UContextMenu::SetPresenter(nullptr);
        UITest::TearDown();
    }

    Shown shown;
    CommandT answer = kCopy;
    Target target;
    LWindow* window = nullptr;
    ClickCounter* pane = nullptr;
};

TEST_F(ContextMenuTest, ARightClickShowsTheCleanedMenuAtThePointerAndTheTargetObeys) {
    QTest::mouseClick(window->GetHostWidget(), Qt::RightButton, Qt::NoModifier, QPoint(30, 20));
    ASSERT_TRUE(shown.menu.has_value());
    const auto& items = shown.menu->Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].command, kRotate);
    EXPECT_EQ(items[0].mark, 1);
    EXPECT_TRUE(items[1].IsDivider());
    EXPECT_TRUE(items[2].enabled);
    EXPECT_FALSE(items[3].enabled);
    EXPECT_EQ(shown.where.h, 100 + 30);
    EXPECT_EQ(shown.where.v, 140 + 20);
    EXPECT_EQ(target.obeyed, std::vector<CommandT>{kCopy});
    // The contextual click does not reach the pane; a plain click does.
    EXPECT_EQ(pane->clicks, 0);
    QTest::mouseClick(window->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(pane->clicks, 1);
}

TEST_F(ContextMenuTest, AControlClickOrALongPressOpensItAndCancelDispatchesNothing) {
    answer = cmd_Nothing;
    QTest::mouseClick(window->GetHostWidget(), Qt::LeftButton, Qt::MetaModifier, QPoint(30, 20));
    EXPECT_TRUE(shown.menu.has_value());
    EXPECT_TRUE(target.obeyed.empty());

    shown.menu.reset();
    answer = kRotate;
    ManualClock clock(AtTicks(300));
    QTest::mousePress(window->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_FALSE(shown.menu.has_value());
    clock.Set(AtTicks(300 + kLongPressTicks + 1));
    UMouseTracking::CheckLongPress();
    ASSERT_TRUE(shown.menu.has_value());
    EXPECT_EQ(target.obeyed, std::vector<CommandT>{kRotate});
    // The menu ended the press.
    EXPECT_FALSE(StillDown());
    QTest::mouseRelease(window->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
}

TEST_F(UITest, LayoutsListAttachmentsByClassAndRefuseUnknownOnes) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100],
        "attachments": [{"class": "undo"}, {"class": "ksca", "view": "scrl"}],
        "panes": [{"class": "view", "id": "scrl", "frame": [0, 0, 100, 50], "image": [100, 500], "scrollUnit": [1, 16]},
                  {"class": "pane", "id": "redd", "frame": [0, 60, 10, 10],
                   "attachments": [{"class": "pnta", "color": [65535, 0, 0]}, {"class": "cmat", "menu": 300}]}]})");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetAttachments().size(), 2u);
    EXPECT_EQ(window->FindPaneByID(FOUR_CHAR_CODE("redd"))->GetAttachments().size(), 2u);

    // The paint attachment fills the pane's frame.
    window->Show();
    window->UpdatePort();
    PixMapHandle pixels = GetGWorldPixMap(window->GetMacPort());
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    EXPECT_EQ(base[65 * (GetPixRowBytes(pixels) / 4) + 5] & 0xFFFFFF, 0xFF0000u);

    // The window's key scrolling moves the view by its unit.
    auto* view = dynamic_cast<LView*>(window->FindPaneByID(FOUR_CHAR_CODE("scrl")));
    EventRecord down;
    down.what = keyDown;
    down.message = 31;
    EXPECT_TRUE(window->ProcessKeyPress(down));
    SPoint32 position;
    view->GetScrollPosition(position);
    EXPECT_EQ(position.v, 16);

    EXPECT_EQ(nullptr, UReanimator::ReadWindowFrom(R"({"class": "wind", "attachments": [{"class": "what"}]})", "t.json", nullptr));
    EXPECT_NE(UReanimator::LastError().find("attachment class 'what' is not registered"), std::string::npos)
        << UReanimator::LastError();
    EXPECT_EQ(nullptr, UReanimator::ReadWindowFrom(R"({"class": "wind", "attachments": {"class": "undo"}})", "t.json", nullptr));
}

class Counting : public LAction {
public:
    explicit Counting(int& value) : mValue(value) { ++mValue; }
    void Undo() override { --mValue; }
    void Redo() override { ++mValue; }

private:
    int& mValue;
};

TEST_F(UITest, TheUndoerUndoesAndRedoesThePostedActionAndNamesTheCommand) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100], "attachments": [{"class": "undo"}]})");
    ASSERT_NE(window, nullptr);
    auto status = [window](std::string& name) {
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 text{};
        window->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, text);
        name = PascalToString(text);
        return enabled;
    };
    std::string name;
    EXPECT_FALSE(status(name));
    int value = 0;
    LUndoer::PostAction(window, new Counting(value));
    EXPECT_TRUE(status(name));
    EXPECT_EQ(name, "Undo");
    EXPECT_TRUE(window->ProcessCommand(cmd_Undo));
    EXPECT_EQ(value, 0);
    status(name);
    EXPECT_EQ(name, "Redo");
    window->ProcessCommand(cmd_Undo);
    EXPECT_EQ(value, 1);
}

} // namespace
