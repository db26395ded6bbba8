// Bundle paths, resource lookup kept inside the resource folder, localized strings and
// opening URLs through a registered handler (nothing real opens).
#include "platform/bundle/AppBundle.h"
#include "tests/support/ScopedResourceFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::vector<std::string> sOpened;

// Receives URLs in place of the desktop.
bool CatchURL(const std::string& url) {
    sOpened.push_back(url);
    return true;
}

class AppBundleResources : public testing::Test {
protected:
    void SetUp() override {
        mResources.Add("1005.png", "png");
        mResources.Add("Texture/grass.jpg", "jpg");
    }

    ScopedResourceFolder mResources;
    const std::string mRoot = mResources.Path();
};

} // namespace

TEST(AppBundle, DefaultFoldersFollowTheExecutable) {
    const std::string folder = AppBundle::ApplicationFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(AppBundle::ResourceFolder(), folder + "/resources");
}

TEST_F(AppBundleResources, FindsFilesOnlyInsideTheResourceFolder) {
    EXPECT_EQ(AppBundle::ResourceFolder(), mRoot);
    AppBundle::SetResourceFolder(mRoot + "//"); // trailing slashes are dropped
    EXPECT_EQ(AppBundle::ResourceFolder(), mRoot);
    EXPECT_EQ(AppBundle::FindResourceFile({}, "1005.png"), mRoot + "/1005.png");
    EXPECT_EQ(AppBundle::FindResourceFile("Texture", "grass.jpg"), mRoot + "/Texture/grass.jpg");
    const std::pair<const char*, const char*> refused[] = {
        {"", "missing.png"}, {"", "Texture"},   {"", "Texture/grass.jpg"},  {"", "../x"},
        {"..", "1005.png"},  {"/", "1005.png"}, {"Texture/..", "1005.png"}, {"", ""},
    };
    for (const auto& [sub, name] : refused)
        EXPECT_EQ(AppBundle::FindResourceFile(sub, name), "") << sub << " " << name;
}

TEST_F(AppBundleResources, LocalizedStringsFallBackToTheKey) {
    EXPECT_EQ(AppBundle::LocalizedString("Bridges"), "Bridges");
    mResources.Add("localized.json", R"({"Bridges": "Brücken", "n": 3})");
    EXPECT_EQ(AppBundle::LocalizedString("Bridges"), "Brücken");
    EXPECT_EQ(AppBundle::LocalizedString("n"), "n");
    mResources.Add("localized.json", "{\"Bridges\": \x01\xFF");
    EXPECT_EQ(AppBundle::LocalizedString("Bridges"), "Bridges");
}

TEST(AppBundle, OpensValidUrlsThroughTheDesktop) {
    AppBundle::SetURLOpener(CatchURL);
    EXPECT_TRUE(AppBundle::OpenURL("https://example.org/help page"));
    EXPECT_FALSE(AppBundle::OpenURL("no scheme"));
    EXPECT_FALSE(AppBundle::OpenURL("http://[broken"));
    AppBundle::SetURLOpener(nullptr);
    EXPECT_EQ(sOpened, std::vector<std::string>{"https://example.org/help%20page"});
}

TEST(AppBundle, OpensLocalFilesByTheirFileUrl) {
    sOpened.clear();
    AppBundle::SetURLOpener(CatchURL);
    // Every character is the path's own: "#" and "?" start no fragment or query.
    EXPECT_TRUE(AppBundle::OpenLocalFile("/opt/Vantorel #2/Help?/100% index.html"));
    EXPECT_FALSE(AppBundle::OpenLocalFile("Help/index.html"));
    EXPECT_FALSE(AppBundle::OpenLocalFile(""));
    AppBundle::SetURLOpener(nullptr);
    EXPECT_EQ(sOpened, std::vector<std::string>{"file:///opt/Vantorel%20%232/Help%3F/100%25%20index.html"});
}
