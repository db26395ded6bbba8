// The file chooser: scripted answers, the preview image, and the real dialogs driven as a
// user would (filtered listing, preview, typed name, accept).
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "tests/support/ui/UITestSupport.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/UFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <algorithm>

namespace {

// Exercises the chooser along two paths. In the scripted one, answers are queued first and each
// Ask call takes the next without a dialog. In the real one, a callback is registered before the
// Ask call, drives the dialog while that call waits, and must close it by accepting or rejecting.
// What the callback sees is stored in locals of the test and checked after the call returns. The
// open tests share one request, whose filter and preview functions judge a file by its name alone.
constexpr UInt32 kRed = 0xFF0000;
constexpr UInt32 kWhite = 0xFFFFFF;

// Lists files whose name ends in ".pic"; under the second type, every file.
Boolean PicturesOnly(const FSSpec& file, size_t typeIndex) {
    // typeIndex is the position in the request's typeNames, so 1 is "All files". The suffix test
    // is case-sensitive: "a.PIC" passes only under index 1.
    return typeIndex == 1 || file.name.ends_with(".pic");
}

// Paints the top-left quarter red for pictures; none for other files.
Boolean RedQuarter(const FSSpec& file, GWorldPtr image, const Rect& area) {
    // Returning false before drawing tells the chooser there is no preview, and NewPreviewImage
    // then gives null.
    if (!file.name.ends_with(".pic")) return false;
    SavedGWorld saved;
    SetGWorld(image, nullptr);
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    // Rect lists top, left, bottom, right. Halving the coordinates gives a quarter because the
    // area is taken to start at 0,0: {0, 0, 100, 100} becomes {0, 0, 50, 50}.
    const Rect quarter{area.top, area.left, SInt16(area.bottom / 2), SInt16(area.right / 2)};
    PaintRect(&quarter);
    return true;
}

UInt32 Pixel(GWorldPtr image, int h, int v) {
    PixMapHandle pixels = GetGWorldPixMap(image);
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    // The row stride is in bytes and may exceed the image's width, so it is divided by the four
    // bytes of a pixel: with 64 bytes a row, h 3 and v 2 read element 2 * 16 + 3 = 35. The mask
    // drops the top byte, which holds no colour, so the result compares with kRed and kWhite. h
    // and v must lie inside the image, as nothing checks them.
    return base[v * (GetPixRowBytes(pixels) / 4) + h] & 0xFFFFFF;
}

OpenFileRequest PictureRequest() {
    OpenFileRequest request;
    // The order matters: PicturesOnly and the type indexes in the tests rely on "All files" being
    // second.
    request.typeNames = {"Pictures", "All files"};
    request.filter = &PicturesOnly;
    request.preview = &RedQuarter;
    return request;
}

// The names the dialog's file list shows, once its folder's listing holds each of present
// (hidden names too, which the dialog is set to show as a user may).
QStringList ShownOnceListed(QFileDialog* dialog, const ScratchFolder& folder, const std::vector<std::string>& present) {
    dialog->setFilter(dialog->filter() | QDir::Hidden);
    auto* files = dialog->findChild<QFileSystemModel*>();
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    // An empty list fails the callers' comparisons, since they expect one name.
    if (files == nullptr || view == nullptr) return {};
    // The model reads the folder in the background, so a name missing from the view proves nothing
    // until the model knows the file. The model is asked, not the view, because the view leaves
    // out filtered names and the wait would then never succeed for them.
    const bool listed = QTest::qWaitFor([&]() {
        return std::all_of(present.begin(), present.end(), [&](const std::string& name) {
            return files->index(QString::fromStdString(folder.PathOf(name))).isValid();
        });
    }, UITest::kPatienceMs);
    QStringList names;
    // After a time-out listed is false and the names stay empty, so a slow listing can't pass as a
    // filtered one.
    for (int row = 0; listed && row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    // Sorted so that the comparison does not depend on the view's order.
    names.sort();
    return names;
}

class FileChooserTest : public UITest {
protected:
    void TearDown() override {
        // Answers a test left unused would otherwise be taken by the next test's Ask call.
        FileChooserScript::Clear();
        UITest::TearDown();
    }
};

TEST_F(FileChooserTest, ScriptedAnswersComeInOrderAndKeepTheRequest) {
    ScratchFolder folder;
    // The file is never written: a scripted choice is handed back without needing to exist.
    FileChooserScript::Choose(folder.Spec("a.pic"), 1);
    FileChooserScript::Cancel(1);
    const OpenFileRequest request = PictureRequest();
    FileChoice choice;
    EXPECT_EQ(UFileChooser::AskOpenOneFile(request, choice), noErr);
    EXPECT_EQ(choice.file, folder.Spec("a.pic"));
    EXPECT_EQ(choice.typeIndex, 1u);

    // A cancel leaves the file as it was but reports the type chosen.
    SaveFileRequest save;
    save.defaultName = "layout";
    // Reset so that the type index 1 seen below comes from the cancel and not from the first
    // answer.
    choice = FileChoice{};
    EXPECT_EQ(UFileChooser::AskSaveFile(save, choice), userCanceledErr);
    EXPECT_EQ(choice.file, FSSpec{});
    EXPECT_EQ(choice.typeIndex, 1u);
    // Open and save requests share one count.
    EXPECT_EQ(FileChooserScript::ShownCount(), 2u);
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "layout");
    // The request's filter can be asked as the dialog would.
    EXPECT_TRUE(FileChooserScript::LastOpen().filter(folder.Spec("a.pic"), 0));
    EXPECT_FALSE(FileChooserScript::LastOpen().filter(folder.Spec("b.txt"), 0));
}

TEST_F(FileChooserTest, ThePreviewIsDrawnOnWhiteOrIsNone) {
    ScratchFolder folder;
    OpenFileRequest request = PictureRequest();
    GWorldPtr image = UFileChooser::NewPreviewImage(request, folder.Spec("a.pic"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixel(image, 0, 0), kRed);
    // The far corner lies outside the painted quarter, so it shows the background the chooser laid
    // down before calling the preview.
    EXPECT_EQ(Pixel(image, UFileChooser::kPreviewSize - 1, UFileChooser::kPreviewSize - 1), kWhite);
    DisposeGWorld(image);
    EXPECT_EQ(UFileChooser::NewPreviewImage(request, folder.Spec("b.txt")), nullptr);
    request.preview = nullptr;
    // Even a picture has no preview once the request carries no preview function.
    EXPECT_EQ(UFileChooser::NewPreviewImage(request, folder.Spec("a.pic")), nullptr);
}

TEST_F(FileChooserTest, TheRealOpenDialogListsWhatTheFilterTakesAndPreviewsIt) {
    ScratchFolder folder;
    folder.Write("a.pic", "picture");
    folder.Write("b.txt", "text");
    QStringList pictures;
    QStringList everything;
    bool previewShown = false;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        pictures = ListedFileNames(dialog, 1);
        ChooseFileType(dialog, 1);
        everything = ListedFileNames(dialog, 2);
        // Back to the first type, which is why the choice reports index 0 at the end.
        ChooseFileType(dialog, 0);
        TypeFileName(dialog, "a.pic");
        // Emitted by hand so that the preview does not depend on a click in the list.
        emit dialog->currentChanged(QString::fromStdString(folder.PathOf("a.pic")));
        auto* preview = dialog->findChild<QLabel*>(QStringLiteral("preview"));
        previewShown = preview != nullptr && !preview->pixmap().isNull();
        AcceptFileDialog(dialog);
    });
    FileChoice choice;
    EXPECT_EQ(UFileChooser::AskOpenOneFile(PictureRequest(), choice), noErr);
    EXPECT_EQ(pictures, QStringList{"a.pic"});
    EXPECT_EQ(everything, (QStringList{"a.pic", "b.txt"}));
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(choice.file, folder.Spec("a.pic"));
    EXPECT_EQ(choice.typeIndex, 0u);
}

