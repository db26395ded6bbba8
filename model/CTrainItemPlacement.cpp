// CTrainItem: placing a vehicle on a line and the positions derived from its placement,
// which the renderer, the icon pane and the motion read.
#include "model/CTrainItem.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"

namespace {

// How far ahead of a vehicle its next point lies, in pixels.
constexpr double kNextPointPixels = 14.0;
constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;

// A position no vehicle stands on.
const LineItem::StepInfo kNowhere;

// The vehicle's cell item, level, points and depth at a valid position.
void DerivePosition(LineItem::StepInfo const& at, CTrackItem*& item, SInt32& level,
                    vertex& port, SPoint32& point, double& depth) {
    // The line is used without a test, so callers pass only positions they have checked.
    item = at.line->GetCTrackItem();
    level = item != nullptr ? item->GetLevel() : 0;
    LineItem::GetPortPoint(at, port);
    LineItem::GetPortPoint(at, point);
    // Points below the ground level count as depth 0: a y of -3 gives 0, a y of 5 gives 5.
    depth = port.y < 0.0 ? 0.0 : port.y;
}

} // namespace

// The lookup by pointer and serial comes first, so a position whose line is gone is rejected
// before ValidateStepInfo sees it.
bool CTrainItem::IsKept(LineItem::StepInfo const& at, UInt64 lineSerial) {
    return LineItem::FindLineItem(LineItem::Ref{at.line, lineSerial}) != nullptr &&
           LineItem::ValidateStepInfo(at);
}

// The placement and its serial must change together, since the pair decides later whether the line
// is still the same one. Step passes mPlacement itself, which makes the assignment a harmless copy
// onto itself.
void CTrainItem::Place(LineItem::StepInfo const& at) {
    mPlacement = at;
    mPlacementSerial = LineItem::RefLineItem(at.line).serial;
}

// A placement that no longer holds is hidden behind the empty one, so callers never receive its
// old line pointer.
const LineItem::StepInfo& CTrainItem::GetPlacement() const {
    return HasPlacement() ? mPlacement : kNowhere;
}

// Automobiles and the two monorail kinds are tested first; a vehicle that is none of these needs
// rail.
bool CTrainItem::IsCanPutLineItem(const LineItem* line) const {
    if (line == nullptr) return false;
    if (IsAutomobile()) return line->IsRoadType();
    if (IsStraddleMonorail()) return line->IsMonorailStraddleType();
    if (IsSuspendedMonorail()) return line->IsMonorailSuspendedType();
    return line->IsRailType();
}

bool CTrainItem::SetLineItem(LineItem::StepInfo const& position) {
    // Both tests come before Place, so a refused position leaves the vehicle where it was.
    if (!LineItem::ValidateStepInfo(position) || !IsCanPutLineItem(position.line)) return false;
    Place(position);
    adjustTrack(true);
    return true;
}

bool CTrainItem::SetLineItem(CTrackItem* item, bool direction) {
    if (CTrackItem::FindTrackCell(item) == nullptr) return false;
    // A vehicle put on another item cannot stay coupled, and its passed lines belong to the old
    // route. Within the same item both are kept.
    if (item != GetCTrackItem()) {
        CutOffTrain(true);
        CutOffTrain(false);
        mPassedLines.clear();
        mPassedSerials.clear();
    }
    for (LineItem* line : *item->GetLineItemList()) {
        // Empty slots are skipped; the first real line alone decides the result, even when others
        // follow it.
        if (line == nullptr) continue;
        LineItem::StepInfo position;
        position.line = line;
        // Integer division picks a middle point of the line: 7 points give offset 3.0.
        position.offset = static_cast<double>(line->GetPtList().size() / 2);
        position.direction = direction ? 1 : 0;
        return SetLineItem(position);
    }
    return false;
}

CTrackItem* CTrainItem::GetCTrackItem() const {
    // The stored reference is looked up on each call, so an item that has been removed comes back
    // as null.
    return CTrackItem::FindTrackCell(mCurrentTrackItem);
}

void CTrainItem::adjustTrack(bool movePane) {
    updateCurrentStepInfo();
    if (movePane && mPane != nullptr && GetCTrackItem() != nullptr)
        CPaneControlerHook::Get().AdjustTrainItemPane(mPane);
}

void CTrainItem::updateCurrentStepInfo() {
    if (!HasPlacement()) return;
    mCurrent = mPlacement;
    mCurrentSerial = mPlacementSerial;
    // The old item has to be saved before it is replaced below, because the controler is told both
    // where the vehicle was and where it is now.
    const LiveRef<CTrackItem> from = mCurrentTrackItem;
    CTrackItem* item = nullptr;
    DerivePosition(mCurrent, item, mCurrentLevel, mCurrentPort, mCurrentPoint, mCurrentDepth);
    mCurrentTrackItem = CTrackItem::RefTrackCell(item);
    // Vehicles with list order 0 are not reported, nor is a move within one item.
    if (from != mCurrentTrackItem && mListOrder != 0) {
        if (CTrainControler* controler = CTrainControler::GetCTrainControler())
            controler->MoveVehicle(this, from, mCurrentTrackItem);
    }
    // The next point is found on a copy, so looking ahead does not move the vehicle.
    LineItem::StepInfo next = mCurrent;
    // Where the track ends within that distance, the next point of an earlier call is kept.
    if (!CTrackItem::StepPixelLineItemPoint(next, nullptr, kNextPointPixels, nullptr)) return;
    mNext = next;
    mNextSerial = LineItem::RefLineItem(next.line).serial;
    DerivePosition(mNext, mNextTrackItem, mNextLevel, mNextPort, mNextPoint, mNextDepth);
}

