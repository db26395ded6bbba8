// The program's own dialogs (the save question, the progress window) stand on the style's
// window colour, not on a black port. The save question over the editor is kept as a
// screenshot.
#include "tests/app/EditorFixture.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/WindowBackground.h"

namespace {

// A point of each window that no pane covers.
constexpr int kBare = 4;

QRgb Bare(LWindow* window) {
    window->UpdatePort();
    return EditorTest::PortImage(window).pixel(kBare, kBare) & 0xFFFFFF;
}

QRgb Background(LWindow* window) {
    const RGBColor colour = WindowBackgroundColor(window);
    return qRgb(colour.red >> 8, colour.green >> 8, colour.blue >> 8) & 0xFFFFFF;
}

TEST_F(EditorTest, TheSaveQuestionAndTheProgressWindowStandOnTheWindowColour) {
    CMainWindow* window = MakeEditor();
    CMainWindow::ChangeDocument();
    QRgb bare = 0;
    QRgb background = 1;
    DialogAnswer answer;
    answer.message = msg_Cancel;
    answer.inspect = [&](LWindow* dialog) {
        bare = Bare(dialog);
        background = Background(dialog);
        KeepScreenshot("editor-save-question.png");
    };
    DialogScript::Answer(CMainWindow::kSaveChangesLayout, answer);
    EXPECT_FALSE(window->CheckSaveFile());
    EXPECT_EQ(bare, background);

    CMainWindow::CreateProgressWindow(10, "Loading");
    LWindow* progress = CMainWindow::GetProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(Bare(progress), Background(progress));
    CMainWindow::DisposeProgressWindow();
}

} // namespace
