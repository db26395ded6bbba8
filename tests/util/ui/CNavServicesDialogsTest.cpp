// The graphic file dialogs: which files they list (by Finder type, else by content), the
// preview drawn by the image readers, the save formats, and once the real dialog.
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/FileDialogDriver.h"
#include "tests/util/ui/PictureFixtures.h"
#include "tests/util/ui/UtilUITest.h"

#include "platform/files/FinderInfo.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/ui/FileChooserScript.h"
#include "util/image/GraphicFiles.h"
#include "util/image/ImageFiles.h"
#include "util/ui/CNavServicesDialogs.h"

#include <QFileDialog>

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

constexpr UInt32 kCallerFlags = 0xE5;

// Reads the info before changing the type, so the other fields survive. The ASSERT leaves this
// helper alone; the calling test is marked as failed but runs on.
void SetType(const FSSpec& file, OSType type) {
    FInfo info;
    FSpGetFInfo(file, &info);
    info.fdType = type;
    ASSERT_EQ(FSpSetFInfo(file, &info), noErr);
}

// The bytes this process has read from files and pipes so far.
uint64_t BytesReadSoFar() {
    // Linux lists its counters here as a name and a number on each line, and "rchar" counts the
    // bytes passed by read calls, cached or not. Reading this list adds to the count too, so a
    // difference of two results is slightly too high.
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    ADD_FAILURE() << "no read count";
    return 0;
}

// A sparse file of the size that begins with the head; with the tail at its very end.
void WriteSparse(const std::string& path, off_t size, const std::string& head, const std::string& tail = {}) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), ssize_t(head.size()));
    // The file is first set to end where the tail begins; writing the tail there brings it to the
    // exact size. The gap after the head takes no disk space and reads as zeros. With an empty
    // tail the last write has length 0 and returns 0, which still matches.
    ASSERT_EQ(::ftruncate(fd, size - off_t(tail.size())), 0);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size - off_t(tail.size())), ssize_t(tail.size()));
    ::close(fd);
}

class GraphicDialogTest : public UtilUITest {
protected:
    void SetUp() override {
        UtilUITest::SetUp();
        mFolder.Write("notes.txt", "plain text, no picture");
        // The content is plain text, so just the Finder type set below can make this file count as
        // a picture.
        mFolder.Write("typed.txt", "plain text, typed as a picture");
        SetType(mFolder.Spec("typed.txt"), FOUR_CHAR_CODE("PICT"));
        WriteSolidPicture(mFolder.Spec("tall.bmp"), 20, 80, kTestRed, kGraphicBMP);
        WriteSolidPicture(mFolder.Spec("wide.jpg"), 64, 32, kTestRed, kGraphicJPEG);
    }
    void TearDown() override {
        // The scripted answers are static and would otherwise reach the next test's dialog.
        FileChooserScript::Clear();
        UtilUITest::TearDown();
    }

    ScratchFolder mFolder;
};

TEST_F(GraphicDialogTest, TheOpenDialogListsPicturesByTypeOrContentAndTakesOneFile) {
    FSSpec out = mFolder.Spec("untouched");
    // The answer is scripted before the dialog is asked for; the call then returns at once without
    // showing a window.
    FileChooserScript::Cancel();
    EXPECT_FALSE(CNavServicesDialogs::AskOpenGraphicOneFile(out, kCallerFlags));
    EXPECT_EQ(out, mFolder.Spec("untouched"));

    const OpenFileRequest& request = FileChooserScript::LastOpen();
    // The list of type names is empty: this dialog has no popup, and its filter is called with
    // item 0.
    EXPECT_TRUE(request.typeNames.empty());
    const struct {
        const char* name;
        bool listed;
    } cases[] = {{"tall.bmp", true}, {"wide.jpg", true}, {"typed.txt", true}, {"notes.txt", false}};
    // The recorded request holds the filter given to the dialog, so each file can be put to it
    // directly. "typed.txt" passes by its type, though its content is text.
    for (const auto& c : cases) EXPECT_EQ(request.filter(mFolder.Spec(c.name), 0), c.listed) << c.name;

    FileChooserScript::Choose(mFolder.Spec("wide.jpg"));
    EXPECT_TRUE(CNavServicesDialogs::AskOpenGraphicOneFile(out, kCallerFlags));
    EXPECT_EQ(out, mFolder.Spec("wide.jpg"));
    // Without the previews bit the dialog shows none.
    FileChooserScript::Cancel();
    // Clears the previews bit and leaves the other flags as they are, so the missing preview can
    // come from nothing else.
    CNavServicesDialogs::AskOpenGraphicOneFile(out, kCallerFlags & ~CNavServicesDialogs::kNavAllowPreviews);
    EXPECT_FALSE(FileChooserScript::LastOpen().preview);
}

