// Save As through the program's file chooser: the layout's name and folder proposed, layouts
// listed, ".vnl" added to a name typed without a suffix, the layout written where the user
// chose and the window renamed; a cancel changes nothing. A failed save names the file and
// the reason, through a link too.
#include "tests/app/EditorFixture.h"

#include "platform/PascalString.h"
#include "platform/files/CSidecar.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/UFileChooser.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "util/ui/CWindowUtil.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <climits>
#include <unistd.h>

namespace {

// How often the test looks for a question to replace a file.
constexpr int kLookEveryMs = 10;

FSSpec SampleSpec() {
    const std::string sample = EditorTest::SamplePath();
    const size_t slash = sample.rfind('/');
    return FSSpec{sample.substr(0, slash), sample.substr(slash + 1)};
}

class SaveAsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        CMainWindow::SetSaveAsChooser(&UFileChooser::AskSaveDocument);
    }
    void TearDown() override {
        FileChooserScript::Clear();
        CMainWindow::SetSaveAsChooser(nullptr);
        EditorTest::TearDown();
    }
};

TEST_F(SaveAsTest, SaveAsWritesWhereTheChooserSaysAndOffersTheLayoutsNameAndFolder) {
    ScratchFolder folder;
    CMainWindow* window = MakeEditor();
    FSSpec sampleSpec = SampleSpec();
    ASSERT_EQ(window->LoadFile(sampleSpec), noErr);
    const std::string before = Title(window);

    FileChooserScript::Cancel();
    window->SaveAs();
    const SaveFileRequest& asked = FileChooserScript::LastSave();
    EXPECT_EQ(asked.defaultName, sampleSpec.name);
    EXPECT_EQ(asked.folder, sampleSpec.parent);
    EXPECT_EQ(asked.formatNames, std::vector<std::string>{"Vantorel Layout"});
    EXPECT_EQ(asked.formatSuffixes, std::vector<std::string>{"vnl"});
    EXPECT_EQ(Title(window), before);
    EXPECT_TRUE(folder.Names().empty());

    FileChooserScript::Choose(folder.Spec("copy.vnl"));
    window->SaveAs();
    EXPECT_TRUE(folder.Exists("copy.vnl"));
    EXPECT_EQ(Title(window), "copy.vnl : (14*10)");
    // A name typed without a suffix gets the layouts' one; a typed suffix stays.
    const struct {
        const char* typed;
        const char* saved;
    } names[] = {{"again", "again.vnl"}, {"plan.lay", "plan.lay"}};
    for (const auto& name : names) {
        FileChooserScript::Choose(folder.Spec(name.typed));
        window->SaveAs();
        EXPECT_TRUE(folder.Exists(name.saved)) << name.typed;
        EXPECT_EQ(window->GetCurrentFile(), folder.Spec(name.saved)) << name.typed;
    }
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "again.vnl");
    EXPECT_EQ(FileChooserScript::LastSave().folder, folder.Path());
    EXPECT_FALSE(folder.Exists("again"));
}

TEST_F(SaveAsTest, TheRealDialogProposesAnUntitledLayoutAsALayoutAndAddsItsSuffix) {
    ScratchFolder folder;
    CMainWindow* window = MakeEditor();
    QString offered;
    QStringList filters;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) return dialog->reject();
        offered = name->text();
        filters = dialog->nameFilters();
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        TypeFileName(dialog, QStringLiteral("plan"));
        AcceptFileDialog(dialog);
    });
    window->SaveAs();
    EXPECT_EQ(offered, "untitled.vnl");
    EXPECT_EQ(filters, QStringList{"Vantorel Layout (*.vnl)"});
    EXPECT_TRUE(folder.Exists("plan.vnl"));
    EXPECT_FALSE(folder.Exists("plan"));
    EXPECT_EQ(window->GetCurrentFile(), folder.Spec("plan.vnl"));

    // The next Save As starts in the layout's folder.
    QString startFolder;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        startFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    window->SaveAs();
    EXPECT_EQ(startFolder.toStdString(), folder.Path());
}

