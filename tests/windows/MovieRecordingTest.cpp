// The recording's figures that need no window: the size limit from the free space, the
// panel's size text, the settings dialog's frame rate, and where the panel stands beside
// the 3D view.
#include "platform/PascalString.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CMovieControlWindow.h"
#include "windows/CMovieSettingsDialog.h"

#include <gtest/gtest.h>

#include <string>

// Checks the movie recording's calculations through static and free functions, each fed from a
// table of cases, so no recording or window is started. A quarter of the free bytes becomes a
// limit in kilobytes: 1073741824 / 4 / 1024 = 262144. From 4 GB of free space upwards the limit
// stays at 1048576, and 2047 bytes leave less than one kilobyte, so 0.
TEST(MovieRecording, TheLimitIsAQuarterOfTheFreeSpaceUpToAGigabyte) {
    struct Case {
        UInt64 freeBytes;
        SInt32 limitKB;
    } cases[] = {{4294967296ull, 1048576}, {1073741824ull, 262144}, {UInt64(1) << 50, 1048576}, {2047, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(C3DViewWindow::LimitForFreeBytes(c.freeBytes), c.limitKB) << c.freeBytes;
}

TEST(MovieRecording, TheSizeTextCountsKilobytesThenTenthsOfMegabytes) {
    struct Case {
        UInt64 kilobytes;
        const char* text;
    } cases[] = {{0, "0 Kbyte"},       {1023, "1023 Kbyte"},   {1024, "1.0 Mbyte"},
                 {1536, "1.5 Mbyte"},  {2047, "1.9 Mbyte"},    {1048576, "1024.0 Mbyte"}};
    // Tenths are cut off, not rounded: 2047 / 1024 is 1.999 and shows as 1.9.
    for (const Case& c : cases) {
        Str255 text;
        C3DViewWindow::FormatMovieSize(c.kilobytes, text);
        EXPECT_EQ(PascalToString(text), c.text);
    }
}

TEST(MovieRecording, FrameRatesReadWithAPointAndRefuseNonsense) {
    // Points only, whatever decimal mark the user's locale has.
    struct Case {
        const char* text;
        bool valid;
        Fixed rate;
    } cases[] = {{"30", true, Long2Fix(30)}, {"7.5", true, Long2Fix(7) + kFixedOne / 2}, {"0", true, 0},
                 {"", false, 0},             {"7,5", false, 0},                          {"-1", false, 0},
                 {"601", false, 0},          {"nan", false, 0},                          {"30 fps", false, 0}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a parser that reports success without storing a
        // rate fails the next check.
        Fixed rate = -1;
        EXPECT_EQ(movie_settings::ParseFrameRate(c.text, rate), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(rate, c.rate) << c.text;
        }
    }
}

TEST(MovieRecording, ThePanelStandsBesideTheViewWhereItFits) {
    const Rect screen{0, 0, 1024, 1280};
    constexpr SInt16 kWidth = 220;
    constexpr SInt16 kHeight = 96;
    constexpr SInt16 kGap = CEditorHook::kWindowGap;
    // The cases follow the order of preference. A view ending at 1200 leaves 80 to its right, too
    // little for 220, so the panel goes above; with a top of 50 there is no room for 96 there, so
    // it goes below; a bottom of 1000 rules that out too, so it goes left. A view filling the
    // screen gets the centre: (1024 - 96) / 2 = 464 down, (1280 - 220) / 2 = 530 across.
    struct Case {
        Rect view;
        Point topLeft; // v, h
        const char* where;
    } cases[] = {
        {{100, 100, 600, 700}, {100, 700 + kGap}, "right"},
        {{300, 100, 600, 1200}, {SInt16(300 - kGap - kHeight), 100}, "above"},
        {{50, 100, 600, 1200}, {600 + kGap, 100}, "below"},
        {{50, 400, 1000, 1200}, {50, SInt16(400 - kGap - kWidth)}, "left"},
        {{0, 0, 1024, 1280}, {SInt16((1024 - kHeight) / 2), SInt16((1280 - kWidth) / 2)}, "centred"},
    };
    for (const Case& c : cases) {
        const Rect placed = CMovieControlWindow::PlaceBeside(c.view, screen, kWidth, kHeight);
        EXPECT_EQ(placed.top, c.topLeft.v) << c.where;
        EXPECT_EQ(placed.left, c.topLeft.h) << c.where;
        EXPECT_EQ(placed.right - placed.left, kWidth) << c.where;
        EXPECT_EQ(placed.bottom - placed.top, kHeight) << c.where;
    }
}
