// Whole frames with the test builders against golden images: the overview centred, shadows
// on the ground, fog in the walk-through, the fade of a view's far band, with and without
// a vehicle to ride on.
#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "tests/render/GoldenImage.h"
#include "tests/render/TrainScene.h"

#include <GL/gl.h>

namespace {

constexpr double kOneShadow = 0.7;
constexpr double kRounding = 0.03;

class GoldenTest : public RendererTest {
protected:
    // The overlay's three lines: frame rate at the top, vendor and renderer at the bottom.
    std::vector<MaskRect> OverlayMasks() const {
        return {{0, 0, kFrameWidth, 24}, {0, kFrameHeight - 38, kFrameWidth, kFrameHeight}};
    }
    static void SetLight0(double x, double y, double z) {
        const float p[4] = {float(x), float(y), float(z), 1.0f};
        CLightControler::GetCLightControler()->SetLight0FloatArray(GL_POSITION, p);
    }
};

class TrainGoldenTest : public GoldenTest {
protected:
    void SetUp() override { trainscene::Start(); }
    void TearDown() override {
        trainscene::Stop();
        GoldenTest::TearDown();
    }
};

} // namespace

TEST_F(GoldenTest, OverviewIsCentredOnTheLayout) {
    TestRenderer* r = Make(20, 10);
    r->cells = {{0, 0, 1.0}, {19, 0, 1.0}, {0, 9, 1.0}, {19, 9, 1.0}, {10, 5, 2.0}};
    r->drawRenderer();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The ground is symmetric about the view's vertical centre line.
    const int y = kFrameHeight / 2;
    int left = 0;
    while (left < kFrameWidth && mFrame->At(left, y).g < 64)
        ++left;
    int right = kFrameWidth - 1;
    while (right > 0 && mFrame->At(right, y).g < 64)
        --right;
    EXPECT_NEAR(left, kFrameWidth - 1 - right, 1);
    EXPECT_EQ(CompareWithGolden(*mFrame, "overview", OverlayMasks()), "");
}

// Two tall boxes side by side and one at the layout's corner. Against the same frame
// without shadows, every ground pixel is either unchanged or darkened once (to no less than
// 0.7 of its colour, the shadow's alpha faded with the item's; two shadows over each other
// would reach 0.49), and nothing off the ground changes.
TEST_F(GoldenTest, ShadowsDarkenTheGroundOnceAndNeverOffIt) {
    TestRenderer* r = Make(20, 10);
    r->cells = {{9, 4, 6.0, 0.8}, {10, 4, 6.0, 0.8}, {19, 9, 6.0, 0.8}};
    SetLight0(10.0, 12.0, -6.0); // behind the layout: shadows fall toward the viewer
    r->drawRenderer();
    ASSERT_FALSE(r->lastShadowItems.empty());
    EXPECT_EQ(CompareWithGolden(*mFrame, "shadows", OverlayMasks()), "");
    const auto shaded = mFrame->Pixels();
    Document()->SetPreferenceDataFlg(rendererflags::kShadowsOff, true);
    r->drawRenderer();
    const auto plain = mFrame->Pixels();

    int darkened = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const int y = int(i) / kFrameWidth;
        if (y < 24 || y >= kFrameHeight - 38) continue; // the overlay
        const auto& a = shaded[i];
        const auto& b = plain[i];
        if (b.g == 0) {
            EXPECT_EQ(a.g, 0) << "off the ground at " << i % kFrameWidth << ", " << y;
            continue;
        }
        const double ratio = double(a.g) / b.g;
        EXPECT_GT(ratio, kOneShadow - kRounding)
            << "darkened twice at " << i % kFrameWidth << ", " << y;
        darkened += ratio < 1.0 - kRounding ? 1 : 0;
    }
    EXPECT_GT(darkened, 100);
}

TEST_F(GoldenTest, FogInTheWalkThrough) {
    TestRenderer* r = Make(40, 40);
    Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, true);
    Document()->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, true);
    for (SInt32 row = 0; row < 40; row += 4)
        r->cells.push_back({19, row, 1.5, 0.8});
    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    r->drawRenderer();
    // The ground whitens toward the horizon; the near ground keeps its colour.
    int horizon = 0;
    while (horizon < kFrameHeight && mFrame->At(kFrameWidth * 3 / 4, horizon).g == 0)
        ++horizon;
    ASSERT_LT(horizon, kFrameHeight);
    EXPECT_GT(mFrame->At(kFrameWidth * 3 / 4, horizon).r,
              2 * mFrame->At(kFrameWidth * 3 / 4, kFrameHeight - 40).r);
    EXPECT_EQ(CompareWithGolden(*mFrame, "fog", OverlayMasks()), "");
    // Far boxes are cut beyond 1.1 x the fog end.
    for (const auto& [distance, item] : r->lastItems)
        EXPECT_LE(distance, 22.0);
}

// A chase view without its vehicle keeps the camera last drawn but has a view's near and
// far limits: the boxes between 10 and 20 units fade with distance.
TEST_F(GoldenTest, FadeInATrainView) {
    TestRenderer* r = Make(20, 10);
    for (SInt32 column = 0; column < 20; column += 2)
        r->cells.push_back({column, 5, 1.0, 0.8});
    r->SetCameraEye(vertex{10.0, 8.0, 16.0}, vertex{10.0, 0.0, 5.0});
    r->drawRenderer();
    r->initCamera(CDocumentRenderer::kChaseView, false);
    r->drawRenderer();
    bool faded = false;
    for (const auto& [distance, item] : r->lastItems)
        faded |= item.alpha > 0.0f && item.alpha < 1.0f;
    EXPECT_TRUE(faded);
    EXPECT_EQ(CompareWithGolden(*mFrame, "fade", OverlayMasks()), "");
}

// The ahead view of a vehicle in the middle of a long straight rail between two rows of
// boxes: the boxes between 10 and 20 units ahead fade with distance, the ones beyond are
// left out, and the red vehicle ahead on the same rail shows.
TEST_F(TrainGoldenTest, FadeInAFollowedTrainView) {
    TestRenderer* r = Make(48, 10);
    std::vector<CTrackItem*> rail;
    for (SInt16 column = 0; column < 48; ++column)
        rail.push_back(trainscene::Rail(column, 5));
    trainscene::Vehicle(rail[24]);
    for (SInt32 column = 0; column < 48; column += 2) {
        r->cells.push_back({column, 4, 1.0, 0.6});
        r->cells.push_back({column, 6, 1.0, 0.6});
    }
    r->initCamera(CDocumentRenderer::kTrainViewAhead, false);
    vertex eye;
    vertex at;
    ASSERT_EQ(r->calcCamera_eyeAt(eye, at), 1);
    // A second vehicle six cells ahead of the camera vehicle.
    const SInt32 ahead = at.x > eye.x ? 30 : 18;
    CTrainItem* other = trainscene::Vehicle(rail[std::size_t(ahead)]);
    r->drawRenderer();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    bool faded = false;
    bool seesOther = false;
    for (const auto& [distance, item] : r->lastItems) {
        EXPECT_LE(distance, 20.0);
        faded |= item.alpha > 0.0f && item.alpha < 1.0f;
        seesOther |= item.trainItem == other;
    }
    EXPECT_TRUE(faded);
    EXPECT_TRUE(seesOther);
    EXPECT_EQ(CompareWithGolden(*mFrame, "train_fade", OverlayMasks()), "");
}
