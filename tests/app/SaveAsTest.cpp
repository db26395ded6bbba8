// Save As through the program's file chooser: the current name offered, the layout written
// where the user chose and the window renamed; a cancel changes nothing.
#include "tests/app/EditorFixture.h"

#include "platform/ui/FileChooserScript.h"
#include "platform/ui/UFileChooser.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST_F(EditorTest, SaveAsWritesWhereTheChooserSaysAndOffersTheCurrentName) {
    ScratchFolder folder;
    CMainWindow::SetSaveAsChooser(&UFileChooser::AskSaveDocument);
    CMainWindow* window = MakeEditor();
    const std::string sample = SamplePath();
    const size_t slash = sample.rfind('/');
    FSSpec sampleSpec{sample.substr(0, slash), sample.substr(slash + 1)};
    ASSERT_EQ(window->LoadFile(sampleSpec), noErr);
    const std::string before = Title(window);

    FileChooserScript::Cancel();
    window->SaveAs();
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, sampleSpec.name);
    EXPECT_EQ(Title(window), before);
    EXPECT_TRUE(folder.Names().empty());

    FileChooserScript::Choose(folder.Spec("copy.vnl"));
    window->SaveAs();
    EXPECT_TRUE(folder.Exists("copy.vnl"));
    EXPECT_EQ(Title(window), "copy.vnl : (14*10)");
    FileChooserScript::Choose(folder.Spec("again.vnl"));
    window->SaveAs();
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "copy.vnl");
    EXPECT_TRUE(folder.Exists("again.vnl"));

    FileChooserScript::Clear();
    CMainWindow::SetSaveAsChooser(nullptr);
}

} // namespace
