// Picture panes show a PNG of the resources' pictures/ at its own size, clipped to the
// pane; a missing picture shows nothing until the pane is given one that exists.
#include "tests/support/ui/UITestSupport.h"

#include "platform/bundle/AppBundle.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/ui/LPicture.h"
#include "platform/ui/WindowBackground.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The 5 x 3 picture of tests/util/fixtures/png/six-colours.ppm.
constexpr UInt32 kRed = 0xFF0000;
constexpr UInt32 kBlue = 0x0000FF;

class PicturePaneTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        std::filesystem::create_directory(mFolder.PathOf("pictures"));
        std::ifstream png(testpaths::SourceDir() / "tests/util/fixtures/png/six-colours-palette.png", std::ios::binary);
        std::stringstream bytes;
        bytes << png.rdbuf();
        mFolder.Write("pictures/128.png", bytes.str());
        AppBundle::SetResourceFolder(mFolder.Path());
    }

    UInt32 PortPixel(LWindow* window, int h, int v) const {
        PixMapHandle pixels = GetGWorldPixMap(window->GetMacPort());
        const auto* row = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels) + v * GetPixRowBytes(pixels));
        return row[h] & 0x00FFFFFF;
    }

    ScratchFolder mFolder;
};

TEST_F(PicturePaneTest, DrawsThePictureAtItsSizeClippedToThePane) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 80, 40], "panes": [
        {"class": "pict", "id": 1, "frame": [10, 10, 3, 2], "picture": 128},
        {"class": "pict", "id": 2, "frame": [30, 10, 10, 10], "picture": 128},
        {"class": "pict", "id": 3, "frame": [50, 10, 5, 5], "picture": 999}]})");
    ASSERT_NE(window, nullptr);
    window->Show();
    window->UpdatePort();
    // Where no picture draws, the port keeps the window's colour it started with.
    const RGBColor background = WindowBackgroundColor(window);
    const UInt32 kUndrawn = UInt32(background.red >> 8) << 16 | UInt32(background.green >> 8) << 8 | background.blue >> 8;
    struct Case {
        int h, v;
        UInt32 pixel;
    };
    const Case cases[] = {
        {12, 10, kBlue},    // picture (2, 0) inside the small pane
        {13, 10, kUndrawn}, // picture (3, 0) cut off by its width
        {12, 12, kUndrawn}, // picture (2, 2) cut off by its height
        {34, 12, kRed},     // picture (4, 2) in the large pane
        {35, 10, kUndrawn}, // beyond the picture
        {50, 10, kUndrawn}, // the missing picture
    };
    for (const Case& c : cases) EXPECT_EQ(PortPixel(window, c.h, c.v), c.pixel) << c.h << ", " << c.v;

    auto* missing = dynamic_cast<LPicture*>(window->FindPaneByID(3));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetPictureID(), 999);
    missing->SetPictureID(128);
    window->UpdatePort();
    EXPECT_EQ(PortPixel(window, 50, 10), kRed);
}

} // namespace
