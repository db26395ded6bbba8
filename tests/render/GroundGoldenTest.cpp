// Whole frames of the real ground against golden images: a hill with a tunnel in the
// overview and the tunnel's inside from a train, water by day and night, the sky types over
// the surroundings, the base board with the lamp, and the ground's textures by height.
#include "items3d/C3DItemObject.h"
#include "model/CLandscapeItem.h"
#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "platform/bundle/AppBundle.h"
#include "render/RendererFlags.h"
#include "tests/render/GoldenImage.h"
#include "tests/render/GroundCell.h"
#include "tests/render/LandscapeFixture.h"
#include "tests/render/TrainScene.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace {

// A round hill over its rectangle: 0 at the rim, `peak` in the middle.
auto Dome(double peak) {
    return [peak](double u, double v) {
        return peak * std::sin(std::numbers::pi * u) * std::sin(std::numbers::pi * v);
    };
}

class GroundGoldenTest : public RendererTest {
protected:
    void SetUp() override { AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER); }
    void TearDown() override {
        CLandscapeItem::ClearAll();
        C3DItemObject::DisposeAllC3DItemObject();
        CTrackItem::DisposeAllCTrackItem();
        AppBundle::SetApplicationFolder("");
        RendererTest::TearDown();
    }
    // Larger than the other goldens' frames, so that a person can tell the ground's parts.
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 180;

    // The real ground and environment of a layout of the size.
    TestRenderer* MakeReal(SInt32 columns, SInt32 rows) {
        TestRenderer* r = Make(columns, rows, kWidth, kHeight);
        r->realGround = true;
        r->realEnvironment = true;
        return r;
    }
    // The overlay's three lines: frame rate at the top, vendor and renderer at the bottom.
    std::vector<MaskRect> OverlayMasks() const {
        return {{0, 0, kWidth, 24}, {0, kHeight - 38, kWidth, kHeight}};
    }
    void Draw(TestRenderer* r) {
        r->drawRenderer();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // The mean of the green channel over the frame's middle band, the overlay left out.
    double MeanGreen() const {
        const auto pixels = mFrame->Pixels();
        double sum = 0.0;
        int count = 0;
        for (int y = 24; y < kHeight - 38; ++y)
            for (int x = 0; x < kWidth; ++x, ++count)
                sum += pixels[std::size_t(y * kWidth + x)].g;
        return sum / count;
    }
    void SkyOverTheSurroundings(SInt32 sky);
    void GroundTextures(bool multi, const std::string& golden);
    // A straight rail along row `row` from column c0 to c1, its tunnel state computed.
    static void RailRow(SInt16 row, SInt16 c0, SInt16 c1) {
        for (SInt16 column = c0; column <= c1; ++column)
            trainscene::Rail(column, row);
        CTrackItem::RecalcTrackTunnelInfo();
    }
};

class TunnelGoldenTest : public GroundGoldenTest {
protected:
    void SetUp() override {
        GroundGoldenTest::SetUp();
        trainscene::Start();
    }
    void TearDown() override {
        trainscene::Stop();
        GroundGoldenTest::TearDown();
    }
};

} // namespace

TEST_F(TunnelGoldenTest, ATunnelledHillInTheOverview) {
    TestRenderer* r = MakeReal(12, 8);
    LandscapeOver(2, 1, 9, 6, Dome(0.6));
    RailRow(4, 0, 11);
    const CTrackItem* inside = CTrackItem::FindTrackCell(0, CellAt(5, 4));
    ASSERT_NE(inside, nullptr);
    ASSERT_TRUE(inside->IsTunnelTrack());
    Draw(r);
    EXPECT_EQ(CompareWithGolden(*mFrame, "ground_tunnelled_hill", OverlayMasks()), "");
}

