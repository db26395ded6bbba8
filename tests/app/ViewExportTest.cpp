// Pictures of the 3D view: each export draws one frame and writes it in its format, and
// other programs decode it to the frame drawn (BMP and PICT exactly, JPEG closely); 'Writ'
// writes nothing; a failed write says why and leaves the old picture.
#include "tests/app/EditorFixture.h"
#include "tests/app/ViewTestSupport.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "tests/support/ScratchFolder.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DViewWindow.h"

#include <QProcess>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace view_test;

// JPEG at normal quality: the mean difference per channel stays well under this.
constexpr double kJpegMeanTolerance = 6.0;

using Picture = Frame;

// Runs the decoder, which writes a binary PPM to standard output.
Picture DecodeToPPM(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Picture picture;
    // A decoder that does not finish in time or reports an error gives back a picture with nothing
    // filled in, which the size checks in the tests then refuse.
    if (!process.waitForFinished(kPatienceMs) || process.exitCode() != 0) return picture;
    const QByteArray bytes = process.readAllStandardOutput();
    // "P6 <width> <height> <maximum>" and one white-space byte, then RGB bytes.
    int fields = 0;
    int values[3] = {};
    // Starts behind the two letters of the signature, which are checked further down together with
    // the sizes.
    qsizetype at = 2;
    // A header of "P6 640 480 255" gives 640, 480 and 255. A character that is neither space nor
    // digit ends the number without being passed, so the fields left over become 0 and the check
    // of the maximum refuses the picture.
    while (fields < 3 && at < bytes.size()) {
        while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
        int value = 0;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) value = value * 10 + (bytes[at++] - '0');
        values[fields++] = value;
    }
    // Exactly one byte is skipped, since the first colour byte may itself have the value of a
    // white-space character.
    ++at;
    // The product is formed in qsizetype to keep a large size from overflowing int. A 640 by 480
    // picture needs 921600 bytes; bytes beyond that are ignored.
    if (!bytes.startsWith("P6") || values[2] != 255 || bytes.size() - at < qsizetype(values[0]) * values[1] * 3) {
        return picture;
    }
    picture.width = values[0];
    picture.height = values[1];
    for (qsizetype index = 0; index < qsizetype(picture.width) * picture.height; ++index) {
        const auto* rgb = reinterpret_cast<const unsigned char*>(bytes.constData() + at + index * 3);
        // Packed as 0x00RRGGBB like the drawn frame: 0x12, 0x34, 0x56 becomes 0x123456.
        picture.pixels.push_back(UInt32(rgb[0]) << 16 | UInt32(rgb[1]) << 8 | rgb[2]);
    }
    return picture;
}

// Averages the absolute difference over all three channels of every pixel: one pixel of 0x102030
// against 0x132030 gives 3 / 3 = 1. The second list must be at least as long as the first and the
// first must not be empty, so callers compare the sizes beforehand.
double MeanDifference(const std::vector<UInt32>& a, const std::vector<UInt32>& b) {
    double sum = 0;
    for (size_t index = 0; index < a.size(); ++index) {
        for (int shift : {0, 8, 16}) sum += std::abs(int((a[index] >> shift) & 0xFF) - int((b[index] >> shift) & 0xFF));
    }
    return sum / double(a.size() * 3);
}

// Fixture that keeps one settled frame of the sample view as the reference for the exports. The
// file chooser is scripted, so a test queues its answer before it sends the export command, which
// shows the chooser while it runs.
class ViewExportTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        mView = OpenSampleView();
        ASSERT_NE(mView, nullptr);
        ASSERT_TRUE(SettledFrame(mView, mFrame));
    }
    void TearDown() override {
        // Looked up again and not taken from mView, so a view that has already closed is not
        // deleted twice.
        delete C3DViewWindow::GetC3DViewWindow();
        // Answers a test did not use up are dropped so that they cannot reach the next test's
        // dialogs.
        DialogScript::Clear();
        FileChooserScript::Clear();
        EditorTest::TearDown();
    }

    Picture Export(CommandT kind, const std::string& name, const QString& program, QStringList arguments) {
        FileChooserScript::Choose(mFolder.Spec(name));
        mView->ObeyCommand(kind, nullptr);
        // The file goes last, behind any options such as the one that djpeg gets.
        arguments << QString::fromStdString(mFolder.PathOf(name));
        return DecodeToPPM(program, arguments);
    }

    StIgnoreDriverAllocations mDriver;
    ScratchFolder mFolder;
    C3DViewWindow* mView = nullptr;
    Picture mFrame;
};

} // namespace

