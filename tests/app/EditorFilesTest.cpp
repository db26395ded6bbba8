// The editor's framing of layout files: loading the sample, files that are no layouts,
// damaged layouts, the save check and saving.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/UFileChooser.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "util/ui/CWindowUtil.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

SInt32 PaneCount() {
    SInt32 count = 0;
    for (SInt32 level = 0; level < 5; ++level) {
        if (const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(level)) {
            for (const auto& entry : *map) count += entry.second->GetLPane() != nullptr ? 1 : 0;
        }
    }
    return count;
}

FSSpec SampleSpec() {
    const std::string path = EditorTest::SamplePath();
    const size_t slash = path.rfind('/');
    return FSSpec{path.substr(0, slash), path.substr(slash + 1)};
}

// The sample's cells on level 0: the main line, the straight and the diagonal tunnel, and
// the houses, trees and water tower along the top row.
constexpr SInt32 kLevel0Cells = 10 + 6 + 6 + 5;

bool CancelSaveAs(const SaveFileRequest&, FSSpec&) {
    return false;
}

TEST_F(EditorTest, TheSampleLayoutLoadsWithAPanePerCell) {
    CMainWindow* window = MakeEditor();
    FSSpec spec = SampleSpec();
    ASSERT_EQ(window->LoadFile(spec), noErr);
    EXPECT_EQ(Title(window), "Sample Layout.vnl : (14*10)");
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(CTrackItem::GetTrackCellCount(0), kLevel0Cells);
    EXPECT_EQ(PaneCount(), kLevel0Cells + 6 + 6);
    EXPECT_EQ(CMainWindow::GetProgressWindow(), nullptr);
}

TEST_F(EditorTest, FilesThatAreNoLayoutsChangeNothingAndSayWhy) {
    ScratchFolder folder;
    folder.Write("notes.txt", "This is no layout.\n");
    std::string tooLarge = ReadBytes(SamplePath());
    // A grid of 1000 columns is no layout's.
    tooLarge[11] = char(0xE8);
    tooLarge[10] = char(0x03);
    folder.Write("huge.vnl", tooLarge);
    folder.Write("short.vnl", "Mai");
    // A layout's header at the head of a file too large to read: it passes the header's
    // check, and only reading it whole fails.
    folder.Write("vast.vnl", ReadBytes(SamplePath()));
    ASSERT_EQ(truncate(folder.PathOf("vast.vnl").c_str(), off_t(1) << 31), 0);
    // A named pipe would block an open that waits for a writer: it is refused at once.
    ASSERT_EQ(mkfifo(folder.PathOf("pipe.vnl").c_str(), 0600), 0);
    CMainWindow* window = MakeEditor();
    FSSpec sample = SampleSpec();
    ASSERT_EQ(window->LoadFile(sample), noErr);
    const struct {
        FSSpec spec;
        OSErr err;
    } cases[] = {{folder.Spec("notes.txt"), badFileFormat},
                 {folder.Spec("missing.vnl"), fnfErr},
                 {folder.Spec("huge.vnl"), badFileFormat},
                 {folder.Spec("short.vnl"), badFileFormat},
                 {folder.Spec("vast.vnl"), fsDataTooBigErr},
                 {folder.Spec("pipe.vnl"), ioErr},
                 {FSSpec{folder.Path(), ""}, notAFileErr}};
    for (auto c : cases) {
        const UInt32 shown = DialogScript::ShownCount(CWindowUtil::kMessageLayout);
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        EXPECT_EQ(window->LoadFile(c.spec), c.err) << c.spec.name;
        EXPECT_EQ(DialogScript::ShownCount(CWindowUtil::kMessageLayout), shown + 1) << c.spec.name;
        EXPECT_EQ(Title(window), "Sample Layout.vnl : (14*10)") << c.spec.name;
        EXPECT_EQ(CTrackItem::GetTrackCellCount(0), kLevel0Cells) << c.spec.name;
    }
}

TEST_F(EditorTest, MutatedLayoutsLoadOrFailWithoutHarm) {
    const std::string sample = ReadBytes(SamplePath());
    CMainWindow* window = MakeEditor();
    ScratchFolder folder;
    ByteMutator mutator(19);
    for (int round = 0; round < 40; ++round) {
        std::string bytes = round % 4 == 0 ? sample.substr(0, size_t(round) * sample.size() / 40)
                                           : mutator.Mutate(sample, 4);
        folder.Write("mutated.vnl", bytes);
        FSSpec spec = folder.Spec("mutated.vnl");
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        const std::string before = Title(window);
        const OSErr err = window->LoadFile(spec);
        DialogScript::Clear();
        // Whatever happened, the grid and the document agree and the title names them; a
        // failed load leaves the sample or an untitled layout, never a name without it.
        SInt32 columns = 0;
        SInt32 rows = 0;
        SInt32 documentColumns = 0;
        SInt32 documentRows = 0;
        window->GetSize(columns, rows);
        window->GetDocument()->GetSize(documentColumns, documentRows);
        EXPECT_EQ(columns, documentColumns) << round;
        EXPECT_EQ(rows, documentRows) << round;
        if (err != noErr) {
            EXPECT_TRUE(Title(window) == before || Title(window).rfind("untitled", 0) == 0) << round;
        }
        Pump();
    }
    EXPECT_EQ(CMainWindow::GetProgressWindow(), nullptr);
}

TEST_F(EditorTest, TheSaveCheckAllowsOnlyWhatTheUserChose) {
    CMainWindow* window = MakeEditor();
    EXPECT_TRUE(window->CheckSaveFile()); // unchanged: no question
    CMainWindow::SetSaveAsChooser(&CancelSaveAs);
    const struct {
        MessageT answer;
        bool allowed;
        bool stillModified;
    } cases[] = {{msg_Cancel, false, true},
                 {FOUR_CHAR_CODE("dont"), true, true},
                 // Save of an untitled layout whose Save As is cancelled: not saved, not allowed.
                 {msg_OK, false, true}};
    for (const auto& c : cases) {
        CMainWindow::ChangeDocument();
        DialogAnswer answer;
        answer.message = c.answer;
        DialogScript::Answer(CMainWindow::kSaveChangesLayout, answer);
        EXPECT_EQ(window->CheckSaveFile(), c.allowed) << c.answer;
        EXPECT_EQ(window->IsModified(), c.stillModified) << c.answer;
    }
    CMainWindow::SetSaveAsChooser(nullptr);
}

TEST_F(EditorTest, SavingWritesALayoutThatLoadsBack) {
    ScratchFolder folder;
    CMainWindow* window = MakeEditor();
    FSSpec sample = SampleSpec();
    ASSERT_EQ(window->LoadFile(sample), noErr);
    CMainWindow::ChangeDocument();
    FSSpec copy = folder.Spec("copy.vnl");
    EXPECT_EQ(window->SaveFile2(copy), noErr);
    EXPECT_FALSE(window->IsModified());
    ASSERT_EQ(window->LoadFile(copy), noErr);
    EXPECT_EQ(Title(window), "copy.vnl : (14*10)");
    EXPECT_EQ(CTrackItem::GetTrackCellCount(1), 6);
    // A folder that does not exist fails the save and keeps the layout modified.
    CMainWindow::ChangeDocument();
    FSSpec nowhere{folder.Path() + "/missing", "x.vnl"};
    DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
    EXPECT_NE(window->SaveFile(nowhere), noErr);
    EXPECT_TRUE(window->IsModified());
}

} // namespace
