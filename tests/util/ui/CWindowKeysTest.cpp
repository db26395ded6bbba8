// Return, Enter, Escape and Command-period in a window reach the right push buttons; Tab
// walks the controls, from the field that has the keyboard focus as the window appears.
#include "UtilUITest.h"

#include "platform/ui/KeyTranslation.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LPushButton.h"
#include "util/ui/CWindowUtil.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <vector>

namespace {

// Keeps messages in order of arrival, repeats included, so a button that fires twice is noticed.
class Recorder : public LListener {
public:
    void ListenToMessage(MessageT message, void*) override { heard.push_back(message); }
    std::vector<MessageT> heard;
};

// Two default buttons, the first inside a nested view that more views follow.
const char* const kWindow = R"({"class": "Wind", "id": "wind", "frame": [40, 60, 300, 200], "panes": [
    {"class": "view", "id": "tabp", "frame": [0, 0, 300, 150], "panes": [
        {"class": "view", "frame": [0, 0, 300, 100], "panes": [
            {"class": "pbut", "id": 900, "frame": [10, 10, 80, 24], "text": "OK", "default": true, "message": 900}]}]},
    {"class": "view", "frame": [0, 150, 300, 50]},
    {"class": "pbut", "id": 902, "frame": [100, 160, 80, 24], "text": "Other", "default": true, "message": 902},
    {"class": "pbut", "id": 903, "frame": [190, 160, 40, 24], "text": "No", "message": 903},
    {"class": "pbut", "id": 901, "frame": [240, 160, 50, 24], "text": "Cancel", "message": 901}]})";

// One key press and the button message it should cause. The key is given both as a Qt key and as a
// Mac key code, which the test turns into the event's scan code.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    UInt8 macKeyCode;
    const char* text;
    MessageT expected; // msg_Nothing: no button takes the key
};

// Mac virtual key codes name key positions, not characters. Return and the keypad's Enter differ
// here though both type "\r", and 0 is a real key, A.
constexpr UInt8 kReturnKeyCode = 0x24;
constexpr UInt8 kEnterKeyCode = 0x4C;
constexpr UInt8 kEscapeKeyCode = 0x35;
constexpr UInt8 kPeriodKeyCode = 0x2F;
constexpr UInt8 kAKeyCode = 0x00;

TEST_F(UtilUITest, KeysClickTheDefaultAndCancelButtons) {
    // Button 902 is a default button too, so msg_OK for Return also shows that the nested button
    // 900 wins. Command arrives as Qt::ControlModifier, and Command-period carries no text.
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, kReturnKeyCode, "\r", msg_OK},
        {Qt::Key_Enter, Qt::KeypadModifier, kEnterKeyCode, "\r", msg_OK},
        {Qt::Key_Escape, Qt::NoModifier, kEscapeKeyCode, "\x1b", msg_Cancel},
        {Qt::Key_Period, Qt::ControlModifier, kPeriodKeyCode, "", msg_Cancel},
        {Qt::Key_A, Qt::NoModifier, kAKeyCode, "a", msg_Nothing},
    };
    for (const KeyCase& c : cases) {
        // A fresh window for each case keeps focus and button state from carrying over.
        LWindow* window = Build(kWindow);
        ASSERT_NE(window, nullptr);
        window->Select();
        Recorder recorder;
        // Listening to all four buttons, not just the expected one, lets a key that reaches 902 or
        // 903 fail the test.
        for (PaneIDT id : {900, 901, 902, 903}) dynamic_cast<LPushButton*>(window->FindPaneByID(id))->AddListener(&recorder);
        // The event as X delivers it to the focused port: the scan code is the X key code.
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, XKeyCodeOfMac(c.macKeyCode), 0, 0,
                        QString::fromLatin1(c.text));
        // sendEvent delivers before it returns, so the recorder and the event's accepted flag can
        // be read right after it.
        QCoreApplication::sendEvent(window->GetHostWidget(), &event);
        if (c.expected == msg_Nothing) {
            EXPECT_TRUE(recorder.heard.empty()) << c.key;
            // A key no button takes must stay unaccepted, so that others can still handle it.
            EXPECT_FALSE(event.isAccepted());
        } else {
            // The whole list is compared: exactly one message, and the right one.
            EXPECT_EQ(recorder.heard, std::vector<MessageT>{c.expected}) << c.key;
        }
        // The window goes before the recorder leaves scope, so no button outlives its listener.
        delete window;
    }
}

