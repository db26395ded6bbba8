// Key tests by key code and by character on the X server's layout, and the rectangle
// conversions of views.
#include "tests/util/ui/UtilUITest.h"

#include "platform/Errors.h"
#include "platform/quickdraw/Regions.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/LView.h"
#include "platform/ui/UKeyboard.h"
#include "util/ui/CKeyUtil.h"
#include "util/ui/CRectUtil.h"

namespace {

// These are key codes, not characters. Code 0 is a real key, so 0 cannot serve as the sign for "no
// such key"; kNoKeyCode does that.
constexpr SInt16 kAKey = 0;
constexpr SInt16 kCKey = 8;
constexpr SInt16 kShiftKey = 56;

TEST_F(UtilUITest, CharactersMapToTheirUnmodifiedKeysAndTestWhileHeld) {
    CKeyUtil::Ascii2KeyCodeTable table;
    ASSERT_EQ(CKeyUtil::InitAscii2KeyCodeTable(&table), noErr);
    EXPECT_EQ(CKeyUtil::AsciiToKeyCode(&table, 'a'), kAKey);
    EXPECT_EQ(CKeyUtil::AsciiToKeyCode(&table, 'c'), kCKey);
    EXPECT_EQ(CKeyUtil::AsciiToKeyCode(&table, '1'), 0x12);
    // Upper case and Option characters need a modifier: no key types them plainly.
    EXPECT_EQ(CKeyUtil::AsciiToKeyCode(&table, 'A'), CKeyUtil::kNoKeyCode);
    EXPECT_EQ(CKeyUtil::AsciiToKeyCode(&table, 0x8C), CKeyUtil::kNoKeyCode);
    // 300 does not fit into a byte and is answered with 0, which is also the code of the "a" key.
    // The result by itself does not tell the two apart.
    EXPECT_EQ(CKeyUtil::AsciiToKeyCode(&table, 300), 0);
    EXPECT_EQ(CKeyUtil::KeyCodeToAscii(kCKey), 'c');

    // The key state is shared by all callers, so it is cleared first, or a key left down by
    // another test would count here.
    UKeyboard::ClearKeys();
    EXPECT_FALSE(CKeyUtil::CheckKeyDown(true, 'a'));
    UKeyboard::KeyDown(kAKey);
    EXPECT_TRUE(CKeyUtil::CheckKeyDown(true, 'a'));
    EXPECT_TRUE(CKeyUtil::CheckKeyDown(false, kAKey));
    // The key that types "a" is held, but "A" has no key that types it plainly, so the test by
    // character stays false.
    EXPECT_FALSE(CKeyUtil::CheckKeyDown(true, 'A'));
    // A code beyond the keyboard's range counts as a key that is not down.
    EXPECT_FALSE(CKeyUtil::TestForKeyDown(200));
    UKeyboard::KeyUp(kAKey);
    EXPECT_FALSE(CKeyUtil::CheckKeyDown(true, 'a'));
}

TEST_F(UtilUITest, SeveralKeysAreDownOnlyWhenAllAre) {
    UKeyboard::ClearKeys();
    // No key codes follow the count in these two calls. A count of 0 answers false, while a
    // negative count answers true.
    EXPECT_FALSE(CKeyUtil::TestForMultipleKeysDown(0));
    EXPECT_TRUE(CKeyUtil::TestForMultipleKeysDown(-1));
    UKeyboard::KeyDown(kShiftKey);
    EXPECT_FALSE(CKeyUtil::TestForMultipleKeysDown(2, kShiftKey, kAKey));
    UKeyboard::KeyDown(kAKey);
    EXPECT_TRUE(CKeyUtil::TestForMultipleKeysDown(2, kShiftKey, kAKey));
    // The first two keys are held and 128 is a code that is never down. With a count of 2 the
    // third entry is not looked at; with 3 it makes the whole test false.
    const SInt16 codes[] = {kShiftKey, kAKey, 128};
    EXPECT_TRUE(CKeyUtil::TestForArrayOfKeysDown(2, codes));
    EXPECT_FALSE(CKeyUtil::TestForArrayOfKeysDown(3, codes));

    CKeyUtil::Ascii2KeyCodeTable table;
    CKeyUtil::InitAscii2KeyCodeTable(&table);
    EXPECT_TRUE(CKeyUtil::TestForMultipleAsciiKeysDown(&table, 1, 'a'));
    // The "a" key, code 0, is held, and AsciiToKeyCode turns 300 into 0 as well. The answer is
    // still false, so a character out of range fails here and is not taken for that key.
    EXPECT_FALSE(CKeyUtil::TestForMultipleAsciiKeysDown(&table, 2, 'a', 300));
    const unsigned char characters[] = {'a', 'A'};
    EXPECT_TRUE(CKeyUtil::TestForArrayOfAsciiKeysDown(&table, 1, characters));
    EXPECT_FALSE(CKeyUtil::TestForArrayOfAsciiKeysDown(&table, 2, characters));
    // Leaves no key down for the tests that follow.
    UKeyboard::ClearKeys();
}

TEST_F(UtilUITest, TheTableIsRebuiltOnlyAfterTheLayoutChanged) {
    CKeyUtil::Ascii2KeyCodeTable table;
    CKeyUtil::InitAscii2KeyCodeTable(&table);
    // Starts at 9, a value the function never reports, so the check for 0 shows that the flag was
    // written and not merely left alone.
    unsigned char rebuilt = 9;
    EXPECT_EQ(CKeyUtil::ValidateAscii2KeyCodeTable(&table, &rebuilt), noErr);
    EXPECT_EQ(rebuilt, 0);
    KeyboardLayoutChanged();
    EXPECT_EQ(CKeyUtil::ValidateAscii2KeyCodeTable(&table, &rebuilt), noErr);
    EXPECT_EQ(rebuilt, 1);
    // The rebuilt table records the id of the layout it was made from.
    EXPECT_EQ(table.kchrID, CurrentKeyboardLayoutID());
    EXPECT_GT(CKeyUtil::GetKchrName(&table)[0], 0);
}

TEST_F(UtilUITest, RectanglesConvertBetweenViewsAndSizes) {
    // 70000 does not fit into 16 bits and wraps instead of being limited: 70000 - 65536 = 4464.
    // SRect32 lists left before top, whereas Rect lists top before left, which is why the next
    // line expects -2, the second value.
    EXPECT_EQ(CRectUtil::SRect32ToRect(SRect32{70000, 0, 70010, 5}).left, 4464);
    EXPECT_EQ(CRectUtil::RectToSRect32(Rect{-3, -2, 4, 5}).left, -2);

    RgnHandle ring = NewRgn();
    RgnHandle work = NewRgn();
    // The frame is one pixel wide along the inside of the rectangle: 10 x 10 less the inner 8 x 8
    // leaves 100 - 64 = 36 pixels. The loops reach one pixel beyond each side, so a frame drawn
    // outside would change the count.
    CRectUtil::MakeFrameRegion(ring, Rect{0, 0, 10, 10}, work);
    int pixels = 0;
    for (SInt16 v = -1; v <= 10; ++v) {
        for (SInt16 h = -1; h <= 10; ++h) pixels += PtInRgn(Point{v, h}, ring) ? 1 : 0;
    }
    EXPECT_EQ(pixels, 36);
    DisposeRgn(ring);
    DisposeRgn(work);

    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 200, 200], "panes": [
        {"class": "view", "id": "view", "frame": [20, 10, 100, 100], "image": [400, 300],
         "panes": [{"class": "pane", "id": "part", "frame": [0, 0, 10, 10]}]}]})");
    ASSERT_NE(window, nullptr);
    auto* view = dynamic_cast<LView*>(window->FindPaneByID(FOUR_CHAR_CODE("view")));
    view->ScrollImageTo(5, 7, false);
    // Image (15, 17) shows at port (20 + 10, 10 + 10); the view's local coordinates are the window's.
    const Point local = CRectUtil::ImageToLocalPoint(view, SPoint32{15, 17});
    EXPECT_EQ(local.h, 30);
    EXPECT_EQ(local.v, 20);

    // A pane drawn at (10, 20, 30, 60) of a 100 x 100 sketch lands at the same proportions
    // of the 400 x 300 image.
    LPane* part = window->FindPaneByID(FOUR_CHAR_CODE("part"));
    // The sketch is scaled by 400 / 100 = 4 across and 300 / 100 = 3 down. Left 10 becomes 40, top
    // 20 becomes 60, width 20 becomes 80 and height 40 becomes 120.
    CRectUtil::PutSuperViewImageRect(part, Rect{0, 0, 100, 100}, Rect{20, 10, 60, 30});
    SPoint32 at;
    part->GetFrameLocation(at);
    SDimension16 size;
    part->GetFrameSize(size);
    EXPECT_EQ(at.h, 40);
    EXPECT_EQ(at.v, 60);
    EXPECT_EQ(size.width, 80);
    EXPECT_EQ(size.height, 120);
    Rect image;
    // Each output may be null when the caller does not need it. The image rectangle is that of the
    // view around the pane, 400 wide; the window has no view around it, so the call for it returns
    // false.
    EXPECT_TRUE(CRectUtil::GetSubPaneImagePlase(part, &image, nullptr));
    EXPECT_EQ(image.right, 400);
    EXPECT_FALSE(CRectUtil::GetSubPaneImagePlase(window, nullptr, nullptr));
}

} // namespace
