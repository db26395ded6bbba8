// The frame of a segment for the stick and strip drawers.
#include "geometry/TurnToSegment.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/GeometryConstants.h"

#include <cmath>

SegmentTurn TurnOfSegment(const vertex& a, const vertex& b) {
    SegmentTurn turn;
    double plan = 0.0;
    COpenGLUtil::calc_angle(a, b, plan, turn.elevation);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    const double planDistance = std::sqrt(dx * dx + dz * dz);
    turn.length = std::sqrt(planDistance * planDistance + dy * dy);
    turn.middle = {a.x + dx * 0.5, a.y + dy * 0.5, a.z + dz * 0.5};
    turn.plan = plan + geometry::kQuarterTurnDegrees;
    // Level segments (elevation exactly 0, 180 or 360) need no second turn.
    turn.level = turn.elevation == 0.0 || turn.elevation == geometry::kHalfTurnDegrees ||
                 turn.elevation == geometry::kFullTurnDegrees;
    return turn;
}

double TurnToSegment(const vertex& a, const vertex& b) {
    const SegmentTurn turn = TurnOfSegment(a, b);
    glTranslatef(GLfloat(turn.middle.x), GLfloat(turn.middle.y), GLfloat(turn.middle.z));
    glRotatef(GLfloat(turn.plan), 0.0f, 1.0f, 0.0f);
    if (!turn.level) glRotatef(GLfloat(turn.elevation), 1.0f, 0.0f, 0.0f);
    return turn.length;
}
