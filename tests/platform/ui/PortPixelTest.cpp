// What panes draw lands in the port exactly where the same calls draw in a plain image,
// and the host shows the port unchanged on the X screen, whole pixels at any scale.
#include "tests/support/ui/UITestSupport.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/ui/WindowBackground.h"
#include "tests/support/TestGWorld.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {

constexpr SInt16 kWidth = 120;
constexpr SInt16 kHeight = 90;

// A red box with a black frame and a diagonal, in its local coordinates.
void DrawMark(const Rect& r) {
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    PaintRect(&r);
    ForeColor(blackColor);
    FrameRect(&r);
    MoveTo(r.left, r.top);
    LineTo(SInt16(r.right - 1), SInt16(r.bottom - 1));
}

class MarkPane : public LPane {
public:
    explicit MarkPane(const Rect& frame) {
        PlaceInSuperImageAt(frame.left, frame.top, false);
        ResizeFrameTo(SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top), false);
    }
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        DrawMark(frame);
    }
};

// A view at (20, 20) whose image is scrolled by (5, 5), so local and port coordinates
// differ.
class ScrolledView : public LView {
public:
    ScrolledView() {
        PlaceInSuperImageAt(20, 20, false);
        ResizeFrameTo(80, 60, false);
        ResizeImageTo(400, 400, false);
        ScrollImageTo(5, 5, false);
    }
};

TEST_F(UITest, PanesDrawIntoThePortAsIntoAnImageAndTheScreenShowsIt) {
    auto* window = new LWindow(Rect{200, 300, SInt16(200 + kHeight), SInt16(300 + kWidth)}, EWindowKind::Floating,
                               "Port", nullptr);
    auto* view = new ScrolledView;
    view->PutInside(window);
    (new MarkPane(Rect{10, 10, 40, 50}))->PutInside(view);
    (new MarkPane(Rect{2, 70, 30, 110}))->PutInside(window);
    window->Select();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->GetHostWidget()->window(), kPatienceMs));
    Pump();
    window->UpdatePort();

    // The same marks drawn straight into an image: port (25, 25) for the scrolled one,
    // clipped by its view at the view's frame.
    TestGWorld reference(32, kWidth, kHeight);
    {
        SavedGWorld saved;
        SetGWorld(reference.World(), nullptr);
        // Where nothing draws, the port keeps the window's colour it started with.
        const Rect whole{0, 0, kHeight, kWidth};
        const RGBColor background = WindowBackgroundColor(window);
        RGBBackColor(&background);
        EraseRect(&whole);
        BackColor(whiteColor);
        const Rect viewFrame{20, 20, 80, 100};
        ClipRect(&viewFrame);
        DrawMark(Rect{25, 25, 55, 65});
        const Rect all{0, 0, kHeight, kWidth};
        ClipRect(&all);
        DrawMark(Rect{2, 70, 30, 110});
    }
    PixMapHandle pixels = GetGWorldPixMap(window->GetMacPort());
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    const SInt32 rowWords = GetPixRowBytes(pixels) / 4;
    for (SInt16 v = 0; v < kHeight; ++v) {
        for (SInt16 h = 0; h < kWidth; ++h) {
            ASSERT_EQ(base[v * rowWords + h], reference.Get(h, v)) << "port pixel " << h << ", " << v;
        }
    }

    // The X screen shows the port, each pixel as a whole block of device pixels.
    const QImage screen = GrabPort(window, kWidth, kHeight);
    const qreal ratio = window->GetHostWidget()->devicePixelRatioF();
    ASSERT_EQ(screen.width(), int(kWidth * ratio));
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const UInt32 shown = screen.pixel(x, y) & 0x00FFFFFF;
            ASSERT_EQ(shown, base[int(y / ratio) * rowWords + int(x / ratio)]) << "screen pixel " << x << ", " << y;
        }
    }
}

// A port that nothing has drawn into yet: the window's own colour on the X screen, also
// after a resize remakes it, never black.
TEST_F(UITest, ANewPortShowsTheWindowColourBeforeAnythingDraws) {
    auto* window = new LWindow(Rect{200, 300, SInt16(200 + kHeight), SInt16(300 + kWidth)}, EWindowKind::Floating,
                               "Blank", nullptr);
    window->Select();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->GetHostWidget()->window(), kPatienceMs));
    Pump();
    const RGBColor colour = WindowBackgroundColor(window);
    const QRgb wanted = qRgb(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
    ASSERT_NE(wanted & 0xFFFFFF, 0u);
    window->UpdatePort();
    const QImage screen = GrabPort(window, kWidth, kHeight);
    ASSERT_FALSE(screen.isNull());
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            ASSERT_EQ(screen.pixel(x, y) & 0xFFFFFF, wanted & 0xFFFFFF) << "screen pixel " << x << ", " << y;
        }
    }

    // The port a resize makes starts the same.
    const SInt16 wider = kWidth + 40;
    window->ResizeFrameTo(wider, kHeight, true);
    PixMapHandle pixels = GetGWorldPixMap(window->GetMacPort());
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    const SInt32 rowWords = GetPixRowBytes(pixels) / 4;
    for (SInt16 v = 0; v < kHeight; ++v) {
        for (SInt16 h = 0; h < wider; ++h) {
            ASSERT_EQ(base[v * rowWords + h] & 0xFFFFFF, wanted & 0xFFFFFF) << "port pixel " << h << ", " << v;
        }
    }
}

} // namespace
