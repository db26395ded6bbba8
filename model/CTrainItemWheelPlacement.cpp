// CTrainItemWheel: the measurements of a vehicle's wheels and where its wheels, hubs and
// coupling rods stand, apart from drawing them.
#include "model/CTrainItemWheel.h"

#include "geometry/CVector.h"
#include "items3d/CAnimatableRotate3DItemObject.h"

#include <cmath>

namespace {

// Radii and places as fractions of the cell size.
constexpr double kLargeRadiusOfTwo = 0.085;
constexpr double kLargeRadius = 0.065;
constexpr double kSmallRadius = 0.05;
// Used for both arrangements with two large pairs, including the one that keeps the normal radius.
constexpr double kFirstPositionOfTwo = 0.11;
constexpr double kFirstPosition = 0.16;
constexpr double kSecondPosition = 0.35;
// Fractions of the track length b.
constexpr double kAxleHeight = 1.5;
// Sets the wheel thickness as well as the rod size.
constexpr double kRodSize = 0.75;
// Multiplied by the large wheel radius, not by b.
constexpr double kHubRadius = 0.25;
// Spacing of the third and fourth pairs, in radii.
constexpr double kSmallSpacing = 2.5;
constexpr double kLargeSpacing = 2.2;
// The arrangement drawn with larger radius but for two large pairs anyway.
constexpr SInt32 kSmallTwoPairCode = 7;
// The arrangement whose large wheels sit between the two positions.
constexpr SInt32 kCentredCode = 4;
constexpr SInt32 kLeadingSmallCode = 2;

// a / b, or 0 for an item without extent along that axis.
double Ratio(double a, double b) {
    // A flat or empty box gives scale 0 instead of a division by zero.
    return b != 0.0 ? a / b : 0.0;
}

struct Box {
    vertex min;
    vertex max;
    double Width() const { return max.x - min.x; }
    double Height() const { return max.y - min.y; }
    double Depth() const { return max.z - min.z; }
};

bool BoxOf(C3DItemObject* item, double size, Box& box) {
    // The box may be read only after this returned true.
    return item != nullptr && item->GetBoundingBox(size, box.min, box.max);
}

bool HasLargeWheels(SInt32 code) {
    // These must stay the codes with large pairs in the wheel count table, since the coupling rods
    // depend on them.
    return code == 1 || code == 2 || code == 3 || code == kCentredCode || code == kSmallTwoPairCode;
}

// The x of pair i from the base x of the first: mirrored, then spaced by the gap.
double PairX(int i, double x, double gap, bool middleThird) {
    // With x 10 and gap 4 the pairs stand at 10, -10, 6 and -6. With middleThird the third stands
    // at 0.
    switch (i) {
    case 0: return x;
    case 1: return -x;
    case 2: return middleThird ? 0.0 : x - gap;
    default: return gap - x;
    }
}

// The base x of the small wheels by arrangement code.
double SmallBaseX(SInt32 code, const CTrainItemWheel::WheelDrawInfo& info, double size) {
    const double x1 = info.firstPosition;
    const double x2 = info.secondPosition;
    const double r = info.smallRadius;
    switch (code) {
    // The single small pair stands out beyond the large ones: at size 100, with x1 11 and r 5, it
    // is at 11 - (50 + 10) = -49.
    case kLeadingSmallCode: return x1 - (size * 0.5 + 2.0 * r);
    case 5: return x2 - 2.0 * r;
    case 6: return x2;
    case 8: return x1;
    default: return x1 + r;
    }
}

double LargeBaseX(const CTrainItemWheel::WheelDrawInfo& info) {
    const double x1 = info.firstPosition;
    // At cell size 100 this is 16 + (35 - 16) * 0.5 = 25.5.
    if (info.wheelCount == kCentredCode) return x1 + (info.secondPosition - x1) * 0.5;
    return x1;
}

} // namespace

