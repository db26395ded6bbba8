// eRailType and RailInfo: the shape of a line found from its two end points, and the exact
// geometry of that shape (a straight or a circular arc, turned and mirrored into place).
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"

enum eRailType : SInt32 {
    kRailTooShort = -1, // fewer than two points
    kRailNone = 0,
    kRailStraight = 1,
    kRailQuarterCurve = 2,
    kRailLongCurve = 3,
    kRailCornerArc = 4,
    kRailSideCurve = 5,
    kRailDiagonal = 6,
};

struct RailInfo {
    vertex begin;
    vertex end;
    SInt32 divisionCount = 0;
    double length = 0.0;
    vertex centre;
    double radius = 0.0;
    double sweep = 0.0;
    double beginAngle = 0.0;
    double endAngle = 0.0;
    // Degrees; the canonical shape is turned by minus this angle about the cell centre.
    double rotation = 0.0;
    // -1.0 mirrors x about 20 after the rotation; then mirrorZ mirrors the cell y.
    double mirrorX = 1.0;
    double mirrorZ = 1.0;
};

// The constants of the shapes, computed once per run with the toolkit's angle maths.
struct RailShapeConstants {
    double S;         // where the off-centre shapes meet a cell side: 20 sqrt(5) - 40
    double A;         // sweep of the long curve between opposite sides
    vertex C;         // centre of the long curve between adjacent sides
    double D;         // its sweep
    double E;         // its begin angle
    double diagonal;  // length of the long diagonal
};
const RailShapeConstants& GetRailShapeConstants();
