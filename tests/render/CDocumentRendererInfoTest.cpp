// World-unit sizes from the layout, the road sections and the window size.
#include "model/CVantorelDocument.h"
#include "tests/render/TestRenderer.h"

namespace {

using RendererInfoTest = RendererTest;

} // namespace

TEST_F(RendererInfoTest, SizesFollowTheLayout) {
    TestRenderer* r = Make(30, 20);
    const CDocumentRenderer::RenderInfo& info = *r->GetRenderInfo();
    EXPECT_DOUBLE_EQ(info.baseCenter.x, 15.0);
    EXPECT_DOUBLE_EQ(info.baseCenter.z, 10.0);
    EXPECT_DOUBLE_EQ(info.baseMargin, 2.25);
    EXPECT_DOUBLE_EQ(info.farDistance, 3000.0);
    EXPECT_DOUBLE_EQ(info.trackHeight, 1.2);
    EXPECT_DOUBLE_EQ(info.railGauge, 0.25);
    EXPECT_DOUBLE_EQ(info.railThickness, 0.03125);
    EXPECT_DOUBLE_EQ(info.trainHeight, 0.5);
    EXPECT_DOUBLE_EQ(info.eyeRaise, 0.09375);
    EXPECT_DOUBLE_EQ(info.groundLift, 0.015625);
    EXPECT_DOUBLE_EQ(info.waterLevel, -0.165);
    EXPECT_DOUBLE_EQ(info.ballastRoadWidth, 0.75);
    EXPECT_DOUBLE_EQ(info.suspendedRaise, 0.78125);
    EXPECT_EQ(info.sleeperColor[0], 90.0f / 255.0f);
    EXPECT_EQ(info.shadowColor[3], 0.3f);

    vertex width;
    r->GetTrackWidth(width);
    EXPECT_DOUBLE_EQ(width.y, 1.2);
    EXPECT_EQ(r->GetFrameRect().right, 30 * CVantorelDocument::kCellSize);
}

TEST_F(RendererInfoTest, BaseWidthGivesTheLargerSideInTheMiddle) {
    struct Case {
        SInt32 columns, rows;
        vertex expected;
    };
    for (const Case& c :
         {Case{10, 25, {10, 25, 25}}, Case{25, 25, {25, 25, 25}}, Case{25, 10, {25, 25, 10}}}) {
        vertex out;
        Make(c.columns, c.rows)->GetBaseWidth(out);
        EXPECT_DOUBLE_EQ(out.x, c.expected.x);
        EXPECT_DOUBLE_EQ(out.y, c.expected.y);
        EXPECT_DOUBLE_EQ(out.z, c.expected.z);
    }
}

TEST_F(RendererInfoTest, RoadSectionsByLineType) {
    struct Case {
        SInt32 type;
        double width, height, raise;
    };
    for (const Case& c :
         {Case{2, 0.5, 0.09375, 0.0}, Case{100, 0.125, 0.09375, 0.09375},
          Case{101, 0.25, 0.175, 0.78125}, Case{1, -1.0, -1.0, -1.0}, Case{3, -1.0, -1.0, -1.0}}) {
        double width = -1.0;
        double height = -1.0;
        double raise = -1.0;
        CDocumentRenderer::GetTrackRoadSize(c.type, 1.0, width, height, raise);
        EXPECT_DOUBLE_EQ(width, c.width) << c.type;
        EXPECT_DOUBLE_EQ(height, c.height) << c.type;
        EXPECT_DOUBLE_EQ(raise, c.raise) << c.type;
    }
}

TEST_F(RendererInfoTest, WindowSizeKeepsItsLastPositiveValue) {
    TestRenderer* r = Make(10, 10);
    SInt32 w = 0;
    SInt32 h = 0;
    r->InitRenderer(0, 50, false);
    r->GetWindowSize(w, h);
    EXPECT_EQ(w, kFrameWidth);
    EXPECT_EQ(h, kFrameHeight);

    r->SetCameraEye(vertex{1, 2, 3}, vertex{4, 5, 6});
    r->ResizeWindowSize(kFrameWidth, kFrameHeight); // same size: nothing happens
    vertex eye;
    vertex at;
    r->GetCameraEye(eye, at);
    EXPECT_DOUBLE_EQ(eye.y, 2.0);
    r->ResizeWindowSize(80, 60); // a new size starts the camera again
    r->GetCameraEye(eye, at);
    EXPECT_DOUBLE_EQ(eye.y, 10.0);
    r->GetWindowSize(w, h);
    EXPECT_EQ(w, 80);

    r->SetWindowSize(-3, 0);
    r->GetWindowSize(w, h);
    EXPECT_EQ(w, -3);
    EXPECT_EQ(h, 0);
}
