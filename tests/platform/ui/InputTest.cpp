// Polled input: the key map from real key events, presses handed to trackers, click
// counts and long presses, and cursors.
#include "tests/support/ui/UITestSupport.h"

#include "platform/time/ManualClock.h"
#include "platform/ui/KeyTranslation.h"
#include "platform/ui/UCursor.h"
#include "platform/ui/UKeyboard.h"
#include "platform/ui/UMouseTracking.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <vector>

namespace {

// Feeds input in at two levels and reads back the polled state. The key test sends Qt events to
// the window's host widget and looks at GetKeys and IsKeyDown; the first mouse test goes through
// Qt to a TrackingPane, whose ClickSelf starts a Recorder that writes into the test's Track. The
// click count test calls UMouseTracking directly and sets the time between calls with a
// ManualClock. Keys, tracker, click count and cursor are reached through static members, so the
// order of calls matters.
constexpr UInt16 kShiftKey = 56;
constexpr UInt16 kAKey = 0;

// Qt::Key_A goes with every call, even for Shift, so only the native scan code from XKeyCodeOfMac
// tells the keys apart.
void SendKey(QWidget* widget, QEvent::Type type, UInt16 macKeyCode, bool autoRepeat = false) {
    QKeyEvent event(type, Qt::Key_A, Qt::NoModifier, XKeyCodeOfMac(UInt8(macKeyCode)), 0, 0, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

TEST_F(UITest, TheKeyMapFollowsPressesAndReleasesButNotRepeats) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 100, 100]})");
    ASSERT_NE(window, nullptr);
    // Keys left down by earlier events would spoil the comparison of whole bytes below.
    UKeyboard::ClearKeys();
    SendKey(window->GetHostWidget(), QEvent::KeyPress, kShiftKey);
    SendKey(window->GetHostWidget(), QEvent::KeyPress, kAKey);
    KeyMap keys;
    GetKeys(keys);
    // Shift (56) is bit 0 of byte 7; A (0) bit 0 of byte 0.
    EXPECT_EQ(keys[7], 0x01);
    EXPECT_EQ(keys[0], 0x01);
    // An auto-repeat arrives as release and press: the key stays down.
    SendKey(window->GetHostWidget(), QEvent::KeyRelease, kAKey, true);
    EXPECT_TRUE(UKeyboard::IsKeyDown(kAKey));
    SendKey(window->GetHostWidget(), QEvent::KeyRelease, kAKey);
    EXPECT_FALSE(UKeyboard::IsKeyDown(kAKey));
    EXPECT_TRUE(UKeyboard::IsKeyDown(kShiftKey));
    // Losing the keyboard lets go of every key.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    GetKeys(keys);
    EXPECT_EQ(keys, KeyMap{});
    // Codes beyond the map are ignored.
    UKeyboard::KeyDown(128);
    EXPECT_FALSE(UKeyboard::IsKeyDown(128));
}

// Lives in the test rather than in the Recorder, so the results can still be read once the release
// has ended tracking. A released point of -1, -1 means that no release came.
struct Track {
    std::vector<Point> moves;
    Point released{-1, -1};
    bool stillDownInMove = false;
    Point localInMove;
    int longPresses = 0;
};

class Recorder : public LMouseTracker {
public:
    explicit Recorder(Track& track, LPane& pane) : mTrack(track), mPane(pane) {}
    void MouseMoved(Point where, UInt16) override {
        mTrack.moves.push_back(where);
        mTrack.stillDownInMove = StillDown();
        // GetMouse answers in the local coordinates of the current port, so the pane is focused
        // first.
        mPane.FocusDraw();
        GetMouse(&mTrack.localInMove);
    }
    void MouseReleased(Point where, UInt16) override { mTrack.released = where; }
    void LongPress(Point) override { ++mTrack.longPresses; }

private:
    Track& mTrack;
    LPane& mPane;
};

class TrackingPane : public LPane {
public:
    explicit TrackingPane(Track& track) : mTrack(track) {
        // Covers h 20 to 70 and v 10 to 50 of the window, so the press at 25, 15 lands in it.
        mFrameLocation = SPoint32{20, 10};
        mFrameSize = SDimension16{50, 40};
    }
    void ClickSelf(const SMouseDownEvent&) override {
        ++clicks;
        // The tracker belongs to UMouseTracking from here on; it refers to this pane and its
        // Track, so both must outlive the tracking.
        UMouseTracking::Begin(GetWindow(), std::make_unique<Recorder>(mTrack, *this));
    }
    int clicks = 0;

private:
    Track& mTrack;
};

