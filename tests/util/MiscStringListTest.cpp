// Misc string lists: texts by index from the application's list, whole lists from a
// file's resources, and damaged lists that read as errors.
#include "platform/ByteWriter.h"
#include "platform/Errors.h"
#include "platform/Memory.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/FileCatalog.h"
#include "platform/resources/ResourceManager.h"
#include "platform/resources/StringListResource.h"
#include "tests/support/ScopedResourceFolder.h"
#include "tests/support/TestPaths.h"
#include "util/Misc.h"
#include "util/ResourceForkAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr SInt16 kListID = 1000;
constexpr OSType kTestType = FOUR_CHAR_CODE("TEXT");

class MiscStringList : public testing::Test {
protected:
    void SetUp() override { mResources.Add("strings/1000.txt", "0 alpha\n1 beta\n2 gamma\n"); }

    // A file whose resource fork holds 'CST#' kListID with these bytes.
    FSSpec FileWithList(const std::string& name, const std::string& bytes) const {
        const FSSpec file{mRoot, name};
        FSpCreateResFile(file, kTestType, kTestType, smRoman);
        const SInt16 refNum = FSpOpenResFile(file, fsRdWrPerm);
        EXPECT_NE(refNum, -1);
        Handle data = nullptr;
        PtrToHand(bytes.data(), &data, static_cast<Size>(bytes.size()));
        AddResource(data, kStringListType, kListID, nullptr);
        CloseResFile(refNum);
        EXPECT_EQ(ResError(), noErr);
        return file;
    }

    ScopedResourceFolder mResources;
    const std::string mRoot = mResources.Path();
};

} // namespace

TEST_F(MiscStringList, TextsByIndexFromTheApplication) {
    std::string text = "old";
    EXPECT_STREQ(Misc::LoadResorceCString(kListID, 0, text), "alpha");
    EXPECT_STREQ(Misc::LoadResorceCString(kListID, 2, text), "gamma");
    EXPECT_STREQ(Misc::LoadResorceCString(kListID, 3, text), "");
    EXPECT_STREQ(Misc::LoadResorceCString(kListID, -1, text), "");
    EXPECT_STREQ(Misc::LoadResorceCString(999, 0, text), "");
    EXPECT_STREQ(Misc::LoadResorceCString(kListID, 1), "beta");

    std::vector<std::string> list;
    ASSERT_EQ(Misc::LoadResorceCString(kListID, list), noErr);
    EXPECT_EQ(list, (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(Misc::LoadResorceCString(999, list), resNotFound);
}

TEST_F(MiscStringList, WholeListsFromAFilesResources) {
    const SInt16 before = CurResFile();
    const FSSpec file = FileWithList("list", MakeStringListResource({"one", "", "three"}));
    std::vector<std::string> list;
    ASSERT_EQ(Misc::LoadResorceCString(file, kListID, list), noErr);
    EXPECT_EQ(list, (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(Misc::LoadResorceCString(file, 5, list), resNotFound); // not the application's
    EXPECT_TRUE(list.empty());
    EXPECT_NE(Misc::LoadResorceCString(FSSpec{mRoot, "missing"}, kListID, list), noErr);
    EXPECT_EQ(CurResFile(), before);
}

TEST_F(MiscStringList, SavedListsReadBack) {
    const FSSpec file{mRoot, "saved"};
    std::ofstream(mRoot + "/saved") << "data";
    const std::vector<std::string> strings{"first", "", "third, with \xC3\xA9"};
    ASSERT_EQ(Misc::SaveResorceCString(file, kListID, strings), noErr);
    std::vector<std::string> list;
    ASSERT_EQ(Misc::LoadResorceCString(file, kListID, list), noErr);
    EXPECT_EQ(list, strings);

    ASSERT_EQ(Misc::SaveResorceCString(file, kListID, {}), noErr);
    Handle resource = nullptr;
    ASSERT_EQ(Load1Resorce(file, kStringListType, kListID, &resource), noErr);
    EXPECT_EQ(std::string(*resource, GetHandleSize(resource)),
              std::string("\0\0\0\0\0\0\0\x08", 8));
    DisposeHandle(resource);
}

TEST_F(MiscStringList, DamagedListsAreErrors) {
    const std::string good = MakeStringListResource({"one", "two"});
    std::string badOffset = good;
    badOffset[11] = '\x7F'; // the second string's offset points past the end
    // Three offsets at one text: together more bytes than the list, as a list crafted to
    // fill the memory with copies of one long text would be.
    std::string shared;
    ByteWriter writer(shared);
    writer.WriteS32(3);
    for (int i = 0; i < 4; ++i)
        writer.WriteS32(20);
    writer.WriteBytes(std::string(30, 'x'));
    writer.WriteU8(0);
    writer.Flush();
    const struct {
        const char* name;
        std::string bytes;
        OSErr err;
        std::size_t strings;
    } cases[] = {
        {"short", "\0\0", eofErr, 0},
        {"negative", std::string("\xFF\xFF\xFF\xFF", 4), paramErr, 0},
        {"truncated", good.substr(0, good.size() - 2), eofErr, 1},
        {"bad offset", badOffset, eofErr, 1},
        {"huge count", std::string("\x7F\xFF\xFF\xFF", 4), eofErr, 0},
        {"shared text", shared, paramErr, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> list;
        EXPECT_EQ(Misc::LoadResorceCString(FileWithList(c.name, c.bytes), kListID, list), c.err)
            << c.name;
        EXPECT_EQ(list.size(), c.strings) << c.name;
    }
}

TEST(MiscStringListTexts, EveryIndexInUseHasAText) {
    AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
    const int used[] = {0,  2,   3,   4,   17,  18,  24,  25,  26,  27,  28,  31,  32,  33,  34,
                        35, 36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49, 50,
                        51, 52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65, 70,
                        71, 72,  73,  74,  78,  79,  80,  81,  82,  83,  92,  93,  94,  96,  97, 98,
                        99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113};
    std::string text;
    for (int index : used)
        EXPECT_STRNE(Misc::LoadResorceCString(kListID, index, text), "") << index;
    EXPECT_STREQ(Misc::LoadResorceCString(kListID, 111, text), " or ");
    AppBundle::SetResourceFolder({});
}
