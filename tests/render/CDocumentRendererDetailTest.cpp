// Level of detail, fade and the culling of one candidate item.
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "tests/render/TestRenderer.h"

#include <set>
#include <utility>

namespace {

using DetailTest = RendererTest;

} // namespace

TEST_F(DetailTest, TenBandsBetweenNearAndFarInTheViews) {
    TestRenderer* r = Make(20, 10);
    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    float nearLimit = 0.0f;
    float farLimit = 0.0f;
    r->getDistanceDetailLimit(nearLimit, farLimit);
    EXPECT_EQ(nearLimit, 10.0f);
    EXPECT_EQ(farLimit, 20.0f);
    struct Case {
        float distance;
        SInt32 detail;
        float alpha;
    };
    for (const Case& c : {Case{9.9f, 0, 1.0f}, Case{10.0f, 1, 0.9f}, Case{14.95f, 5, 0.5f},
                          Case{19.99f, 10, 0.0f}, Case{20.0f, 11, -0.1f}, Case{20.01f, -1, 0.0f}}) {
        eDetail detail = kDetailFull;
        float alpha = 0.0f;
        r->getDistanceDetailTransparentBlend(c.distance, detail, alpha);
        EXPECT_EQ(SInt32(detail), c.detail) << c.distance;
        EXPECT_FLOAT_EQ(alpha, c.alpha) << c.distance;
        if (c.detail >= 0) {
            EXPECT_FLOAT_EQ(r->getDistanceDetailTransparentBlend(detail), alpha);
        }
    }
    EXPECT_EQ(r->getDistanceDetailTransparentBlend(kDetailHidden), 0.0f);

    Document()->SetPreferenceDataFlg(rendererflags::kDetailOff, true);
    eDetail detail = kDetailHidden;
    float alpha = 0.0f;
    r->getDistanceDetailTransparentBlend(50.0f, detail, alpha);
    EXPECT_EQ(detail, kDetailFull);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(DetailTest, OverviewFarLimitReachesPastTheFarthestCorner) {
    TestRenderer* r = Make(30, 20); // margin 2.25, levels up to 4.8
    struct Case {
        vertex eye;
        float farLimit;
    };
    // Close over the layout the least far limit of 30 holds; high above it the farthest
    // ground corner decides, beside it the far side, below the ground a top corner.
    for (const Case& c : {Case{{15.0, 12.0, 10.0}, 30.0f}, Case{{15.0, 40.0, 10.0}, 46.1248f},
                          Case{{-10.0, 20.0, 10.0}, 48.0758f}, Case{{15.0, -30.0, 10.0}, 41.4423f}}) {
        r->SetCameraEye(c.eye, vertex{15.0, 0.0, 10.0});
        float nearLimit = 0.0f;
        float farLimit = 0.0f;
        r->getDistanceDetailLimit(nearLimit, farLimit);
        EXPECT_NEAR(farLimit, c.farLimit, 1e-3f) << c.eye.x << " " << c.eye.y;
        EXPECT_FLOAT_EQ(nearLimit, 0.75f * farLimit);
    }
}

// The overview of a layout of any shape shows every cell, its far corners included, faded
// at most: none lies beyond the far limit.
TEST_F(DetailTest, TheOverviewShowsEveryCornerOfTheLayout) {
    const std::pair<SInt32, SInt32> kSizes[] = {{20, 14}, {20, 30}, {30, 20}, {40, 40}, {60, 99}};
    for (const auto& [columns, rows] : kSizes) {
        TestRenderer* r = Make(columns, rows);
        r->cells = {{0, 0}, {columns - 1, 0}, {columns / 2, rows / 2}, {0, rows - 1}, {columns - 1, rows - 1}};
        r->drawRenderer();
        std::set<std::pair<SInt32, SInt32>> shown;
        for (const auto& [distance, item] : r->lastItems) {
            if (item.alpha <= 0.0f) continue;
            // A test cell's item carries its index, counted from 1.
            const TestRenderer::Cell& cell = r->cells[reinterpret_cast<std::size_t>(item.trackItem) - 1];
            shown.insert({cell.column, cell.row});
        }
        for (const TestRenderer::Cell& cell : r->cells)
            EXPECT_TRUE(shown.contains({cell.column, cell.row}))
                << columns << " x " << rows << ": cell " << cell.column << ", " << cell.row;
    }
}

// One candidate in front of the walker, at several distances, with the limits and flags
// that decide whether it is collected.
TEST_F(DetailTest, CandidatesAreCulledByDistanceFogAndFrustum) {
    TestRenderer* r = Make(60, 60);
    r->initCamera(CDocumentRenderer::kWalkthroughView, false); // eye (30, 0.5, 60) looking -z
    const auto collect = [&](double distance, bool tunnelMouth, vertex offset = {}) {
        TestRenderer::VisibleContext context;
        EXPECT_TRUE(r->makeVisibleContext(false, context));
        const vertex at{30.0 + offset.x, 0.0, 60.0 - distance};
        TestRenderer::Cell cell{SInt32(at.x - 0.5), SInt32(at.z - 0.5), 1.0, 0.6};
        CDocumentRenderer::ItemDataMap items;
        r->addVisibleItem(context, vertex{cell.column + 0.5, 0.5, cell.row + 0.5}, r->CellBox(cell),
                          tunnelMouth, false, TestRenderer::ItemData{});
        r->commitVisibleItems(context, items);
        return items;
    };
    EXPECT_EQ(collect(5.0, false).size(), 1u);
    EXPECT_EQ(collect(25.0, false).size(), 0u);                     // beyond far
    EXPECT_EQ(collect(25.0, true).size(), 1u);                      // tunnel mouths stay
    EXPECT_EQ(collect(5.0, false, vertex{-20.0, 0, 0}).size(), 0u); // outside the frustum

    Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, true);
    EXPECT_EQ(collect(25.0, true).size(), 0u); // fog cuts at 22 even tunnel mouths
    Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, false);

    Document()->SetPreferenceDataFlg(rendererflags::kDetailOff, true);
    EXPECT_EQ(collect(25.0, false).size(), 0u); // detail off keeps the far limit
    const auto near = collect(15.0, false);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near.begin()->second.detail, kDetailFull);
    Document()->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, true);
    const auto far = collect(25.0, false);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far.begin()->second.alpha, 1.0f);
}

TEST_F(DetailTest, FrameKeepsEqualDistancesAndSortsFarthestLast) {
    TestRenderer* r = Make(20, 10);
    r->cells = {{9, 4}, {10, 4}, {5, 2}, {9, 4}};
    r->drawRenderer();
    ASSERT_EQ(r->lastItems.size(), 4u);
    double previous = 0.0;
    for (const auto& [distance, item] : r->lastItems) {
        EXPECT_GE(distance, previous);
        EXPECT_EQ(distance, item.distance);
        previous = distance;
    }
}
