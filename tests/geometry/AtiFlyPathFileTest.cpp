// AtiFlyPath text files: written and read back, the exact text, a base folder of any
// length, the C locale whatever the user's, counts the file cannot hold, and random texts.
#include "geometry/AtiFlyPath.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<AtiVertex4> Points(int count) {
    std::vector<AtiVertex4> points;
    for (int i = 0; i < count; ++i)
        points.push_back({1.5f * i, -0.25f * i, 3.0f + i, i == 3 ? 1.0f : 0.0f});
    return points;
}

// The base folder ends with a slash: names are appended to it as they stand.
struct BaseFolder {
    explicit BaseFolder(const std::string& path) { AtiFlyPath::SetBasePath((path + "/").c_str()); }
    ~BaseFolder() { AtiFlyPath::SetBasePath(""); }
};

TEST(AtiFlyPathFile, WritesTheTextAndReadsItBack) {
    ScratchFolder folder;
    BaseFolder base(folder.Path());
    AtiFlyPath path;
    ASSERT_TRUE(path.SetPath(Points(5)));
    path.ClearFlyPointSelection();
    path.ChangeCurrentFlyPoint({0.0f, 0.0f, 3.0f}, {0.5f, 0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(path.WriteFile("five.path"));
    const std::string text = folder.Read("five.path");
    const std::string start = "1.000000\n5\n0.000000 0.000000 3.000000 0.000000\n"
                              "0.500000 0.000000 0.000000 -1.000000\n1.500000 -0.250000 ";
    EXPECT_EQ(text.substr(0, start.size()), start);
    AtiFlyPath read;
    ASSERT_TRUE(read.ReadFile("five.path"));
    EXPECT_EQ(read.GetName(), "five.path");
    ASSERT_EQ(read.GetFlyPointCount(), 5);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(read.GetFlyPoint(i).x, path.GetFlyPoint(i).x);
        EXPECT_EQ(read.GetFlyPoint(i).w, path.GetFlyPoint(i).w);
    }
    EXPECT_EQ(read.GetFlyPointOrientation(0).w, -1.0f);
    // Fewer than five points are not written.
    AtiFlyPath four;
    four.SetPath(Points(4));
    EXPECT_FALSE(four.WriteFile("four.path"));
    EXPECT_FALSE(folder.Exists("four.path"));
}

// Five points, any white space, the fifth cut short by a word: its values read as 0.
constexpr char kShortText[] = "  0.5\t5\n"
                              "1.0 0.0 0.0 1.0 0.0 0.0 0.0 1.0\n2.0 0.0 0.0 0.0 0.0 0.0 0.0 1.0\n"
                              "3.0 0.0 0.0 0.0 0.0 0.0 0.0 1.0 4.0 0.0 0.0 0.0 0.0 0.0 0.0 1.0\n"
                              "5.0 x 7.0";

TEST(AtiFlyPathFile, ReadsWhatTheFileHolds) {
    struct Case {
        const char* text;
        bool result;
        int count;
        double segmentTime;
    } cases[] = {
        {"2.5\n0\n", true, 0, 2.5},                            // an empty path
        {"1\n-3\n", true, 0, 1.0},                             // a count below 1
        {kShortText, true, 5, 0.5},
        {"", false, 0, 1.0},                                   // no segment time
        {"1.0\nfive\n", false, 0, 1.0},                        // no count
        {"0\n5\n", false, 0, 1.0},                             // a segment time of 0
        {"nan\n5\n", false, 0, 1.0},
        {"1\n2000000000\n1 2 3 4 5 6 7 8\n", false, 0, 1.0},   // more points than bytes
        {"1,5\n5\n", false, 0, 1.0},                           // a comma is no decimal point
    };
    ScratchFolder folder;
    BaseFolder base(folder.Path());
    for (const Case& c : cases) {
        folder.Write("case.path", c.text);
        AtiFlyPath path;
        path.SetPath(Points(6));
        EXPECT_EQ(path.ReadFile("case.path"), c.result) << c.text;
        EXPECT_EQ(path.GetFlyPointCount(), c.count) << c.text;
        EXPECT_EQ(path.GetSegmentTime(), c.segmentTime) << c.text;
    }
    AtiFlyPath path;
    folder.Write("short.path", kShortText);
    ASSERT_TRUE(path.ReadFile("short.path"));
    EXPECT_EQ(path.GetFlyPoint(0).w, 0.0f); // the first point's cut marker is cleared
    EXPECT_EQ(path.GetFlyPoint(4).x, 5.0f);
    EXPECT_EQ(path.GetFlyPoint(4).y, 0.0f);
    EXPECT_FALSE(path.ReadFile("missing.path"));
}

TEST(AtiFlyPathFile, BaseFolderOfAnyLength) {
    ScratchFolder folder;
    const std::string deep = folder.Path() + "/" + std::string(120, 'd');
    ASSERT_EQ(std::system(("mkdir '" + deep + "'").c_str()), 0);
    BaseFolder base(deep);
    AtiFlyPath path;
    path.SetPath(Points(5));
    ASSERT_TRUE(path.WriteFile("deep.path"));
    AtiFlyPath read;
    EXPECT_TRUE(read.ReadFile("deep.path"));
    EXPECT_EQ(read.GetFlyPointCount(), 5);
    // The path's own name keeps 31 characters.
    const std::string longName(40, 'n');
    read.ReadFile(longName.c_str());
    EXPECT_EQ(read.GetName(), longName.substr(0, AtiFlyPath::kMaxNameLength));
}

// The user's locale writes "1,500000" for 1.5; the file keeps the C locale's point.
TEST(AtiFlyPathFile, NumbersStayInTheCLocale) {
    ScratchFolder folder;
    const std::string locales = folder.PathOf("locales");
    const std::string make = "mkdir -p '" + locales + "' && localedef -i de_DE -f UTF-8 '" +
                             locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a German locale";
    setenv("LOCPATH", locales.c_str(), 1);
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    BaseFolder base(folder.Path());
    AtiFlyPath path;
    path.SetPath(Points(5));
    const bool written = path.WriteFile("de.path");
    AtiFlyPath read;
    const bool readBack = read.ReadFile("de.path");
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    ASSERT_TRUE(german);
    ASSERT_TRUE(written);
    EXPECT_EQ(folder.Read("de.path").substr(0, 11), "1.000000\n5\n");
    ASSERT_TRUE(readBack);
    EXPECT_EQ(read.GetFlyPoint(1).x, 1.5f);
}

// Random texts of numbers, words and white space: a result, never a crash.
TEST(AtiFlyPathFile, RandomTextsAreReadSafely) {
    ScratchFolder folder;
    BaseFolder base(folder.Path());
    std::mt19937 random(107);
    const char* words[] = {"1", "-2.5", "1e30", "-1e-30", "inf", "nan", "+7", "0x1p3", "5",
                           "2147483647", "-2147483648", "99999999999", "x", ",", "1,5", "",
                           " ", "\n", "\t", "0", "6", "1.0"};
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = int(random() % 60);
        for (int i = 0; i < length; ++i) {
            text += words[random() % std::size(words)];
            text += random() % 4 == 0 ? "\n" : " ";
        }
        folder.Write("random.path", text);
        AtiFlyPath path;
        if (path.ReadFile("random.path")) {
            ++read;
            path.ClearFlyPointSelection();
            path.DrawFlyPath();
            if (path.StartFlight(0)) {
                AtiVertex3 out;
                path.GetPathPosition(&out, 1.25);
            }
        }
        EXPECT_LE(path.GetFlyPointCount(), int(text.size()));
    }
    EXPECT_GT(read, 0);
}

} // namespace