// From the front of a vehicle in the middle of the tunnel, looking along the rail: the
// vault and the floor around, the far mouth lit at the end.
TEST_F(TunnelGoldenTest, InsideATunnel) {
    TestRenderer* r = MakeReal(16, 8);
    LandscapeOver(3, 1, 12, 6, Dome(0.8));
    RailRow(4, 0, 15);
    trainscene::Vehicle(CTrackItem::FindTrackCell(0, CellAt(6, 4)));
    r->initCamera(CDocumentRenderer::kTrainViewAhead, false);
    Draw(r);
    Draw(r); // the sky's list is recorded in the second frame
    EXPECT_EQ(CompareWithGolden(*mFrame, "ground_inside_tunnel", OverlayMasks()), "");
}

// A pond in a hollow beside a low hill; at night the water fades with the light.
TEST_F(GroundGoldenTest, WaterByDayAndNight) {
    TestRenderer* r = MakeReal(12, 8);
    LandscapeOver(2, 2, 6, 5, Dome(0.4), true);
    LandscapeOver(8, 1, 10, 6, Dome(0.3));
    ASSERT_TRUE(r->isNeedDrawWater());
    Draw(r);
    EXPECT_EQ(CompareWithGolden(*mFrame, "ground_water_day", OverlayMasks()), "");
    const double day = MeanGreen();
    r->SetLight0Brightness(0.15);
    r->CreateTerrainLightmapTexture(); // as the light window does on every change
    Draw(r);
    EXPECT_EQ(CompareWithGolden(*mFrame, "ground_water_night", OverlayMasks()), "");
    EXPECT_LT(MeanGreen(), day);
}

// The walker at the layout's front edge looks across it, past a low hill at the back, to
// the horizon. Each test makes one renderer: a second one in the same program pays for
// the sanitizer's recycled memory many times over.
void GroundGoldenTest::SkyOverTheSurroundings(SInt32 sky) {
    TestRenderer* r = MakeReal(12, 8);
    Document()->SetEnvironmentSkyType(sky);
    LandscapeOver(4, 0, 7, 2, Dome(0.3));
    r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    Draw(r);
    Draw(r); // the sky's list is recorded in the second frame
    EXPECT_EQ(CompareWithGolden(*mFrame, "ground_sky_" + std::to_string(sky), OverlayMasks()), "");
}

TEST_F(GroundGoldenTest, SkyType0OverTheSurroundings) {
    SkyOverTheSurroundings(0);
}

TEST_F(GroundGoldenTest, SkyType5OverTheSurroundings) {
    SkyOverTheSurroundings(5);
}

// The lamp hangs over the middle of the board.
TEST_F(GroundGoldenTest, TheBaseBoardAndTheLamp) {
    TestRenderer* r = MakeReal(12, 8);
    ASSERT_NE(C3DItemObject::FindC3DItemObjectResID(128), nullptr);
    const float light[4] = {6.0f, 3.0f, 5.0f, 1.0f};
    CLightControler::GetCLightControler()->SetLight0FloatArray(GL_POSITION, light);
    Draw(r);
    EXPECT_EQ(CompareWithGolden(*mFrame, "ground_base_board_lamp", OverlayMasks()), "");
}

// A hill rising from the ground line past the middle and high thresholds shows the low,
// middle and high ground textures; with the multi-texture ground off, the single one.
void GroundGoldenTest::GroundTextures(bool multi, const std::string& golden) {
    TestRenderer* r = MakeReal(12, 8);
    Document()->SetPreferenceDataFlg(rendererflags::kMultiTextureGroundOff, !multi);
    LandscapeOver(1, 1, 10, 6, Dome(0.5));
    Draw(r);
    EXPECT_EQ(CompareWithGolden(*mFrame, golden, OverlayMasks()), "");
}

TEST_F(GroundGoldenTest, ThreeGroundTexturesByHeight) {
    GroundTextures(true, "ground_textures_three");
}

TEST_F(GroundGoldenTest, TheSingleGroundTexture) {
    GroundTextures(false, "ground_texture_single");
}
