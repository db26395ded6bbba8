// Whole-file reads and writes, the file-exists test, data recognition and path splitting.
#include "util/CFileUtil.h"

#include "tests/support/ScratchFolder.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class CFileUtilTest : public testing::Test {
protected:
    std::string PathOf(const char* name) const { return mFolder.PathOf(name); }
    // Writes count bytes 0, 1, 2, ... as the file.
    std::string MakeFile(const char* name, int count) const {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += char(i);
        EXPECT_EQ(CFileUtil::Write(PathOf(name).c_str(), bytes.data(), count), count);
        return bytes;
    }

    ScratchFolder mFolder;
};

TEST_F(CFileUtilTest, ReadsARangeOrTheWholeFile) {
    const std::string hundred = MakeFile("hundred", 100);
    const std::string twenty = MakeFile("twenty", 20);
    struct Case {
        const char* file;
        SInt32 offset;
        SInt32 length;
        std::string expected;
    };
    const Case cases[] = {
        {"hundred", 0, 548, hundred}, // too long: the whole file instead
        {"twenty", 10, 5, twenty.substr(10, 5)},
        {"twenty", -1, 5, twenty},
        {"twenty", 3, 0, twenty},
    };
    for (const Case& c : cases) {
        char* buffer = nullptr;
        const SInt32 count = CFileUtil::Read(PathOf(c.file).c_str(), buffer, c.offset, c.length);
        ASSERT_EQ(count, SInt32(c.expected.size())) << c.file << " " << c.offset;
        EXPECT_EQ(std::string(buffer, count), c.expected);
        std::free(buffer);
    }

    char other = 0;
    char* taken = &other;
    EXPECT_EQ(CFileUtil::Read(PathOf("twenty").c_str(), taken, 0, 5), 0);
    EXPECT_EQ(taken, &other) << "a buffer given in is left alone";
    char* missing = nullptr;
    EXPECT_EQ(CFileUtil::Read(PathOf("missing").c_str(), missing, 0, 0), 0);
    EXPECT_EQ(missing, nullptr);

    std::string bytes = "kept";
    EXPECT_EQ(CFileUtil::Read(PathOf("missing").c_str(), bytes, 0, 0), 0);
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(CFileUtil::Read(PathOf("twenty").c_str(), bytes, 18, 2), 2);
    EXPECT_EQ(bytes, twenty.substr(18));
}

TEST_F(CFileUtilTest, WritesReplaceOrAppend) {
    MakeFile("file", 50);
    char data[] = "abc";
    EXPECT_EQ(CFileUtil::Write(PathOf("file").c_str(), data, 3), 3);
    EXPECT_EQ(CFileUtil::Append(PathOf("file").c_str(), data, 2), 2);
    std::string bytes;
    EXPECT_EQ(CFileUtil::Read(PathOf("file").c_str(), bytes, 0, 0), 5);
    EXPECT_EQ(bytes, "abcab");
    EXPECT_EQ(CFileUtil::Write(nullptr, data, 3), 0);
    EXPECT_EQ(CFileUtil::Write(PathOf("none").c_str(), nullptr, 3), 0);
    EXPECT_EQ(CFileUtil::Write(PathOf("no/such/folder").c_str(), data, 3), 0);
}

TEST_F(CFileUtilTest, FileExistsBySeparator) {
    MakeFile("there", 1);
    EXPECT_TRUE(CFileUtil::IsFileExist(PathOf("there").c_str(), '/'));
    EXPECT_TRUE(CFileUtil::IsFileExist(PathOf("there").c_str(), ':'));
    EXPECT_TRUE(CFileUtil::IsFileExist(mFolder.Path().c_str(), '/'));
    EXPECT_FALSE(CFileUtil::IsFileExist(PathOf("missing").c_str(), '/'));
    EXPECT_FALSE(CFileUtil::IsFileExist(PathOf("missing").c_str(), ':'));
    EXPECT_FALSE(CFileUtil::IsFileExist(nullptr, '/'));
}

TEST(CFileUtil, RecognisesPictAndPngData) {
    std::string pict(17, '\0');
    pict[14] = 0x0C;
    EXPECT_TRUE(CFileUtil::IsPictData(pict.data(), 17));
    EXPECT_FALSE(CFileUtil::IsPictData(pict.data(), 16)) << "shorter than 17 bytes";
    EXPECT_FALSE(CFileUtil::IsPictData(nullptr, 17));
    const char png[] = "\x89PNG\r\n\x1a\n";
    EXPECT_TRUE(CFileUtil::IsPngData(png, 8));
    EXPECT_FALSE(CFileUtil::IsPngData(png, 4)) << "the signature alone is too short";
    EXPECT_FALSE(CFileUtil::IsPngData("GIF89a", 6));
    EXPECT_FALSE(CFileUtil::IsPngData(png, 0));
}

TEST(CFileUtil, SplitsPaths) {
    struct Case {
        const char* path;
        const char* name;
        const char* suffix;
        const char* folder;
    };
    const Case cases[] = {
        {"/a/b/c.png", "c.png", "png", "/a/b"}, {"bare", "bare", "", "bare"},
        {"/a/b/readme", "readme", "", "/a/b"},  {"/a/b.c/readme", "readme", "", "/a/b.c"},
        {"/a/b/c.", "c.", "", "/a/b"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_STREQ(CFileUtil::GetFileName(c.path, out, '/'), c.name) << c.path;
        EXPECT_STREQ(CFileUtil::GetFileSuffix(c.path, out, '/'), c.suffix) << c.path;
        EXPECT_STREQ(CFileUtil::GetFolderPath(c.path, out, '/'), c.folder) << c.path;
        EXPECT_STREQ(CFileUtil::GetFileName(c.path, '/'), c.name) << c.path;
        EXPECT_STREQ(CFileUtil::GetFileSuffix(c.path, '/'), c.suffix) << c.path;
    }
    std::string out = "old";
    EXPECT_STREQ(CFileUtil::GetFileName(nullptr, out, '/'), "");
    EXPECT_STREQ(CFileUtil::GetFolderPath(nullptr, out, '/'), "");
}

} // namespace
