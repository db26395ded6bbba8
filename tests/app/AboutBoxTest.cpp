// The about box: its title picture, or the other one when Option is held as it opens, on
// the style's window colour.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/UKeyboard.h"
#include "platform/ui/WindowBackground.h"
#include "tests/support/TestPaths.h"

#include <QImage>

namespace {

constexpr UInt16 kOptionKey = 0x3A;
// Where the pictures stand in the box, and a point inside them.
constexpr SInt16 kPictureLeft = 20;
constexpr SInt16 kPictureTop = 16;
constexpr SInt16 kInside = 6;
// A point of the box that no pane covers.
constexpr SInt16 kBare = 4;
// Passes enough for the box to draw and load before the answer.
constexpr UInt32 kPassesBeforeAnswer = 8;

QRgb Rgb(const RGBColor& colour) {
    return qRgb(colour.red >> 8, colour.green >> 8, colour.blue >> 8) & 0xFFFFFF;
}

QRgb PortPixel(LWindow* window, int h, int v) {
    return EditorTest::PortImage(window).pixel(h, v) & 0xFFFFFF;
}

QRgb PicturePixel(int picture) {
    const std::string path = (testpaths::ResourcesDir() / "pictures" / (std::to_string(picture) + ".png")).string();
    return QImage(QString::fromStdString(path)).pixel(kInside, kInside) & 0xFFFFFF;
}

TEST_F(EditorTest, HoldingOptionAsTheAboutBoxOpensShowsTheOtherPicture) {
    const struct {
        bool option;
        PaneIDT shown;
        PaneIDT hidden;
        int picture;
    } cases[] = {{false, FOUR_CHAR_CODE("img1"), FOUR_CHAR_CODE("img0"), 11000},
                 {true, FOUR_CHAR_CODE("img0"), FOUR_CHAR_CODE("img1"), 11001}};
    for (const auto& c : cases) {
        UKeyboard::ClearKeys();
        if (c.option) UKeyboard::KeyDown(kOptionKey);
        bool shown = false;
        bool hidden = true;
        QRgb inPicture = 0;
        QRgb bare = 0;
        RGBColor background{};
        DialogAnswer answer;
        answer.afterPasses = kPassesBeforeAnswer;
        answer.inspect = [&](LWindow* box) {
            box->UpdatePort();
            shown = box->FindPaneByID(c.shown)->IsVisible();
            hidden = box->FindPaneByID(c.hidden)->IsVisible();
            inPicture = PortPixel(box, kPictureLeft + kInside, kPictureTop + kInside);
            bare = PortPixel(box, kBare, kBare);
            background = WindowBackgroundColor(box);
        };
        DialogScript::Answer(CAppearanceApp::kAboutLayout, answer);
        CAppearanceApp::GetCAppearanceApp()->ShowAboutBox(false);
        UKeyboard::ClearKeys();
        EXPECT_TRUE(shown) << c.picture;
        EXPECT_FALSE(hidden) << c.picture;
        EXPECT_EQ(inPicture, PicturePixel(c.picture)) << c.picture;
        EXPECT_EQ(bare, Rgb(background));
    }
}

} // namespace
