// Resizable panes: hit zones, dragging by synthetic mouse events (moves, corners, edges,
// minimum size, keeping inside, Shift locks), the registry, double clicks and the frame's
// look in the port.
#include "tests/util/ui/UtilUITest.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/LListener.h"
#include "platform/ui/UCursor.h"
#include "platform/ui/UKeyboard.h"
#include "tests/support/TestGWorld.h"
#include "util/ui/CResizePaneAttachment.h"
#include "util/ui/CResizePaneAttachmentFrame.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

namespace {

// The tests hold modifiers down through UKeyboard, because the mouse events they send carry
// Qt::NoModifier.
constexpr SInt16 kShiftKey = 56;
constexpr SInt16 kCommandKey = 55;
// Must match the window's frame in SetUp, since the drawing test walks the port and its reference
// image pixel by pixel up to this bound.
constexpr SInt16 kWindowSize = 300;

// Left comes before top and sizes replace far edges, unlike Rect, which takes top, left, bottom,
// right. The defaulted equality lets one EXPECT_EQ check position and size together.
struct Frame {
    SInt32 left, top, width, height;
    bool operator==(const Frame&) const = default;
};

Frame FrameOf(const LPane* pane) {
    SPoint32 at;
    pane->GetFrameLocation(at);
    SDimension16 size;
    pane->GetFrameSize(size);
    return Frame{at.h, at.v, size.width, size.height};
}

class ResizeTest : public UtilUITest {
protected:
    // Pane 'one' spans h 100..200 and v 100..150, 'two' spans 20..60 both ways, so they never
    // overlap at the start. The expected numbers in the tests rest on these frames.
    void SetUp() override {
        UtilUITest::SetUp();
        UKeyboard::ClearKeys();
        window = Build(R"({"class": "wind", "frame": [0, 40, 300, 300], "panes": [
            {"class": "pane", "id": "pon1", "frame": [100, 100, 100, 50],
             "attachments": [{"class": "pnta", "color": [40000, 50000, 60000]}]},
            {"class": "pane", "id": "pon2", "frame": [20, 20, 40, 40]}]})");
        ASSERT_NE(window, nullptr);
        one = window->FindPaneByID(FOUR_CHAR_CODE("pon1"));
        two = window->FindPaneByID(FOUR_CHAR_CODE("pon2"));
        // The flag decides whether the pane can be resized: 'one' can, 'two' can only be moved.
        one->AddAttachment(new CResizePaneAttachment(one, true));
        two->AddAttachment(new CResizePaneAttachment(two, false));
        window->Show();
    }
    // Key state and cursor are global and would leak into the next test. They are reset here
    // because a failed ASSERT leaves the test body early but still reaches TearDown.
    void TearDown() override {
        UKeyboard::ClearKeys();
        UCursor::SetArrow();
        UtilUITest::TearDown();
    }

    // Press at from (with Shift held if asked), move through the points, release at the
    // last.
    void Drag(QPoint from, std::initializer_list<QPoint> through, bool shift = false) {
        // Far apart in time: the press is no double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        // Shift from an earlier drag stays down after its release, so each drag starts from a
        // cleared keyboard.
        UKeyboard::ClearKeys();
        if (shift) UKeyboard::KeyDown(kShiftKey);
        QWidget* port = window->GetHostWidget();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
        QPoint last = from;
        // The assignment inside the argument remembers the point just sent, so the release happens
        // where the last move ended, or at the press if there were no moves.
        for (QPoint point : through) QTest::mouseMove(port, last = point);
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, last);
    }

    LWindow* window = nullptr;
    LPane* one = nullptr;
    LPane* two = nullptr;
};

