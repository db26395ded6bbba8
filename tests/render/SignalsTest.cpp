// Signals, switch levers and switch numbers: where they stand on the cell, the aspect the
// lamps show, what the shadow pass draws, and the widths of the numbers.
#include "tests/render/TrackRenderer.h"

#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"
#include "model/CellUnits.h"
#include "tests/render/CaptureBounds.h"
#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cmath>

namespace {

using Capture = GLFeedbackCapture;
using cellunits::MakeRect;

class SignalsTest : public ControlRendererTest {};

} // namespace

TEST_F(SignalsTest, SignalStandsAtItsEdgeAnchor) {
    CTrackItem* cell = Lay(0, 0, 0, kTrackStraight);
    struct Case {
        Rect frame;
        double x, z; // where the post's axis stands
    };
    for (const Case& c : {Case{MakeRect(30, 0, 40, 10), 1.0, 0.0}, // right and top: turned
                          Case{MakeRect(0, 15, 10, 25), 0.0, 0.5},  // left only
                          Case{MakeRect(15, 15, 25, 25), 0.0, 0.0}, // no edge
                          Case{MakeRect(15, 30, 25, 40), 0.5, 1.0}}) {
        cell->RemoveControlItem(CTrackControlItem::kSignal);
        CTrackControlItem* signal = Control(cell, CTrackControlItem::kSignal, c.frame);
        // The post alone (the shadow pass draws no lamps): its centre is the anchor.
        const CaptureBounds b = BoundsOf(Draw([&] { r->object_signal(true, 1.0f, kDetailFull, signal); }));
        EXPECT_NEAR((b.x0 + b.x1) / 2.0, c.x, 1e-3) << c.frame.left << "," << c.frame.top;
        EXPECT_NEAR((b.z0 + b.z1) / 2.0, c.z, 1e-3) << c.frame.left << "," << c.frame.top;
        EXPECT_NEAR(b.y1, 1.0 + 0.125, 5e-3); // the top housing's rim (16 sides)
    }
}

TEST_F(SignalsTest, AspectFollowsHoldTimerThenTrain) {
    CTrackItem* cell = Lay(0, 1, 1, kTrackStraight);
    CTrackControlItem* signal = Control(cell, CTrackControlItem::kSignal, MakeRect(0, 0, 10, 10));
    auto litLamp = [&] {
        // The lamps stand out of their housings: the vertices farthest along z.
        const auto v = Draw([&] { r->object_signal(false, 1.0f, kDetailFull, signal); });
        const double front = std::max_element(v.begin(), v.end(), [](auto& a, auto& b) {
                                 return a.z < b.z;
                             })->z;
        for (const auto& p : v)
            if (std::abs(p.z - front) < 1e-4 && !(p.r == p.g && p.g == p.b)) return p;
        return Capture::Vertex{};
    };
    auto v = litLamp();
    EXPECT_NEAR(v.y, 1.0, 0.07); // green, on top
    EXPECT_FLOAT_EQ(v.g, 1.0f);
    EXPECT_FLOAT_EQ(v.r, 0.0f);
    signal->SetControlValue(3);
    v = litLamp();
    EXPECT_NEAR(v.y, 0.7, 0.07); // red, at the bottom
    EXPECT_FLOAT_EQ(v.r, 1.0f);
    EXPECT_FLOAT_EQ(v.g, 0.0f);
    CTrackControlItemManager::InitCTrackControlItemManager()->addCTrackControlItem(signal);
    v = litLamp();
    EXPECT_NEAR(v.y, 0.85, 0.07); // yellow while the hold timer runs
    EXPECT_FLOAT_EQ(v.r, 1.0f);
    EXPECT_FLOAT_EQ(v.g, 1.0f);
}

TEST_F(SignalsTest, ShadowPassAndMonorailSwitches) {
    CTrackItem* rail = Lay(0, 1, 1, kTrackStraight);
    CTrackControlItem* lever = Control(rail, CTrackControlItem::kSwitch, MakeRect(0, 0, 10, 10));
    EXPECT_TRUE(Draw([&] { r->object_switch(true, 1.0f, kDetailFull, lever); }).empty());
    EXPECT_TRUE(Draw([&] { r->object_switch_number(true, lever); }).empty());
    EXPECT_FALSE(Draw([&] { r->object_switch(false, 1.0f, kDetailFull, lever); }).empty());

    CTrackItem* monorail = Lay(0, 3, 3, kTrackStraight, LineItem::kLineMonorailStraddle);
    CTrackControlItem* beam = Control(monorail, CTrackControlItem::kSwitch, MakeRect(0, 0, 10, 10));
    EXPECT_TRUE(Draw([&] { r->object_switch(false, 1.0f, kDetailFull, beam); }).empty());
    EXPECT_FALSE(Draw([&] { r->object_switch_number(false, beam); }).empty());
    r->object_signal(false, 1.0f, kDetailFull, nullptr);
    r->object_switch(false, 1.0f, kDetailFull, nullptr);
}

