// Culling of the layout's vehicles: their place and placed box, the far limit without a
// tunnel exception, the fog cut, the frustum, their fade, and the shadow pass.
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "tests/render/TestRenderer.h"
#include "tests/render/TrainScene.h"

#include <algorithm>

namespace {

class VehicleCullingTest : public RendererTest {
protected:
    void SetUp() override { trainscene::Start(); }
    void TearDown() override {
        trainscene::Stop();
        RendererTest::TearDown();
    }
    // A renderer in the walk-through of a 60 x 60 layout: the walker stands at
    // (30, 0.5, 60) looking along -z; near limit 10, far limit 20, fog end 20.
    TestRenderer* Walker() {
        TestRenderer* r = Make(60, 60);
        r->initCamera(CDocumentRenderer::kWalkthroughView, false);
        return r;
    }
    static const CDocumentRenderer::ItemData* Find(const CDocumentRenderer::ItemDataMap& items,
                                                   const CTrainItem* vehicle) {
        for (const auto& entry : items)
            if (entry.second.trainItem == vehicle) return &entry.second;
        return nullptr;
    }
};

// Vehicles 6, 14.5, 21 and 26 units ahead, and one beside the view.
TEST_F(VehicleCullingTest, VehiclesAreCulledByDistanceFogAndFrustum) {
    TestRenderer* r = Walker();
    using trainscene::Rail;
    using trainscene::Vehicle;
    CTrainItem* near = Vehicle(Rail(29, 53));
    CTrainItem* middle = Vehicle(Rail(29, 45));
    CTrainItem* beyondFar = Vehicle(Rail(29, 38));
    CTrainItem* beyondFog = Vehicle(Rail(29, 33));
    CTrainItem* aside = Vehicle(Rail(2, 53));

    struct Case {
        bool fog;
        bool noLimit;
        std::vector<const CTrainItem*> seen;
    };
    const Case cases[] = {
        {false, false, {near, middle}},
        {true, false, {near, middle}},
        {false, true, {near, middle, beyondFar, beyondFog}},
        {true, true, {near, middle, beyondFar}},
    };
    CDocumentRenderer::ItemDataMap items;
    for (const Case& c : cases) {
        Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, c.fog);
        Document()->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, c.noLimit);
        r->Collect(items, false);
        for (const CTrainItem* vehicle : {near, middle, beyondFar, beyondFog, aside}) {
            const bool expected = std::count(c.seen.begin(), c.seen.end(), vehicle) == 1;
            EXPECT_EQ(Find(items, vehicle) != nullptr, expected)
                << "fog " << c.fog << " no limit " << c.noLimit << " vehicle " << vehicle->GetId();
        }
    }
}

// A vehicle past the near limit fades like the cell it stands on; a vehicle is a train
// item only, and the collection stays ordered by distance.
TEST_F(VehicleCullingTest, VehiclesFadeWithDistanceAndSortAmongCells) {
    TestRenderer* r = Walker();
    CTrackItem* farCell = trainscene::Rail(29, 45);
    CTrainItem* near = trainscene::Vehicle(trainscene::Rail(29, 55));
    CTrainItem* middle = trainscene::Vehicle(farCell);
    CDocumentRenderer::ItemDataMap items;
    r->Collect(items, false);
    ASSERT_EQ(items.size(), 4u);
    const auto* nearItem = Find(items, near);
    const auto* middleItem = Find(items, middle);
    ASSERT_NE(nearItem, nullptr);
    ASSERT_NE(middleItem, nullptr);
    EXPECT_EQ(nearItem->trackItem, nullptr);
    EXPECT_EQ(nearItem->detail, kDetailFull);
    EXPECT_EQ(nearItem->alpha, 1.0f);
    eDetail detail;
    float alpha = 0.0f;
    r->getDistanceDetailTransparentBlend(float(middleItem->distance), detail, alpha);
    EXPECT_GT(middleItem->distance, 14.0);
    EXPECT_EQ(middleItem->detail, detail);
    EXPECT_EQ(middleItem->alpha, alpha);
    EXPECT_LT(alpha, 0.6f);
    for (const auto& [distance, item] : items) {
        if (item.trackItem == farCell) {
            EXPECT_EQ(item.detail, middleItem->detail);
        }
    }

    Document()->SetPreferenceDataFlg(rendererflags::kDetailOff, true);
    r->Collect(items, false);
    EXPECT_EQ(Find(items, middle)->alpha, 1.0f);
}

// The shadow collection keeps vehicles with their own box; a ground-level rail casts no
// shadow, but the vehicle on it is still handed to the train pass.
TEST_F(VehicleCullingTest, VehiclesOnGroundTrackStillGoToTheShadowPass) {
    TestRenderer* r = Walker();
    CTrackItem* rail = trainscene::Rail(29, 53);
    CTrainItem* vehicle = trainscene::Vehicle(rail);
    CDocumentRenderer::ItemDataMap shadows;
    r->Collect(shadows, true);
    ASSERT_NE(Find(shadows, vehicle), nullptr);
    r->drawRendererItemDataGL(shadows, true, 0);
    EXPECT_TRUE(r->tracksDrawn.empty());
    using Drawn = std::vector<std::pair<CTrainItem*, bool>>;
    EXPECT_EQ(r->trainsDrawn, (Drawn{{vehicle, true}}));
}

} // namespace
