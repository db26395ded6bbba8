// CDocumentRenderer: the camera of the seven view types: its start per view, its update
// every frame and the OpenGL view it loads.
#include "render/CDocumentRenderer.h"

#include "geometry/CVector.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "render/CameraMath.h"
#include "render/RendererShared.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

using renderershared::DrawsGL;
using renderershared::kFarPerSide;

constexpr double kOverviewNearPerSide = 0.1;
constexpr double kNearPerCell = 0.05;
constexpr double kWalkEyeHeightPerCell = 0.5;
constexpr vertex kStraightDownUp{0.0, 0.0, -1.0};
constexpr double kParallelTolerance = 1e-9;

// Whether the view from eye to at runs along the up vector, which then gives no up.
bool AlongUp(const vertex& eye, const vertex& at, const vertex& up) {
    vertex forward;
    CVector::sub(at, eye, forward);
    vertex side;
    CVector::cross_product(forward, up, side);
    return CVector::distance(side) <= kParallelTolerance * CVector::distance(forward);
}

bool IsTrainView(SInt32 type) {
    return (type >= CDocumentRenderer::kTrainViewAhead &&
            type <= CDocumentRenderer::kTrainViewBehind) ||
           type == CDocumentRenderer::kChaseView;
}

bool IsFinite(const vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

using cameramath::NormalPoint;
using cameramath::Rotate;

} // namespace

double CDocumentRenderer::sCameraZoomDefaultAngle = CDocumentRenderer::sCameraViewAngle;

void CDocumentRenderer::initCamera(e3DViewType type, bool keep) {
    if ((getCameraTrain() == nullptr && type >= kTrainViewAhead && type <= kTrainViewBehind) ||
        type < kOverviewView || type > kChaseView)
        type = kOverviewView;
    viewType = type;
    const CameraInfo kept = cameraInfo;
    setupClearColor();

    CameraInfo& c = cameraInfo;
    const RenderInfo& r = renderInfo;
    const double larger = std::max(r.baseWidth, r.baseDepth);
    c.eye = c.at = vertex{};
    c.fov = sCameraZoomDefaultAngle;
    c.aspect = viewAspect();
    if (type == kOverviewView) {
        const double h0 = std::max(0.0, r.trackHeight * (CTrackItem::GetMaxExsistLevel() - 1));
        c.eye = {r.baseCenter.x, h0 + larger, larger};
        c.at = {r.baseCenter.x, h0, r.baseCenter.z};
        c.fov = sCameraViewAngle;
        c.zNear = kOverviewNearPerSide * std::min(r.baseWidth, r.baseDepth);
        c.zFar = kFarPerSide * larger;
    } else {
        if (type == kWalkthroughView) {
            c.eye = {kWalkEyeHeightPerCell * r.baseWidth, kWalkEyeHeightPerCell * r.trackWidth,
                     r.baseDepth};
            c.at = {kWalkEyeHeightPerCell * r.baseWidth, kWalkEyeHeightPerCell * r.trackWidth, 0.0};
        }
        c.rotateV = c.rotateH = 0.0;
        c.zNear = kNearPerCell * r.trackWidth;
        c.zFar = 2.0 * r.farDistance;
        if (type == kWalkthroughView) checkCameraEye();
    }
    if (keep) {
        c.eye = kept.eye;
        c.at = kept.at;
        c.rotateV = kept.rotateV;
        c.rotateH = kept.rotateH;
    }
    applyProjection();
    setupCamera(viewType);
    initFrustum();
}

CDocumentRenderer::e3DViewType CDocumentRenderer::Get3DViewType() {
    return viewType;
}

void CDocumentRenderer::Set3DViewType(e3DViewType type) {
    initCamera(type, false);
}

void CDocumentRenderer::setupCamera(e3DViewType type) {
    double lift = 0.0;
    CTrainItem* train = getCameraTrain();
    if (train != nullptr && IsTrainView(type)) {
        // Only a vehicle drawn as a 3D item has the eye points a train view rides on.
        if (train->GetTrainType() >= CTrainItem::kSteamLocomotive) setupCamera_train(type);
    } else if (type == kWalkthroughView) {
        setupCamera_walkthrough(lift);
    }
    if (DrawsGL()) setupCameraGL(lift);
}

// A pending horizontal turn is folded into the stored target once.
void CDocumentRenderer::setupCamera_walkthrough(double& lift) {
    CameraInfo& c = cameraInfo;
    if (c.rotateH != 0.0) {
        Rotate(c.at, c.rotateH, c.eye, vertex{c.eye.x, 0.0, c.eye.z});
        c.rotateH = 0.0;
    }
    lift = 0.0;
}

SInt32 CDocumentRenderer::calcCamera_eyeAt(vertex& eye, vertex& at) {
    vertex up;
    return calcCamera_eyeAt(eye, at, up);
}

