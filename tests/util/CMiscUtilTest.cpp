// CMiscUtil: preference records, application and resource paths, path conversion,
// version, localized strings and URLs.
#include "util/CMiscUtil.h"
#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/ScopedResourceFolder.h"
#include "util/CVersionUtil.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Record type for the tests below; a record is found by this type together with its id, so ids 0
// and 11100 name two separate records.
constexpr UInt32 kWind = FOUR_CHAR_CODE("wind");

} // namespace

TEST(CMiscUtil, PreferenceRecordsRoundTrip) {
    ScopedConfigHome home;
    // The data starts with a zero byte, so only the length 4 bounds it. Code that took the bytes
    // for a C string would store or return nothing.
    ASSERT_TRUE(CMiscUtil::SavePreferenceData(kWind, 0, "\x00\x01\x02\x03", 4));
    ASSERT_TRUE(CMiscUtil::SavePreferenceData(kWind, 11100, "bounds!!", 8));
    std::string data;
    ASSERT_TRUE(CMiscUtil::LoadPreferenceData(kWind, 0, data));
    EXPECT_EQ(data, std::string("\x00\x01\x02\x03", 4));
    data.clear();
    ASSERT_TRUE(CMiscUtil::LoadPreferenceData(kWind, 11100, data)); // the first kept it
    EXPECT_EQ(data, "bounds!!");
}

TEST(CMiscUtil, EmptyMissingAndBadRecordsLoadNothing) {
    ScopedConfigHome home;
    // Saving zero bytes succeeds, yet loading that record below returns false, so an empty record
    // reads like one that was never saved. A null pointer with a positive size and a negative size
    // are both refused.
    EXPECT_TRUE(CMiscUtil::SavePreferenceData(kWind, 3, nullptr, 0));
    EXPECT_FALSE(CMiscUtil::SavePreferenceData(kWind, 4, nullptr, 5));
    EXPECT_FALSE(CMiscUtil::SavePreferenceData(kWind, 4, "abc", -1));
    // The failing loads must leave the caller's string as it was, so a default placed there
    // beforehand survives.
    std::string data = "kept";
    EXPECT_FALSE(CMiscUtil::LoadPreferenceData(kWind, 3, data));
    EXPECT_FALSE(CMiscUtil::LoadPreferenceData(kWind, 4, data));
    EXPECT_FALSE(CMiscUtil::LoadPreferenceData(FOUR_CHAR_CODE("PreW"), 1001, data));
    EXPECT_EQ(data, "kept");
}

TEST(CMiscUtil, ResourcePathsByNameTypeAndSubFolder) {
    ScopedResourceFolder resources;
    resources.Add("1005.png", "png");
    resources.Add("Texture/grass.jpg", "jpg");
    const std::string& root = resources.Path();
    // The old text must be replaced by each result, not added to.
    std::string out = "old";
    // The type is added only when the name lacks it: "1005" with "png" and "1005.png" with "png"
    // both lead to 1005.png. With a null type the name is taken as complete.
    EXPECT_EQ(std::string(CMiscUtil::GetAppBundleResourceFilePath("1005", "png", out)),
              root + "/1005.png");
    EXPECT_EQ(std::string(CMiscUtil::GetAppBundleResourceFilePath("1005.png", "png", out)),
              root + "/1005.png");
    EXPECT_EQ(std::string(CMiscUtil::GetAppBundleResourceFilePath("1005.png", nullptr, out)),
              root + "/1005.png");
    // Failure is an empty string and not a null pointer; EXPECT_STREQ would tell the two apart.
    EXPECT_STREQ(CMiscUtil::GetAppBundleResourceFilePath("1006", "png", out), "");
    EXPECT_STREQ(CMiscUtil::GetAppBundleResourceFilePath(nullptr, "png", out), "");
    EXPECT_EQ(std::string(CMiscUtil::GetAppBundleResourceSubFolderFilePath("Texture", "grass.jpg",
                                                                           "", out)),
              root + "/Texture/grass.jpg");
    // A sub folder's path ends in a slash, but a null sub folder gives the root without one, so
    // code that appends a file name must allow for both.
    EXPECT_EQ(std::string(CMiscUtil::GetAppBundleResourceSubFolderPath("Texture", out)),
              root + "/Texture/");
    EXPECT_EQ(std::string(CMiscUtil::GetAppBundleResourceSubFolderPath(nullptr, out)), root);

    AppBundle::SetResourceFolder(root + "/missing");
    EXPECT_STREQ(CMiscUtil::GetAppBundleResourceSubFolderPath("Texture", out), "");
}

