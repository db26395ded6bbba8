// Panes by pane id and the order of sub panes.
#include "UtilUITest.h"

#include "platform/PascalString.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/LWidgetPane.h"
#include "util/Misc.h"
#include "util/ui/CBevelButton.h"
#include "util/ui/CViewUtil.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

namespace {

const char* const kPanel = R"({"class": "Wind", "frame": [40, 60, 400, 300], "panes": [
    {"class": "cbox", "id": "chek", "frame": [10, 10, 100, 20], "text": "Check", "value": 1},
    {"class": "Bbut", "id": "popm", "frame": [10, 40, 120, 24], "menu": [" Red", " Green", " Blue"], "menuItem": 2},
    {"class": "stxt", "id": "stxt", "frame": [10, 70, 300, 20]},
    {"class": "etxt", "id": "edit", "frame": [10, 100, 300, 22]},
    {"class": "txtv", "id": "txtv", "frame": [10, 130, 300, 80]},
    {"class": "pane", "id": "plan", "frame": [10, 220, 20, 20]}]})";

TEST_F(UtilUITest, ReadsValuesByKind) {
    LWindow* window = Build(kPanel);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("chek")), 1);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("popm")), 2);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("plan")), 0);
    EXPECT_EQ(Misc::GetValue(window, 4711), 0);
    Misc::SetValue(window, FOUR_CHAR_CODE("chek"), 0);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("chek")), 0);
    Misc::SetValue(window, FOUR_CHAR_CODE("popm"), 3);
    EXPECT_EQ(Misc::GetValue(window, FOUR_CHAR_CODE("popm")), 3);
    Str255 text;
    window->FindPaneByID(FOUR_CHAR_CODE("popm"))->GetDescriptor(text);
    EXPECT_EQ(PascalToString(text), " Blue");
}

TEST_F(UtilUITest, LongTextsAreCutAtACharacterExceptInTextViews) {
    LWindow* window = Build(kPanel);
    ASSERT_NE(window, nullptr);
    // 150 two-byte characters: 300 bytes.
    std::string text;
    for (int i = 0; i < 150; ++i) text += "\xC3\xA9";
    Misc::SetDescriptor(window, FOUR_CHAR_CODE("stxt"), text);
    std::string shown;
    Misc::GetDescriptor(window, FOUR_CHAR_CODE("stxt"), shown);
    EXPECT_EQ(shown, text.substr(0, 254));
    Misc::SetDescriptor(window, FOUR_CHAR_CODE("txtv"), text);
    auto* editor = dynamic_cast<LTextEditView*>(window->FindPaneByID(FOUR_CHAR_CODE("txtv")));
    EXPECT_EQ(editor->GetText(), text);

    Misc::SetDescriptor(window, FOUR_CHAR_CODE("edit"), SInt32(-42));
    Misc::GetDescriptor(window, FOUR_CHAR_CODE("edit"), shown);
    EXPECT_EQ(shown, "-42");
    Misc::SetDescriptor(window, FOUR_CHAR_CODE("stxt"), std::string());
    shown = "left over";
    Misc::GetDescriptor(window, FOUR_CHAR_CODE("stxt"), shown);
    EXPECT_EQ(shown, "");
}

TEST_F(UtilUITest, MenuItemsOutsideTheMenuAreIgnored) {
    LWindow* window = Build(kPanel);
    ASSERT_NE(window, nullptr);
    auto* button = dynamic_cast<CBevelButton*>(window->FindPaneByID(FOUR_CHAR_CODE("popm")));
    for (SInt32 item : {0, 4}) Misc::SetEnableMenuItem(window, FOUR_CHAR_CODE("popm"), item, false);
    for (SInt16 item = 1; item <= 3; ++item) EXPECT_TRUE(button->IsMenuItemEnabled(item));
    Misc::SetEnableMenuItem(window, FOUR_CHAR_CODE("popm"), 3, false);
    EXPECT_FALSE(button->IsMenuItemEnabled(3));
}

TEST_F(UtilUITest, ShowsHidesAndEnables) {
    LWindow* window = Build(kPanel);
    ASSERT_NE(window, nullptr);
    window->Show();
    EXPECT_TRUE(Misc::IsVisible(window, FOUR_CHAR_CODE("edit")));
    Misc::Show(window, FOUR_CHAR_CODE("edit"), false);
    EXPECT_FALSE(Misc::IsVisible(window, FOUR_CHAR_CODE("edit")));
    EXPECT_FALSE(Misc::IsVisible(window, 4711));
    Misc::SetEnable(window, FOUR_CHAR_CODE("chek"), false);
    EXPECT_FALSE(window->FindPaneByID(FOUR_CHAR_CODE("chek"))->IsEnabled());
}

// Four panes 1..4 in a fresh window, in list order.
std::vector<PaneIDT> Order(LView* view) {
    std::vector<PaneIDT> ids;
    for (LPane* pane : view->GetSubPanes()) ids.push_back(pane->GetPaneID());
    return ids;
}

