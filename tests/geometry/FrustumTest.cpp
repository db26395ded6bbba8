// View frustum: cylinders against each plane in eye space, the world-space front end and
// boxes taken as cylinders.
#include "geometry/Frustum.h"

#include "tests/geometry/GeometryTestSupport.h"

#include <random>

namespace {

TEST(Frustum, EyeSpaceCylinders) {
    const Frustum frustum;
    const struct {
        const char* what;
        vector3 p1, p2;
        float r;
        bool visible;
    } cases[] = {
        {"ahead", {0, 0, -10}, {0, 0, -20}, 1, true},
        {"behind the eye", {0, 0, 5}, {0, 0, 10}, 1, false},
        {"beyond far", {0, 0, -2000}, {0, 0, -3000}, 1, false},
        {"through far", {0, 0, -500}, {0, 0, -3000}, 1, true},
        {"through near", {0, 0, 1}, {0, 0, -1}, 1, true},
        {"left, thin", {-100, 0, -10}, {-50, 0, -10}, 1, false},
        {"left, side-on radius does not count", {-100, 0, -10}, {-50, 0, -10}, 100, false},
        {"left, radius reaches in", {-100, 0, -10}, {-50, 0, -10}, 120, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frustum.CylinderVisible(c.p1, c.p2, c.r), c.visible) << c.what;
}

TEST(Frustum, EachPlaneBoundsTheView) {
    // At depth 10 the 45-degree frustum is 10 * tan(22.5) = 4.142 wide each way.
    const Frustum frustum;
    const struct {
        const char* what;
        float x, y, z;
        bool visible;
    } cases[] = {
        {"centre", 0, 0, -10, true},      {"inside left", -4.0f, 0, -10, true},
        {"left", -4.3f, 0, -10, false},   {"inside right", 4.0f, 0, -10, true},
        {"right", 4.3f, 0, -10, false},   {"inside top", 0, 4.0f, -10, true},
        {"top", 0, 4.3f, -10, false},     {"inside bottom", 0, -4.0f, -10, true},
        {"bottom", 0, -4.3f, -10, false}, {"before near", 0, 0, -0.0005f, false},
        {"inside far", 0, 0, -999, true}, {"beyond far", 0, 0, -1001, false},
    };
    for (const auto& c : cases) {
        // A short upright cylinder of small radius at the point.
        const float h = 0.01f;
        EXPECT_EQ(frustum.CylinderVisible({c.x, c.y - h, c.z}, {c.x, c.y + h, c.z}, 0.0001f),
                  c.visible)
            << c.what;
    }
}

TEST(Frustum, AspectNarrowsTheVerticalView) {
    // Half as high as wide: at depth 10 the view reaches 2.07 up.
    Frustum frustum;
    frustum.Init(2.41421356f, 0.5f, 0.001f, 1000.0f);
    EXPECT_TRUE(frustum.CylinderVisible({0, 1.9f, -10}, {0, 2.0f, -10}, 0.001f));
    EXPECT_FALSE(frustum.CylinderVisible({0, 2.2f, -10}, {0, 2.3f, -10}, 0.001f));
    EXPECT_TRUE(frustum.CylinderVisible({4.0f, 0, -10}, {4.1f, 0, -10}, 0.001f));
}

TEST(Frustum, WorldSpaceBoxes) {
    const Frustum frustum;
    const vertexBox ahead = MakeBox({-1, -1, -11}, {1, 1, -9});
    EXPECT_TRUE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, -1}, ahead, false));
    EXPECT_FALSE(frustum.BoxCylinderVisible({0, 0, -20}, {0, 0, -30}, ahead, false));
    // Looking along +z takes the half-turn special case.
    const vertexBox alongZ = MakeBox({-1, -1, 9}, {1, 1, 11});
    EXPECT_TRUE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, 1}, alongZ, false));
    EXPECT_FALSE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, 1}, ahead, false));
    // Any other direction through the shortest-arc rotation.
    const vertexBox right = MakeBox({9, -1, -1}, {11, 1, 1});
    EXPECT_TRUE(frustum.BoxCylinderVisible({0, 0, 0}, {1, 0, 0}, right, true));
    EXPECT_FALSE(frustum.BoxCylinderVisible({0, 0, 0}, {-1, 0, 0}, right, true));
    EXPECT_TRUE(
        frustum.BoxCylinderVisible({5, 20, 0}, {5, 0, 0}, MakeBox({4, -1, -1}, {6, 1, 1}), true));
}

TEST(Frustum, DegenerateBoxesAreNeverVisible) {
    const Frustum frustum;
    EXPECT_FALSE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, -1},
                                            MakeBox({100000, -1, -11}, {100001, 1, -9}), false));
    EXPECT_FALSE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, -1},
                                            MakeBox({0, 0, -10}, {0, 0, -10}), false));
    // A box reaching only the lower limit is still a box.
    EXPECT_TRUE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, -1},
                                           MakeBox({-1, -100000, -11}, {1, 1, -9}), false));
}

TEST(Frustum, TightRadiusIsTheLargerHalfExtent) {
    // A box 10 long in x and z and 2 high: the axis is x with radius 5 (tight) or 7.07.
    // Left of the view at depth 100 its right end lies 2.3 outside the left plane, which
    // the side-on radius 5 * xb = 1.91 does not cover and 7.07 * xb = 2.71 does.
    const Frustum frustum;
    const vertexBox box = MakeBox({-53.91, -1, -105}, {-43.91, 1, -95});
    EXPECT_FALSE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, -1}, box, true));
    EXPECT_TRUE(frustum.BoxCylinderVisible({0, 0, 0}, {0, 0, -1}, box, false));
}


// A view made once for many boxes keeps the boxes the per-box test keeps, from eyes all
// round, for boxes long along each axis, flat, and far.
TEST(Frustum, PreparedViewKeepsTheSameBoxes) {
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> place(-60.0f, 60.0f), size(0.0f, 4.0f);
    const Frustum frustum(2.4f, 0.75f, 0.1f, 80.0f);
    int kept = 0, differing = 0, total = 0;
    for (int view = 0; view < 40; ++view) {
        const vector3 eye(place(random), place(random) * 0.3f, place(random));
        const vector3 at = view == 0 ? vector3(eye.x, eye.y, eye.z + 5.0f)
                                     : vector3(place(random), 0.0f, place(random));
        const Frustum::View prepared = frustum.MakeBoxView(eye, at);
        for (int i = 0; i < 2000; ++i) {
            const vertex min{place(random), place(random) * 0.2, place(random)};
            const vertex max{min.x + size(random), min.y + size(random) * 0.5,
                             min.z + size(random)};
            const vertexBox box = MakeBox(min, max);
            for (bool tight : {false, true}) {
                const bool perBox = frustum.BoxCylinderVisible(eye, at, box, tight);
                kept += perBox ? 1 : 0;
                differing += perBox != frustum.BoxCylinderVisible(prepared, box, tight) ? 1 : 0;
                ++total;
            }
        }
    }
    EXPECT_GT(kept, total / 20);
    // Only a box grazing a plane may go the other way by the last bit of rounding.
    EXPECT_LE(differing, total / 10000) << differing << " of " << total;
}

} // namespace
