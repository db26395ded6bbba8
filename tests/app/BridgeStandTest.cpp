// The bridge-stand icons of the track panes: an angle takes the nearest of eight
// directions, the icons are turned to them and show only through their masks, and they
// live exactly as long as some pane does.
#include "tests/app/EditorFixture.h"

#include "app/CMainTrackView.h"
#include "app/CTrackItemPane.h"
#include "model/CTrackItem.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/OffscreenImages.h"

#include <memory>

namespace {

constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr SInt16 kPortSide = 64;
constexpr SInt16 kCentre = 32;
// Off the centre along the icon's long side and across it.
constexpr SInt16 kAlong = 8;
constexpr SInt16 kAcross = 10;
// A cell's corner that its height label takes ("2m", 12-point bold, baseline 10 pixels
// down), and the cell's middle, where a straight track's stand stands.
constexpr SInt16 kLabelWidth = 20;
constexpr SInt16 kLabelHeight = 10;
constexpr SInt16 kCellMiddle = 20;
constexpr SInt32 kDirectionStep = 45;
constexpr SInt32 kStandKinds = 7;
constexpr auto kStonePier = CTrackControlItem::kBridgeStand1;

TEST(BridgeStandDirection, AnAngleTakesTheNearestOfEightDirections) {
    const struct {
        SInt32 angle;
        SInt32 direction;
    } cases[] = {{0, 0},   {22, 0},  {23, 1},  {90, 2},  {112, 2}, {270, 6}, {337, 7},
                 {338, 0}, {450, 2}, {-10, 0}, {-24, 7}, {629, 6}, {-360, 0}};
    for (const auto& c : cases) EXPECT_EQ(CTrackItemPane::BridgeStandDirection(c.angle), c.direction) << c.angle;
}

class BridgeStandIconTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Rect bounds{0, 0, kPortSide, kPortSide};
        mPort.reset(NewOP(&bounds, nullptr, 32));
        ASSERT_NE(mPort, nullptr);
    }
    // The port painted red, then the icon of the type drawn at its centre.
    void Draw(UInt32 type, SInt32 angle) {
        SavedGWorld saved(mPort.get());
        const Rect bounds{0, 0, kPortSide, kPortSide};
        RGBForeColor(&kRed);
        PaintRect(&bounds);
        CTrackItemPane::drawBridgeStandIcon(CTrackControlItem::eControlType(type), angle, Point{kCentre, kCentre});
    }
    bool IsRed(SInt16 h, SInt16 v) {
        SavedGWorld saved(mPort.get());
        RGBColor colour;
        GetCPixel(h, v, &colour);
        return colour.red == kRed.red && colour.green == kRed.green && colour.blue == kRed.blue;
    }
    // The pixels the last icon covered.
    int Covered() {
        int count = 0;
        for (SInt16 v = 0; v < kPortSide; ++v) {
            for (SInt16 h = 0; h < kPortSide; ++h) count += IsRed(h, v) ? 0 : 1;
        }
        return count;
    }
    UniqueOP mPort;
};

TEST_F(BridgeStandIconTest, IconsAreTurnedMaskedAndKeptWhilePanesLive) {
    // No pane, no icons.
    Draw(kStonePier, 0);
    EXPECT_EQ(Covered(), 0);
    {
        const auto first = std::make_unique<CTrackItemPane>(nullptr);
        const auto second = std::make_unique<CTrackItemPane>(nullptr);
        // The stone pier lies across a track running up the picture: wide, not tall; what
        // its mask leaves out keeps the port's red.
        Draw(kStonePier, 0);
        EXPECT_FALSE(IsRed(kCentre + kAlong, kCentre));
        EXPECT_TRUE(IsRed(kCentre, kCentre + kAcross));
        EXPECT_TRUE(IsRed(1, 1));
        // A quarter turn (direction 2) stands it upright.
        Draw(kStonePier, 90);
        EXPECT_TRUE(IsRed(kCentre + kAcross, kCentre));
        EXPECT_FALSE(IsRed(kCentre, kCentre + kAlong));
        // Every kind from 310 to 316 has its icon; other types draw nothing.
        for (UInt32 type = kStonePier; type <= kStonePier + 6; ++type) {
            Draw(type, 45);
            EXPECT_GT(Covered(), 0) << type;
        }
        Draw(CTrackControlItem::kBridgeStand, 0);
        EXPECT_EQ(Covered(), 0);
        Draw(kStonePier + 7, 0);
        EXPECT_EQ(Covered(), 0);
    }
    // The last pane took the icons with it.
    Draw(kStonePier, 0);
    EXPECT_EQ(Covered(), 0);
}

TEST_F(BridgeStandIconTest, EveryStandInEveryDirectionLeavesTheHeightLabelsCornerFree) {
    const auto pane = std::make_unique<CTrackItemPane>(nullptr);
    // The cell whose middle is the port's centre.
    const SInt16 cellLeft = kCentre - kCellMiddle;
    for (UInt32 type = kStonePier; type < kStonePier + kStandKinds; ++type) {
        for (SInt32 angle = 0; angle < 360; angle += kDirectionStep) {
            Draw(type, angle);
            int inCorner = 0;
            for (SInt16 v = cellLeft; v < cellLeft + kLabelHeight; ++v) {
                for (SInt16 h = cellLeft; h < cellLeft + kLabelWidth; ++h) inCorner += IsRed(h, v) ? 0 : 1;
            }
            EXPECT_EQ(inCorner, 0) << type << " at " << angle;
        }
    }
}

// A cell's stand stands under the middle of its first line, across it; a cell without
// lines shows its stand at its centre, not at the grid's corner.
TEST_F(EditorTest, ACellsStandIsDrawnUnderItsLineAcrossIt) {
    constexpr SInt16 kGridTop = 40;
    constexpr SInt16 kCell = 40;
    constexpr SInt16 kColumn = 3;
    constexpr SInt16 kRow = 3;
    CMainWindow* window = MakeEditor();
    ASSERT_NE(window, nullptr);
    CMainTrackView::SwitchCMainTrackView(0);
    for (const bool withLine : {false, true}) {
        CTrackItem* item = CTrackItemPane::CreateCTrackItemWithPane(0, kColumn, kRow);
        ASSERT_NE(item, nullptr);
        if (withLine) item->InitTrackRail(kTrackStraight);
        item->AddControlItemBridgeStand(kStonePier);
        window->Refresh();
        Pump();
        const SInt16 h = kColumn * kCell + kCell / 2;
        const SInt16 v = kGridTop + kRow * kCell + kCell / 2;
        const QImage port = PortImage(window);
        const auto isWhite = [&](int x, int y) { return (port.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
        // The line runs across the picture: the pier stands upright across it.
        EXPECT_FALSE(isWhite(h, v - kAlong)) << withLine;
        EXPECT_FALSE(isWhite(h, v + kAlong)) << withLine;
        EXPECT_TRUE(isWhite(h + kAcross, v - kAcross)) << withLine;
        EXPECT_TRUE(isWhite(1, kGridTop + 1)) << withLine;
    }
}

} // namespace