TEST_F(ViewExportTest, BmpAndPictDecodeToTheFrameExactlyAndJpegClosely) {
    const Picture bmp = Export(C3DViewWindow::kExportBMP, "view.bmp", "bmptoppm", {});
    ASSERT_EQ(bmp.width, mFrame.width);
    ASSERT_EQ(bmp.height, mFrame.height);
    // The rows of the frame rate line are left out, because the export draws a frame of its own
    // and the figure there may differ.
    EXPECT_TRUE(SameBelowRateLine(bmp, mFrame)) << "the BMP is not the frame";

    FileChooserScript::Choose(mFolder.Spec("view.pic"));
    // Export is not used here because convert wants the path behind a format prefix and the output
    // named after it.
    mView->ObeyCommand(C3DViewWindow::kExportPICT, nullptr);
    const Picture pict =
        DecodeToPPM("convert", {"pict:" + QString::fromStdString(mFolder.PathOf("view.pic")), "ppm:-"});
    ASSERT_EQ(pict.width, mFrame.width);
    ASSERT_EQ(pict.height, mFrame.height);
    EXPECT_TRUE(SameBelowRateLine(pict, mFrame)) << "the PICT is not the frame";

    const Picture jpeg = Export(C3DViewWindow::kExportJPEG, "view.jpg", "djpeg", {"-pnm"});
    ASSERT_EQ(jpeg.width, mFrame.width);
    ASSERT_EQ(jpeg.height, mFrame.height);
    EXPECT_LT(MeanDifference(jpeg.pixels, mFrame.pixels), kJpegMeanTolerance);
    EXPECT_EQ(FileChooserScript::LastSave().defaultName, "untitled.jpg");
}

TEST_F(ViewExportTest, WritAsksForAFileAndWritesNothing) {
    // A file is chosen, so a missing file afterwards cannot be put down to a cancelled dialog.
    FileChooserScript::Choose(mFolder.Spec("nothing"));
    mView->ObeyCommand(C3DViewWindow::kExportNothing, nullptr);
    EXPECT_EQ(FileChooserScript::ShownCount(), 1u);
    EXPECT_FALSE(mFolder.Exists("nothing"));
    EXPECT_FALSE(mView->GetSnapshotFlag());
}

TEST_F(ViewExportTest, AFailedWriteSaysWhyAndACancelDoesNothing) {
    std::string message;
    DialogAnswer answer;
    // Overwritten by each message dialog, so after an export it holds the latest text.
    answer.inspect = [&](LWindow* dialog) { Misc::GetDescriptor(dialog, CWindowUtil::kMessageText, message); };
    DialogScript::Answer(CWindowUtil::kMessageLayout, answer);
    FileChooserScript::Choose(FSSpec{mFolder.PathOf("missing folder"), "view.bmp"});
    mView->ObeyCommand(C3DViewWindow::kExportBMP, nullptr);
    EXPECT_EQ(message, "“view.bmp” could not be saved because its folder was not found.");

    // A picture whose sidecar cannot be replaced (a folder stands in its place) stays as it
    // was; a damaged sidecar is replaced with the picture.
    mFolder.Write("old.jpg", "the old picture");
    ASSERT_EQ(mkdir(mFolder.PathOf("._old.jpg").c_str(), 0755), 0);
    FileChooserScript::Choose(mFolder.Spec("old.jpg"));
    DialogScript::Answer(CWindowUtil::kMessageLayout, answer);
    mView->ObeyCommand(C3DViewWindow::kExportJPEG, nullptr);
    EXPECT_EQ(message,
              "“old.jpg” could not be saved because a folder “._old.jpg” stands where its Finder information is kept.");
    EXPECT_TRUE(mFolder.Read("old.jpg") == "the old picture") << "the old picture was replaced";
    ASSERT_EQ(rmdir(mFolder.PathOf("._old.jpg").c_str()), 0);
    mFolder.Write("._old.jpg", "");
    FileChooserScript::Choose(mFolder.Spec("old.jpg"));
    DialogScript::Answer(CWindowUtil::kMessageLayout, answer); // so that a wrong message cannot hang
    mView->ObeyCommand(C3DViewWindow::kExportJPEG, nullptr);
    // The two bytes with which a JPEG stream begins, so the old text has been replaced by a
    // picture.
    EXPECT_EQ(mFolder.Read("old.jpg").substr(0, 2), "\xFF\xD8");
    // One message for the missing folder and one for the blocked sidecar; the last export showed
    // none.
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), 2u);

    FileChooserScript::Cancel();
    mView->ObeyCommand(C3DViewWindow::kExportJPEG, nullptr);
    // Still two, so a cancel is not reported as a failure.
    EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), 2u);
    EXPECT_FALSE(mView->GetSnapshotFlag());
}