// The lever leans toward -z in its first state and toward +z in the other; both states
// replay the same recorded geometry.
TEST_F(SignalsTest, LeverLeansByItsStateFromOneRecording) {
    CTrackItem* rail = Lay(0, 1, 1, kTrackStraight);
    CTrackControlItem* lever = Control(rail, CTrackControlItem::kSwitch, MakeRect(0, 0, 10, 10));
    auto leverLean = [&] {
        double z = 0.0;
        int n = 0;
        for (const auto& v : Draw([&] { r->object_switch(false, 1.0f, kDetailFull, lever); }))
            if (v.r == 1.0f && v.g == 1.0f && v.b == 1.0f) z += v.z, ++n; // white: lever and knob
        EXPECT_GT(n, 0);
        return n > 0 ? z / n : 0.0;
    };
    const std::size_t before = r->displayListMap.size();
    EXPECT_LT(leverLean(), -0.01);
    const std::size_t recorded = r->displayListMap.size();
    EXPECT_GT(recorded, before);
    for (SInt32 value : {1, 0, 1}) {
        lever->SetControlValue(value);
        EXPECT_EQ(leverLean() > 0.01, value != 0) << value;
    }
    EXPECT_EQ(r->displayListMap.size(), recorded);
}

TEST_F(SignalsTest, NumberWidths) {
    struct Case {
        SInt32 number;
        int digits;
        double width;
    };
    for (const Case& c : {Case{7, 1, 0.8 / 3.0}, Case{12, 2, 0.4}, Case{1000, 4, 0.5},
                          Case{2147483647, 10, 1.25}, Case{-5, 1, 0.4}}) {
        const auto primitives = Capture::Capture([&] { r->object_billbard_number(c.number, 0, 1.0, 0.33); });
        const CaptureBounds b = BoundsOf(Capture::AllVertices(primitives));
        EXPECT_NEAR(b.x1 - b.x0, c.width * (c.number < 0 ? 0.5 : 1.0), 1e-4) << c.number;
        // Centred; a sign keeps its place but has no glyph.
        EXPECT_NEAR(b.x0 + b.x1, c.number < 0 ? 0.2 : 0.0, 1e-4) << c.number;
        EXPECT_EQ(primitives.size(), std::size_t(2 * c.digits)) << c.number;
    }
}

// The structure frame's orientation rule, and the pass that hands a cell's controls to
// their builders.
TEST_F(SignalsTest, StructureFramesTurnAndMirror) {
    struct Case {
        Rect frame;
        double angle;
        bool mirrored;
    };
    for (const Case& c : {Case{MakeRect(0, 0, 20, 39), 0, false}, Case{MakeRect(1, 0, 40, 20), -90, false},
                          Case{MakeRect(5, 1, 40, 40), -180, false}, Case{MakeRect(0, 5, 39, 40), -270, false},
                          Case{MakeRect(5, 0, 40, 39), 0, true}, Case{MakeRect(0, 0, 39, 5), -90, true},
                          Case{MakeRect(0, 1, 5, 40), -180, true}, Case{MakeRect(1, 5, 40, 40), -270, true},
                          Case{MakeRect(10, 10, 20, 20), 0, false}, Case{MakeRect(20, 20, 20, 20), 0, false}}) {
        glLoadIdentity();
        EXPECT_EQ(r->object_adjustStructurePosition(c.frame), c.mirrored) << c.frame.left;
        double m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // The corner (0, 0) of the cell, turned and mirrored about the centre (0.5, 0.5).
        const double a = c.angle * M_PI / 180.0;
        const double x = -0.5, z = -0.5;
        const double rx = x * std::cos(a) + z * std::sin(a), rz = -x * std::sin(a) + z * std::cos(a);
        EXPECT_NEAR(m[12], 0.5 + (c.mirrored ? -rx : rx), 1e-6) << c.frame.left << " " << c.frame.top;
        EXPECT_NEAR(m[14], 0.5 + rz, 1e-6) << c.frame.left << " " << c.frame.top;
    }
    glLoadIdentity();
}

TEST_F(SignalsTest, StructurePassDrawsSignalsOnRailOnly) {
    CTrackItem* rail = Lay(0, 1, 1, kTrackStraight);
    Control(rail, CTrackControlItem::kSignal, MakeRect(0, 0, 10, 10));
    CTrackItem* road = Lay(0, 3, 1, kTrackStraight, LineItem::kLineRoad);
    Control(road, CTrackControlItem::kSignal, MakeRect(0, 0, 10, 10));
    TrackRenderer::ItemData item;
    item.alpha = 1.0f;
    item.trackItem = rail;
    const CaptureBounds b = BoundsOf(Draw([&] { r->drawRendererStructureGL(item, false, 0); }));
    EXPECT_NEAR((b.x0 + b.x1) / 2.0, 1.0, 1e-3); // at the rail cell's corner
    item.trackItem = road;
    EXPECT_TRUE(Draw([&] { r->drawRendererStructureGL(item, false, 0); }).empty());
    item.trackItem = rail;
    item.detail = kDetailHidden;
    EXPECT_TRUE(Draw([&] { r->drawRendererStructureGL(item, false, 0); }).empty());
}
