// CVersionUtil: version numbers and strings of 'vers' resources, and the version stamp of
// saved files, also damaged or missing.
#include "util/CVersionUtil.h"
#include "platform/Errors.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FinderInfo.h"
#include "platform/resources/ResourceManager.h"
#include "platform/resources/VersionResource.h"
#include "util/ResourceForkAccess.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr OSType kLayoutType = FOUR_CHAR_CODE("Vn02");
constexpr OSType kCreator = FOUR_CHAR_CODE("Vntr");

class CVersionUtilFiles : public testing::Test {
protected:
    void SetUp() override { mRoot = std::filesystem::canonical(mFolder.Path()).string(); }

    FSSpec File(const std::string& name) const {
        std::ofstream(mRoot + "/" + name) << "layout";
        return FSSpec{mRoot, name};
    }

    // A file whose 'vers' 1 holds these bytes.
    FSSpec Stamped(const std::string& name, const std::string& stamp) const {
        const FSSpec file = File(name);
        EXPECT_EQ(SaveResorceBuffer(file, kVersionType, kCreator, kLayoutType,
                                    kApplicationVersionID, stamp.data(),
                                    static_cast<SInt32>(stamp.size()), nullptr),
                  noErr);
        return file;
    }

    ScratchFolder mFolder;
    std::string mRoot;
};

} // namespace

TEST(CVersionUtil, VersionNumbersAndStrings) {
    UInt16 version = 7;
    CVersionUtil::getShortVersion("\x02\x13", 2, version);
    EXPECT_EQ(version, 0x0213);
    CVersionUtil::getShortVersion("\x05", 1, version);
    CVersionUtil::getShortVersion(nullptr, 2, version);
    EXPECT_EQ(version, 0x0213);

    const std::string application = ApplicationVersionResource();
    CVersionUtil::getCurrentAppVersion(version);
    EXPECT_EQ(version, (UInt8(application[0]) << 8) | UInt8(application[1]));
    Str255 text = {};
    ASSERT_EQ(CVersionUtil::getCurrentAppVersionStr(text), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), text[0] + 1u),
              application.substr(6, UInt8(application[6]) + 1u));
}

TEST_F(CVersionUtilFiles, ReadsTheStampOfAFile) {
    const FSSpec file = Stamped("v213", MakeVersionResource(2, 1, 3, "2.1", "Vantorel 2.1.3"));
    UInt16 version = 0;
    ASSERT_EQ(CVersionUtil::getAppVersion(file, version), noErr);
    EXPECT_EQ(version, 0x0213);

    const struct {
        const char* what;
        FSSpec file;
        OSErr err;
    } cases[] = {
        {"missing file", FSSpec{mRoot, "missing"}, fnfErr},
        {"no resource fork", File("plain"), eofErr},
        {"stamp too short", Stamped("short", "\x02"), eofErr},
    };
    for (const auto& c : cases) {
        version = 9;
        EXPECT_EQ(CVersionUtil::getAppVersion(c.file, version), c.err) << c.what;
        EXPECT_EQ(version, 0) << c.what;
    }
}

TEST_F(CVersionUtilFiles, StampingCreatesTheForkAndReplacesTheOldStamp) {
    const FSSpec file = File("layout");
    FInfo info;
    info.fdType = kLayoutType;
    info.fdCreator = kCreator;
    ASSERT_EQ(FSpSetFInfo(file, &info), noErr);

    // The stamp carries the number given; the rest is the application's resource.
    constexpr UInt16 kFormat = 0x0130;
    ASSERT_EQ(SaveDocumentVersion(file, 0x0010), noErr);
    ASSERT_EQ(SaveDocumentVersion(file, kFormat), noErr);
    UInt16 stamped = 0;
    ASSERT_EQ(CVersionUtil::getAppVersion(file, stamped), noErr);
    EXPECT_EQ(stamped, kFormat);
    std::string bytes;
    ASSERT_EQ(LoadResorceBuffer(file, kVersionType, kApplicationVersionID, bytes), noErr);
    const std::string application = ApplicationVersionResource();
    EXPECT_EQ(bytes.substr(2), application.substr(2));

    const SInt16 refNum = FSpOpenResFile(file, fsRdPerm);
    ASSERT_NE(refNum, -1);
    EXPECT_EQ(Count1Resources(kVersionType), 1);
    CloseResFile(refNum);
    ASSERT_EQ(FSpGetFInfo(file, &info), noErr);
    EXPECT_EQ(info.fdType, kLayoutType);
    EXPECT_EQ(info.fdCreator, kCreator);

    EXPECT_EQ(SaveDocumentVersion(FSSpec{mRoot, "missing"}, kFormat), fnfErr);
}
