// Older layout files ('Vn01') written by the editor's own writer and read back: the
// track and landscape stream, the version that decides whether track is read, damaged
// streams that end the walk without reading outside the data, cells past the grid the
// stream declares left out, grids outside 1 to 999 that change nothing, and a partly read
// layout that Save writes elsewhere.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindowCommandTable.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemArchive.h"
#include "platform/Endian.h"
#include "platform/PascalString.h"
#include "platform/files/FinderInfo.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "util/ResourceForkAccess.h"
#include "util/ui/CWindowUtil.h"

#include <fstream>
#include <iterator>

namespace {

TrackCell At(SInt32 column, SInt32 row) {
    return TrackCell{SInt16(column), SInt16(row)};
}

// Offsets in a 'MaiW' stream and in its track records.
constexpr size_t kColumnsAt = 8;
constexpr size_t kLandscapeAt = 16;
constexpr size_t kFirstRecord = 32;
constexpr size_t kRecordLengthAt = 4;
constexpr size_t kRecordLevelAt = 24;
constexpr size_t kRecordCellAt = 28;

class OlderFilesTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        mWindow = MakeEditor();
        ASSERT_NE(mWindow, nullptr);
        mWindow->InitTrackView(12, 10);
        Rail(1, 1);
        Rail(11, 9)->Rotate();
        Rail(3, 4, 2);
        auto* hill = new CLandscapeItem;
        hill->SetFrameRect(Rect{2, 2, 5, 6});
        hill->SetHeight(4.0);
        mTrack = Track();
        ASSERT_EQ(mWindow->SaveFile1(mFile = mFolder.Spec("old.vnl")), noErr);
        mStream = mFolder.Read("old.vnl");
        // Stamped as written by a version that reads track and converts nothing.
        const char stamp[] = {0x01, 0x30, char(0x80), 0, 0, 0, 0, 0};
        ASSERT_EQ(SaveResorceBuffer(mFile, FOUR_CHAR_CODE("vers"), FOUR_CHAR_CODE("????"),
                                    CMainWindow::kOlderFileType, 1, stamp, sizeof stamp, nullptr),
                  noErr);
    }
    void TearDown() override {
        FileChooserScript::Clear();
        EditorTest::TearDown();
    }

    // Every level's cells, as blocks.
    static std::string Track() {
        std::string all;
        for (SInt32 level = 0; level < 5; ++level) {
            std::string block;
            CTrackItemArchive::ArchiveTrackArea(level, At(0, 0), At(12, 10), block);
            all += block;
        }
        return all;
    }
    void Forget() { NewWithoutSaving(mWindow); }
    OSErr Load(const std::string& bytes) {
        ScratchFolder::WriteFile(mFolder.PathOf("old.vnl"), bytes);
        // Messages about a damaged file are answered.
        DialogScript::Answer(CWindowUtil::kMessageLayout, DialogAnswer{});
        const OSErr err = mWindow->LoadFile(mFile);
        DialogScript::Clear();
        return err;
    }

    CMainWindow* mWindow = nullptr;
    ScratchFolder mFolder;
    FSSpec mFile;
    std::string mTrack;
    std::string mStream;
};

TEST_F(OlderFilesTest, AWrittenFileReadsBackWithItsTrackLandscapeAndType) {
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(mFile, &info), noErr);
    EXPECT_EQ(info.fdType, CMainWindow::kOlderFileType);
    ASSERT_EQ(mStream.substr(0, 4), "MaiW");
    EXPECT_EQ(endian::Load32(mStream.data() + 4), mStream.size());
    EXPECT_EQ(endian::Load32(mStream.data() + kColumnsAt), 12u);
    Forget();
    EXPECT_EQ(mWindow->LoadFile(mFile), noErr);
    EXPECT_EQ(Track(), mTrack);
    EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    EXPECT_EQ(CMainTrackView::GetCMainTrackView(0)->GetColumns(), 12);
    EXPECT_FALSE(mWindow->IsModified());
}

