// CDocumentRenderer: the field of view (zoom slider and mouse wheel) and the frustum of the
// projection.
#include "render/CDocumentRenderer.h"

#include "model/CVantorelDocument.h"
#include "render/RendererShared.h"

#include <algorithm>
#include <cmath>

namespace {

using renderershared::DrawsGL;
using renderershared::kFarPerSide;

constexpr double kDegreesToRadians = 0.0174532925;
constexpr double kOverviewZoomNear = 0.05;
constexpr double kWalkZoomNearPerCell = 0.01;
constexpr double kZoomNearPerCell = 0.001;

} // namespace

void CDocumentRenderer::SetZoom(double fov) {
    // An angle outside the limits is refused whole, not clamped, and leaves the camera as it was.
    // Written as a negated range test, it refuses NaN too.
    if (!(fov >= sCameraZoomMinAngle && fov <= sCameraZoomMaxAngle)) return;
    CameraInfo& c = cameraInfo;
    const RenderInfo& r = renderInfo;
    c.fov = fov;
    c.aspect = viewAspect();
    if (viewType == kOverviewView) {
        c.zNear = kOverviewZoomNear;
        c.zFar = kFarPerSide * std::max(r.baseWidth, r.baseDepth);
    } else {
        c.zNear =
            (viewType == kWalkthroughView ? kWalkZoomNearPerCell : kZoomNearPerCell) * r.trackWidth;
        c.zFar = 2.0 * r.farDistance;
    }
    applyProjection();
    setupCamera(viewType);
    // The frustum is built from the aspect, angle and depth range stored above, so it has to
    // follow them.
    initFrustum();
}

void CDocumentRenderer::AddZoom(double step) {
    SetZoom(cameraInfo.fov + step);
}

void CDocumentRenderer::PowerZoom(double value, double min, double max) {
    const double d = sCameraZoomDefaultAngle;
    // Each half of the slider is scaled on its own, so its middle is the default angle even when
    // that is not midway between the limits. With a range of 0 to 100, 75 lands halfway between
    // the default and the widest angle. A value beyond the range gives an angle that SetZoom
    // refuses.
    const double mid = min + (max - min) * 0.5;
    double fov = d;
    if (value > mid)
        fov = d + (value - mid) / (max - mid) * (sCameraZoomMaxAngle - d);
    else if (value < mid)
        fov = d - (mid - value) / (mid - min) * (d - sCameraZoomMinAngle);
    SetZoom(fov);
}

double CDocumentRenderer::getPowerZoom() {
    const double d = sCameraZoomDefaultAngle;
    const double fov = cameraInfo.fov;
    if (fov > d) return (fov - d) / (sCameraZoomMaxAngle - d);
    // The divisor is negative here, so angles below the default give 0 down to -1, matching a
    // PowerZoom range of -1 to 1.
    if (fov < d) return (d - fov) / (sCameraZoomMinAngle - d);
    return 0.0;
}

// The tangent is taken of the whole field of view, not of its half.
void CDocumentRenderer::initFrustum() {
    const CameraInfo& c = cameraInfo;
    const double a = 1.0 / c.aspect;
    const double e = a / std::tan(c.fov * kDegreesToRadians);
    frustum.Init(float(e), float(a), float(c.zNear), float(c.zFar));
    singleBoxView.valid = false;
}
