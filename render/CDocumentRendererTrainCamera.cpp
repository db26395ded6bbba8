// CDocumentRenderer: the train views and the chase view, which ride on the camera vehicle:
// its 3D item's eye, turned with the vehicle along its track.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrainItem.h"
#include "render/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace {

using cameramath::NormalPoint;
using cameramath::Rotate;

constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;
// An eye over a vehicle standing on end (only its height changes along the track).
constexpr double kUprightEyePerTrainHeight = 0.75;
constexpr double kUprightLookAhead = 0.1;
// The chase eye stays this part of a cell above the ground, and never lower than it by
// more than half its fall per frame.
constexpr double kChaseLiftPerCell = 0.25;
constexpr double kChaseTinyPerCell = 0.001;
constexpr double kHalf = 0.5;

const vertex kOrigin{0.0, 0.0, 0.0};
const vertex kYAxis{0.0, 1.0, 0.0};
const vertex kZAxis{0.0, 0.0, 1.0};

// Brings an angle into (-360, 360).
double WithinTurn(double angle) {
    while (angle >= kFullTurn)
        angle -= kFullTurn;
    while (angle <= -kFullTurn)
        angle += kFullTurn;
    return angle;
}

vertex Plus(const vertex& a, const vertex& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

} // namespace

// The ahead and chase views ride on the camera vehicle, the side and rear views on the
// last vehicle of its train.
CTrainItem* CDocumentRenderer::getCameraTrain() {
    CTrainItem* train = CTrainItem::GetCameraTrain();
    if (train != nullptr && viewType != kTrainViewAhead && viewType != kChaseView)
        return train->GetTailTrain();
    return train;
}

void CDocumentRenderer::setupCamera_train(e3DViewType type) {
    CTrainItem* train = getCameraTrain();
    if (train == nullptr) return;
    const RenderInfo& r = renderInfo;
    const double w = r.trackWidth;
    const vertex scale{w, r.trackHeight, w};
    vertex a;
    vertex b;
    // A vehicle without a place keeps the camera where it was.
    if (!train->GetPoint(scale, a) || !train->GetNextPoint(scale, b) || CVector::equal(a, b))
        return;

    double yaw = COpenGLUtil::calc_angle(0.0, 0.0, b.x - a.x, b.z - a.z);
    double pitch = 0.0;
    if (a.y != b.y) {
        const double run = std::hypot(b.x - a.x, b.z - a.z);
        pitch = COpenGLUtil::calc_angle(0.0, a.y, run, b.y);
    }
    if (train->IsReverse()) {
        yaw -= kHalfTurn;
        pitch = -pitch;
    }
    yaw = WithinTurn(yaw);
    pitch = WithinTurn(pitch);

    CameraInfo& c = cameraInfo;
    if (a.x == b.x && a.z == b.z) {
        const double height = kUprightEyePerTrainHeight * r.trainHeight + r.eyeRaise;
        c.eye = {a.x, height, a.z};
        c.at = {a.x + kUprightLookAhead, height, a.z};
        return;
    }

    // A vehicle whose 3D item cannot be found has no eye: the camera stays where it was.
    C3DItemObject* item = train->GetC3DItemObject();
    if (item == nullptr) return;
    const double larger = std::max(r.baseWidth, r.baseDepth);
    vertex eyePoint;
    if (type == kChaseView)
        item->GetCameraChaseEye(w, eyePoint);
    else
        item->GetCameraEye(w, eyePoint);
    vertex boxMin;
    vertex boxMax;
    if (!item->GetBoundingBox(w, boxMin, boxMax)) boxMin = boxMax = vertex{};
    vertex e = eyePoint;
    vertex t = type == kChaseView ? vertex{} : eyePoint;
    switch (type) {
    case kTrainViewAhead:
        t.x += larger;
        break;
    case kTrainViewBehind:
        t.x -= larger;
        break;
    case kTrainViewSide:
        t.z -= larger;
        break;
    case kTrainViewOtherSide:
        t.z += larger;
        break;
    default: // the chase view looks at the vehicle, from behind without an eye of its own
        if (CVector::equal(eyePoint, kOrigin)) t.x -= larger;
        break;
    }
    if (pitch != 0.0) {
        Rotate(e, pitch, kOrigin, kZAxis);
        Rotate(t, pitch, kOrigin, kZAxis);
    }
    if (yaw != 0.0) {
        Rotate(e, -yaw, kOrigin, kYAxis);
        Rotate(t, -yaw, kOrigin, kYAxis);
    }
    e = Plus(e, a);
    t = {t.x + a.x, t.y + a.y + (boxMax.y - boxMin.y) * kHalf, t.z + a.z};

    // The up of the track: square to the vehicle's heading, tilted with the slope.
    vertex up;
    CVector::cross_product(a, b, NormalPoint(a, b, vertex{a.x, -1.0, a.z}), up, true);
    if (c.rotateH != 0.0) {
        if (type == kChaseView)
            Rotate(e, c.rotateH, t, Plus(t, up)); // the eye circles the vehicle
        else
            Rotate(t, -c.rotateH, e, Plus(e, up)); // the view turns about the eye
    }
    if (c.rotateV != 0.0) Rotate(t, -c.rotateV, e, NormalPoint(e, t, Plus(e, up)));
    if (type == kChaseView) keepChaseEyeAboveGround(e);
    c.eye = e;
    c.at = t;
}

// Lifts a chase eye that came out under the ground, easing it down over frames when the
// previous frame's eye was higher.
void CDocumentRenderer::keepChaseEyeAboveGround(vertex& e) {
    const RenderInfo& r = renderInfo;
    const double previous = cameraInfo.eye.y;
    const double half = (previous - e.y) * kHalf;
    const double tiny = kChaseTinyPerCell * r.trackWidth;
    const double g = getLandscapeDepth(e.x, e.z);
    if (!(g > e.y)) return;
    e.y = g + kChaseLiftPerCell * r.trackWidth;
    e.y = std::max(e.y, r.railThickness);
    e.y = std::min(e.y, std::max(r.baseWidth, r.baseDepth));
    if (half > tiny) e.y = std::max(e.y, previous - half);
    if (g == 0.0 && half < -tiny) e.y = std::min(e.y, previous - half);
}