// The message dialog's text, kept by the next message dialog's answer.
void KeepNextMessage(std::string& shown, Rect* bounds = nullptr) {
    DialogAnswer answer;
    answer.message = msg_OK;
    answer.inspect = [&shown, bounds](LWindow* dialog) {
        Str255 text;
        if (LPane* pane = dialog->FindPaneByID(CWindowUtil::kMessageText)) shown = PascalToString(pane->GetDescriptor(text));
        if (bounds != nullptr) dialog->GetGlobalBounds(*bounds);
    };
    DialogScript::Answer(CWindowUtil::kMessageLayout, answer);
}

// Types name into the real Save As dialog in folder and saves: true when the dialog asked
// again (that dialog cancelled), with the message shown meanwhile.
bool TypedNameIsAskedAgain(CMainWindow* window, const ScratchFolder& folder, const std::string& name, std::string& shown) {
    shown.clear();
    KeepNextMessage(shown);
    bool askedAgain = false;
    std::unique_ptr<QObject> again;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        TypeFileName(dialog, QString::fromStdString(name));
        AcceptFileDialog(dialog);
        // Looked for once this dialog is closed: the next one shown.
        again = WhenFileDialogShowsAfterOthers([&askedAgain](QFileDialog* next) {
            askedAgain = true;
            next->reject();
        });
    });
    window->SaveAs();
    DialogScript::Clear();
    return askedAgain;
}

TEST_F(SaveAsTest, AFailedSaveSaysWhichFileAndWhyOverTheEditor) {
    ScratchFolder folder;
    CMainWindow* window = MakeEditor();
    const Rect placed{300, 200, 800, 900};
    window->DoSetBounds(placed);
    // A missing folder; a folder where the layout's Finder information is kept; a link to a
    // layout whose disk is gone; a link to a folder; links that loop; a link where the
    // Finder information is kept.
    ASSERT_TRUE(QDir(QString::fromStdString(folder.Path())).mkdir("._taken.vnl"));
    ASSERT_TRUE(QDir(QString::fromStdString(folder.Path())).mkdir("sub"));
    const std::string stick = folder.PathOf("stick/plan.vnl");
    ASSERT_EQ(symlink(stick.c_str(), folder.PathOf("plan.vnl").c_str()), 0);
    ASSERT_EQ(symlink("sub", folder.PathOf("sub.vnl").c_str()), 0);
    ASSERT_EQ(symlink("back.vnl", folder.PathOf("loop.vnl").c_str()), 0);
    ASSERT_EQ(symlink("loop.vnl", folder.PathOf("back.vnl").c_str()), 0);
    ASSERT_EQ(symlink("elsewhere", folder.PathOf("._linked.vnl").c_str()), 0);
    const std::vector<std::string> names = folder.Names();
    const struct {
        FSSpec file;
        const char* says;
    } cases[] = {
        {FSSpec{folder.PathOf("no such folder"), "plan.vnl"},
         "“plan.vnl” could not be saved because its folder was not found."},
        {folder.Spec("taken.vnl"),
         "“taken.vnl” could not be saved because a folder “._taken.vnl” stands where its Finder information is kept."},
        {folder.Spec("plan.vnl"), "“plan.vnl” could not be saved because its folder was not found."},
        {folder.Spec("sub.vnl"), "“sub.vnl” could not be saved because a folder stands at that name, or a link to a folder."},
        {folder.Spec("loop.vnl"), "“loop.vnl” could not be saved because the links it leads through go round in a loop."},
        {folder.Spec("linked.vnl"),
         "“linked.vnl” could not be saved because a link “._linked.vnl” stands where its Finder information is kept."},
    };
    for (auto c : cases) {
        std::string shown;
        Rect dialogBounds{};
        KeepNextMessage(shown, &dialogBounds);
        EXPECT_NE(window->SaveFile(c.file), noErr) << c.file.parent;
        EXPECT_EQ(shown, c.says) << c.file.parent;
        // The message stands in the middle of the window it concerns.
        EXPECT_EQ((dialogBounds.left + dialogBounds.right) / 2, (placed.left + placed.right) / 2);
        EXPECT_EQ((dialogBounds.top + dialogBounds.bottom) / 2, (placed.top + placed.bottom) / 2);
    }
    // The link stays, leading where it led.
    char target[PATH_MAX] = {};
    EXPECT_GT(readlink(folder.PathOf("plan.vnl").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(target, stick);
    EXPECT_EQ(folder.Names(), names);
}

// A name whose sidecar's name ("._" and the name) would not fit in a folder entry is refused
// with a message that shows it shortened, and the dialog asks again; one byte shorter saves,
// sidecar and all. The real dialog refuses a name that its added suffix makes too long.
TEST_F(SaveAsTest, ANameTooLongForItsSidecarIsRefusedAndAskedAgain) {
    ScratchFolder folder;
    CMainWindow* window = MakeEditor();
    const std::string fits = std::string(CSidecar::kMaxOwnerNameBytes - 4, 'n') + ".vnl";
    const std::string tooLong = "x" + fits;
    const std::string refused = "“nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn…nnnnnnnn.vnl” cannot be used: the name is too long for "
                                "Vantorel to keep the file’s type and creator beside it. Choose a shorter name.";
    std::string shown;
    KeepNextMessage(shown);
    FileChooserScript::Choose(folder.Spec(tooLong));
    FileChooserScript::Choose(folder.Spec(fits));
    window->SaveAs();
    DialogScript::Clear();
    EXPECT_EQ(shown, refused.substr(0, refused.find('n')) + "x" + refused.substr(refused.find('n') + 1));
    EXPECT_EQ(FileChooserScript::ShownCount(), 2u);
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, tooLong);
    EXPECT_EQ(window->GetCurrentFile(), folder.Spec(fits));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"._" + fits, fits}));

    // The real dialog: a name that fits only without its suffix, typed in a folder where no
    // file is selected for the layout's own name.
    FileChooserScript::Clear();
    ScratchFolder other;
    EXPECT_TRUE(TypedNameIsAskedAgain(window, other, std::string(CSidecar::kMaxOwnerNameBytes - 2, 'n'), shown));
    EXPECT_EQ(shown, refused);
    EXPECT_TRUE(other.Names().empty());
}