void CTrainItemWheel::GetTrainWheelDrawInfo(C3DItemObject* vehicleItem, double s, double a, double b,
                                            WheelDrawInfo& info) {
    // Everything is cleared first, so each early return leaves the remaining measurements at 0. A
    // wheel type of 0 later makes GetWheelPlacement place nothing.
    info = WheelDrawInfo{};
    info.size = s;
    info.b1 = info.b2 = b;
    if (vehicleItem == nullptr) return;
    const C3DItemObject::WheelObjectInfo& wheels = vehicleItem->GetWheelObjectInfo();
    if (wheels.wheelType == 0) return;
    info.wheelType = wheels.wheelType;
    info.wheelCount = wheels.wheelCount;
    info.rodFlag = wheels.wheelRod != 0 ? 1 : 0;
    info.setOffset = s * wheels.wheelLocationX;

    const auto code = static_cast<C3DItemObject::eWheelCount>(info.wheelCount);
    const SInt32 largePairs = GetWheelCount(code, true);
    Box wheel;
    if (!BoxOf(GetWheelC3DItemObject(static_cast<C3DItemObject::eWheelType>(info.wheelType)), s, wheel))
        return;
    // At cell size 100 two large pairs get radius 8.5; every other arrangement, code 7 included,
    // gets 6.5.
    const double R = s * (largePairs == 2 && info.wheelCount != kSmallTwoPairCode ? kLargeRadiusOfTwo
                                                                                  : kLargeRadius);
    // This is the height at which the wheel item is placed; the hub lies one radius above it. A
    // wheel box that is not square raises it by the difference of its sides.
    const double axleHeight = kAxleHeight * b + std::fabs(wheel.Width() - wheel.Height());
    info.largeRadius = R;
    info.smallRadius = s * kSmallRadius;
    info.hubHeight = axleHeight + R;
    // Both sizes stand on the same base: with axleHeight 3, R 6.5 and small radius 5, the large
    // hub is at 9.5 and the small one at 8.
    info.smallHubHeight = info.hubHeight - R + info.smallRadius;
    info.firstPosition = s * (largePairs == 2 ? kFirstPositionOfTwo : kFirstPosition);
    info.secondPosition = s * kSecondPosition;
    info.thickness = Ratio(kRodSize * b, wheel.Depth());
    info.crankRadius = R * 0.5;
    info.rodSize = kRodSize * b;
    // The wheel is scaled by its diameter over the cell size, 13 / 100 = 0.13 for radius 6.5,
    // while its thickness is fitted to the track.
    info.wheelScale = {Ratio(2.0 * R, s), Ratio(2.0 * R, s), info.thickness};
    // Half of a on each side puts the two wheels of a pair a apart.
    info.wheelPosition = {info.firstPosition, axleHeight, 0.5 * a};

    Box hub;
    if (!BoxOf(C3DItemObject::FindC3DItemObjectResID(kHubItemID), s, hub)) return;
    // The hub is stretched to length a along z, so that one hub reaches across to both wheels.
    info.hubScale = {Ratio(kHubRadius * R, hub.Width()), Ratio(kHubRadius * R, hub.Height()),
                     Ratio(a, hub.Depth())};
    info.hubOffset = {-s * (hub.min.x + hub.max.x) * 0.5, info.hubHeight,
                      -s * (hub.min.z + hub.max.z) * 0.5};
}

bool CTrainItemWheel::GetWheelPlacement(WheelDrawInfo const& info, double size,
                                        WheelPlacement& placement) {
    placement = WheelPlacement{};
    if (info.wheelType == 0 || mAnimator == nullptr) return false;
    const SInt32 code = info.wheelCount;
    const double R = info.largeRadius;
    const double y = info.wheelPosition.y;
    const double z = info.wheelPosition.z;

    // Rods need both the record's flag and large wheels to hold them.
    if (info.rodFlag == 1 && HasLargeWheels(code)) {
        const vertex p{LargeBaseX(info), y, z};
        for (int side = 0; side < kRodSides; ++side) {
            // The pin starts straight above the wheel's centre. Turning it about z by the
            // animator's angle keeps its z, so the rod follows the wheels without moving sideways.
            vertex c{0.0, info.crankRadius, info.rodSize};
            CVector::rotate(static_cast<float>(mAnimator->GetAngle()), 0.0f, 0.0f, 1.0f, c);
            // Adding R to the wheel's y reaches the hub height, the centre the pin circles around.
            c = {c.x + p.x + info.setOffset, c.y + p.y + R, c.z + p.z};
            // The other end sits on the mirrored pair at the same angle: with p.x 11 and c.x 14,
            // e.x is 14 - 22 = -8, again 3 from its wheel's centre at -11.
            vertex e{c.x - 2.0 * p.x, c.y, c.z};
            // The first rod is moved to the -z side; the second keeps its z.
            if (side == 0) {
                c.z = -c.z;
                e.z = -e.z;
            }
            placement.rodFrom[static_cast<std::size_t>(side)] = c;
            placement.rodTo[static_cast<std::size_t>(side)] = e;
        }
        placement.rodCount = kRodSides;
    }

    const auto arrangement = static_cast<C3DItemObject::eWheelCount>(code);
    const SInt32 smallPairs = GetWheelCount(arrangement, false);
    const double smallSide = Ratio(2.0 * info.smallRadius, info.size);
    const double smallX = SmallBaseX(code, info, size);
    // The count table holds at most 4 pairs of one size, which is also the array size, so the
    // index stays in range.
    for (int i = 0; i < smallPairs; ++i) {
        WheelPair& pair = placement.smallWheels[static_cast<std::size_t>(i)];
        pair.scale = {smallSide, smallSide, info.thickness};
        // The set offset is added after mirroring, so the whole wheel set shifts one way instead
        // of spreading apart.
        pair.position = {PairX(i, smallX, kSmallSpacing * info.smallRadius, false) + info.setOffset, y, z};
        pair.hubOffset = {info.hubOffset.x, info.smallHubHeight, info.hubOffset.z};
    }
    placement.smallCount = smallPairs;

    const SInt32 largePairs = GetWheelCount(arrangement, true);
    const double largeX = LargeBaseX(info);
    for (int i = 0; i < largePairs; ++i) {
        WheelPair& pair = placement.largeWheels[static_cast<std::size_t>(i)];
        pair.scale = info.wheelScale;
        // Three large pairs put the third in the middle, giving x, -x and 0; four use the gap of
        // 2.2 radii instead.
        pair.position = {PairX(i, largeX, kLargeSpacing * R, largePairs == 3) + info.setOffset, y, z};
        pair.hubOffset = info.hubOffset;
    }
    placement.largeCount = largePairs;
    return true;
}