TEST_F(UtilUITest, MovesPanesWithinTheDrawingOrder) {
    const char* layout = R"({"class": "Wind", "frame": [0, 40, 100, 100], "panes": [
        {"class": "pane", "id": 1}, {"class": "pane", "id": 2}, {"class": "pane", "id": 3},
        {"class": "pane", "id": 4}, {"class": "pane", "id": 5}]})";
    struct Case {
        PaneIDT pane;
        PaneIDT reference;
        bool above;
        std::vector<PaneIDT> expected;
    };
    const Case cases[] = {
        {5, 2, false, {1, 5, 2, 3, 4}},
        {5, 2, true, {1, 2, 5, 3, 4}},
        {1, 4, true, {2, 3, 4, 1, 5}},
        {1, 4, false, {2, 3, 1, 4, 5}},
        {3, 3, true, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        LWindow* window = Build(layout);
        Misc::MovePaneUpperUnder(window->FindPaneByID(c.pane), window->FindPaneByID(c.reference), c.above);
        EXPECT_EQ(Order(window), c.expected) << c.pane << " " << c.reference;
        delete window;
    }
    LWindow* window = Build(layout);
    CViewUtil::MoveSubPane(window->FindPaneByID(1), window->FindPaneByID(3));
    EXPECT_EQ(Order(window), (std::vector<PaneIDT>{2, 3, 1, 4, 5}));
    CViewUtil::SwapSubPane(window->FindPaneByID(2), window->FindPaneByID(5));
    EXPECT_EQ(Order(window), (std::vector<PaneIDT>{5, 3, 1, 4, 2}));
    Misc::MovePaneTopBottom(window, window->FindPaneByID(3), true);
    EXPECT_EQ(CViewUtil::FindTopSubPane(window)->GetPaneID(), 3);
    EXPECT_EQ(Misc::GetPaneIndex(window->FindPaneByID(3)), 5);
    EXPECT_EQ(Misc::GetPaneIndex(window), 0);
    EXPECT_EQ(CViewUtil::FindTopSubPane(nullptr), nullptr);
}

TEST_F(UtilUITest, BevelButtonItemsByName) {
    LWindow* window = Build(kPanel);
    ASSERT_NE(window, nullptr);
    auto* button = dynamic_cast<CBevelButton*>(window->FindPaneByID(FOUR_CHAR_CODE("popm")));
    std::vector<std::string> names{"Steam", "-", "Diesel"};
    button->setPopupmenuItem(names);
    std::vector<std::string> back;
    button->getPopupmenuItem(back);
    EXPECT_EQ(back, names);
    EXPECT_EQ(button->GetMenuItemText(2), " -");

    button->setCurrentPopupmenuItem("Diesel");
    EXPECT_EQ(button->GetCurrentMenuItem(), 3);
    Str255 title;
    EXPECT_EQ(PascalToString(button->GetDescriptor(title)), " Diesel");
    button->setCurrentPopupmenuItem("Electric");
    EXPECT_EQ(button->GetCurrentMenuItem(), 1);
    std::string name;
    SInt16 index = 0;
    button->getCurrentPopupmenuItem(name, index);
    EXPECT_EQ(name, "Steam");
    EXPECT_EQ(index, 1);

    // The same index leaves the title alone.
    Str255 other;
    StringToPascal("Custom", other);
    button->SetDescriptor(other);
    button->SetValue(1);
    EXPECT_EQ(PascalToString(button->GetDescriptor(title)), "Custom");
}

TEST_F(UtilUITest, APopupShowsItsItemFromTheStartAndAHyphenItemIsADivider) {
    LWindow* window = Build(R"({"class": "Wind", "frame": [40, 60, 400, 300], "panes": [
        {"class": "Bbut", "id": "popm", "frame": [10, 40, 120, 24], "menu": ["One", "-", "Two"], "menuItem": 3},
        {"class": "popb", "id": "popb", "frame": [10, 80, 120, 24], "menu": ["One", "-", "Two"], "value": 3}]})");
    ASSERT_NE(window, nullptr);
    auto* button = dynamic_cast<CBevelButton*>(window->FindPaneByID(FOUR_CHAR_CODE("popm")));
    ASSERT_NE(button, nullptr);
    Str255 title;
    EXPECT_EQ(PascalToString(button->GetDescriptor(title)), "Two");
    const QList<QAction*> items = qobject_cast<QToolButton*>(button->GetWidget())->menu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_FALSE(items[0]->isSeparator());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(button->IsMenuItemEnabled(2));
    EXPECT_TRUE(button->IsMenuItemEnabled(3));

    auto* popup = dynamic_cast<LWidgetPane*>(window->FindPaneByID(FOUR_CHAR_CODE("popb")));
    ASSERT_NE(popup, nullptr);
    auto* box = qobject_cast<QComboBox*>(popup->GetWidget());
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemData(1, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("separator"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Two"));

    // A name set by name is a name, even a hyphen: the button adds its leading space.
    std::vector<std::string> names{"Steam", "-"};
    button->setPopupmenuItem(names);
    const QList<QAction*> named = qobject_cast<QToolButton*>(button->GetWidget())->menu()->actions();
    ASSERT_EQ(named.size(), 2);
    EXPECT_FALSE(named[1]->isSeparator());
    EXPECT_EQ(named[1]->text(), QStringLiteral(" -"));
}

} // namespace
