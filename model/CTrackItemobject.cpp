// CTrackItemobject: frame arithmetic of objects on a cell.
#include "model/CTrackItemobject.h"

#include "geometry/COpenGLUtil.h"
#include "model/CTrackItem.h"
#include "model/CellUnits.h"

namespace {

using cellunits::kCell;
using cellunits::kCentre;
constexpr SInt16 kCellLast = 39; // the far edge of a default frame
// Narrower than the height of 39, so OrientationOf can tell an upright frame from a quarter-turned
// one by which edge lies at 39.
constexpr SInt16 kDefaultRight = 28;

constexpr double kTurn90 = -90.0;
constexpr double kTurn180 = -180.0;
constexpr double kTurn270 = -270.0;

struct Orientation {
    double angle;
    double scale;
};

// The turn and mirror are not stored; they are read back from the edges of a frame that began as
// the default one. The first matching case wins.
Orientation OrientationOf(const Rect& f) {
    const SInt16 t = f.top, l = f.left, b = f.bottom, r = f.right;
    // Tested first, since a frame without width or height could still match an edge case below and
    // report a turn or mirror.
    if (r == l || b == t) return {0.0, 1.0};
    if (l == 0 && t == 0 && b == kCellLast) return {0.0, 1.0};
    if (r == kCell && t == 0 && l == 1) return {kTurn90, 1.0};
    if (r == kCell && b == kCell && t == 1) return {kTurn180, 1.0};
    if (l == 0 && b == kCell && r == kCellLast) return {kTurn270, 1.0};
    // Reverse_H gives this case: the default left 0, right 28 become kCell - 28 and kCell, while
    // top 0 and bottom 39 stay.
    if (r == kCell && t == 0 && b == kCellLast) return {0.0, -1.0};
    if (l == 0 && t == 0 && r == kCellLast) return {kTurn90, -1.0};
    if (l == 0 && b == kCell && t == 1) return {kTurn180, -1.0};
    if (l == 0) return {0.0, 1.0};
    if (l == 1 && b == kCell && r == kCell) return {kTurn270, -1.0};
    return {0.0, 1.0};
}

} // namespace

CTrackItemobject::CTrackItemobject(CTrackItem* owner) : mOwner(owner) {
    // A virtual call in a constructor runs this class's version, so a derived default frame is not
    // applied here.
    initDdefaultFrame(mFrame);
}

CTrackItem* CTrackItemobject::GetCTrackItem() const {
    return CTrackItem::FindTrackCell(mOwner);
}

void CTrackItemobject::Rotate(SInt32 angle) {
    // The turned bottom-left corner becomes the new top-left, and the old top-right the new
    // bottom-right. Edges are not sorted afterwards, so they stay in order only for a turn that
    // moves the corners that way.
    double x1 = mFrame.left, y1 = mFrame.bottom;
    double x2 = mFrame.right, y2 = mFrame.top;
    COpenGLUtil::calc_rotate(angle, x1, y1, kCentre, kCentre, true);
    COpenGLUtil::calc_rotate(angle, x2, y2, kCentre, kCentre, true);
    mFrame.left = static_cast<SInt16>(x1);
    mFrame.top = static_cast<SInt16>(y1);
    mFrame.right = static_cast<SInt16>(x2);
    mFrame.bottom = static_cast<SInt16>(y2);
}

void CTrackItemobject::Reverse_H() {
    // Saved because the next line overwrites it. Left and right trade places, so their order
    // holds, and a second call restores the frame.
    const SInt16 left = mFrame.left;
    mFrame.left = static_cast<SInt16>(kCell - mFrame.right);
    mFrame.right = static_cast<SInt16>(kCell - left);
}

void CTrackItemobject::Reverse_V() {
    const SInt16 top = mFrame.top;
    mFrame.top = static_cast<SInt16>(kCell - mFrame.bottom);
    mFrame.bottom = static_cast<SInt16>(kCell - top);
}

void CTrackItemobject::Copy(CTrackItemobject* source) {
    if (source != nullptr) source->GetFrame(mFrame);
}

bool CTrackItemobject::IsRotateReverseH(double& angle, double& scale) const {
    const Orientation o = OrientationOf(mFrame);
    angle = o.angle;
    scale = o.scale;
    // An exact comparison works because OrientationOf returns only the literals 1.0 and -1.0.
    return scale == -1.0;
}

void CTrackItemobject::initDdefaultFrame(Rect& frame) const {
    frame.top = 0;
    frame.left = 0;
    frame.bottom = kCellLast;
    frame.right = kDefaultRight;
}
