// CTrainItemWheel: the wheel set of a vehicle: built-in wheel items placed and scaled from
// the vehicle item's wheel record by its arrangement code, turned by a rotation animator
// whose speed follows the vehicle, and joined by coupling rods where the record asks.
#pragma once

#include "geometry/vertex.h"
#include "items3d/C3DItemObject.h"
#include "platform/MacTypes.h"

#include <array>

class CAnimatableRotate3DItemObject;

class CTrainItemWheel {
public:
    // Built-in items: the hub drawn with every wheel pair, and the wheel of type 1 (the
    // wheels of types 2 to 4 follow it).
    static constexpr SInt16 kHubItemID = 134;
    static constexpr SInt16 kFirstWheelItemID = 135;
    static constexpr SInt32 kWheelTypes = 4;
    // The most wheel pairs of one size an arrangement has.
    static constexpr int kMaxPairs = 4;
    // Coupling rods: one on each side.
    static constexpr int kRodSides = 2;

    // The measurements of one vehicle's wheels at a cell size s and the track lengths a
    // (across the track) and b.
    struct WheelDrawInfo {
        SInt32 wheelType = 0;
        SInt32 wheelCount = 0;
        double largeRadius = 0.0;
        double smallRadius = 0.0;
        double hubHeight = 0.0;
        double smallHubHeight = 0.0;
        double firstPosition = 0.0;
        double secondPosition = 0.0;
        double thickness = 0.0;
        double setOffset = 0.0;
        double crankRadius = 0.0;
        double rodSize = 0.0;
        SInt32 rodFlag = 0;
        double size = 0.0;
        double b1 = 0.0;
        double b2 = 0.0;
        vertex wheelScale;
        vertex wheelPosition;
        vertex hubScale;
        vertex hubOffset;
    };

    // One wheel pair: the wheel's scale and position (the second wheel at -z), and where
    // its hub is moved to.
    struct WheelPair {
        vertex scale;
        vertex position;
        vertex hubOffset;
    };
    // Where the wheels, hubs and coupling rods of a wheel set stand at the present angle.
    struct WheelPlacement {
        std::array<WheelPair, kMaxPairs> smallWheels{};
        int smallCount = 0;
        std::array<WheelPair, kMaxPairs> largeWheels{};
        int largeCount = 0;
        std::array<vertex, kRodSides> rodFrom{};
        std::array<vertex, kRodSides> rodTo{};
        int rodCount = 0;
    };

    // A started animator turning by -1 degree every 5 ms.
    CTrainItemWheel();
    virtual ~CTrainItemWheel();
    CTrainItemWheel(const CTrainItemWheel&) = delete;
    CTrainItemWheel& operator=(const CTrainItemWheel&) = delete;

    virtual bool GetBoundingBox(double size, vertex& min, vertex& max);
    virtual void SetAddAngle(double degrees);
    virtual void SetIntervalTimeSec(double seconds);
    // The turning speed follows the vehicle's speed, keeping the present direction.
    virtual void SetSpeed(double speed);
    // Hands the item to the animator; null changes nothing.
    virtual void SetWheelC3DItemObject(C3DItemObject* item);
    virtual double GetAngle();
    virtual double GetAddAngle();
    // Wheel pairs of the arrangement code: large or small ones.
    virtual SInt32 GetWheelCount(C3DItemObject::eWheelCount code, bool large);
    virtual void Start();
    virtual void Stop();
    // Turns the wheels by the time passed, backwards when reverse.
    virtual void Step(bool reverse);
    // The built-in wheel item of the type, or null.
    virtual C3DItemObject* GetWheelC3DItemObject(C3DItemObject::eWheelType type);
    // Fills the measurements of the vehicle item's wheels (zeroed first).
    virtual void GetTrainWheelDrawInfo(C3DItemObject* vehicleItem, double s, double a, double b,
                                       WheelDrawInfo& info);
    // Where the wheels, hubs and rods stand for the measurements, turned by the present
    // angle; false (nothing placed) for a vehicle without wheels or without animator.
    bool GetWheelPlacement(WheelDrawInfo const& info, double size, WheelPlacement& placement);

    // --- Drawing (CTrainItemWheelDraw.cpp) -----------------------------------------------
    // The wheels, hubs and coupling rods; nothing in the shadow pass. Wheels and hubs
    // appear at detail 0 only, rods at every detail.
    virtual void drawGL(WheelDrawInfo const& info, double size, bool shadow, float alpha,
                        eDetail detail);
    virtual void drawWheel(WheelDrawInfo const& info, double size, bool shadow, float alpha,
                           eDetail detail, bool draw);
    // One wheel pair (the second wheel at -z) with its hub.
    virtual void drawGL_wheel(CAnimatableRotate3DItemObject* animator, C3DItemObject* wheel,
                              vertex const& scale, vertex const& position, C3DItemObject* hub,
                              vertex const& hubScale, vertex const& hubOffset, double size,
                              bool keepColor, float alpha, eDetail detail);
    // One coupling rod between the two points.
    virtual void drawGL_pistonrod(WheelDrawInfo const& info, vertex const& from,
                                  vertex const& to);

private:
    CAnimatableRotate3DItemObject* mAnimator;
};