// The point is written in either case; only the result tells whether it is valid.
bool CTrainItem::GetPoint(SPoint32& out) const {
    out = mCurrentPoint;
    return HasCurrent();
}

bool CTrainItem::GetPoint(vertex& out) const {
    out = mCurrentPort;
    return HasCurrent();
}

bool CTrainItem::GetPoint(vertex const& scale, vertex& out) const {
    // Another scale cannot use the stored point, so it is derived again from the current position.
    return HasCurrent() && LineItem::GetPortPoint(mCurrent, scale, out);
}

bool CTrainItem::GetPointDepth(double& out) const {
    out = mCurrentDepth;
    return HasCurrent();
}

bool CTrainItem::GetNextPoint(SPoint32& out) const {
    out = mNextPoint;
    return HasNext();
}

bool CTrainItem::GetNextPoint(vertex& out) const {
    out = mNextPort;
    return HasNext();
}

bool CTrainItem::GetNextPoint(vertex const& scale, vertex& out) const {
    return HasNext() && LineItem::GetPortPoint(mNext, scale, out);
}

bool CTrainItem::GetNextPointDepth(double& out) const {
    out = mNextDepth;
    return HasNext();
}

void CTrainItem::GetPosition(vertex const& scale, vertex& direction, vertex& up) const {
    vertex a, b, along;
    GetPoint(scale, a);
    GetNextPoint(scale, b);
    CVector::sub(b, a, along);
    direction = along;
    // The direction is flattened to the ground, while along keeps its slope for the up vector.
    direction.y = 0.0;
    CVector::normalize(direction);
    const vertex origin = {0.0, 0.0, 0.0};
    const vertex down = {0.0, -1.0, 0.0};
    vertex side;
    // The first product gives a level vector across the track, the second one square to both it
    // and the track. On level track along (1, 0, 0), up becomes (0, 1, 0).
    CVector::cross_product(origin, down, along, side, false);
    CVector::cross_product(origin, side, along, up, false);
    CVector::normalize(up);
}

bool CTrainItem::GetGLPosition(vertex const& scale, vertex& position, double& yaw,
                               double& pitch) const {
    vertex a, b;
    if (!GetPoint(scale, a) || !GetNextPoint(scale, b)) return false;
    position = a;
    // A reversed vehicle starts half a turn round, and the heading is then subtracted: a heading
    // of 90 gives -270.
    yaw = mReverse ? -kHalfTurn : 0.0;
    pitch = 0.0;
    double d = COpenGLUtil::calc_angle(a.x, a.z, b.x, b.z);
    // Whole turns are removed first, so 725 becomes 5 and -725 becomes -5.
    if (d != 0.0) {
        while (d <= -kFullTurn) d += kFullTurn;
        while (d >= kFullTurn) d -= kFullTurn;
        yaw -= d;
    }
    if (a.y != b.y) {
        // This is the next point at the height of the present one, so h is the run along the
        // ground and the slope is the angle of rise over run.
        const vertex level = {b.x, a.y, b.z};
        const double h = CVector::distance(a, level);
        if (h != 0.0) {
            // A reversed vehicle faces the other way, so the same slope tilts it with the opposite
            // sign.
            const double e = COpenGLUtil::calc_angle(0.0, a.y, h, b.y);
            pitch += mReverse ? -e : e;
        }
    }
    return true;
}

bool CTrainItem::GetNextCTrackItem(CTrackItem*& item, bool flag, SInt32 n) const {
    if (!HasCurrent()) return false;
    LineItem::StepInfo copy = mCurrent;
    // The last point lies ahead when direction is 0 and flag is false, or direction is 1 and flag
    // is true. Starting from that end makes the search leave the line at once.
    const bool onLast = (copy.direction == 0) != flag;
    copy.offset = onLast ? copy.line->GetOffsetMax() : 0.0;
    // A set flag searches against the travel direction: n of 1 becomes -1.
    if (!CTrackItem::FindNextCTrackItem(copy, flag ? -n : n)) return false;
    item = copy.line->GetCTrackItem();
    return item != nullptr;
}

bool CTrainItem::IsOnRail() const {
    return HasPlacement() && mPlacement.line->IsRailType();
}

bool CTrainItem::IsOnRoad() const {
    return HasPlacement() && mPlacement.line->IsRoadType();
}

bool CTrainItem::IsOnMonorail() const {
    // The placement must hold before its line is read. Vehicles of neither monorail kind fall
    // through to false.
    if (!HasPlacement()) return false;
    if (IsStraddleMonorail()) return mPlacement.line->IsMonorailStraddleType();
    if (IsSuspendedMonorail()) return mPlacement.line->IsMonorailSuspendedType();
    return false;
}
