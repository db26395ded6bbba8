// Content tests and byte routines shared by the image file readers.
#include "util/image/ImageFiles.h"

#include "platform/PascalString.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"
#include "tests/support/ScratchFolder.h"
#include "tests/util/image/ImageFixtures.h"

#include <gtest/gtest.h>

namespace {

// Checks how files are recognised by their content or Finder type, and the byte helpers beside
// those tests. The content test writes one small file per case and puts the same file to all six
// format tests, so a false match by another format fails too. The Finder test keeps the bytes
// fixed and changes the type alone. The last test works on plain values first, then on an open
// file whose mark must survive a read.
TEST(ImageFilesTest, ContentTestsByFirstBytes) {
    ScratchFolder folder;
    // The two bytes 0x0C, 0x00 land at offset 512 + 14 = 526; the zeros before them leave the
    // other formats nothing to match.
    const std::string pictData =
        std::string(512 + 14, '\0') + std::string{0x0C, 0x00} + std::string(40, '\0');
    struct Case {
        std::string bytes;
        bool bmp, jpeg, pict, gif, pcx;
        // 0 means no TIFF, 1 the II byte order and 2 the MM order. The 42 must be stored in the
        // order the letters announce, so MM followed by 42, 0 gives 0.
        SInt16 tiff;
    } cases[] = {
        {"B", false, false, false, false, false, 0},
        {"BM", true, false, false, false, false, 0},
        {"\xFF\xD8\xFF", false, true, false, false, false, 0},
        {"\xFF\xD8\x00", false, false, false, false, false, 0},
        {"GIF89a", false, false, false, true, false, 0},
        {std::string{10, 5, 1}, false, false, false, false, true, 0},
        {std::string{'I', 'I', 42, 0}, false, false, false, false, false, 1},
        {std::string{'M', 'M', 0, 42}, false, false, false, false, false, 2},
        {std::string{'M', 'M', 42, 0}, false, false, false, false, false, 0},
        {pictData, false, false, true, false, false, 0},
        {"", false, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        folder.Write("f", c.bytes);
        const FSSpec spec = folder.Spec("f");
        EXPECT_EQ(isBMPFileFSSpec(spec), c.bmp) << c.bytes;
        EXPECT_EQ(isJPEGFileFSSpec(spec), c.jpeg) << c.bytes;
        EXPECT_EQ(isPICTFileFSSpec(spec), c.pict) << c.bytes;
        EXPECT_EQ(isGIFFileFSSpec(spec), c.gif) << c.bytes;
        EXPECT_EQ(isPCXFileFSSpec(spec), c.pcx) << c.bytes;
        // The TIFF test takes an open file instead of an FSSpec, so each case opens the data fork
        // and closes it again before the next write.
        SInt16 refNum = 0;
        ASSERT_EQ(FSpOpenDF(spec, fsRdPerm, &refNum), 0);
        EXPECT_EQ(isTIFFFileRefNum(refNum), c.tiff) << c.bytes;
        FSClose(refNum);
    }
    Str255 path;
    StringToPascal(FixtureSpec("base.jpg").parent + "/base.jpg", path);
    EXPECT_TRUE(isJPEGFilePath(path));
    EXPECT_FALSE(isBMPFilePath(path));
    EXPECT_FALSE(isBMPFileFSSpec(folder.Spec("missing")));
}

TEST(ImageFilesTest, PictByFinderTypeWithoutReadingTheBytes) {
    ScratchFolder folder;
    folder.Write("p", "not a picture");
    const FSSpec spec = folder.Spec("p");
    EXPECT_FALSE(isPICTFileFSSpec(spec));
    FInfo info;
    // The bytes stay as they were, so the changed answer can come only from the Finder type.
    info.fdType = FOUR_CHAR_CODE("PICT");
    ASSERT_EQ(FSpSetFInfo(spec, &info), 0);
    EXPECT_TRUE(isPICTFileFSSpec(spec));
}

TEST(ImageFilesTest, ByteRoutines) {
    // Rounding goes away from zero, and the sign of the second argument does not matter: -7 by 4
    // gives -8, 5 by -4 gives 8.
    EXPECT_EQ(multiple(7, 4), 8);
    EXPECT_EQ(multiple(-7, 4), -8);
    EXPECT_EQ(multiple(8, 4), 8);
    EXPECT_EQ(multiple(5, -4), 8);
    const unsigned char b[] = {1, 2, 3, 4};
    // Flag 0 reads the high byte first, flag 1 the low byte first.
    EXPECT_EQ(readLong(b, 0), 0x01020304u);
    EXPECT_EQ(readLong(b, 1), 0x04030201u);
    EXPECT_EQ(readShort(b, 0), 0x0102);
    EXPECT_EQ(readShort(b, 1), 0x0201);
    UInt32 l = 0x01020304;
    reversDWORD(&l);
    EXPECT_EQ(l, 0x04030201u);
    UInt16 s = 0x0102;
    reversWORD(&s);
    EXPECT_EQ(s, 0x0201);

    ScratchFolder folder;
    folder.Write("f", "abcdefgh");
    SInt16 refNum = 0;
    ASSERT_EQ(FSpOpenDF(folder.Spec("f"), fsRdPerm, &refNum), 0);
    // The mark is put at 2, away from the offset read below, so that the check at the end can tell
    // whether it was restored.
    SetFPos(refNum, fsFromStart, 2);
    // From offset 5 only "fgh" is left of the eight bytes. The read still succeeds: the block is 8
    // bytes long and zero after the third.
    Ptr block = ReadFile2Ptr(refNum, 5, 5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetPtrSize(block), 8);
    EXPECT_EQ(std::string(block, 8), std::string("fgh") + std::string(5, '\0'));
    SInt32 mark = 0;
    GetFPos(refNum, &mark);
    EXPECT_EQ(mark, 2);
    DisposePtr(block);
    FSClose(refNum);
}

} // namespace
