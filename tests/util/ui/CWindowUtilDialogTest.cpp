// Message, question and about dialogs, answered by script.
#include "UtilUITest.h"

#include "platform/PascalString.h"
#include "platform/time/ManualClock.h"
#include "platform/time/Timer.h"
#include "platform/ui/DialogScript.h"
#include "tests/support/ui/TickPerPass.h"
#include "tests/support/ScopedResourceFolder.h"
#include "util/Misc.h"
#include "util/ProcessServices.h"
#include "util/ui/CWindowUtil.h"

namespace {

// Answers the next dialog of the layout with the message, noting the text of pane.
void AnswerNoting(ResIDT layout, MessageT message, PaneIDT pane, std::string& text) {
    // The answer must be registered before the dialog opens, because the call that shows it
    // returns only once it is closed. The lambda runs later, while the dialog is up: it copies
    // pane but refers to text, so the caller's string must live until then.
    DialogAnswer answer;
    answer.message = message;
    answer.inspect = [pane, &text](LWindow* dialog) { Misc::GetDescriptor(dialog, pane, text); };
    DialogScript::Answer(layout, answer);
}

TEST_F(UtilUITest, QuestionDialogAnswersTheButtonMessage) {
    std::string shown;
    AnswerNoting(CWindowUtil::kAskLayout, msg_Cancel, CWindowUtil::kAskText, shown);
    EXPECT_EQ(CWindowUtil::ShowPpobMessageAskDlg("Replace the layout?", CWindowUtil::kAskLayout), msg_Cancel);
    EXPECT_EQ(shown, "Replace the layout?");
    // The dialog must be gone from the window list once its answer is returned.
    EXPECT_EQ(LWindow::GetWindowList().size(), 0u);
}

TEST_F(UtilUITest, QuestionWithoutItsTextPaneUsesTheFirstStaticText) {
    // Layout 3000 is supplied for this test only. A push button precedes the texts, and of the two
    // static texts pane 7 comes first, so it must receive the question.
    ScopedResourceFolder resources;
    resources.Add("layouts/3000.json", R"({"class": "dlog", "frame": [0, 0, 200, 100], "panes": [
        {"class": "pbut", "id": 900, "frame": [100, 60, 80, 24], "text": "OK", "message": 900},
        {"class": "stxt", "id": 7, "frame": [10, 10, 180, 40]},
        {"class": "stxt", "id": 8, "frame": [10, 50, 80, 20]}]})");
    std::string shown;
    AnswerNoting(3000, msg_OK, 7, shown);
    EXPECT_EQ(CWindowUtil::ShowPpobMessageAskDlg("Go on?", 3000), msg_OK);
    EXPECT_EQ(shown, "Go on?");
}

TEST_F(UtilUITest, AMissingDialogLayoutAnswersZero) {
    // With no such layout nothing is shown, and the 0 matches neither msg_OK nor msg_Cancel.
    EXPECT_EQ(CWindowUtil::ShowPpobDlg(31999), 0);
}

TEST_F(UtilUITest, PlainMessagesFormatTextAndCode) {
    const SInt32 code = 12;
    const SInt16 shortCode = -43;
    struct Case {
        std::function<void()> show;
        std::string expected;
    };
    // Text first puts four spaces before the code, code first puts two after it, and without text
    // the brackets stand alone. The casts on null pointers pick the overload. The 600 characters
    // are cut to 255, which drops the code as well.
    const Case cases[] = {
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg("Disk full", &code); }, "Disk full    [12]"},
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg(&code, "Disk full"); }, "[12]  Disk full"},
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg(static_cast<const char*>(nullptr), static_cast<const SInt32*>(nullptr)); }, ""},
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg(nullptr, &code); }, "[12]"},
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg("Lost", static_cast<const SInt16*>(nullptr)); }, "Lost    [0]"},
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg(&shortCode, "Missing"); }, "[-43]  Missing"},
        // A "%" in a message is text, never a format.
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg("100% %s %d", &code); }, "100% %s %d    [12]"},
        {[&] { CWindowUtil::ShowPpobCMessagePlaneDlg(std::string(600, 'x').c_str(), &code); }, std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        // Preset so that the case expecting an empty text fails if no dialog appears.
        std::string shown = "not shown";
        AnswerNoting(CWindowUtil::kPlainMessageLayout, msg_OK, CWindowUtil::kMessageText, shown);
        c.show();
        EXPECT_EQ(shown, c.expected);
    }
}

TEST_F(UtilUITest, AMessageInTheBackgroundIsStillShown) {
    // The test program is never the active application of the X server.
    ASSERT_FALSE(isFrontProcess());
    std::string shown;
    AnswerNoting(CWindowUtil::kMessageLayout, msg_OK, CWindowUtil::kMessageText, shown);
    CWindowUtil::ShowPpobMessageDlg("Saved.");
    EXPECT_EQ(shown, "Saved.");
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), 1u);
}

TEST_F(UtilUITest, AboutBoxClosesByItselfAfterThreeSeconds) {
    ManualClock clock(1000000);
    // Moves the manual clock along while the dialog runs, so three seconds pass without a real
    // wait.
    TickPerPass ticker(clock);
    const UInt32 start = TickCount();
    CWindowUtil::ShowAboutBox(1);
    // There are 60 ticks to a second, so three seconds are 180. The box closes just after that,
    // with two ticks of slack. No answer is scripted, so nothing else closes it.
    EXPECT_GT(TickCount() - start, 180u);
    EXPECT_LE(TickCount() - start, 182u);
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kAboutLayout), 1u);
}

TEST_F(UtilUITest, AboutBoxClosesOnOK) {
    DialogAnswer answer;
    // The box runs for three passes before the answer comes, so it is dismissed while open and not
    // at once.
    answer.afterPasses = 3;
    DialogScript::Answer(CWindowUtil::kAboutLayout, answer);
    CWindowUtil::ShowAboutBox(0);
    EXPECT_EQ(LWindow::GetWindowList().size(), 0u);
}

} // namespace
