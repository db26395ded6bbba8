// The head lights: one per locomotive that leads a train, aimed along its track at night,
// off by day, dark for an item without lights, and the cells their beams reach.
#include "items3d/C3DItemObject.h"
#include "model/CLight.h"
#include "model/CLightControler.h"
#include "render/CDocumentRenderer.h"
#include "tests/render/TestRenderer.h"
#include "tests/render/TrainScene.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float kNight = 0.69f;
constexpr float kDay = 0.7f;

class HeadLightTest : public RendererTest {
protected:
    void SetUp() override { trainscene::Start(); }
    void TearDown() override {
        trainscene::Stop();
        RendererTest::TearDown();
    }
    // Three locomotives on rails along rows 2, 4 and 6 of a 20 x 10 layout, their item with
    // a head light at its front.
    CLightControler* Layout() {
        Make(20, 10);
        for (SInt16 row : {2, 4, 6}) {
            CTrackItem* middle = nullptr;
            for (SInt16 column = 0; column < 20; ++column) {
                CTrackItem* cell = trainscene::Rail(column, row);
                if (column == 10) middle = cell;
            }
            locomotives.push_back(trainscene::Vehicle(middle));
        }
        C3DItemObject* item = trainscene::Item();
        item->SetLightFlg(1);
        item->SetLight(0, vertex{0.5, 0.25, 0.0});
        return CLightControler::GetCLightControler();
    }
    static void Brightness(CLightControler* lights, float red) {
        const float diffuse[4] = {red, red, red, 1.0f};
        lights->SetLight0FloatArray(GL_DIFFUSE, diffuse);
    }
    static bool Enabled(SInt32 i) { return glIsEnabled(GLenum(GL_LIGHT0 + i)) == GL_TRUE; }

    std::vector<CTrainItem*> locomotives;
};

TEST_F(HeadLightTest, OneHeadLightPerLocomotive) {
    CLightControler* lights = Layout();
    ASSERT_GE(lights->GetLightMax(), 5);
    lights->EnableLight(true);
    for (SInt32 i = 0; i < lights->GetLightMax(); ++i)
        EXPECT_EQ(Enabled(i), i <= 3) << i;
    lights->EnableLight(false);
    for (SInt32 i = 0; i < lights->GetLightMax(); ++i)
        EXPECT_FALSE(Enabled(i)) << i;
}

// At night each head light stands at its locomotive's light point, aimed along the track;
// by day, or for an item without lights, they are off.
TEST_F(HeadLightTest, HeadLightsFollowTheLocomotivesAtNight) {
    CLightControler* lights = Layout();
    lights->EnableLight(true);
    Brightness(lights, kNight);
    lights->SetupTrainLight();
    const vertex scale{1.0, 1.2, 1.0};
    for (SInt32 i = 1; i <= 3; ++i) {
        ASSERT_TRUE(lights->IsLightEnabled(i)) << i;
        vertex point;
        ASSERT_TRUE(locomotives[std::size_t(i - 1)]->GetGLLightPoint(0, scale, point));
        float p[4] = {};
        lights->GetLightFloatArray(i, GL_POSITION, p);
        EXPECT_FLOAT_EQ(p[0], float(point.x)) << i;
        EXPECT_FLOAT_EQ(p[1], float(point.y)) << i;
        EXPECT_FLOAT_EQ(p[2], float(point.z)) << i;
        EXPECT_EQ(p[3], 1.0f);
    }
    EXPECT_FALSE(lights->IsLightEnabled(4));

    // A running locomotive takes its light along, frame by frame.
    float before[4] = {};
    lights->GetLightFloatArray(1, GL_POSITION, before);
    locomotives[0]->Step(false, 30.0, 0.0, 0.0);
    CDocumentRenderer::GetCDocumentRenderer()->drawRenderer();
    float after[4] = {};
    lights->GetLightFloatArray(1, GL_POSITION, after);
    EXPECT_GT(std::abs(after[0] - before[0]) + std::abs(after[2] - before[2]), 0.3f);

    Brightness(lights, kDay);
    lights->SetupTrainLight();
    for (SInt32 i = 1; i < lights->GetLightMax(); ++i)
        EXPECT_FALSE(lights->IsLightEnabled(i)) << i;

    Brightness(lights, kNight);
    trainscene::Item()->SetLightFlg(0);
    lights->SetupTrainLight();
    EXPECT_FALSE(lights->IsLightEnabled(1));
}

// The beam reaches the cells up to four ahead of the locomotive, not those behind it.
TEST_F(HeadLightTest, TheBeamLightsTheCellsAhead) {
    CLightControler* lights = Layout();
    lights->EnableLight(true);
    Brightness(lights, kNight);
    lights->SetupTrainLight();
    const CLight* light = lights->getCLight(1);
    ASSERT_NE(light, nullptr);
    const bool east = light->beamDirection.x > 0.0;
    TrackCell cell;
    cell.row = 2;
    cell.column = SInt16(east ? 12 : 8);
    EXPECT_TRUE(lights->IsVisibleTrackFromLight(1, CTrackItem::FindTrackCell(0, cell)));
    cell.column = SInt16(east ? 5 : 15);
    EXPECT_FALSE(lights->IsVisibleTrackFromLight(1, CTrackItem::FindTrackCell(0, cell)));
}

} // namespace
