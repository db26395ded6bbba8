// Bridge arches: the opening under the quarter circle, the pier to the floor, the floor by
// the ground, the short corner's band, the brick arch's blended colour, and the two arch
// stands drawing arches in the structure pass.
#include "tests/render/TrackRenderer.h"

#include "model/CTrackControlItem.h"
#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cmath>

namespace {

using Capture = GLFeedbackCapture;
using ArchKind = CDocumentRenderer::eArchType;

constexpr double kDeck = 0.3;
constexpr double kLevel2 = 2.0 * 1.2; // the height of a level-2 line
constexpr double kStoneRadius = 0.85; // of a straight line one cell long

class ArchesTest : public ControlRendererTest {
protected:
    std::vector<Capture::Vertex> Arch(CTrackItem* cell, ArchKind type, double ground,
                                      bool shadow = false) {
        return Draw([&] { r->object_original_track_arch(cell, type, shadow, 0.6f, ground); });
    }
};

double LowestY(const std::vector<Capture::Vertex>& v) {
    double low = 1e9;
    for (const auto& p : v) low = std::min(low, p.y);
    return low;
}

} // namespace

// A straight stone arch on a level-2 cell: its start face is only the deck thick, no
// vertex lies inside the opening, the pier stands from the springing to the floor, and the
// walls stand 0.3 to either side of the line.
TEST_F(ArchesTest, StraightStoneArchOpeningAndPier) {
    CTrackItem* cell = Lay(2, 0, 0, kTrackStraight);
    const auto& points = cell->GetLineItemList()->front()->GetPtList();
    // The walk starts at the line's last point and runs back to its first.
    const double sx = points.back().position.x / 40.0, sz = points.back().position.z / 40.0;
    const double ex = points.front().position.x / 40.0, ez = points.front().position.z / 40.0;
    const double length = std::hypot(ex - sx, ez - sz);
    ASSERT_NEAR(length, 1.0, 1e-9);
    const auto v = Arch(cell, ArchKind::kArchStone, 0.0);
    ASSERT_FALSE(v.empty());
    const double radius = kStoneRadius;
    const double pier = kLevel2 - radius - kDeck; // P over a floor of 0
    double lowAtStart = 1e9, lowAtEnd = 1e9;
    bool springing = false;
    for (const auto& p : v) {
        const double along = ((p.x - sx) * (ex - sx) + (p.z - sz) * (ez - sz)) / length;
        const double across = (-(p.x - sx) * (ez - sz) + (p.z - sz) * (ex - sx)) / length;
        EXPECT_NEAR(std::abs(across), 0.3, 1e-4);
        EXPECT_LE(p.y, kLevel2 + 1e-4);
        if (along < 1e-4) lowAtStart = std::min(lowAtStart, p.y);
        if (along > 1.0 - 1e-4) lowAtEnd = std::min(lowAtEnd, p.y);
        if (along < radius - 1e-3) {
            const double arch = kLevel2 - kDeck - radius +
                                std::sqrt(radius * radius - along * along);
            EXPECT_GE(p.y, arch - 1e-4) << "inside the opening at " << along;
        }
        springing |= along > radius && std::abs(p.y - pier) < 1e-4;
    }
    EXPECT_NEAR(lowAtStart, kLevel2 - kDeck, 1e-4);
    EXPECT_NEAR(lowAtEnd, 0.0, 1e-4);
    EXPECT_TRUE(springing);
}

// The floor is the ground below 0 and 0 above it; the short corner gets no opening, only a
// band the deck deep under its line; a cell without a line draws nothing.
TEST_F(ArchesTest, FloorByGroundAndTheCornerBand) {
    CTrackItem* straight = Lay(2, 0, 0, kTrackStraight);
    EXPECT_NEAR(LowestY(Arch(straight, ArchKind::kArchStone, 0.5)), 0.0, 1e-4);
    EXPECT_NEAR(LowestY(Arch(straight, ArchKind::kArchStone, -0.5)), -0.5, 1e-4);
    EXPECT_NEAR(LowestY(Arch(straight, ArchKind::kArchBrick, -0.5)), -0.5, 1e-4);
    CTrackItem* corner = Lay(2, 2, 2, kTrackCornerArc);
    const auto v = Arch(corner, ArchKind::kArchStone, -0.5);
    ASSERT_FALSE(v.empty());
    EXPECT_NEAR(LowestY(v), kLevel2 - kDeck, 1e-4);
    CTrackItem* empty = CTrackItem::CreateCTrackItem(TrackCell{4, 4}, 2);
    EXPECT_TRUE(Arch(empty, ArchKind::kArchStone, 0.0).empty());
    EXPECT_TRUE(Arch(nullptr, ArchKind::kArchStone, 0.0).empty());
    for (int shape = kTrackQuarterCurve; shape <= kTrackDiagonal; ++shape) {
        CTrackItem* cell = Lay(1, 6, 6, eTrackType(shape));
        const auto curved = Arch(cell, ArchKind::kArchBrick, 0.0);
        EXPECT_FALSE(curved.empty()) << shape;
        for (const auto& p : curved) ASSERT_TRUE(std::isfinite(p.y)) << shape;
        cell->InitTrackRail(kTrackTypeNone);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The brick arch is drawn in its blue tint with the item's alpha, and keeps the colour in
// force in the shadow pass; the stone arch never sets a colour.
TEST_F(ArchesTest, BrickArchColourOutsideTheShadowPass) {
    CTrackItem* cell = Lay(1, 0, 0, kTrackStraight);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (const auto& p : Arch(cell, ArchKind::kArchBrick, 0.0)) {
        ASSERT_NEAR(p.r, 0.0f, 0.01f);
        ASSERT_NEAR(p.g, 0.3f, 0.01f);
        ASSERT_NEAR(p.b, 1.0f, 0.01f);
        ASSERT_NEAR(p.a, 0.6f, 0.01f);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (bool shadow : {true, false}) {
        for (ArchKind type : {ArchKind::kArchBrick, ArchKind::kArchStone}) {
            if (!shadow && type == ArchKind::kArchBrick) continue;
            for (const auto& p : Arch(cell, type, 0.0, shadow)) ASSERT_EQ(p.r, 1.0f);
        }
    }
}

// Stand types 314 and 315 draw arches along the whole line, the stone pier only a square
// of 0.6 under the line's middle.
TEST_F(ArchesTest, ArchStandsDrawArchesNotPiers) {
    auto width = [&](CTrackControlItem::eControlType type) {
        CTrackItem* cell = Lay(2, 3, 3, kTrackStraight);
        cell->AddControlItemBridgeStand(type);
        TrackRenderer::ItemData item;
        item.alpha = 1.0f;
        item.trackItem = cell;
        const CaptureBounds b = BoundsOf(Draw([&] { r->drawRendererStructureGL(item, false, 0); }));
        cell->RemoveControlItemBridgeStand();
        return std::max(b.x1 - b.x0, b.z1 - b.z0);
    };
    EXPECT_NEAR(width(CTrackControlItem::kBridgeStand1), 0.6, 1e-4);
    EXPECT_NEAR(width(CTrackControlItem::eControlType(314)), 1.0, 1e-4);
    EXPECT_NEAR(width(CTrackControlItem::kBridgeStand6), 1.0, 1e-4);
}
