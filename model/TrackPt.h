// Pt: one point of a track line in cell units (0 to 40 across a cell), with its height in
// levels and its 3D point on the exact rail shape; eTrackType: the palette's six shapes.
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"

#include <vector>

// The shapes the track palette lays, each with a fixed point list.
enum eTrackType : SInt32 {
    kTrackTypeNone = 0,
    kTrackStraight = 1,
    kTrackQuarterCurve = 2,
    kTrackLongCurve = 3,
    kTrackCornerArc = 4,
    kTrackSideCurve = 5,
    kTrackDiagonal = 6,
};

class Pt {
public:
    // A height that is not computed yet.
    static constexpr float kUnknownDepth = -100.0f;

    // The transformations of a cell: quarter turn, mirrors and shifts.
    enum eTranslate : SInt32 {
        kRotate = 0,
        kReverseH = 1,
        kReverseV = 2,
        kShiftH = 3,
        kShiftV = 4,
    };

    Pt() = default;
    Pt(SInt32 x, SInt32 y);
    virtual ~Pt() = default;
    Pt(const Pt&) = default;
    Pt& operator=(const Pt&) = default;

    virtual void GetPoint(vertex& out) const { out = position; }
    // Turns the point about the cell centre by the angle in degrees, rounded to whole units,
    // both its cell point and the x and z of its 3D point.
    void Rotate(SInt32 angle);

    SInt32 x = 0;
    SInt32 y = 0;
    float depth = kUnknownDepth;
    vertex position{0.0, kUnknownDepth, 0.0};
};

// The palette's point list of a shape; empty for any other value.
void InitPtList(eTrackType type, std::vector<Pt>& list);