// Sidecars ("._name") are the program's own bookkeeping: neither dialog lists them, even
// with hidden files shown and a filter or suffix that takes them.
TEST_F(FileChooserTest, TheRealDialogsNeverListASidecar) {
    ScratchFolder folder;
    folder.Write("plan.vnl", "layout");
    folder.Write("._plan.vnl", "sidecar");
    // This one has no "foo.vnl" beside it, so a sidecar without its main file must be hidden as
    // well.
    folder.Write("._foo.vnl", "sidecar");
    // The sidecars are included so that the wait lasts until the model knows them; only then does
    // their absence from the view mean they were left out.
    const std::vector<std::string> present = {"plan.vnl", "._plan.vnl", "._foo.vnl"};
    QStringList opened;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        // Under this type PicturesOnly takes every name, so it can't be what hides the sidecars.
        ChooseFileType(dialog, 1);
        opened = ShownOnceListed(dialog, folder, present);
        dialog->reject();
    });
    FileChoice choice;
    EXPECT_EQ(UFileChooser::AskOpenOneFile(PictureRequest(), choice), userCanceledErr);
    EXPECT_EQ(opened, QStringList{"plan.vnl"});

    QStringList saved;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        saved = ShownOnceListed(dialog, folder, present);
        dialog->reject();
    });
    SaveFileRequest request;
    request.formatNames = {"Layout"};
    // Both sidecars end in this suffix too, so the suffix does not exclude them.
    request.formatSuffixes = {"vnl"};
    EXPECT_EQ(UFileChooser::AskSaveFile(request, choice), userCanceledErr);
    EXPECT_EQ(saved, QStringList{"plan.vnl"});
}

