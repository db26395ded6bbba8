// CFileHistory: order and maximum of the list, its 'FilH' archive, damaged archives, and
// the list surviving a restart through the preference store.
#include "util/CFileHistory.h"
#include "platform/ByteWriter.h"
#include "platform/Errors.h"
#include "tests/support/ScopedConfigHome.h"
#include "util/CMiscUtil.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr SInt32 kHistoryMax = 10;
constexpr UInt32 kFilH = FOUR_CHAR_CODE("FilH");
constexpr SInt32 kFilHNumber = 1000;

class CFileHistoryTest : public testing::Test {
protected:
    void SetUp() override { mRoot = std::filesystem::canonical(mFolder.Path()).string(); }

    // An existing file of that name.
    FSSpec File(const std::string& name) const {
        std::ofstream(mRoot + "/" + name) << name;
        return FSSpec{mRoot, name};
    }

    static std::vector<std::string> Names(const CFileHistory& history) {
        std::vector<FSSpec> files;
        history.GetHistory(files);
        std::vector<std::string> names;
        for (const FSSpec& file : files)
            names.push_back(file.name);
        return names;
    }

    // An archive with the given header fields and records (each a length and bytes).
    static std::string Blob(FourCharCode tag, SInt32 total, SInt32 count,
                            const std::vector<std::pair<SInt32, std::string>>& records) {
        std::string blob;
        ByteWriter writer(blob);
        writer.WriteFourCC(tag);
        writer.WriteS32(total);
        writer.WriteS32(count);
        writer.WriteZeros(16);
        for (const auto& [length, bytes] : records) {
            writer.WriteS32(length);
            writer.WriteBytes(bytes);
        }
        writer.Flush();
        return blob;
    }

    std::string Record(const std::string& name) const { return mRoot + "/" + name; }

    ScratchFolder mFolder;
    std::string mRoot;
};

using NameList = std::vector<std::string>;

} // namespace

TEST_F(CFileHistoryTest, NewestLastWithoutDuplicatesUpToTheMaximum) {
    CFileHistory history(kHistoryMax);
    EXPECT_TRUE(history.IsEmpty());
    for (const char* name : {"a", "b", "c"})
        history.AddFile(File(name));
    history.AddFile(File("a"));
    EXPECT_EQ(Names(history), (NameList{"b", "c", "a"}));

    FSSpec file;
    EXPECT_FALSE(history.GetHistory(-1, file));
    EXPECT_FALSE(history.GetHistory(3, file));
    ASSERT_TRUE(history.GetHistory(0, file));
    EXPECT_EQ(file.name, "b");

    history.RemoveFile(File("c"));
    history.RemoveFile(File("zz"));
    EXPECT_EQ(Names(history), (NameList{"b", "a"}));

    for (int i = 0; i < 11; ++i)
        history.AddFile(File("f" + std::to_string(i)));
    EXPECT_EQ(history.GetHistoryCount(), kHistoryMax);
    EXPECT_EQ(Names(history).front(), "f1");
    EXPECT_EQ(Names(history).back(), "f10");
}

TEST_F(CFileHistoryTest, ArchivesRoundTripAndDropMissingFiles) {
    CFileHistory history(kHistoryMax);
    std::string blob;
    history.Archive(blob);
    EXPECT_EQ(blob, Blob(kFilH, 28, 0, {}));

    for (const char* name : {"one", "two", "three"})
        history.AddFile(File(name));
    history.Archive(blob);
    EXPECT_EQ(blob, Blob(kFilH, static_cast<SInt32>(blob.size()), 3,
                         {{static_cast<SInt32>(Record("one").size()), Record("one")},
                          {static_cast<SInt32>(Record("two").size()), Record("two")},
                          {static_cast<SInt32>(Record("three").size()), Record("three")}}));

    CFileHistory restored(kHistoryMax);
    ASSERT_EQ(restored.UnArchive(blob), noErr);
    EXPECT_EQ(Names(restored), (NameList{"one", "two", "three"}));

    std::filesystem::remove(mRoot + "/two");
    ASSERT_EQ(restored.UnArchive(blob), noErr);
    EXPECT_EQ(Names(restored), (NameList{"one", "three"}));
    EXPECT_EQ(restored.UnArchive(""), noErr);
    EXPECT_TRUE(restored.IsEmpty());
}

