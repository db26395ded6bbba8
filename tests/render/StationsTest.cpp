// Stations, level crossings and buffer stops: the station's turn by its frame and its name
// board, the booms falling while a train holds the crossing, the buffer stop against its
// side with its sign fading, and what the shadow pass and the structure pass draw.
#include "tests/render/TrackRenderer.h"

#include "model/CTrackControlItem.h"
#include "model/CellUnits.h"
#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cmath>

namespace {

using Capture = GLFeedbackCapture;
using Type = CTrackControlItem;
using cellunits::MakeRect;

constexpr double kPlatformDepth = 0.2375;

class StationsTest : public ControlRendererTest {};

} // namespace

// The platform lies along the side the station's frame turns it to; a platform-only
// station has no board.
TEST_F(StationsTest, StationTurnsByItsFrame) {
    CTrackItem* cell = Lay(0, 0, 0, kTrackStraight);
    CTrackControlItem* station = Control(cell, Type::kStation2);
    // The platform's box in plan: (x0, x1, z0, z1).
    struct Case {
        Rect frame;
        double x0, x1, z0, z1;
    };
    const double p = kPlatformDepth, q = 1.0 - kPlatformDepth;
    for (const Case& c : {Case{MakeRect(20, 20, 20, 20), 0, 1, 0, p},  // empty: unturned
                          Case{MakeRect(0, 0, 20, 39), 0, 1, 0, p},     // 0
                          Case{MakeRect(1, 0, 40, 20), q, 1, 0, 1},     // -90
                          Case{MakeRect(1, 20, 40, 40), q, 1, 0, 1},    // +270
                          Case{MakeRect(5, 1, 40, 40), 0, 1, q, 1},     // -180
                          Case{MakeRect(0, 0, 39, 20), 0, p, 0, 1},     // +90
                          Case{MakeRect(10, 10, 30, 30), 0, 1, 0, p}}) { // none matches
        station->SetFrame(c.frame);
        const CaptureBounds b = BoundsOf(Draw([&] { r->object_station(false, 1.0f, kDetailFull, station); }));
        EXPECT_NEAR(b.x0, c.x0, 1e-4) << c.frame.left << " " << c.frame.top;
        EXPECT_NEAR(b.x1, c.x1, 1e-4) << c.frame.left << " " << c.frame.top;
        EXPECT_NEAR(b.z0, c.z0, 1e-4) << c.frame.left << " " << c.frame.top;
        EXPECT_NEAR(b.z1, c.z1, 1e-4) << c.frame.left << " " << c.frame.top;
        EXPECT_NEAR(b.y1, 0.125, 1e-4); // no board
    }
    cell->RemoveControlItem(Type::kStation2);
    CTrackControlItem* board = Control(cell, Type::kStation1);
    board->SetFrame(MakeRect(0, 0, 20, 39));
    const auto v = Draw([&] { r->object_station(false, 1.0f, kDetailFull, board); });
    EXPECT_NEAR(BoundsOf(v).y1, 0.6, 1e-4); // the board's top
    // Recorded once: drawn again from the list, the same.
    const std::size_t lists = r->displayListMap.size();
    EXPECT_NEAR(BoundsOf(Draw([&] { r->object_station(false, 1.0f, kDetailFull, board); })).y1, 0.6, 1e-4);
    EXPECT_EQ(r->displayListMap.size(), lists);
    r->object_station(false, 1.0f, kDetailFull, nullptr);
}

// Open booms stand upright over their posts; a train holding the crossing lowers both
// across at once; the shadow pass and a zero alpha draw nothing.
TEST_F(StationsTest, CrossingBoomsFallForATrain) {
    CTrackItem* cell = Lay(0, 0, 0, kTrackStraight);
    CTrackControlItem* crossing = Control(cell, Type::kCrossing);
    const CaptureBounds open = BoundsOf(Draw([&] { r->object_crossing(false, 1.0f, kDetailFull, crossing); }));
    EXPECT_NEAR(open.y1, 1.0, 1e-3);
    crossing->SetControlValue(7);
    const auto closed = Draw([&] { r->object_crossing(false, 1.0f, kDetailFull, crossing); });
    const CaptureBounds b = BoundsOf(closed);
    EXPECT_NEAR(b.y1, 0.3 + 0.02, 2e-3); // the boom's eight sides reach a little less
    // Both booms lie across from 0.15 to 0.85, at either side of the cell.
    EXPECT_NEAR(b.z0, 0.0, 1e-3);
    EXPECT_NEAR(b.z1, 1.0, 1e-3);
    EXPECT_TRUE(Draw([&] { r->object_crossing(true, 1.0f, kDetailFull, crossing); }).empty());
    EXPECT_TRUE(Draw([&] { r->object_crossing(false, 0.0f, kDetailFull, crossing); }).empty());
    CTrackItem* road = Lay(0, 2, 0, kTrackStraight, LineItem::kLineRoad);
    CTrackControlItem* noRail = Control(road, Type::kCrossing);
    EXPECT_TRUE(Draw([&] { r->object_crossing(false, 1.0f, kDetailFull, noRail); }).empty());
}

