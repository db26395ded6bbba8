// The light-map entry of a locomotive's head light: its light point, its direction along
// the track (backward when reversed) and the head light's strength.
#include "model/CLight.h"
#include "model/CRendererHook.h"
#include "tests/model/TrainFixture.h"

#include <gtest/gtest.h>

namespace {

class CellSizes : public CRendererHook {
public:
    bool GetTrackWidth(vertex& out) override {
        out = {1.0, 1.2, 1.0};
        return true;
    }
};

class LightmapTest : public TrainFixture {};

TEST_F(LightmapTest, AHeadLightLightsTheGroundAlongTheTrack) {
    Row(0, 4, 0);
    CTrainItem* loco = Vehicle(At(2, 0), CTrainItem::kLocomotive);
    CLight light(1);
    LightmapInfo info;
    info.strength = -1.0f;
    EXPECT_FALSE(light.GetTrainLightmapInfo(loco, info)) << "no renderer";
    EXPECT_EQ(info.strength, -1.0f);

    CellSizes sizes;
    CRendererHook::Register(&sizes);
    EXPECT_FALSE(light.GetTrainLightmapInfo(nullptr, info));
    ASSERT_TRUE(light.GetTrainLightmapInfo(loco, info));
    // The light point, or the light's own position for an item without one.
    vertex point{light.position[0], light.position[1], light.position[2]}, direction, up;
    loco->GetGLLightPoint(0, vertex{1.0, 1.2, 1.0}, point);
    loco->GetPosition(vertex{1.0, 1.2, 1.0}, direction, up);
    EXPECT_EQ(info.strength, 0.4f);
    EXPECT_DOUBLE_EQ(info.position.x, point.x);
    EXPECT_DOUBLE_EQ(info.position.z, point.z);
    EXPECT_DOUBLE_EQ(info.direction.x, direction.x);
    EXPECT_EQ(light.cellSize, 1.0);
    EXPECT_EQ(light.levelHeight, 1.2);

    loco->Reverse(false, true);
    ASSERT_TRUE(loco->IsReverse());
    ASSERT_TRUE(light.GetTrainLightmapInfo(loco, info));
    loco->GetPosition(vertex{1.0, 1.2, 1.0}, direction, up);
    EXPECT_NE(direction.x, 0.0);
    EXPECT_DOUBLE_EQ(info.direction.x, -direction.x) << "a reversed vehicle lights behind";
    CRendererHook::Register(nullptr);
}

} // namespace