TEST(CMiscUtil, ApplicationPaths) {
    std::string app;
    std::string folder;
    CMiscUtil::GetAppPath(app);
    CMiscUtil::GetAppBundlePath(folder);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The search at position 0 asks whether the application's path starts with the folder. With no
    // further slash after that prefix, the application lies directly in the folder.
    EXPECT_EQ(app.rfind(folder, 0), 0U);
    EXPECT_EQ(app.find('/', folder.size()), std::string::npos);
}

TEST(CMiscUtil, PathsToFSSpecs) {
    ScratchFolder folder;
    // The canonical path holds no symbolic links, so the comparisons with root below hold whether
    // or not the conversion resolves links.
    const std::string root = std::filesystem::canonical(folder.Path()).string();
    std::ofstream(root + "/file.vn3") << "x";

    FSSpec spec;
    FSRef ref;
    // Starts as true so that the false expected below can only come from the call.
    Boolean isFolder = true;
    ASSERT_EQ(
        CMiscUtil::FSPathMakeFSSpecFSRef((root + "/file.vn3").c_str(), &spec, &ref, &isFolder),
        noErr);
    EXPECT_EQ(spec.parent, root);
    EXPECT_EQ(spec.name, "file.vn3");
    EXPECT_EQ(ref.path, root + "/file.vn3");
    EXPECT_FALSE(isFolder);
    ASSERT_EQ(CMiscUtil::FSPathMakeFSSpec(root.c_str(), &spec, &isFolder), noErr);
    EXPECT_TRUE(isFolder);

    EXPECT_EQ(CMiscUtil::FSPathMakeFSSpec((root + "/new.vn3").c_str(), &spec, nullptr), fnfErr);
    EXPECT_EQ(spec.name, "new.vn3"); // filled in for a file to be made
    // Only the last part of a path may be missing. Here the parent folder is absent too, and that
    // is an error.
    EXPECT_NE(CMiscUtil::FSPathMakeFSSpec((root + "/no/new.vn3").c_str(), &spec, nullptr), noErr);
    EXPECT_EQ(CMiscUtil::FSPathMakeFSSpec(nullptr, &spec, nullptr), paramErr);

    unsigned char path[64];
    const FSSpec file{root, "file.vn3"};
    ASSERT_EQ(CMiscUtil::FSMakePath(file, path, sizeof path), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(path)), root + "/file.vn3");
    // Four bytes cannot hold the path and its terminator; the call fails instead of giving a
    // shortened path.
    EXPECT_EQ(CMiscUtil::FSMakePath(file, path, 4), paramErr);
}

TEST(CMiscUtil, VersionLocalizedStringsAndUrls) {
    // The short version string "<major>.<minor>.<patch>" reads as <major>.<minor>.
    Str255 text;
    // A Str255 keeps its length in byte 0 and its text from byte 1, hence text + 1 and text[0]
    // below.
    ASSERT_EQ(GetDocumentVersionStr(text), noErr);
    const std::string shortVersion(reinterpret_cast<char*>(text + 1), text[0]);
    float version = 0;
    CMiscUtil::getCurrentAppVersion(version);
    // For "7.5.1" the last dot is at index 3, so the text is cut to "7.5" and compared as 7.5.
    EXPECT_FLOAT_EQ(version, std::stof(shortVersion.substr(0, shortVersion.rfind('.'))));

    std::string out = "old";
    EXPECT_STREQ(CMiscUtil::LocalizedString(nullptr, "", out), "");
    EXPECT_FALSE(CMiscUtil::LaunchURL(nullptr));
    EXPECT_FALSE(CMiscUtil::LaunchURL("not a url"));
}