TEST_F(ResizeTest, HitZonesFollowTheFiveAPixelMarginAndUnresizablePanesOnlyMove) {
    CResizePaneAttachment::SelectCResizePane(one);
    CResizePaneAttachmentFrame* frame = CResizePaneAttachment::FindCResizePaneAttachment(one)->GetFrame();
    // The pane spans h 100..200, v 100..150.
    const struct {
        SInt16 h, v, zone;
    } cases[] = {
        {102, 102, kCursorTopLeft},  {197, 104, kCursorTopRight}, {100, 149, kCursorBottomLeft},
        {199, 146, kCursorBottomRight}, {150, 101, kCursorTop}, {101, 120, kCursorLeft},
        {150, 148, kCursorBottom}, {196, 120, kCursorRight}, {105, 105, kCursorMove},
        {150, 120, kCursorMove}, {99, 120, 0},
    };
    // The margin is 5 pixels: h 196 is 4 short of the right edge at 200 and resizes, while (105,
    // 105) is 5 in from both edges and already moves. At h 99 the point is outside and the cursor
    // is 0.
    for (const auto& c : cases) {
        // Point takes v first, so the table's h, v order is swapped here.
        frame->setupCursor(Point{c.v, c.h});
        EXPECT_EQ(frame->GetCursorID(), c.zone) << c.h << ", " << c.v;
    }
    CResizePaneAttachment::SelectCResizePane(two);
    CResizePaneAttachmentFrame* fixed = CResizePaneAttachment::FindCResizePaneAttachment(two)->GetFrame();
    // One pixel in from the corner at (20, 20), where a resizable pane would give kCursorTopLeft.
    fixed->setupCursor(Point{21, 21});
    EXPECT_EQ(fixed->GetCursorID(), kCursorMove);
}

TEST_F(ResizeTest, APressOnAnUnselectedPaneSelectsItAloneAndDragsIt) {
    // Selecting the other pane first makes the press on 'one' change the selection as well as
    // start the drag.
    CResizePaneAttachment::SelectCResizePane(two);
    Drag(QPoint(150, 120), {QPoint(160, 125), QPoint(170, 130)});
    // The mouse went 20 right and 10 down in all, so (100, 100) becomes (120, 110) and the size
    // stays.
    EXPECT_EQ(FrameOf(one), (Frame{120, 110, 100, 50}));
    EXPECT_EQ(CResizePaneAttachment::FindSelectCResizePane(), one);
    EXPECT_FALSE(CResizePaneAttachment::FindCResizePaneAttachment(two)->IsSelected());

    // A corner dragged past the opposite one flips the rectangle.
    Drag(QPoint(218, 158), {QPoint(150, 140), QPoint(100, 90)});
    // The corner goes to the mouse position itself: the opposite corner stays at (120, 110), the
    // dragged one lands on (100, 90), and the result is 20 x 20.
    EXPECT_EQ(FrameOf(one), (Frame{100, 90, 20, 20}));
    // An edge drag that would leave 9 pixels stops at the last size accepted.
    Drag(QPoint(118, 100), {QPoint(115, 100), QPoint(109, 100)});
    // The right edge stood at 120. Moving it to 115 gives width 15, while 109 would give 9 and is
    // refused.
    EXPECT_EQ(FrameOf(one), (Frame{100, 90, 15, 20}));
}

TEST_F(ResizeTest, AMoveKeepsTenPixelsInsideAndShiftLocksTheAxisOfTheLargerMove) {
    Drag(QPoint(150, 120), {QPoint(-200, 120)});
    // Unlimited, the move of -350 would put left at -250. It stops with the right edge at 10, so
    // left is -90.
    EXPECT_EQ(FrameOf(one).left, 10 - 100);
    // The visible strip ends at h 10, so a press at 5 is just past the edge margin and moves the
    // pane: -90 + 145 = 55.
    Drag(QPoint(5, 120), {QPoint(150, 120)});
    EXPECT_EQ(FrameOf(one).left, 55);

    // Less than 3 pixels decide nothing; then the larger displacement (h) wins and holds.
    Drag(QPoint(60, 120), {QPoint(61, 122), QPoint(70, 125), QPoint(80, 160)}, true);
    // The step (1, 2) is too small to choose. At (10, 5) h wins, and the later (20, 40) can't
    // change that: left is 55 + 20 and top stays 100.
    EXPECT_EQ(FrameOf(one), (Frame{75, 100, 100, 50}));
    // Equal displacements lock horizontally.
    Drag(QPoint(100, 120), {QPoint(106, 126), QPoint(106, 180)}, true);
    EXPECT_EQ(FrameOf(one), (Frame{81, 100, 100, 50}));
}