TEST_F(CFileHistoryTest, StoredDuplicatesAndExcessEntriesAreTakenAsAddFileTakesThem) {
    // Written by another tool: "one" twice, and four files for a list of three.
    for (const char* name : {"one", "two", "three"})
        File(name);
    auto record = [&](const char* name) {
        return std::make_pair(static_cast<SInt32>(Record(name).size()), Record(name));
    };
    const std::vector<std::pair<SInt32, std::string>> records = {record("one"), record("two"),
                                                                 record("one"), record("three")};
    SInt32 total = 28;
    for (const auto& [length, bytes] : records)
        total += 4 + length;
    CFileHistory history(3);
    ASSERT_EQ(history.UnArchive(Blob(kFilH, total, 4, records)), noErr);
    EXPECT_EQ(Names(history), (NameList{"two", "one", "three"}));

    CFileHistory shorter(2);
    ASSERT_EQ(shorter.UnArchive(Blob(kFilH, total, 4, records)), noErr);
    EXPECT_EQ(Names(shorter), (NameList{"one", "three"})) << "the newest within the maximum";
}

TEST_F(CFileHistoryTest, SurvivesARestartThroughThePreferenceStore) {
    ScopedConfigHome home;
    {
        CFileHistory history(kHistoryMax);
        history.AddFile(File("layout1"));
        history.AddFile(File("layout2"));
        std::string blob;
        history.Archive(blob);
        ASSERT_TRUE(CMiscUtil::SavePreferenceData(kFilH, kFilHNumber, blob.data(),
                                                  static_cast<SInt32>(blob.size())));
    }
    CFileHistory history(kHistoryMax);
    std::string blob;
    ASSERT_TRUE(CMiscUtil::LoadPreferenceData(kFilH, kFilHNumber, blob));
    ASSERT_EQ(history.UnArchive(blob), noErr);
    EXPECT_EQ(Names(history), (NameList{"layout1", "layout2"}));
}

TEST_F(CFileHistoryTest, DamagedArchivesAreErrorsKeepingWhatCameBefore) {
    const std::string one = Record("one");
    const std::string two = Record("two");
    File("one");
    File("two");
    const auto length = [](const std::string& s) { return static_cast<SInt32>(s.size()); };
    const SInt32 full = 28 + 8 + length(one) + length(two);
    const struct {
        const char* what;
        std::string blob;
        OSErr err;
        NameList names;
    } cases[] = {
        {"short header", std::string("FilH\0\0\0\x1C", 8), eofErr, {}},
        {"other tag", Blob(FOUR_CHAR_CODE("FilX"), 28, 0, {}), paramErr, {}},
        {"negative count", Blob(kFilH, 28, -1, {}), paramErr, {}},
        {"total below header", Blob(kFilH, 27, 0, {}), paramErr, {}},
        {"count beyond records",
         Blob(kFilH, full, 5, {{length(one), one}, {length(two), two}}),
         eofErr,
         {"one", "two"}},
        {"negative alias length",
         Blob(kFilH, full, 2, {{length(one), one}, {-4, two}}),
         paramErr,
         {"one"}},
        {"huge alias length",
         Blob(kFilH, full, 2, {{length(one), one}, {0x7FFFFFFF, two}}),
         eofErr,
         {"one"}},
        {"record past the total",
         Blob(kFilH, 28 + 4 + length(one), 2, {{length(one), one}, {length(two), two}}),
         eofErr,
         {"one"}},
        {"total past the end",
         Blob(kFilH, full + 100, 2, {{length(one), one}, {length(two), two}}),
         eofErr,
         {"one", "two"}},
        {"unusable paths",
         Blob(kFilH, 28 + 12 + 9, 3, {{3, "one"}, {0, ""}, {6, std::string("/a\0b/c", 6)}}),
         noErr,
         {}},
    };
    for (const auto& c : cases) {
        CFileHistory history(kHistoryMax);
        history.AddFile(File("stale"));
        EXPECT_EQ(history.UnArchive(c.blob), c.err) << c.what;
        EXPECT_EQ(Names(history), c.names) << c.what;
    }
}