TEST_F(FileChooserTest, TheRealSaveDialogOffersTheDefaultNameAndTakesATypedOne) {
    ScratchFolder folder;
    QString offered;
    WhenFileDialogShows([&](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Rejecting lets the waiting Ask call return; offered stays empty and the checks below
        // fail instead of hanging.
        if (name == nullptr) return dialog->reject();
        // Read before a name is typed over it.
        offered = name->text();
        dialog->setDirectory(QString::fromStdString(folder.Path()));
        TypeFileName(dialog, QStringLiteral("new layout"));
        AcceptFileDialog(dialog);
    });
    FSSpec chosen;
    EXPECT_TRUE(UFileChooser::AskSaveDocument("Station", chosen));
    EXPECT_EQ(offered, "Station");
    // The typed name comes back as it is, with no suffix added.
    EXPECT_EQ(chosen, folder.Spec("new layout"));

    // Cancelled: false, the FSSpec untouched.
    WhenFileDialogShows([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(UFileChooser::AskSaveDocument("Station", chosen));
    // chosen still holds the first answer, so a cancel that wrote to it would show here.
    EXPECT_EQ(chosen, folder.Spec("new layout"));
}

TEST_F(FileChooserTest, TheRealSaveDialogAnswersATypedPlaceWhoseFolderIsMissingOrNoFolder) {
    // The save there fails and says why; a dialog that dropped the place said nothing.
    ScratchFolder folder;
    // A plain file, used below as if it were a folder.
    folder.Write("notes.txt", "notes\n");
    const struct {
        std::string typed;
        FSSpec place;
    } cases[] = {
        {"no-folder/sub/q.vnl", FSSpec{folder.PathOf("no-folder/sub"), "q.vnl"}},
        {folder.PathOf("notes.txt/q.vnl"), FSSpec{folder.PathOf("notes.txt"), "q.vnl"}},
        {folder.PathOf("no-folder/../gone/q.vnl"), FSSpec{folder.PathOf("gone"), "q.vnl"}},
    };
    for (const auto& c : cases) {
        WhenFileDialogShows([&](QFileDialog* dialog) {
            dialog->setDirectory(QString::fromStdString(folder.Path()));
            TypeFileName(dialog, QString::fromStdString(c.typed));
            AcceptFileDialog(dialog);
        });
        FSSpec chosen;
        EXPECT_TRUE(UFileChooser::AskSaveDocument("Station", chosen)) << c.typed;
        // A relative place is resolved against the dialog's folder, and ".." is worked out on the
        // text of the path: "no-folder/../gone" becomes "gone" although no-folder does not exist.
        EXPECT_EQ(chosen, c.place) << c.typed;
    }
    // Asking for a place creates nothing, neither the missing folders nor the file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"notes.txt"});
}

} // namespace
