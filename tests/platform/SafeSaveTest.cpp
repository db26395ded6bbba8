// Saving by rename: the new file appears whole or the old one stays exactly as it was.
#include "platform/Errors.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/ForkIO.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// Saves files through CSafeSave and then looks at the contents, permissions and names left in the
// folder. SaveWhole does the job in one call; the longer way is Begin, writes to the reference it
// gives, and Commit, and an object destroyed without a commit gives the save up. Failures are
// provoked with a file size limit, permission bits, missing folders and links. The listings matter
// as much as the contents, since they would show a temporary file left behind.
TEST(SafeSave, ReplacesTheFileKeepingItsPermissions) {
    ScratchFolder scratch;
    scratch.Write("layout", "old contents");
    ASSERT_EQ(chmod(scratch.PathOf("layout").c_str(), 0640), 0);
    ASSERT_EQ(CSafeSave::SaveWhole(scratch.Spec("layout"), "new"), noErr);
    EXPECT_EQ(scratch.Read("layout"), "new");
    struct stat info {};
    ASSERT_EQ(stat(scratch.PathOf("layout").c_str(), &info), 0);
    // The saved file is a new one put in the old one's place, so its mode must be carried over.
    // The mask drops the file type bits that stat returns with it.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A file that does not exist yet is created, even with nothing to write.
    ASSERT_EQ(CSafeSave::SaveWhole(scratch.Spec("fresh"), ""), noErr);
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"fresh", "layout"}));
}

TEST(SafeSave, FailedWritesLeaveTheOldFileAndNoLeftovers) {
    ScratchFolder scratch;
    const std::string old(100, 'o');
    scratch.Write("layout", old);
    {
        // Kept to its own block, as the limit would also hit other writes of the test. The 64 new
        // bytes do not fit in 16.
        StFileSizeLimit limit(16);
        EXPECT_EQ(CSafeSave::SaveWhole(scratch.Spec("layout"), std::string(64, 'n')),
                  fsDataTooBigErr);
    }
    EXPECT_EQ(scratch.Read("layout"), old);

    // A write error that the caller ignores still stops the commit.
    {
        CSafeSave save(scratch.Spec("layout"));
        SInt16 ref = 0;
        ASSERT_EQ(save.Begin(&ref), noErr);
        // Declared after the save, so it is destroyed first and the abandoned save is cleaned up
        // without the limit.
        StFileSizeLimit limit(16);
        SInt32 count = 64;
        EXPECT_NE(FSWrite(ref, &count, std::string(64, 'n').data()), noErr);
        EXPECT_NE(save.Commit(), noErr);
    }
    // Abandoned saves vanish too.
    {
        CSafeSave save(scratch.Spec("layout"));
        SInt16 ref = 0;
        ASSERT_EQ(save.Begin(&ref), noErr);
    }
    EXPECT_EQ(scratch.Read("layout"), old);
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"layout"});
}

TEST(SafeSave, MissingOrUnwritableFoldersAreErrors) {
    ScratchFolder scratch;
    // A folder that does not exist and a spec that is empty are told apart by their errors.
    EXPECT_EQ(CSafeSave::SaveWhole(FSSpec{scratch.PathOf("none"), "f"}, "x"), dirNFErr);
    EXPECT_EQ(CSafeSave::SaveWhole(FSSpec{}, "x"), paramErr);
    ASSERT_EQ(mkdir(scratch.PathOf("ro").c_str(), 0555), 0);
    // The superuser may write despite the permission bits, so the check has to run without those
    // rights.
    EXPECT_TRUE(RunUnprivileged(
        [&] { return CSafeSave::SaveWhole(scratch.Spec("ro/f"), "x") == permErr; }));
}

TEST(SafeSave, ReadOnlyFilesStay) {
    ScratchFolder scratch;
    scratch.Write("locked", "old");
    // A rename needs write permission for the folder, not for the file it replaces, so the system
    // alone would let this save through. The save itself has to respect the file's read-only mode.
    ASSERT_EQ(chmod(scratch.PathOf("locked").c_str(), 0444), 0);
    EXPECT_TRUE(RunUnprivileged(
        [&] { return CSafeSave::SaveWhole(scratch.Spec("locked"), "new") == permErr; }));
    EXPECT_EQ(scratch.Read("locked"), "old");
}

TEST(SafeSave, ASaveThroughALinkWritesTheLinksTargetAndNeverTheLink) {
    struct Link {
        const char* name;
        const char* target; // relative to the scratch folder unless it begins with '/'
    };
    // "file" leads to the existing "target", "chain" to "file"; "fresh" to a missing file
    // of an existing folder; "gone" (absolutely) and "unplugged" to a missing folder; "loop"
    // and "back" to each other; "place" to a folder.
    const Link links[] = {{"file", "target"},
                          {"chain", "file"},
                          {"fresh", "sub/new"},
                          {"gone", "/away/picture"},
                          {"unplugged", "stick/sub/plan"},
                          {"loop", "back"},
                          {"back", "loop"},
                          {"place", "sub"}};
    struct Case {
        const char* savedThrough;
        OSErr expected;
        const char* written; // the file holding the new bytes afterwards, if any
    };
    const Case cases[] = {
        {"file", noErr, "target"},   {"chain", noErr, "target"},       {"fresh", noErr, "sub/new"},
        {"gone", dirNFErr, nullptr}, {"unplugged", dirNFErr, nullptr}, {"loop", linkLoopErr, nullptr},
        {"place", notAFileErr, nullptr},
    };
    // A new folder for each case, because a successful save changes files that the next case
    // expects untouched.
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.Write("target", "old");
        ASSERT_EQ(mkdir(scratch.PathOf("sub").c_str(), 0755), 0);
        // Puts the scratch path before an absolute target, so "/away/picture" points inside the
        // scratch folder. The others stay relative and are resolved from the folder that holds the
        // link.
        const auto targetOf = [&](const Link& link) {
            return link.target[0] == '/' ? scratch.Path() + link.target : std::string(link.target);
        };
        for (const Link& link : links)
            ASSERT_EQ(symlink(targetOf(link).c_str(), scratch.PathOf(link.name).c_str()), 0);
        // Taken once the links exist; the same list after the save shows that no entry was added
        // or lost at this level.
        const std::vector<std::string> names = scratch.Names();

        EXPECT_EQ(CSafeSave::SaveWhole(scratch.Spec(c.savedThrough), "new"), c.expected)
            << c.savedThrough;
        if (c.written != nullptr)
            EXPECT_EQ(scratch.Read(c.written), "new") << c.savedThrough;
        else
            EXPECT_EQ(scratch.Read("target"), "old") << c.savedThrough;
        for (const Link& link : links) {
            char target[PATH_MAX] = {};
            // readlink adds no terminator, so the buffer starts zeroed and its last byte is held
            // back. It fails on anything but a link, which would expose a link replaced by a file.
            EXPECT_GT(readlink(scratch.PathOf(link.name).c_str(), target, sizeof target - 1), 0)
                << c.savedThrough << ": " << link.name << " is still a link";
            EXPECT_EQ(target, targetOf(link)) << c.savedThrough << ": " << link.name;
        }
        EXPECT_EQ(scratch.Names(), names) << c.savedThrough;
    }
}