// Each pose replays from its own list, so the booms follow the train at once once both are
// recorded; a fading crossing is drawn directly in its alpha and records nothing.
TEST_F(StationsTest, CrossingListsFollowThePose) {
    CTrackItem* cell = Lay(0, 0, 0, kTrackStraight);
    CTrackControlItem* crossing = Control(cell, Type::kCrossing);
    const auto top = [&](SInt32 value) {
        crossing->SetControlValue(value);
        return BoundsOf(Draw([&] { r->object_crossing(false, 1.0f, kDetailFull, crossing); })).y1;
    };
    top(0);
    top(7);
    const std::size_t lists = r->displayListMap.size();
    for (SInt32 value : {0, 7, 0})
        EXPECT_NEAR(top(value), value == 0 ? 1.0 : 0.32, 2e-3) << value;
    const auto faded = Draw([&] { r->object_crossing(false, 0.5f, eDetail(4), crossing); });
    ASSERT_FALSE(faded.empty());
    for (const auto& v : faded) EXPECT_NEAR(v.a, 0.5f, 1e-3f);
    EXPECT_EQ(r->displayListMap.size(), lists);
}

// A new buffer stop stands against the cell's right side, centred; its block keeps alpha
// 1 while its sign fades, and the shadow pass draws the block alone.
TEST_F(StationsTest, BufferStopAgainstItsSide) {
    CTrackItem* cell = Lay(0, 0, 0, kTrackStraight);
    CTrackControlItem* stopper = Control(cell, Type::kStopper);
    const auto v = Draw([&] { r->object_stopper(false, 0.4f, kDetailFull, stopper); });
    const CaptureBounds b = BoundsOf(v);
    EXPECT_NEAR((b.z0 + b.z1) / 2.0, 0.5, 1e-4);
    EXPECT_NEAR(b.x1, 0.96875 + 0.03125, 1e-4);
    int block = 0, sign = 0;
    for (const auto& p : v) {
        block += std::abs(p.a - 1.0f) < 0.01f;
        sign += std::abs(p.a - 0.4f) < 0.01f;
    }
    EXPECT_GT(block, 0);
    EXPECT_GT(sign, 0);
    EXPECT_EQ(block + sign, int(v.size()));
    const auto shadow = Draw([&] { r->object_stopper(true, 0.4f, kDetailFull, stopper); });
    EXPECT_EQ(int(shadow.size()), block);
    // Shifted along its side to the middle of its frame.
    stopper->SetFrame(MakeRect(32, 0, 40, 10));
    const CaptureBounds shifted = BoundsOf(Draw([&] { r->object_stopper(false, 0.4f, kDetailFull, stopper); }));
    EXPECT_NEAR((shifted.z0 + shifted.z1) / 2.0, 5.0 / 40.0, 1e-4);
    EXPECT_TRUE(Draw([&] { r->object_stopper(false, 0.0f, kDetailFull, stopper); }).empty());
}

// The structure pass draws stations, crossings and buffer stops on their cell (the
// crossing's posts stand on its edges), and nothing for the third station type.
TEST_F(StationsTest, StructurePassDrawsTheControls) {
    TrackRenderer::ItemData item;
    item.alpha = 1.0f;
    for (auto type : {Type::kStation1, Type::kStation2, Type::kCrossing,
                      Type::kStopper, Type::kStation3}) {
        CTrackItem* cell = Lay(0, 3, 2, kTrackStraight);
        Control(cell, type);
        item.trackItem = cell;
        const auto v = Draw([&] { r->drawRendererStructureGL(item, false, 0); });
        if (type == Type::kStation3) {
            EXPECT_TRUE(v.empty());
        } else {
            const CaptureBounds b = BoundsOf(v);
            constexpr double kPostHalf = 0.075;
            EXPECT_GE(b.x0, 3.0 - kPostHalf - 1e-4) << type;
            EXPECT_LE(b.x1, 4.0 + kPostHalf + 1e-4) << type;
            EXPECT_GE(b.z0, 2.0 - 1e-3) << type;
            EXPECT_LE(b.z1, 3.0 + 1e-3) << type;
        }
        cell->RemoveControlItem(Type::kControlAny);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