TEST_F(ResizeTest, ShiftKeepsACornerOnTheDiagonalAndAFlatStartFollowsTheMouse) {
    // The right edge follows the mouse to 260, giving width 160. The starting ratio of 2 to 1 then
    // sets the height to 80, not the 60 the mouse alone would give.
    Drag(QPoint(198, 148), {QPoint(260, 160)}, true);
    // 100 x 50 from (100, 100): the mouse went further in h, so h holds and v follows.
    EXPECT_EQ(FrameOf(one), (Frame{100, 100, 160, 80}));
    // Now further in v: v holds and h follows.
    Drag(QPoint(258, 178), {QPoint(220, 250)}, true);
    // Height is 250 - 100 = 150 and the ratio is still 2 to 1, so the width is 300. The right edge
    // lands at 400, beyond the window: the corner isn't held inside.
    EXPECT_EQ(FrameOf(one), (Frame{100, 100, 300, 150}));

    CResizePaneAttachment::SelectCResizePane(one);
    CResizePaneAttachmentFrame* frame = CResizePaneAttachment::FindCResizePaneAttachment(one)->GetFrame();
    frame->setupCursor(Point{102, 102});
    // The starting rectangle has no height, so there is no ratio to keep. The top left corner,
    // chosen by setupCursor above, goes straight to (150, 130) and flips over the fixed corner
    // (200, 100).
    const Rect flat = frame->getShiftDownRect(Rect{100, 100, 100, 200}, 150, 130);
    EXPECT_EQ(flat.top, 100);
    EXPECT_EQ(flat.bottom, 130);
    EXPECT_EQ(flat.left, 150);
    EXPECT_EQ(flat.right, 200);
}

TEST_F(ResizeTest, CommandClickingTheSelectedFrameBringsThePaneForward) {
    CResizePaneAttachment::SelectCResizePane(one);
    // A higher index lies further forward. The test needs 'one' to start behind 'two', or the
    // click would prove nothing.
    ASSERT_LT(window->IndexOfSubPane(one), window->IndexOfSubPane(two));
    UKeyboard::KeyDown(kCommandKey);
    QTest::mouseClick(window->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    EXPECT_GT(window->IndexOfSubPane(one), window->IndexOfSubPane(two));
    EXPECT_TRUE(CResizePaneAttachment::FindCResizePaneAttachment(one)->IsSelected());
    // The frame stays on top of both.
    EXPECT_EQ(window->GetSubPanes().back(), CResizePaneAttachment::FindCResizePaneAttachment(one)->GetFrame());
}

// Keeps the pane sent along with a double click and ignores other messages; a null pane means none
// was heard.
class Heard : public LListener {
public:
    void ListenToMessage(MessageT message, void* param) override {
        if (message == msg_ResizePaneDoubleClick) pane = static_cast<LPane*>(param);
    }
    LPane* pane = nullptr;
};

TEST_F(ResizeTest, ADoubleClickOnTheSelectedPaneBroadcastsAndDoesNotDrag) {
    Heard heard;
    CResizePaneAttachment::FindCResizePaneAttachment(one)->AddListener(&heard);
    QWidget* port = window->GetHostWidget();
    // This first click selects the pane. The press that follows at once, one pixel away, makes the
    // double click, which is why Drag with its wait isn't used.
    QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, QPoint(150, 120));
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(151, 120));
    // With the button still down this would move an ordinary drag by (19, 20), so the unchanged
    // frame below shows that none began.
    QTest::mouseMove(port, QPoint(170, 140));
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(170, 140));
    EXPECT_EQ(heard.pane, one);
    EXPECT_EQ(FrameOf(one), (Frame{100, 100, 100, 50}));
}