TEST_F(OlderFilesTest, TrackIsReadOnlyFromVersionsAfter0x002F) {
    for (UInt16 version : {UInt16(0x002F), UInt16(0x0030)}) {
        Forget();
        EXPECT_TRUE(mWindow->UnArchive(mStream, version));
        EXPECT_EQ(HasTrack(1, 1), version > 0x002F) << version;
        EXPECT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    }
}

TEST_F(OlderFilesTest, DamagedStreamsEndTheWalkAndReadNothingOutsideTheData) {
    const UInt32 recordLength = endian::Load32(mStream.data() + kFirstRecord + kRecordLengthAt);
    const auto patched = [&](size_t at, UInt32 value) {
        std::string bytes = mStream;
        endian::StoreBig(bytes.data() + at, value);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
        bool firstCell;
    } cases[] = {
        {"length 0", patched(kFirstRecord + kRecordLengthAt, 0), false},
        {"length below the head", patched(kFirstRecord + kRecordLengthAt, 20), false},
        {"length past the track", patched(kFirstRecord + kRecordLengthAt, 0x7FFFFFF0), false},
        {"landscape past the data", patched(kLandscapeAt, 0x7FFFFFF0), true},
        {"level outside 0 to 4", patched(kFirstRecord + kRecordLevelAt, 7), false},
        // The grid is 12 columns wide: column 12 lies past it.
        {"cell at the grid's width", patched(kFirstRecord + kRecordCellAt, (12u << 16) | 1u),
         false},
        {"cut short", mStream.substr(0, kFirstRecord + recordLength + 10), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        EXPECT_FALSE(mWindow->UnArchive(c.bytes, 0x0130));
        EXPECT_EQ(HasTrack(1, 1), c.firstCell);
    }
}

TEST_F(OlderFilesTest, AGridOutside1To999ChangesNothing) {
    Forget();
    Rail(2, 2);
    for (UInt32 columns : {0u, 1000u, 0xFFFFFFFFu}) {
        std::string bytes = mStream;
        endian::StoreBig(bytes.data() + kColumnsAt, columns);
        EXPECT_EQ(Load(bytes), badFileFormat) << columns;
        EXPECT_TRUE(HasTrack(2, 2));
        EXPECT_TRUE(mWindow->GetCurrentFile().name.empty());
    }
}

TEST_F(OlderFilesTest, ALayoutReadInPartIsSavedElsewhere) {
    std::string bytes = mStream;
    endian::StoreBig(bytes.data() + kFirstRecord + kRecordLengthAt, UInt32(0));
    Forget();
    EXPECT_EQ(Load(bytes), noErr);
    const std::string onDisk = mFolder.Read("old.vnl");
    CMainWindow::SetSaveAsChooser(&UFileChooser::AskSaveDocument);
    FileChooserScript::Cancel();
    mWindow->ObeyCommand(5, nullptr);
    CMainWindow::SetSaveAsChooser(nullptr);
    EXPECT_EQ(FileChooserScript::ShownCount(), 1u);
    EXPECT_EQ(mFolder.Read("old.vnl"), onDisk);
}

// The damaged file that showed it: a 30 x 20 grid and one rail at column 140, where no
// view shows it and no command reaches it. The open leaves the cell out and says the
// layout was read in part; Save then asks where, and the layout it writes holds no cell.
TEST_F(OlderFilesTest, ACellPastTheDeclaredGridIsLeftOutAndNeverSaved) {
    std::ifstream fixture(testpaths::SourceDir() /
                              "tests/app/fixtures/older-layout-cell-past-grid.bin",
                          std::ios::binary);
    const std::string damaged{std::istreambuf_iterator<char>(fixture), {}};
    ASSERT_EQ(damaged.size(), 248u);
    mFolder.Write("past.vnl", damaged);
    const FSSpec file = mFolder.Spec("past.vnl");
    FInfo info{};
    info.fdType = CMainWindow::kOlderFileType;
    ASSERT_EQ(FSpSetFInfo(file, &info), noErr);
    Forget();

    std::string message;
    DialogAnswer answer;
    answer.inspect = [&](LWindow* dialog) {
        Str255 text;
        if (LPane* pane = dialog->FindPaneByID(CWindowUtil::kMessageText))
            message = PascalToString(pane->GetDescriptor(text));
    };
    DialogScript::Answer(CWindowUtil::kMessageLayout, answer);
    FileChooserScript::Choose(file);
    mWindow->ObeyCommand(CMainWindowCommandTable::kOpen, nullptr);
    DialogScript::Clear();
    EXPECT_EQ(mWindow->GetCurrentFile(), file);
    EXPECT_EQ(message,
              "\u201Cpast.vnl\u201D is damaged: only the part before the damage was opened.");
    EXPECT_EQ(CMainTrackView::GetCMainTrackView(0)->GetColumns(), 30);
    EXPECT_EQ(CMainTrackView::GetCMainTrackView(0)->GetRows(), 20);
    EXPECT_EQ(CTrackItem::GetTrackCellCount(0), 0);

    CMainWindow::SetSaveAsChooser(&UFileChooser::AskSaveDocument);
    FileChooserScript::Choose(mFolder.Spec("saved.vnl"));
    mWindow->ObeyCommand(CMainWindowCommandTable::kSave, nullptr);
    CMainWindow::SetSaveAsChooser(nullptr);
    EXPECT_EQ(mFolder.Read("past.vnl"), damaged);
    ASSERT_TRUE(mFolder.Exists("saved.vnl"));
    EXPECT_EQ(mFolder.Read("saved.vnl").find("TrkP"), std::string::npos);
}

// A file of a version whose track is not read opens converted in memory: its landscape
// scaled, no track, nothing written; Save then asks where, never writing over it.
TEST_F(OlderFilesTest, AFileWithoutReadableTrackOpensConvertedAndIsSavedElsewhere) {
    const char stamp[] = {0x00, 0x1F, char(0x80), 0, 0, 0, 0, 0};
    ASSERT_EQ(SaveResorceBuffer(mFile, FOUR_CHAR_CODE("vers"), FOUR_CHAR_CODE("????"), CMainWindow::kOlderFileType,
                                1, stamp, sizeof stamp, nullptr),
              noErr);
    const std::string fork = ReadForkBytes(mFile, true);
    Forget();
    ASSERT_EQ(mWindow->LoadFile(mFile), noErr);
    EXPECT_FALSE(HasTrack(1, 1));
    ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 1u);
    EXPECT_DOUBLE_EQ(CLandscapeItem::GetsCLandscapeItemMap().begin()->second->GetHeight(), 4.0 * 12 / 11.0);
    EXPECT_TRUE(mWindow->IsModified());
    EXPECT_EQ(mFolder.Read("old.vnl"), mStream);
    EXPECT_EQ(ReadForkBytes(mFile, true), fork);
    CMainWindow::SetSaveAsChooser(&UFileChooser::AskSaveDocument);
    FileChooserScript::Cancel();
    mWindow->ObeyCommand(5, nullptr);
    CMainWindow::SetSaveAsChooser(nullptr);
    EXPECT_EQ(FileChooserScript::ShownCount(), 1u);
    EXPECT_EQ(mFolder.Read("old.vnl"), mStream);
}

TEST_F(OlderFilesTest, MutatedAndCutFilesNeverCrash) {
    ByteMutator mutator(61);
    for (int round = 0; round < 60; ++round) {
        std::string bytes = mutator.Mutate(mStream, round % 3 == 0 ? 0 : kFirstRecord);
        if (round % 5 == 0) bytes.resize(bytes.size() * size_t(round % 7) / 7);
        Load(bytes);
        Forget();
    }
    EXPECT_EQ(Load(mStream), noErr);
    EXPECT_EQ(Track(), mTrack);
}

} // namespace