// A name where the program keeps another file's type and creator ("._name") is refused with
// a message, and the dialog asks again there; the sidecar it names stays as it was. The real
// dialog does not ask to replace that hidden file first.
TEST_F(SaveAsTest, ANameWhereASidecarIsKeptIsRefusedAndAskedAgain) {
    ScratchFolder folder;
    CMainWindow* window = MakeEditor();
    FileChooserScript::Choose(folder.Spec("plan.vnl"));
    window->SaveAs();
    const std::string sidecar = folder.Read("._plan.vnl");
    ASSERT_FALSE(sidecar.empty());
    const std::string refused = "“._plan.vnl” cannot be used: names beginning with “._” are where Vantorel keeps "
                                "another file’s type and creator. Choose another name.";

    std::string shown;
    KeepNextMessage(shown);
    FileChooserScript::Choose(folder.Spec("._plan.vnl"));
    FileChooserScript::Cancel();
    window->SaveAs();
    DialogScript::Clear();
    EXPECT_EQ(shown, refused);
    EXPECT_EQ(FileChooserScript::ShownCount(), 3u);
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "._plan.vnl");
    EXPECT_EQ(FileChooserScript::LastSave().folder, folder.Path());
    EXPECT_EQ(folder.Read("._plan.vnl"), sidecar);
    EXPECT_EQ(window->GetCurrentFile(), folder.Spec("plan.vnl"));

    // The real dialog: any question to replace the hidden file is answered No.
    FileChooserScript::Clear();
    bool askedToReplace = false;
    QTimer answerNo;
    QObject::connect(&answerNo, &QTimer::timeout, [&askedToReplace]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* question = qobject_cast<QMessageBox*>(widget);
            if (question == nullptr || !question->isVisible()) continue;
            askedToReplace = true;
            question->reject();
        }
    });
    answerNo.start(kLookEveryMs);
    EXPECT_TRUE(TypedNameIsAskedAgain(window, folder, "._plan.vnl", shown));
    EXPECT_FALSE(askedToReplace);
    EXPECT_EQ(shown, refused);
    EXPECT_EQ(folder.Read("._plan.vnl"), sidecar);
}

} // namespace
