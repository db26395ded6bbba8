// The camera: view types, starting cameras, zoom and the frustum; the camera kept when a
// view cannot compute one.
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "tests/render/TestRenderer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

using CameraTest = RendererTest;

void ExpectVertex(const vertex& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-9);
    EXPECT_NEAR(v.y, y, 1e-9);
    EXPECT_NEAR(v.z, z, 1e-9);
}

} // namespace

TEST_F(CameraTest, UnknownAndTrainViewsWithoutVehicleFallBackToTheOverview) {
    TestRenderer* r = Make(20, 10);
    r->initCamera(CDocumentRenderer::e3DViewType(9), false);
    EXPECT_EQ(r->Get3DViewType(), CDocumentRenderer::kOverviewView);
    r->initCamera(CDocumentRenderer::kTrainViewOtherSide, false);
    EXPECT_EQ(r->Get3DViewType(), CDocumentRenderer::kOverviewView);
    r->Set3DViewType(CDocumentRenderer::kChaseView);
    EXPECT_EQ(r->Get3DViewType(), CDocumentRenderer::kChaseView);
}

TEST_F(CameraTest, OverviewOfAnEmptyLayout) {
    TestRenderer* r = Make(20, 10);
    const CDocumentRenderer::CameraInfo& c = *r->GetCameraInfo();
    ExpectVertex(c.eye, 10, 20, 20);
    ExpectVertex(c.at, 10, 0, 5);
    EXPECT_DOUBLE_EQ(c.fov, 42.0);
    EXPECT_DOUBLE_EQ(c.zNear, 1.0);
    EXPECT_DOUBLE_EQ(c.zFar, 2000.0);
    EXPECT_DOUBLE_EQ(c.aspect, double(kFrameWidth) / kFrameHeight);

    // Kept: eye, target and turns; the field of view starts again.
    r->SetZoom(30.0);
    r->SetCameraEye(vertex{1, 2, 3}, vertex{4, 5, 6});
    r->SetCameraRotateV(7.0);
    r->initCamera(CDocumentRenderer::kOverviewView, true);
    ExpectVertex(c.eye, 1, 2, 3);
    EXPECT_DOUBLE_EQ(c.rotateV, 7.0);
    EXPECT_DOUBLE_EQ(c.fov, 42.0);
}

// The overview looks at the top of the highest level that holds track.
TEST_F(CameraTest, OverviewLooksAtTheHighestLevelWithTrack) {
    TestRenderer* r = Make(20, 10);
    TrackCell cell;
    cell.column = 3;
    cell.row = 4;
    CTrackItem::CreateCTrackItem(cell, 3)->InitTrackRail(kTrackStraight);
    r->initCamera(CDocumentRenderer::kOverviewView, false);
    const CDocumentRenderer::CameraInfo& c = *r->GetCameraInfo();
    ExpectVertex(c.at, 10, 2.4, 5);
    ExpectVertex(c.eye, 10, 22.4, 20);
    CTrackItem::DisposeAllCTrackItem();
}

TEST_F(CameraTest, WalkThroughStartsAtTheFrontEdge) {
    TestRenderer* r = Make(20, 10);
    r->SetCameraRotateH(15.0);
    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    const CDocumentRenderer::CameraInfo& c = *r->GetCameraInfo();
    ExpectVertex(c.eye, 10, 0.5, 10);
    ExpectVertex(c.at, 10, 0.5, 0);
    EXPECT_DOUBLE_EQ(c.rotateH, 0.0);
    EXPECT_DOUBLE_EQ(c.zNear, 0.05);
    EXPECT_DOUBLE_EQ(c.zFar, 4000.0);
}

TEST_F(CameraTest, ZoomLimitsAndSlider) {
    TestRenderer* r = Make(20, 10);
    const CDocumentRenderer::CameraInfo& c = *r->GetCameraInfo();
    r->SetZoom(10.0);
    EXPECT_DOUBLE_EQ(c.fov, 10.0);
    EXPECT_DOUBLE_EQ(c.zNear, 0.05);
    r->SetZoom(65.0);
    EXPECT_DOUBLE_EQ(c.fov, 65.0);
    r->SetZoom(9.99);
    r->SetZoom(65.01);
    r->AddZoom(1.0);
    EXPECT_DOUBLE_EQ(c.fov, 65.0);

    struct Case {
        double value, fov, power;
    };
    for (const Case& k :
         {Case{0, 10, -1}, Case{100, 65, 1}, Case{50, 42, 0}, Case{75, 53.5, 0.5}}) {
        r->PowerZoom(k.value, 0, 100);
        EXPECT_DOUBLE_EQ(c.fov, k.fov) << k.value;
        EXPECT_DOUBLE_EQ(r->getPowerZoom(), k.power) << k.value;
    }
}

// Before a size arrives the window is 0 x 0: the aspect must stay finite.
TEST_F(CameraTest, ZeroSizedWindowGivesAFiniteProjection) {
    TestRenderer* r = Make(20, 10);
    r->SetWindowSize(0, 0);
    r->initCamera(CDocumentRenderer::kOverviewView, false);
    EXPECT_DOUBLE_EQ(r->GetCameraInfo()->aspect, 1.0);
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    for (double v : m)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(CameraTest, OverviewTurnsAboutTheLayoutCentre) {
    TestRenderer* r = Make(20, 10);
    vertex eye;
    vertex at;
    vertex up;
    r->SetRenderYrot(90.0);
    ASSERT_EQ(r->calcCamera_eyeAt(eye, at, up), 1);
    ExpectVertex(at, 10, 0, 5);
    EXPECT_NEAR(eye.y, 20.0, 1e-5);
    EXPECT_NEAR(std::hypot(eye.x - 10.0, eye.z - 5.0), 15.0, 1e-5);
    EXPECT_NEAR(std::abs(eye.z - 5.0), 0.0, 1e-5); // a quarter turn brings it to the side
    EXPECT_GT(up.y, 0.0);
    EXPECT_FALSE(r->checkLookupEye());
    r->SetRenderXrot(-120.0); // turned under the ground plane
    EXPECT_TRUE(r->checkLookupEye());
}

// A chase view without a vehicle has no camera of its own: it keeps the last one drawn, and
// culls with it too.
TEST_F(CameraTest, ViewWithoutCameraKeepsTheLastCameraDrawn) {
    TestRenderer* r = Make(20, 10);
    GLdouble overview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, overview);

    r->initCamera(CDocumentRenderer::kChaseView, false);
    vertex eye;
    vertex at;
    EXPECT_EQ(r->calcCamera_eyeAt(eye, at), 0);
    GLdouble kept[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, kept);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(kept[i], overview[i], 1e-9) << i;

    r->cells = {{10, 5}};
    Document()->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, true);
    r->drawRenderer();
    EXPECT_EQ(r->lastItems.size(), 1u);
}