TEST_F(ResizeTest, TheRegistryIgnoresHiddenPanesSwapsForwardAndSurvivesALostFrame) {
    CResizePaneAttachment::SelectCResizePane(one);
    // Hiding doesn't drop the selection, it only keeps the search from finding it: after Show the
    // same pane is found again without a new SelectCResizePane.
    one->Hide();
    EXPECT_EQ(CResizePaneAttachment::FindSelectCResizePane(), nullptr);
    one->Show();
    EXPECT_EQ(CResizePaneAttachment::FindSelectCResizePane(), one);

    // 'one' comes first: Swap moves it past 'two'; 'two' is then last of the resizable ones.
    auto* attachment = CResizePaneAttachment::FindCResizePaneAttachment(one);
    attachment->Swap();
    EXPECT_LT(window->IndexOfSubPane(two), window->IndexOfSubPane(one));
    // Taken after the first Swap, so the second one has to leave the last pane where it is.
    const size_t before = window->IndexOfSubPane(one);
    attachment->Swap();
    EXPECT_EQ(window->IndexOfSubPane(one), before);

    // Deleting the frame directly must clear the attachment's pointer to it, so that a new frame
    // can be made afterwards.
    delete attachment->GetFrame();
    EXPECT_EQ(attachment->GetFrame(), nullptr);
    attachment->createCResizePaneAttachmentFrame();
    EXPECT_NE(attachment->GetFrame(), nullptr);

    // Delete removes the pane from the window and its entry from the registry. After this, 'two'
    // serves only as a value to look up.
    CResizePaneAttachment::FindCResizePaneAttachment(two)->Delete();
    EXPECT_EQ(window->FindPaneByID(FOUR_CHAR_CODE("pon2")), nullptr);
    EXPECT_EQ(CResizePaneAttachment::FindCResizePaneAttachment(two), nullptr);
}

TEST_F(ResizeTest, TheSelectedFrameDrawsAnXorOutlineAndHandlesOverThePane) {
    window->UpdatePort();
    PixMapHandle pixels = GetGWorldPixMap(window->GetMacPort());
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    // A row may be padded beyond the window's width, so rows are stepped by the row bytes, in
    // 32-bit words.
    const SInt32 rowWords = GetPixRowBytes(pixels) / 4;
    TestGWorld reference(32, kWindowSize, kWindowSize);
    for (SInt16 v = 0; v < kWindowSize; ++v) {
        // The outline is drawn by XOR and depends on what lies beneath, so the reference starts as
        // a copy of the unselected port.
        for (SInt16 h = 0; h < kWindowSize; ++h) reference.Set(h, v, base[v * rowWords + h]);
    }
    {
        CGrafPtr savedPort = nullptr;
        GDHandle savedDevice = nullptr;
        GetGWorld(&savedPort, &savedDevice);
        // The drawing calls go to the current port, which is switched to the reference and
        // restored afterwards.
        SetGWorld(reference.World(), nullptr);
        // The pane's rectangle drawn in by one pixel on each side. The handles follow the outline,
        // so they cover it where the two meet.
        Rect outline{101, 101, 149, 199};
        CResizePaneAttachment::drawMarqueeFrame(outline, 0);
        CResizePaneAttachment::drawSelectHandleRect(outline);
        SetGWorld(savedPort, savedDevice);
    }
    CResizePaneAttachment::SelectCResizePane(one);
    window->UpdatePort();
    for (SInt16 v = 0; v < kWindowSize; ++v) {
        for (SInt16 h = 0; h < kWindowSize; ++h) {
            // ASSERT stops at the first difference instead of reporting up to 90000 pixels.
            ASSERT_EQ(base[v * rowWords + h], reference.Get(h, v)) << "port pixel " << h << ", " << v;
        }
    }
    // The handles are black, the outline changed some pixels, the inside none.
    EXPECT_EQ(base[101 * rowWords + 101] & 0xFFFFFF, 0u);
    EXPECT_EQ(base[120 * rowWords + 150], reference.Get(150, 120));
    // Deselected, the port is as before.
    CResizePaneAttachment::UnSelectCResizePane(nullptr);
    window->UpdatePort();
    EXPECT_NE(base[101 * rowWords + 101] & 0xFFFFFF, 0u);
}

} // namespace
