// The skin view: a black mask shows the image colour over the whole (stretched) frame, a
// white mask leaves what lies behind, a grey one blends.
#include "tests/util/ui/UtilUITest.h"

#include "platform/quickdraw/GWorlds.h"
#include "platform/ui/URegistrar.h"
#include "util/ui/CGWorldSkinView.h"

#include <string>

namespace {

// Reads straight from the window's port image, so a test sees what has been drawn by then. The row
// length is in bytes and is divided by 4 to step in 32-bit pixels; the top byte is masked off so
// that the result compares with plain 0xRRGGBB values. The caller must keep h and v inside the
// port.
UInt32 PortPixel(LWindow* window, SInt16 h, SInt16 v) {
    PixMapHandle pixels = GetGWorldPixMap(window->GetMacPort());
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    return base[v * (GetPixRowBytes(pixels) / 4) + h] & 0xFFFFFF;
}

TEST_F(UtilUITest, TheSkinShowsItsImageThroughItsMaskOverTheWholeFrame) {
    // The window description names the pane by this class id, so the class is registered before
    // Build reads it.
    TRegistrar<CGWorldSkinView>::Register(FOUR_CHAR_CODE("GWsk"));
    const struct {
        const char* mask;
        UInt32 expected;
    } cases[] = {{"[0, 0, 0]", 0x0000FF}, {"[65535, 65535, 65535]", 0xFF0000}};
    for (const auto& c : cases) {
        LWindow* window = Build(std::string(R"({"class": "wind", "frame": [0, 40, 260, 200], "panes": [
            {"class": "pane", "id": "back", "frame": [0, 0, 260, 200],
             "attachments": [{"class": "pnta", "color": [65535, 0, 0]}]},
            {"class": "GWsk", "id": "skin", "frame": [20, 10, 200, 150], "imageColor": [0, 0, 65535],
             "maskColor": )") + c.mask + "}]}");
        ASSERT_NE(window, nullptr);
        window->Show();
        window->UpdatePort();
        // The frame starts at (20, 10) and measures 200 x 150, so its last pixel is (20 + 199, 10
        // + 149) = (219, 159). Both opposite corners and an inner point must show the same colour.
        for (const auto& [h, v] : {std::pair{20, 10}, {219, 159}, {120, 80}}) {
            EXPECT_EQ(PortPixel(window, SInt16(h), SInt16(v)), c.expected) << c.mask << " at " << h << ", " << v;
        }
        // Outside the frame the background stays.
        EXPECT_EQ(PortPixel(window, 10, 5), 0xFF0000u);
        delete window;
    }
}

TEST_F(UtilUITest, AGreyMaskBlendsTheSkinWithWhatLiesBehind) {
    TRegistrar<CGWorldSkinView>::Register(FOUR_CHAR_CODE("GWsk"));
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100], "panes": [
        {"class": "pane", "id": "back", "frame": [0, 0, 100, 100],
         "attachments": [{"class": "pnta", "color": [65535, 0, 0]}]},
        {"class": "GWsk", "id": "skin", "frame": [0, 0, 100, 100], "imageColor": [0, 0, 65535],
         "maskColor": [32768, 32768, 32768]}]})");
    ASSERT_NE(window, nullptr);
    window->Show();
    window->UpdatePort();
    const UInt32 pixel = PortPixel(window, 50, 50);
    const UInt32 red = pixel >> 16;
    const UInt32 blue = pixel & 0xFF;
    // The mask value 32768 is about half of 65535, which puts red and blue both near 0x80. The
    // bounds leave room for the rounding of the blend and still fail if either colour wins
    // outright.
    EXPECT_GT(red, 0x60u);
    EXPECT_LT(red, 0xA0u);
    EXPECT_GT(blue, 0x60u);
    EXPECT_LT(blue, 0xA0u);
}

} // namespace
