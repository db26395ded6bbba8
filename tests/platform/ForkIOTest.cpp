// Data forks: create, write, read, position, end of file and close, with the classic
// errors for every misuse and bad input.
#include "platform/files/ForkIO.h"
#include "platform/Errors.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FileStream.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr OSType kType = FOUR_CHAR_CODE("Vn02");
constexpr OSType kCreator = FOUR_CHAR_CODE("Vntl");

} // namespace

TEST(ForkIO, WritesReadsAndPositionsLikeTheFileManager) {
    ScratchFolder scratch;
    const FSSpec spec = scratch.Spec("layout");
    ASSERT_EQ(FSpCreate(spec, kCreator, kType, smSystemScript), noErr);
    EXPECT_EQ(FSpCreate(spec, kCreator, kType, smSystemScript), dupFNErr);

    SInt16 ref = 0;
    ASSERT_EQ(FSpOpenDF(spec, fsRdWrPerm, &ref), noErr);
    SInt32 count = 6;
    ASSERT_EQ(FSWrite(ref, &count, "abcdef"), noErr);
    SInt32 value = 0;
    ASSERT_EQ(GetFPos(ref, &value), noErr);
    EXPECT_EQ(value, 6);

    // Patch a field in place, as a saver patches a header's offsets.
    ASSERT_EQ(SetFPos(ref, fsFromStart, 1), noErr);
    count = 2;
    ASSERT_EQ(FSWrite(ref, &count, "XY"), noErr);
    ASSERT_EQ(SetFPos(ref, fsFromLEOF, -2), noErr);
    char buffer[8] = {};
    count = 8;
    EXPECT_EQ(FSRead(ref, &count, buffer), eofErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");

    EXPECT_EQ(SetFPos(ref, fsFromMark, -100), posErr);
    EXPECT_EQ(SetFPos(ref, fsFromStart, 100), eofErr);
    ASSERT_EQ(GetFPos(ref, &value), noErr);
    EXPECT_EQ(value, 6);

    ASSERT_EQ(SetEOF(ref, 3), noErr);
    ASSERT_EQ(GetEOF(ref, &value), noErr);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(GetFPos(ref, &value), noErr);
    EXPECT_EQ(value, 3);
    ASSERT_EQ(FSClose(ref), noErr);
    EXPECT_EQ(scratch.Read("layout"), "aXY");

    EXPECT_EQ(FSClose(ref), rfNumErr);
    count = 1;
    EXPECT_EQ(FSRead(ref, &count, buffer), rfNumErr);
}

TEST(ForkIO, ReadOnlyForksRefuseWrites) {
    ScratchFolder scratch;
    scratch.Write("f", "data");
    SInt16 ref = 0;
    ASSERT_EQ(FSpOpenDF(scratch.Spec("f"), fsRdPerm, &ref), noErr);
    SInt32 count = 1;
    EXPECT_EQ(FSWrite(ref, &count, "z"), wrPermErr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(SetEOF(ref, 0), wrPermErr);
    count = -1;
    EXPECT_EQ(FSRead(ref, &count, nullptr), paramErr);
    EXPECT_EQ(FSClose(ref), noErr);
    EXPECT_EQ(scratch.Read("f"), "data");
}

TEST(ForkIO, BadTargetsGiveErrorsNotHangsOrCrashes) {
    ScratchFolder scratch;
    ASSERT_EQ(mkfifo(scratch.PathOf("pipe").c_str(), 0600), 0);
    ASSERT_EQ(FSpDirCreate(scratch.Spec("folder"), smSystemScript), noErr);
    SInt16 ref = 0;
    EXPECT_EQ(FSpOpenDF(scratch.Spec("missing"), fsCurPerm, &ref), fnfErr);
    EXPECT_EQ(FSpOpenDF(scratch.Spec("folder"), fsRdPerm, &ref), notAFileErr);
    EXPECT_EQ(FSpOpenDF(scratch.Spec("pipe"), fsRdPerm, &ref), notAFileErr);
    EXPECT_EQ(FSpOpenDF(FSSpec{}, fsRdPerm, &ref), paramErr);
    EXPECT_EQ(FSpCreate(FSSpec{scratch.Path() + "/none", "f"}, kCreator, kType, smRoman), dirNFErr);
    EXPECT_EQ(FSpDirCreate(scratch.Spec("folder"), smRoman), dupFNErr);
}

TEST(ForkIO, UnwritableFoldersAndFilesGivePermissionErrors) {
    ScratchFolder scratch;
    scratch.Write("locked", "keep");
    ASSERT_EQ(chmod(scratch.PathOf("locked").c_str(), 0444), 0);
    ASSERT_EQ(FSpDirCreate(scratch.Spec("ro"), smRoman), noErr);
    ASSERT_EQ(chmod(scratch.PathOf("ro").c_str(), 0555), 0);
    EXPECT_TRUE(RunUnprivileged([&] {
        SInt16 ref = 0;
        // The current permission falls back to reading; asking to write is refused.
        const bool opened = FSpOpenDF(scratch.Spec("locked"), fsCurPerm, &ref) == noErr;
        SInt32 count = 1;
        const bool refused = opened && FSWrite(ref, &count, "x") == wrPermErr;
        if (opened) FSClose(ref);
        return refused && FSpOpenDF(scratch.Spec("locked"), fsRdWrPerm, &ref) == permErr &&
               FSpCreate(scratch.Spec("ro/new"), kCreator, kType, smRoman) == permErr;
    }));
}

TEST(ForkIO, DeleteRemovesFilesAndEmptyFoldersOnly) {
    ScratchFolder scratch;
    scratch.Write("f", "");
    ASSERT_EQ(FSpDirCreate(scratch.Spec("full"), smRoman), noErr);
    scratch.Write("full/x", "");
    EXPECT_EQ(FSpDelete(scratch.Spec("f")), noErr);
    EXPECT_FALSE(scratch.Exists("f"));
    EXPECT_EQ(FSpDelete(scratch.Spec("f")), fnfErr);
    EXPECT_EQ(FSpDelete(scratch.Spec("full")), fBsyErr);
    EXPECT_EQ(FSpDelete(scratch.Spec("full/x")), noErr);
    EXPECT_EQ(FSpDelete(scratch.Spec("full")), noErr);
    EXPECT_FALSE(scratch.Exists("full"));
}

TEST(ForkIO, FileHeadsComeWholeOrNotAtAll) {
    ScratchFolder scratch;
    scratch.Write("item", "3dO2 and more");
    scratch.Write("short", "3d");
    ASSERT_EQ(mkfifo(scratch.PathOf("pipe").c_str(), 0600), 0);
    ASSERT_EQ(FSpDirCreate(scratch.Spec("folder"), smSystemScript), noErr);
    char head[4] = {};
    EXPECT_TRUE(ReadFileHead(scratch.PathOf("item").c_str(), head, sizeof head));
    EXPECT_EQ(std::string(head, 4), "3dO2");
    for (const char* name : {"short", "pipe", "folder", "missing"})
        EXPECT_FALSE(ReadFileHead(scratch.PathOf(name).c_str(), head, sizeof head)) << name;
    EXPECT_FALSE(ReadFileHead(nullptr, head, sizeof head));
}
