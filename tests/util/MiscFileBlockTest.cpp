// A memory block as a file's whole data fork, and a data fork read into a handle.
#include "platform/Errors.h"
#include "util/CFileUtil.h"
#include "util/Misc.h"

#include "tests/support/ScratchFolder.h"
#include <QDir>
#include <gtest/gtest.h>

#include <string>

namespace {

class MiscFileBlockTest : public testing::Test {
protected:
    FSSpec Spec(const char* name) const {
        FSSpec spec;
        FSMakeFSSpec(mFolder.Path(), name, &spec);
        return spec;
    }
    std::string Contents(const char* name) const {
        std::string bytes;
        CFileUtil::Read(mFolder.PathOf(name).c_str(), bytes, 0, 0);
        return bytes;
    }

    ScratchFolder mFolder;
};

TEST_F(MiscFileBlockTest, WritingReplacesTheWholeFile) {
    char longer[] = "a much longer old content";
    ASSERT_EQ(Misc::writePtrFSSpec(Spec("file"), longer, sizeof longer - 1), noErr);
    char shorter[] = "new";
    ASSERT_EQ(Misc::writePtrFSSpec(Spec("file"), shorter, 3), noErr);
    EXPECT_EQ(Contents("file"), "new");

    EXPECT_EQ(Misc::writePtrFSSpec(Spec("none"), nullptr, 3), noErr);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(mFolder.PathOf("none"))))
        << "a null block creates nothing";
    EXPECT_NE(Misc::writePtrFSSpec(Spec("file"), shorter, -1), noErr);
    EXPECT_EQ(Contents("file"), "new");
}

TEST_F(MiscFileBlockTest, AFailedWriteLeavesNoNewFile) {
    ASSERT_TRUE(QDir(QString::fromStdString(mFolder.Path())).mkpath("folder/inside"));
    char data[] = "data";
    EXPECT_NE(Misc::writePtrFSSpec(Spec("folder"), data, 4), noErr);
    EXPECT_TRUE(QDir(QString::fromStdString(mFolder.PathOf("folder/inside"))).exists());
    EXPECT_EQ(
        QDir(QString::fromStdString(mFolder.Path())).entryList(QDir::Files | QDir::Hidden).size(),
        0);
}

TEST_F(MiscFileBlockTest, ReadsARangeCutAtTheEnd) {
    char ten[] = "0123456789";
    ASSERT_EQ(Misc::writePtrFSSpec(Spec("ten"), ten, 10), noErr);
    struct Case {
        SInt32 offset;
        SInt32 count;
        std::string expected;
    };
    const Case cases[] = {
        {0, -1, "0123456789"}, {4, -1, "456789"}, {4, 100, "456789"}, {2, 3, "234"}, {10, -1, ""}};
    for (const Case& c : cases) {
        Handle handle = nullptr;
        SInt32 length = -7;
        ASSERT_EQ(Misc::readHandleFSSpec(Spec("ten"), &handle, &length, c.offset, c.count), noErr);
        ASSERT_NE(handle, nullptr) << c.offset << " " << c.count;
        EXPECT_EQ(std::string(*handle, length), c.expected) << c.offset << " " << c.count;
        DisposeHandle(handle);
    }

    Handle handle = nullptr;
    SInt32 length = -7;
    EXPECT_EQ(Misc::readHandleFSSpec(Spec("ten"), &handle, &length, 11, -1), noErr);
    EXPECT_EQ(handle, nullptr) << "an offset past the end reads nothing";
    EXPECT_EQ(length, 0);
    EXPECT_EQ(Misc::readHandleFSSpec(Spec("missing"), &handle, &length, 0, -1), fnfErr);
    EXPECT_EQ(handle, nullptr);
    char empty[] = "";
    ASSERT_EQ(Misc::writePtrFSSpec(Spec("empty"), empty, 0), noErr);
    EXPECT_EQ(Misc::readHandleFSSpec(Spec("empty"), &handle, &length, 0, -1), noErr);
    EXPECT_EQ(handle, nullptr) << "an empty fork gives no handle";
}

TEST_F(MiscFileBlockTest, DatesOfAFileOrUnchangedForNone) {
    char data[] = "data";
    ASSERT_EQ(Misc::writePtrFSSpec(Spec("dated"), data, 4), noErr);
    UInt32 created = 0;
    UInt32 modified = 0;
    ASSERT_EQ(Misc::getDateTimeFSSpec(Spec("dated"), created, modified), noErr);
    EXPECT_GT(created, 0u);
    EXPECT_GE(modified, created);

    created = 11;
    modified = 12;
    EXPECT_NE(Misc::getDateTimeFSSpec(Spec("missing"), created, modified), noErr);
    EXPECT_EQ(created, 11u);
    EXPECT_EQ(modified, 12u);
}

} // namespace
