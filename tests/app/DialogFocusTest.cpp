// The keyboard focus of the dialogs with text fields: each shows with its first field
// holding the focus and its text selected, so that typing replaces it; on Layout Size the
// keys a user types, "16 Tab 12 Return", give the layout 16 x 12.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "platform/Errors.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LWidgetPane.h"
#include "tests/support/ui/UITestSupport.h"
#include "windows/CLayoutSizeWindow.h"
#include "windows/CMovieSettingsDialog.h"
#include "windows/CPreferenceWindow.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The sample's numbered switch.
constexpr TrackCell kSwitchCell{4, 2};

QLineEdit* FieldOf(LWindow* dialog, PaneIDT field) {
    auto* pane = dynamic_cast<LWidgetPane*>(dialog->FindPaneByID(field));
    return pane != nullptr ? qobject_cast<QLineEdit*>(pane->GetWidget()) : nullptr;
}

// Once the dialog is active: whether the field holds the keyboard focus with its whole
// text, which is not empty, selected.
testing::AssertionResult FocusedWithTextSelected(LWindow* dialog, PaneIDT field) {
    if (!QTest::qWaitForWindowActive(dialog->GetHostWidget()->window(), UITest::kPatienceMs)) {
        return testing::AssertionFailure() << "the dialog did not become active";
    }
    QLineEdit* edit = FieldOf(dialog, field);
    if (edit == nullptr) return testing::AssertionFailure() << "no edit field";
    const QWidget* focused = QApplication::focusWidget();
    if (focused != edit) {
        return testing::AssertionFailure()
               << "the focus is on " << (focused ? focused->metaObject()->className() : "nothing");
    }
    if (edit->text().isEmpty() || edit->selectedText() != edit->text()) {
        return testing::AssertionFailure()
               << "\"" << edit->selectedText().toStdString() << "\" of \""
               << edit->text().toStdString() << "\" selected";
    }
    return testing::AssertionSuccess();
}

class DialogFocusTest : public ActiveEditorTest {
protected:
    void SetUp() override {
        ActiveEditorTest::SetUp();
        // The resize needs the train controller.
        CTrainControler::InitCTrainControler();
    }

    // The editor in front again, as the user has it when choosing a menu command.
    void BringEditorToFront() {
        mWindow->Select();
        ASSERT_TRUE(
            QTest::qWaitForWindowActive(mWindow->GetHostWidget()->window(), UITest::kPatienceMs));
    }

    // The next modal dialog of the layout, seen by the check while it is up, then cancelled.
    static void WhileUp(ResIDT layout, std::function<void(LWindow*)> check) {
        DialogAnswer answer;
        answer.message = msg_Cancel;
        answer.inspect = std::move(check);
        DialogScript::Answer(layout, answer);
    }
};

TEST_F(DialogFocusTest, EachDialogShowsWithItsFirstFieldFocusedAndItsTextSelected) {
    const std::string path = SamplePath();
    FSSpec sample{path.substr(0, path.rfind('/')), path.substr(path.rfind('/') + 1)};
    ASSERT_EQ(mWindow->LoadFile(sample), noErr);
    using Check = std::function<void(LWindow*)>;
    const struct {
        const char* dialog;
        PaneIDT field;
        // Opens the dialog, lets the check see it while it is up and closes it.
        std::function<void(const Check&)> run;
    } kCases[] = {
        {"Layout Size", CLayoutSizeWindow::kColumnsPane,
         [](const Check& check) {
             WhileUp(CLayoutSizeWindow::kLayoutID, check);
             CLayoutSizeWindow::CreateCLayoutSizeWindow();
         }},
        {"Switch Number", FOUR_CHAR_CODE("numb"),
         [this](const Check& check) {
             CTrackItem::SetSelectTrack(0, kSwitchCell, kSwitchCell);
             WhileUp(CMainWindow::kSwitchNumberLayout, check);
             mWindow->renumberingSwitch();
         }},
        {"Movie Settings", movie_settings::kFrameRateID,
         [](const Check& check) {
             WhileUp(movie_settings::kLayoutID, check);
             SCSequenceSettings settings{};
             movie_settings::RunDialog(settings);
         }},
        // No modal dialog: the window stays open after its command.
        {"Preferences", CPreferenceWindow::kColumnsPane,
         [](const Check& check) {
             CPreferenceWindow* window = CPreferenceWindow::CreateCPreferenceWindow(
                 CPreferenceWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
             ASSERT_NE(window, nullptr);
             check(window);
             window->ListenToMessage(msg_Cancel, nullptr);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dialog);
        BringEditorToFront();
        bool seen = false;
        c.run([&](LWindow* dialog) {
            EXPECT_TRUE(FocusedWithTextSelected(dialog, c.field));
            seen = true;
        });
        EXPECT_TRUE(seen);
    }
}

TEST_F(DialogFocusTest, LayoutSizeTakesTheSizeTypedWithTabBetweenTheFields) {
    BringEditorToFront();
    DialogAnswer typing;
    // The keys end the dialog; a dialog they never reach is cancelled once the patience
    // runs out, so that the test ends.
    typing.message = msg_Nothing;
    typing.inspect = [](LWindow* dialog) {
        ASSERT_TRUE(
            QTest::qWaitForWindowActive(dialog->GetHostWidget()->window(), UITest::kPatienceMs));
        QTimer::singleShot(UITest::kPatienceMs, dialog->GetHostWidget(),
                           [ref = LWindow::RefOf(dialog)] {
                               if (LWindow* left = LWindow::FindWindow(ref)) left->ClickCloseBox();
                           });
        EXPECT_TRUE(UITest::TypeKeys(dialog, {"1", "6", "Tab", "1", "2", "Return"}));
    };
    DialogScript::Answer(CLayoutSizeWindow::kLayoutID, typing);
    EXPECT_EQ(CLayoutSizeWindow::CreateCLayoutSizeWindow(), msg_OK);
    SInt32 columns = 0;
    SInt32 rows = 0;
    mWindow->GetDocument()->GetSize(columns, rows);
    EXPECT_EQ(columns, 16);
    EXPECT_EQ(rows, 12);
}

} // namespace