TEST_F(UtilUITest, ButtonSearchesWalkNestedViewsDepthFirst) {
    LWindow* window = Build(kWindow);
    ASSERT_NE(window, nullptr);
    // Button 902 sits directly in the window and 900 two views down, yet 900 is found because its
    // branch comes first and is searched to the bottom before the next sibling.
    EXPECT_EQ(CWindowUtil::FindDefaultLPushButton(window), window->FindPaneByID(900));
    EXPECT_EQ(CWindowUtil::FindCancelLPushButton(window), window->FindPaneByID(901));
    // A null view is allowed and finds nothing.
    EXPECT_EQ(CWindowUtil::FindDefaultLPushButton(nullptr), nullptr);
    auto* nested = dynamic_cast<LView*>(window->FindPaneByID(FOUR_CHAR_CODE("tabp")));
    EXPECT_EQ(CWindowUtil::FindParentLWindow(nested), window);
    // The search starts above the given view, so a window isn't its own parent.
    EXPECT_EQ(CWindowUtil::FindParentLWindow(window), nullptr);
}

// Layout order differs from reading order here: the check box shares the top row with field 1, so
// a walk by rows would go 1, 3, 2 instead of 1, 2, 3.
TEST_F(UtilUITest, TabWalksTheControlsInLayoutOrder) {
    LWindow* window = Build(R"({"class": "Wind", "frame": [40, 60, 300, 100], "panes": [
        {"class": "etxt", "id": 1, "frame": [10, 10, 100, 22]},
        {"class": "etxt", "id": 2, "frame": [10, 40, 100, 22]},
        {"class": "cbox", "id": 3, "frame": [150, 10, 100, 22], "text": "Box"}]})");
    ASSERT_NE(window, nullptr);
    window->Select();
    auto* first = dynamic_cast<LWidgetPane*>(window->FindPaneByID(1))->GetWidget();
    auto* second = dynamic_cast<LWidgetPane*>(window->FindPaneByID(2))->GetWidget();
    auto* third = dynamic_cast<LWidgetPane*>(window->FindPaneByID(3))->GetWidget();
    // nextInFocusChain gives the immediate neighbour, so no other widget may stand between two
    // controls.
    EXPECT_EQ(first->nextInFocusChain(), second);
    EXPECT_EQ(second->nextInFocusChain(), third);
}

TEST_F(UtilUITest, AnAppearingWindowFocusesItsFirstVisibleEnabledFieldWithItsTextSelected) {
    // A hidden field, a field in a disabled view, then the one that takes the keys.
    LWindow* window = Build(R"({"class": "Wind", "frame": [40, 60, 300, 130], "panes": [
        {"class": "etxt", "id": 1, "frame": [10, 10, 100, 22], "text": "hidden", "visible": false},
        {"class": "view", "frame": [0, 40, 300, 30], "enabled": false, "panes": [
            {"class": "etxt", "id": 2, "frame": [10, 0, 100, 22], "text": "disabled"}]},
        {"class": "etxt", "id": 3, "frame": [10, 80, 100, 22], "text": "typed over"}]})");
    ASSERT_NE(window, nullptr);
    window->Select();
    // Qt reports a focus widget only once the window is active, and activation comes later from
    // the window system, so the checks must wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->GetHostWidget()->window(), kPatienceMs));
    auto* field = qobject_cast<QLineEdit*>(dynamic_cast<LWidgetPane*>(window->FindPaneByID(3))->GetWidget());
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The whole text is selected, so the first key typed replaces it.
    EXPECT_EQ(field->selectedText(), QStringLiteral("typed over"));
}

} // namespace
