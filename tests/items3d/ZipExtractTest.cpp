// Zip packages: listing, unpacking, removal, and hostile archives that must write nothing
// outside their folder and report on standard error.
#include "items3d/import/ZipExtract.h"
#include "platform/Errors.h"
#include "platform/files/CPrivateTempFolder.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;
using importtest::WriteZip;

namespace {

// Lowers the package limits for one test.
class StZipLimits {
public:
    // mSaved is copied in the initialiser, before the body overwrites the shared limits. The order
    // matters, since limits() gives access to the one setting that the zip functions use.
    StZipLimits(std::uint64_t entries, std::uint64_t bytes) : mSaved(zipfile::limits()) {
        zipfile::limits() = {entries, bytes};
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests get the former limits
    // back.
    ~StZipLimits() { zipfile::limits() = mSaved; }

private:
    zipfile::Limits mSaved;
};

// Builds archives in a scratch folder, unpacks them into "out" beside them, and then judges the
// return codes and what is really on disk. Zip makes the archive, Out names the target, and
// StrayFiles finds files that landed elsewhere. Listing and unpacking are checked separately
// because they report failure with different codes.
class ZipExtractTest : public testing::Test {
protected:
    // A test that needs several archives at once gives each its own name, since the default is one
    // fixed file.
    std::string Zip(const std::vector<importtest::ZipEntry>& entries, const std::string& name = "p.zip") {
        const std::string path = mFolder.PathOf(name);
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    }
    // Only names the folder. Tests that need it to exist beforehand create it themselves;
    // elsewhere unpacking has to make it.
    std::string Out() const { return mFolder.PathOf("out"); }
    // Every file below the scratch folder that is not the archive or inside "out".
    std::vector<std::string> StrayFiles() const {
        std::vector<std::string> stray;
        for (const auto& entry : fs::recursive_directory_iterator(mFolder.Path())) {
            const std::string path = entry.path().string();
            // rfind with position 0 matches only at the start, so it asks whether the path begins
            // with the target folder. Folders are not reported, only files.
            if (path.rfind(Out(), 0) != 0 && entry.path().extension() != ".zip" &&
                !entry.is_directory())
                stray.push_back(path);
        }
        return stray;
    }
    ScratchFolder mFolder;
};

TEST_F(ZipExtractTest, ListsAndUnpacksWithFolders) {
    // A name that ends in a slash stands for a folder, so "empty/" must produce a folder without
    // content.
    const std::string zip = Zip({{"doc.kml", "kml"}, {"models/house.dae", "dae"}, {"empty/", ""}});
    // The old element shows that listing replaces the vector's content instead of adding to it.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(zipfile::get_list_zip(zip.c_str(), names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"doc.kml", "models/house.dae", "empty/"}));
    fs::create_directories(Out());
    // A file left from earlier must be overwritten by the entry of the same name.
    ScratchFolder::WriteFile(Out() + "/doc.kml", "old");
    EXPECT_EQ(zipfile::extract_zip(zip.c_str(), Out().c_str()), 0);
    EXPECT_EQ(importtest::ReadFileBytes(Out() + "/doc.kml"), "kml");
    EXPECT_EQ(importtest::ReadFileBytes(Out() + "/models/house.dae"), "dae");
    EXPECT_TRUE(fs::is_directory(Out() + "/empty"));
    EXPECT_TRUE(fs::is_empty(Out() + "/empty"));
}

TEST_F(ZipExtractTest, OpensWithZipAppendedAndFailsOtherwise) {
    Zip({{"a", "1"}}, "pack.zip");
    std::vector<std::string> names;
    // There is no file called "pack", so this succeeds only through the second try with .zip
    // added.
    EXPECT_EQ(zipfile::get_list_zip(mFolder.PathOf("pack").c_str(), names), 0);
    EXPECT_EQ(names.size(), 1u);
    EXPECT_EQ(zipfile::get_list_zip(mFolder.PathOf("none").c_str(), names), -1);
    EXPECT_EQ(zipfile::get_list_zip(nullptr, names), -1);
    // Unpacking reports an archive that can't be opened as 1, where listing reports -1.
    EXPECT_EQ(zipfile::extract_zip(mFolder.PathOf("none").c_str(), Out().c_str()), 1);
    mFolder.Write("text.zip", "not a zip");
    EXPECT_EQ(zipfile::extract_zip(mFolder.PathOf("text.zip").c_str(), Out().c_str()), 1);
}

TEST_F(ZipExtractTest, AnArchiveWithoutEntriesListsEmpty) {
    // The end record alone, as zip tools write an empty archive, with and without a comment.
    const std::string end("PK\x05\x06" + std::string(18, '\0'));
    std::string commented = end + "hi";
    // Bytes 20 and 21 hold the comment length, low byte first, so 2 matches the two letters of
    // "hi".
    commented[20] = 2;
    for (const std::string& bytes : {end, commented}) {
        mFolder.Write("empty.zip", bytes);
        std::vector<std::string> names{"stale"};
        EXPECT_EQ(zipfile::get_list_zip(mFolder.PathOf("empty.zip").c_str(), names), 0);
        EXPECT_EQ(names, std::vector<std::string>{});
        EXPECT_EQ(zipfile::get_list_zip(mFolder.PathOf("empty").c_str(), names), 0);
        EXPECT_EQ(zipfile::extract_zip(mFolder.PathOf("empty.zip").c_str(), Out().c_str()), 0);
    }
    std::vector<std::string> names;
    EXPECT_EQ(zipfile::get_list_zip(Zip({}, "made.zip").c_str(), names), 0);
    // An end record that announces entries, or a comment longer than the file, is no
    // empty archive.
    std::string claims = end;
    // Bytes 10 and 11 hold the total number of entries, so this record promises one that is not
    // there.
    claims[10] = 1;
    std::string cut = end;
    // Promises a comment of five bytes where the file ends.
    cut[20] = 5;
    // The last case is one byte short of a complete record.
    for (const std::string& bytes : {claims, cut, end.substr(0, 21)}) {
        mFolder.Write("bad.zip", bytes);
        EXPECT_EQ(zipfile::get_list_zip(mFolder.PathOf("bad.zip").c_str(), names), -1);
    }
}

TEST_F(ZipExtractTest, ANamedPipeIsNoArchiveAndDoesNotBlock) {
    const std::string pipe = mFolder.PathOf("pipe.zip");
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::vector<std::string> names;
    EXPECT_EQ(zipfile::get_list_zip(pipe.c_str(), names), -1);
    EXPECT_EQ(zipfile::extract_zip(pipe.c_str(), Out().c_str()), 1);
}

// The modes of a folder and every folder above it.
std::vector<std::pair<std::string, fs::perms>> ModesUpFrom(fs::path folder) {
    std::vector<std::pair<std::string, fs::perms>> modes;
    // The root is its own parent, so the loop must stop before it, and the root's mode is added
    // afterwards. A relative path ends when it becomes empty.
    for (; !folder.empty() && folder != folder.root_path(); folder = folder.parent_path())
        modes.emplace_back(folder.string(), fs::status(folder).permissions());
    modes.emplace_back("/", fs::status("/").permissions());
    return modes;
}

TEST_F(ZipExtractTest, ExistingFoldersKeepTheirModesAndNewOnesAreNoMoreOpen) {
    const std::vector<importtest::ZipEntry> nested{
        {"doc.kml", "kml"}, {"models/parts/house.dae", "dae"}, {"images/", ""}};
    const std::string zip = Zip(nested);
    const std::string parent = mFolder.PathOf("parent");
    fs::create_directory(parent);
    // Set explicitly because the process's umask affects the mode of a newly created folder. 0750
    // shuts out other users, which makes any wider mode below it show up.
    fs::permissions(parent, fs::perms(0750), fs::perm_options::replace);
    std::string privateFolder;
    ASSERT_EQ(CPrivateTempFolder::GetPath(privateFolder), noErr);
    for (const std::string& folder : {parent, privateFolder}) {
        // Covers the folders above as well, so a mode changed anywhere on the way to the root is
        // noticed.
        const auto before = ModesUpFrom(folder);
        // The .tmp ending is needed for removeTempDir to delete the folder at the end of the
        // round.
        const std::string out = folder + "/pack.kmz.tmp";
        EXPECT_EQ(zipfile::extract_zip(zip.c_str(), out.c_str()), 0);
        EXPECT_EQ(ModesUpFrom(folder), before) << folder;
        const fs::perms around = fs::status(folder).permissions();
        // The empty string stands for the target folder itself.
        for (const std::string made : {"", "/models", "/models/parts", "/images"}) {
            const fs::perms mode = fs::status(out + made).permissions();
            // Leaves the permissions that the new folder grants and the surrounding one does not.
            // Under 0750, a mode of 0755 would leave 0005 and fail, while 0750 or 0700 leaves
            // nothing.
            EXPECT_EQ(mode & ~around, fs::perms::none) << out + made;
            // The owner needs all three permissions to create files inside and to remove them
            // later.
            EXPECT_EQ(mode & fs::perms::owner_all, fs::perms::owner_all) << out + made;
        }
        EXPECT_EQ(importtest::ReadFileBytes(out + "/models/parts/house.dae"), "dae");
        zipfile::removeTempDir(out.c_str());
    }
    EXPECT_EQ(fs::status(privateFolder).permissions(), fs::perms(0700));
}

TEST_F(ZipExtractTest, RemovesOnlyTmpFoldersAndNeverFollowsLinks) {
    const std::string keep = mFolder.PathOf("keep");
    fs::create_directories(keep);
    ScratchFolder::WriteFile(keep + "/precious", "x");
    const std::string tmp = mFolder.PathOf("pack.kmz.tmp");
    // Names with dots, at the front or in the middle, must be removed too, or the folders holding
    // them would not be empty and would stay.
    fs::create_directories(tmp + "/sub.dir/.hidden");
    ScratchFolder::WriteFile(tmp + "/.dot", "x");
    ScratchFolder::WriteFile(tmp + "/sub.dir/.hidden/f", "x");
    // Removal must delete the link itself; going through it would empty "keep".
    fs::create_directory_symlink(keep, tmp + "/link");
    const std::string other = mFolder.PathOf("other");
    fs::create_directories(other);
    // This folder lacks the .tmp ending and therefore has to survive.
    zipfile::removeTempDir(other.c_str());
    EXPECT_TRUE(fs::exists(other));
    zipfile::removeTempDir(tmp.c_str());
    EXPECT_FALSE(fs::exists(tmp));
    EXPECT_TRUE(fs::exists(keep + "/precious"));
}

TEST_F(ZipExtractTest, EntryNamesThatLeaveTheFolderAreSkipped) {
    const std::string absolute = mFolder.PathOf("abs.txt");
    // The names climb directly, climb further than they went down, start at the root, use
    // backslashes or a drive letter, or are too long. The good entry comes last to show that a
    // skipped one does not stop the rest.
    const std::string zip = Zip({{"../up.txt", "x"},
                                 {"a/../../up2.txt", "x"},
                                 {absolute, "x"},
                                 {"..\\win.txt", "x"},
                                 {"C:\\drive.txt", "x"},
                                 {std::string(300, 'n'), "x"},
                                 {"ok/fine.txt", "fine"}});
    // The working directory belongs to the whole process, so unpacking must leave it as it was.
    const fs::path before = fs::current_path();
    EXPECT_EQ(zipfile::extract_zip(zip.c_str(), Out().c_str()), 0);
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
    EXPECT_EQ(importtest::ReadFileBytes(Out() + "/ok/fine.txt"), "fine");
    std::vector<std::string> names;
    // Listing does not filter unsafe names: of seven entries, it returns six.
    EXPECT_EQ(zipfile::get_list_zip(zip.c_str(), names), 0);
    EXPECT_EQ(names.size(), 6u);  // the over-long name is left out
}

TEST_F(ZipExtractTest, LinksInTheFolderAreNotFollowed) {
    const std::string outside = mFolder.PathOf("outside");
    fs::create_directories(outside);
    ScratchFolder::WriteFile(outside + "/target", "keep");
    fs::create_directories(Out());
    // Both links lie inside the target but lead out of it. Writing through them would create
    // evil.txt in "outside" or overwrite "target".
    fs::create_directory_symlink(outside, Out() + "/dirlink");
    fs::create_symlink(outside + "/target", Out() + "/filelink");
    const std::string zip = Zip({{"dirlink/evil.txt", "x"}, {"filelink", "new"}});
    EXPECT_EQ(zipfile::extract_zip(zip.c_str(), Out().c_str()), 0);
    EXPECT_FALSE(fs::exists(outside + "/evil.txt"));
    EXPECT_EQ(importtest::ReadFileBytes(outside + "/target"), "keep");
}

TEST_F(ZipExtractTest, PackagesOverTheLimitsStop) {
    StZipLimits limits(4, 1000);
    std::vector<importtest::ZipEntry> many;
    // Five entries of one byte each exceed the limit of 4 entries but stay far below 1000 bytes,
    // so only the count can stop them.
    for (int i = 0; i < 5; ++i)
        many.push_back({"f" + std::to_string(i), "x"});
    EXPECT_EQ(zipfile::extract_zip(Zip(many, "many.zip").c_str(), Out().c_str()), zipfile::kErrorLimit);
    std::vector<std::string> names;
    EXPECT_EQ(zipfile::get_list_zip(mFolder.PathOf("many.zip").c_str(), names), zipfile::kErrorLimit);
    const std::string bomb = Zip({{"zeros", std::string(100000, '\0')}}, "bomb.zip");
    // The archive itself is smaller than the byte limit, so the limit has to apply to the unpacked
    // data.
    EXPECT_LT(fs::file_size(bomb), 1000u);
    EXPECT_EQ(zipfile::extract_zip(bomb.c_str(), Out().c_str()), zipfile::kErrorLimit);
    // The file is left on disk with what was written before the stop, which must not exceed the
    // limit.
    EXPECT_LE(fs::file_size(Out() + "/zeros"), 1000u);
}

TEST_F(ZipExtractTest, CutAndFlippedArchivesFailCleanly) {
    // Number text that begins "0 919 838" gives the archive varied data to damage.
    std::string content;
    for (int i = 0; i < 2000; ++i)
        content += std::to_string(i * 7919 % 1000) + " ";
    const std::string zip = Zip({{"doc.kml", content}, {"models/a.dae", content + content}});
    const std::string bytes = importtest::ReadFileBytes(zip);
    // The fixed seed makes every run damage the same places, so a failure can be repeated.
    std::mt19937 random(20);
    const fs::path before = fs::current_path();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (int round = 0; round < 60; ++round) {
        std::string mutated = bytes;
        if (round % 2 == 0) {
            // The new length is between 0 and one less than the original, so at least one byte is
            // always lost.
            mutated.resize(random() % bytes.size());
        } else {
            // Each pass inverts a single bit, chosen by shifting 1 by 0 to 7 places.
            for (int flips = 0; flips < 4; ++flips)
                mutated[random() % mutated.size()] ^= static_cast<char>(1 << (random() % 8));
        }
        // A lying size: the first entry's uncompressed size in its local header.
        if (round % 5 == 0 && mutated.size() > 26)
            mutated[22] = static_cast<char>(0xFF);
        mFolder.Write("m.zip", mutated);
        std::vector<std::string> names;
        // Return values are ignored, since some damaged archives may still be readable. What
        // counts is that the calls return and leave nothing outside the folder.
        zipfile::get_list_zip(mFolder.PathOf("m.zip").c_str(), names);
        zipfile::extract_zip(mFolder.PathOf("m.zip").c_str(), Out().c_str());
    }
    // Both captures end before the first check, so that the test's own failure messages are not
    // swallowed.
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    // What went wrong is said on standard error, never on standard output.
    EXPECT_EQ(printed, "");
    EXPECT_NE(errors.find("with zipfile"), std::string::npos) << errors;
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
}

TEST(ZipEntryNameTest, SafeNames) {
    // Two dots count only as a whole path component, so "a..b" and "..a" are ordinary names.
    for (const char* name : {"a", "a/b", "a/./b", "a..b", "..a/b", "a/b/"})
        EXPECT_TRUE(zipfile::IsSafeEntryName(name)) << name;
    // Backslashes separate components like slashes do, and a drive letter is refused even without
    // a separator. "a/.." is refused although it would only lead back to the folder itself.
    for (const char* name : {"", "/a", "\\a", "..", "../a", "a/../../b", "a\\..\\..\\b", "a/..",
                             "C:a", "c:\\a"})
        EXPECT_FALSE(zipfile::IsSafeEntryName(name)) << name;
}

} // namespace
