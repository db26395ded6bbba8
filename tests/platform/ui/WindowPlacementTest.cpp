// Windows that come up over another: centred over it, kept on the screen; a layout's
// "parent" position centres the window over the front document window, or over the screen
// when none is shown.
#include "tests/support/ui/UITestSupport.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/UReanimator.h"
#include "platform/ui/WindowPlacement.h"

namespace {

// Rect fields run top, left, bottom, right, so this screen is 1280 wide and 1024 high.
constexpr Rect kScreen{0, 0, 1024, 1280};

bool SameRect(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(WindowPlacement, AWindowIsCentredOverItsParentAndKeptOnTheScreen) {
    // In the odd case the spare room is 200 - 101 = 99 down and 400 - 201 = 199 across; the halves
    // drop their fraction, giving 49 and 99.
    const struct {
        const char* what;
        Rect window;
        Rect parent;
        // Near the edges, plain centring would give top 850 and left 1040; bottom 1050 and right
        // 1440 overrun the screen, so the window moves back to 824 and 880. An oversized window
        // cannot fit both ways, and there the top-left limit wins.
        Rect placed;
    } cases[] = {
        {"centred", {0, 0, 100, 200}, {100, 100, 500, 700}, {250, 300, 350, 500}},
        {"an odd room rounds toward the top-left", {0, 0, 101, 201}, {0, 0, 200, 400}, {49, 99, 150, 300}},
        {"a parent near the right and bottom edges", {0, 0, 200, 400}, {900, 1200, 1000, 1280}, {824, 880, 1024, 1280}},
        {"a parent off the top-left", {0, 0, 200, 400}, {-300, -500, -100, -100}, {0, 0, 200, 400}},
        {"larger than the screen: its top-left corner shows", {0, 0, 1100, 1300}, {0, 0, 1024, 1280}, {0, 0, 1100, 1300}},
    };
    for (const auto& c : cases) {
        const Rect placed = CentredOver(c.window, c.parent, kScreen);
        EXPECT_TRUE(SameRect(placed, c.placed))
            << c.what << ": " << placed.top << "," << placed.left << "," << placed.bottom << "," << placed.right;
    }
}

class WindowPositionTest : public UITest {};

TEST_F(WindowPositionTest, ALayoutPlacedOnItsParentComesUpOverTheFrontDocumentWindow) {
    // A layout's frame is left, top, width, height, unlike Rect.
    const std::string dialog = R"({"class": "wind", "kind": "movableModal", "position": "parent",
                                   "frame": [0, 0, 300, 100]})";
    // No document window: the middle of the screen.
    LWindow* alone = Build(dialog);
    ASSERT_NE(alone, nullptr);
    Rect bounds;
    alone->GetGlobalBounds(bounds);
    const Rect screen = AvailableScreenArea(bounds);
    // Halving the sums drops an odd pixel on both sides: on a screen 1281 wide, a window from 490
    // to 790 gives 640, as does the screen.
    EXPECT_EQ((bounds.left + bounds.right) / 2, (screen.left + screen.right) / 2);
    EXPECT_EQ((bounds.top + bounds.bottom) / 2, (screen.top + screen.bottom) / 2);
    delete alone;

    LWindow* document = Build(R"({"class": "wind", "kind": "document", "frame": [100, 200, 500, 400]})");
    ASSERT_NE(document, nullptr);
    // This must come before the next Build, which already settles the dialog's position.
    document->Show();
    LWindow* over = Build(dialog);
    ASSERT_NE(over, nullptr);
    over->GetGlobalBounds(bounds);
    // The expected corner is left 200, top 350.
    EXPECT_EQ(bounds.left, 100 + (500 - 300) / 2);
    EXPECT_EQ(bounds.top, 200 + (400 - 100) / 2);
    // Placing moves the window without resizing it.
    EXPECT_EQ(bounds.right - bounds.left, 300);
    delete over;
    delete document;

    // A position the framework does not know fails the layout with its reason.
    EXPECT_EQ(UReanimator::ReadWindowFrom(R"({"class": "wind", "position": "corner", "frame": [0, 0, 300, 100]})",
                                          "corner.json", nullptr),
              nullptr);
    // Only the offending key is matched, so the message's wording may change.
    EXPECT_NE(UReanimator::LastError().find("position"), std::string::npos) << UReanimator::LastError();
}

} // namespace