TEST_F(UITest, APressGoesToItsTrackerAndStillDownAndGetMouseFollowIt) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 120, 100]})");
    ASSERT_NE(window, nullptr);
    Track track;
    auto* pane = new TrackingPane(track);
    pane->PutInside(window);
    QWidget* port = window->GetHostWidget();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
    EXPECT_EQ(pane->clicks, 1);
    EXPECT_TRUE(StillDown());
    QTest::mouseMove(port, QPoint(40, 30));
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, QPoint(45, 35));
    ASSERT_FALSE(track.moves.empty());
    EXPECT_EQ(track.moves.back().h, 40);
    EXPECT_EQ(track.moves.back().v, 30);
    EXPECT_TRUE(track.stillDownInMove);
    // The pane's local coordinates are its super view's image: the window's port here.
    EXPECT_EQ(track.localInMove.h, 40);
    EXPECT_EQ(track.released.h, 45);
    EXPECT_EQ(track.released.v, 35);
    EXPECT_FALSE(StillDown());
    EXPECT_EQ(UMouseTracking::CurrentTracker(), nullptr);
}

TEST_F(UITest, ClicksCountWithinTheDoubleClickIntervalAndLongPressesAfter30Ticks) {
    LWindow* window = Build(R"({"class": "wind", "frame": [0, 40, 120, 100]})");
    ASSERT_NE(window, nullptr);
    ManualClock clock(AtTicks(100));
    const Point at{15, 25};
    UMouseTracking::Press(window, at, 0);
    UMouseTracking::Release(at, 0);
    // 5 ticks after the first press still count as a double click; the press at 1000 comes 895
    // ticks after the second and starts again at 1.
    clock.Set(AtTicks(105));
    UMouseTracking::Press(window, at, 0);
    EXPECT_EQ(LPane::sClickCount, 2);
    UMouseTracking::Release(at, 0);
    clock.Set(AtTicks(1000));
    UMouseTracking::Press(window, at, 0);
    EXPECT_EQ(LPane::sClickCount, 1);

    // Held still: nothing at 30 ticks, the long press after them, once.
    Track track;
    TrackingPane pane(track);
    // The pane was never put inside the window, so no click on it starts a tracker; it is begun by
    // hand after the press.
    UMouseTracking::Begin(window, std::make_unique<Recorder>(track, pane));
    clock.Set(AtTicks(1000 + kLongPressTicks));
    UMouseTracking::CheckLongPress();
    EXPECT_EQ(track.longPresses, 0);
    clock.Set(AtTicks(1000 + kLongPressTicks + 1));
    UMouseTracking::CheckLongPress();
    UMouseTracking::CheckLongPress();
    EXPECT_EQ(track.longPresses, 1);
    UMouseTracking::Release(at, 0);

    // A press that moves away is no long press.
    UMouseTracking::Press(window, at, 0);
    UMouseTracking::Begin(window, std::make_unique<Recorder>(track, pane));
    // Point takes v first: the mouse goes from v 15 to 55. At tick 2000 the press is 969 ticks
    // old, and the count still stays at 1.
    UMouseTracking::Move(Point{SInt16(at.v + 40), at.h}, 0);
    clock.Set(AtTicks(2000));
    UMouseTracking::CheckLongPress();
    EXPECT_EQ(track.longPresses, 1);
    UMouseTracking::Release(at, 0);
}

TEST_F(UITest, CursorsShowTheResizeZonesAndUnknownIdsTheArrow) {
    UCursor::SetCursorID(kCursorBottomRight);
    EXPECT_EQ(UCursor::GetCursorID(), kCursorBottomRight);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeFDiagCursor);
    UCursor::SetCursorID(kCursorMove);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    UCursor::SetCursorID(42);
    EXPECT_EQ(UCursor::GetCursorID(), kCursorArrow);
    // The arrow is shown by having no override cursor. Qt stacks overrides, so null here also
    // shows that the cursors set before left nothing on the stack.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