TEST_F(GraphicDialogTest, TheListingTellsAFileFromItsFirstBytesHoweverLargeTheFile) {
    // Beyond what a reader takes into memory, stored sparse: nothing, a PICT picture, and
    // an uncompressed TIFF picture whose directory stands at the file's end.
    constexpr off_t kLarge = off_t(300) << 20;
    constexpr char kPictVersion2[] = {0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 0x00, 0x11, 0x02, char(0xFF), 0x0C, 0x00};
    // One entry: compression (259), a short, 1 (none).
    const std::string tiffDirectory{1, 0, 3, 1, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::string tiffHead{'I', 'I', 42, 0};
    // The directory is 14 bytes long, so it starts at 314572800 - 14 = 314572786. This offset must
    // agree with where WriteSparse puts the tail.
    const auto directoryAt = uint32_t(kLarge - off_t(tiffDirectory.size()));
    // The offset is appended lowest byte first, in the byte order that "II" announces at the start
    // of a TIFF file.
    for (int shift = 0; shift < 32; shift += 8) tiffHead += char(directoryAt >> shift & 0xFF);
    WriteSparse(mFolder.PathOf("zeros.dat"), kLarge, "");
    // A PICT file has 512 header bytes before its picture data. The length is passed along because
    // the data contains zero bytes: a string made from the pointer alone would end at the first
    // one.
    WriteSparse(mFolder.PathOf("large.pct"), kLarge, std::string(512, '\0') + std::string(kPictVersion2, sizeof kPictVersion2));
    WriteSparse(mFolder.PathOf("large.tif"), kLarge, tiffHead, tiffDirectory);

    FileChooserScript::Cancel();
    FSSpec out;
    CNavServicesDialogs::AskOpenGraphicOneFile(out, kCallerFlags);
    const OpenFileRequest request = FileChooserScript::LastOpen();
    const struct {
        const char* name;
        bool listed;
    } cases[] = {{"zeros.dat", false}, {"large.pct", true}, {"large.tif", true}, {"tall.bmp", true}};
    for (const auto& c : cases) {
        const uint64_t before = BytesReadSoFar();
        EXPECT_EQ(request.filter(mFolder.Spec(c.name), 0), c.listed) << c.name;
        // The limit is 1 MiB against files of 300 MiB, wide enough that the bytes read for the
        // count itself do not matter.
        EXPECT_LT(BytesReadSoFar() - before, uint64_t(1) << 20) << c.name << ": no more than its first bytes are read";
    }
}

TEST_F(GraphicDialogTest, APreviewKeepsTheProportionsCentredAndANonPictureHasNone) {
    FileChooserScript::Cancel();
    FSSpec out;
    CNavServicesDialogs::AskOpenGraphicOneFile(out, kCallerFlags);
    const OpenFileRequest request = FileChooserScript::LastOpen();

    // 20 x 80 fitted into 160 x 160: 40 x 160 from h = 60.
    GWorldPtr image = UFileChooser::NewPreviewImage(request, mFolder.Spec("tall.bmp"));
    ASSERT_NE(image, nullptr);
    // The picture is 40 wide from 60, so 99 is its last column and 100 is white again. Row 80 is
    // the middle of the 160 x 160 preview.
    for (const auto& [h, expected] : {std::pair{59, kTestWhite}, {60, kTestRed}, {99, kTestRed}, {100, kTestWhite}}) {
        EXPECT_EQ(ImagePixel(image, h, 80), expected) << h;
    }
    DisposeGWorld(image);
    // The file is listed because of its type, but no reader makes a picture of its text. A listed
    // file may therefore have no preview.
    EXPECT_EQ(UFileChooser::NewPreviewImage(request, mFolder.Spec("typed.txt")), nullptr);
}

TEST_F(GraphicDialogTest, TheSaveDialogReportsThePopupFormatAlsoOnCancel) {
    FSSpec out = mFolder.Spec("untouched");
    SInt16 format = 0;
    // The second argument is the popup item counted from 0: in the list PICT, JPEG, BMP, item 2 is
    // BMP.
    FileChooserScript::Choose(mFolder.Spec("new.bmp"), 2);
    EXPECT_TRUE(CNavServicesDialogs::AskSaveGraphicFile(&out, &format));
    EXPECT_EQ(out, mFolder.Spec("new.bmp"));
    EXPECT_EQ(format, CNavServicesDialogs::kSaveBMP);
    EXPECT_EQ(FileChooserScript::LastSave().formatNames, (std::vector<std::string>{"PICT", "JPEG", "BMP"}));

    FileChooserScript::Cancel();
    out = mFolder.Spec("untouched");
    EXPECT_FALSE(CNavServicesDialogs::AskSaveGraphicFile(&out, &format));
    EXPECT_EQ(out, mFolder.Spec("untouched"));
    // The format held BMP from the first call. Cancelling leaves the file alone but still writes
    // the format, here the popup's first item, so a caller must not expect its old value to
    // survive.
    EXPECT_EQ(format, CNavServicesDialogs::kSavePICT);
}

TEST_F(GraphicDialogTest, ThePopupDialogFiltersByTheChosenType) {
    FileChooserScript::Cancel();
    FSSpec out;
    CNavServicesDialogs::AskOpenGraphicOneFile(&out);
    const OpenFileRequest& request = FileChooserScript::LastOpen();
    ASSERT_EQ(request.typeNames.size(), 7u);
    // Item 0 stands for all documents, and the last case below shows that it lists even plain
    // text.
    EXPECT_EQ(request.typeNames[0], "すべての書類");
    const size_t kBMPItem = 3;
    const size_t kJPEGItem = 2;
    const size_t kPICTItem = 1;
    const struct {
        size_t item;
        const char* name;
        // The items do not filter alike. BMP turns away the JPEG and the text, and PICT takes the
        // text typed as a picture but not the BMP file. The JPEG item lists the text and the BMP
        // file as well.
        bool listed;
    } cases[] = {{kBMPItem, "tall.bmp", true},  {kBMPItem, "wide.jpg", false}, {kBMPItem, "notes.txt", false},
                 {kJPEGItem, "notes.txt", true}, {kJPEGItem, "tall.bmp", true}, {kPICTItem, "typed.txt", true},
                 {kPICTItem, "tall.bmp", false}, {0, "notes.txt", true}};
    for (const auto& c : cases) EXPECT_EQ(request.filter(mFolder.Spec(c.name), c.item), c.listed) << c.item << c.name;
}

TEST_F(GraphicDialogTest, TheRealOpenDialogListsOnlyPicturesAndReturnsTheChosenOne) {
    QStringList listed;
    // Set up before the dialog opens, because the call below does not return until the dialog is
    // closed. The function runs in the meantime and fills "listed" through its reference.
    WhenFileDialogShows([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(mFolder.Path()));
        listed = ListedFileNames(dialog, 3);
        TypeFileName(dialog, "tall.bmp");
        AcceptFileDialog(dialog);
    });
    FSSpec out;
    EXPECT_TRUE(CNavServicesDialogs::AskOpenGraphicOneFile(out, kCallerFlags));
    // "notes.txt" is missing from the list, so the real dialog applies the same filter that the
    // scripted tests call directly.
    EXPECT_EQ(listed, (QStringList{"tall.bmp", "typed.txt", "wide.jpg"}));
    EXPECT_EQ(out, mFolder.Spec("tall.bmp"));
}

} // namespace