SInt32 CDocumentRenderer::calcCamera_eyeAt(vertex& eye, vertex& at, vertex& up) {
    const CameraInfo& c = cameraInfo;
    up = {0.0, 1.0, 0.0};
    if (IsTrainView(viewType)) {
        if (getCameraTrain() == nullptr) return 0;
        eye = c.eye;
        at = c.at;
        return 1;
    }
    if (viewType == kWalkthroughView) {
        vertex a = c.at;
        const vertex foot{c.eye.x, 0.0, c.eye.z};
        if (c.rotateH != 0.0) Rotate(a, c.rotateH, c.eye, foot);
        if (c.rotateV != 0.0) Rotate(a, -c.rotateV, c.eye, NormalPoint(c.eye, foot, c.at));
        double g = getLandscapeDepth(c.eye.x, c.eye.z);
        // Over water the walker stays on the water surface.
        if (document != nullptr && g < 0.0 &&
            !document->GetEnvironmentControlFlg(CVantorelDocument::kEnvNoWater))
            g = 0.0;
        eye = {c.eye.x, c.eye.y + g, c.eye.z};
        at = {a.x, a.y + g, a.z};
        return 1;
    }
    const vertex& centre = renderInfo.baseCenter;
    const vertex C{centre.x, 0.0, centre.z};
    const vertex X{C.x + 1.0, C.y, C.z};
    const vertex Y{C.x, C.y + 1.0, C.z};
    vertex u = NormalPoint(c.eye, centre, NormalPoint(c.eye, Y, centre));
    eye = c.eye;
    Rotate(eye, -renderInfo.renderXrot, C, X);
    Rotate(eye, -renderInfo.renderYrot, C, Y);
    Rotate(u, -renderInfo.renderXrot, C, X);
    Rotate(u, -renderInfo.renderYrot, C, Y);
    at = centre;
    CVector::sub(u, eye, up);
    CVector::normalize(up);
    return 1;
}

// A train view without its vehicle, or any camera whose eye sits on its target or is not
// finite, keeps the last camera drawn; before any, the overview's starting camera.
bool CDocumentRenderer::currentCamera(vertex& eye, vertex& at, vertex& up) {
    if (calcCamera_eyeAt(eye, at, up) != 0 && !CVector::equal(eye, at) && IsFinite(eye) &&
        IsFinite(at)) {
        // Looking straight down (the overview from above, a chase eye over its vehicle) has
        // no up of its own: the layout's back is up.
        if (!IsFinite(up) || AlongUp(eye, at, up)) up = kStraightDownUp;
        return true;
    }
    if (!hasLastCamera) computeOverviewCamera(lastEye, lastAt, lastUp);
    eye = lastEye;
    at = lastAt;
    up = lastUp;
    return !CVector::equal(eye, at) && IsFinite(eye) && IsFinite(up);
}

void CDocumentRenderer::computeOverviewCamera(vertex& eye, vertex& at, vertex& up) {
    const RenderInfo& r = renderInfo;
    const double larger = std::max(r.baseWidth, r.baseDepth);
    eye = {r.baseCenter.x, larger, larger};
    at = {r.baseCenter.x, 0.0, r.baseCenter.z};
    // The view looks down the -z axis tilted about x: up lies in the y-z plane.
    vertex forward;
    CVector::sub(at, eye, forward);
    CVector::normalize(forward);
    up = {0.0, -forward.z, forward.y};
    if (up.y < 0.0) up = {0.0, forward.z, -forward.y};
}

void CDocumentRenderer::setupCameraGL(double lift) {
    vertex eye;
    vertex at;
    vertex up;
    glMatrixMode(GL_MODELVIEW);
    if (!currentCamera(eye, at, up)) return;
    hasLastCamera = true;
    lastEye = eye;
    lastAt = at;
    lastUp = up;
    gluLookAt(eye.x, eye.y + lift, eye.z, at.x, at.y + lift, at.z, up.x, up.y, up.z);
}

// The view type and the zoom change between frames, from menus, the slider and the wheel,
// while another window's context may be current (the one that composes the windows): the
// projection goes to the context the frames are drawn in.
void CDocumentRenderer::applyProjection() {
    if (!DrawsGL()) return;
    const StGLContextMakeCurrent context(glContext);
    if (context.IsReady()) initCameraGL(Rect{0, 0, SInt16(windowHeight), SInt16(windowWidth)});
}

void CDocumentRenderer::initCameraGL(Rect viewport) {
    const CameraInfo& c = cameraInfo;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(viewport.left, viewport.top, viewport.right, viewport.bottom);
    gluPerspective(c.fov, c.aspect, c.zNear, c.zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool CDocumentRenderer::checkLookupEye() {
    if (viewType != kOverviewView) return false;
    vertex eye;
    vertex at;
    calcCamera_eyeAt(eye, at);
    const double height = eye.y; // (0, 1, 0) . (eye - C)
    return !(height >= 0.0);
}

void CDocumentRenderer::GetCameraEye(vertex& eye, vertex& at) {
    eye = cameraInfo.eye;
    at = cameraInfo.at;
}

void CDocumentRenderer::SetCameraEye(const vertex& eye, const vertex& at) {
    cameraInfo.eye = eye;
    cameraInfo.at = at;
}

CTrainItem* CDocumentRenderer::GetCameraTrain() {
    return getCameraTrain();
}

double CDocumentRenderer::GetCameraFov() {
    return cameraInfo.fov;
}

double CDocumentRenderer::GetRenderXrot() {
    return renderInfo.renderXrot;
}

double CDocumentRenderer::GetRenderYrot() {
    return renderInfo.renderYrot;
}

void CDocumentRenderer::SetRenderXrot(double angle) {
    renderInfo.renderXrot = angle;
}

void CDocumentRenderer::SetRenderYrot(double angle) {
    renderInfo.renderYrot = angle;
}

double CDocumentRenderer::GetCameraRotateV() {
    return cameraInfo.rotateV;
}

double CDocumentRenderer::GetCameraRotateH() {
    return cameraInfo.rotateH;
}

void CDocumentRenderer::SetCameraRotateV(double angle) {
    cameraInfo.rotateV = angle;
}

void CDocumentRenderer::SetCameraRotateH(double angle) {
    cameraInfo.rotateH = angle;
}
