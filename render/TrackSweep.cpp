// The walk of a cross-section along a track line and the faces swept from it.
#include "render/TrackSweep.h"

#include "geometry/COpenGLUtil.h"
#include "model/CTrackItem.h"
#include "model/LineItem.h"

#include <cmath>

namespace tracksweep {

namespace {
// The height a line's depth reads as before it is computed.
constexpr double kUnknownRawDepth = -100.0;
} // namespace

// The calls act on a vertex last to first: the cell's centre moves to the origin, the piece turns
// about y, is mirrored, then moves back. Swapping the scale and the turn would turn a piece
// mirrored on one axis the opposite way.
void PlaceInCell(const RailInfo& info, double c) {
    placed::Translate(c / 2.0, 0.0, c / 2.0);
    placed::Scale(info.mirrorX, 1.0, info.mirrorZ);
    placed::Rotate(info.rotation, 0, 1, 0);
    placed::Translate(-c / 2.0, 0.0, -c / 2.0);
}

void EnsureDepths(LineItem* line) {
    const std::size_t points = line->GetPtList().size();
    // An empty list must leave here, because points - 1 below is unsigned and would wrap to a huge
    // index.
    if (points == 0 || line->GetCTrackItem() == nullptr) return;
    if (line->GetDepth(0.0, true) == kUnknownRawDepth ||
        line->GetDepth(double(points - 1), true) == kUnknownRawDepth)
        CTrackItem::RecalcLineItemDepth(line, false);
}

// The normal is the cross product of the edges a to b and a to c: a (0,0,0), b (0,0,1), c (1,0,0)
// gives (0,1,0). Swapping b and c flips it.
vertex FaceNormal(const vertex& a, const vertex& b, const vertex& c) {
    const vertex u{b.x - a.x, b.y - a.y, b.z - a.z};
    const vertex v{c.x - a.x, c.y - a.y, c.z - a.z};
    vertex n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The negated comparison also catches a NaN length, which a plain test for zero would let
    // through.
    if (!(length > 0.0) || !std::isfinite(length)) return vertex{0.0, 1.0, 0.0};
    return vertex{n.x / length, n.y / length, n.z / length};
}

Walk::Walk(const LineItem& line, eRailType shape, const RailInfo& info, SInt32 count,
           bool reverse, double beginSurplus, double endSurplus, double c, double h)
    : mStraight(!IsCurvedShape(shape)), mCount(count < 1 ? 1 : count) {
    if (mStraight) {
        // The surplus pushes the two ends apart along a diagonal on which x rises and z falls from
        // begin to end. With c = 2, a coordinate of 20 becomes 1.0.
        const double bx = (info.begin.x - beginSurplus) / kCellUnits * c;
        const double bz = (info.begin.z + beginSurplus) / kCellUnits * c;
        const double ex = (info.end.x + endSurplus) / kCellUnits * c;
        const double ez = (info.end.z - endSurplus) / kCellUnits * c;
        mStart = {ex, 0.0, ez};
        mStep = {(bx - ex) / mCount, 0.0, (bz - ez) / mCount};
        // The second edge of this triangle is vertical, so the normal is horizontal and square to
        // the line. When both ends coincide it falls back to straight up, whose x and z are 0, and
        // At then adds no sideways offset.
        mSide = FaceNormal(vertex{bx, -1.0, bz}, mStart, vertex{bx, 0.0, bz});
        if (!std::isfinite(mStep.x) || !std::isfinite(mStep.z)) mStep = vertex{};
    } else {
        mStepAngle = SweepAngle(shape, info) / mCount;
        if (!std::isfinite(mStepAngle)) mStepAngle = 0.0;
    }
    // The line's height at each step, from the point index the step reaches.
    const double last = double(line.GetPtList().size()) - 1.0;
    mHeights.resize(std::size_t(mCount) + 1);
    for (SInt32 i = 0; i <= mCount; ++i) {
        // Spreads the steps evenly over the point indices: 5 points and a count of 2 read indices
        // 0, 2 and 4, or 4, 2 and 0 in reverse. Lists of one point or none read index 0.
        double index = last > 0.0 ? double(i) / mCount * last : 0.0;
        if (reverse && last > 0.0) index = last - index;
        const double y = line.GetDepth(index, false) * h;
        mHeights[std::size_t(i)] = std::isfinite(y) ? y : 0.0;
    }
}

vertex Walk::At(SInt32 i, double across, double y) const {
    if (mStraight)
        return {mStart.x + mStep.x * i + mSide.x * across, y,
                mStart.z + mStep.z * i + mSide.z * across};
    // A curved walk starts at (0, -across), with the curve's centre at the origin, and turns that
    // point by i equal angles.
    double x = 0.0, z = -across;
    COpenGLUtil::calc_rotate(mStepAngle * i, x, z, 0.0, 0.0, false);
    return {x, y, z};
}

// Keeps a reference to the walk, which must outlive the section because DrawFace reads its count.
Section::Section(const Walk& walk, double offset, double width, double top, double bottom)
    : mWalk(walk) {
    mCorners.resize(std::size_t(walk.Count()) + 1);
    // Q0 lies on the side vector's side (straight) or outside (curved).
    const double q0 = offset + width / 2.0;
    const double q1 = offset - width / 2.0;
    for (SInt32 i = 0; i <= walk.Count(); ++i) {
        const double y = walk.Height(i);
        std::array<vertex, 4>& q = mCorners[std::size_t(i)];
        q[0] = walk.At(i, q0, y + top);
        q[1] = walk.At(i, q1, y + top);
        q[2] = walk.At(i, q0, y + bottom);
        q[3] = walk.At(i, q1, y + bottom);
    }
}

void Section::DrawFace(Face face, double s0, double s1, bool flipT, bool textured) const {
    // Rows follow the order of Face, so the two must change together. The order within a pair sets
    // the normal's direction: on a straight walk with positive width, {0, 1} faces up and {3, 2}
    // down.
    static constexpr int kPairs[4][2] = {{0, 1}, {3, 2}, {2, 0}, {1, 3}};
    const int a = kPairs[face][0], b = kPairs[face][1];
    const SInt32 count = mWalk.Count();
    const double tFirst = flipT ? 1.0 : 0.0;
    vertex normal{0.0, 1.0, 0.0};
    placed::Begin(GL_TRIANGLE_STRIP);
    for (SInt32 i = 0; i <= count; ++i) {
        const std::array<vertex, 4>& q = Corners(i);
        // The last pair keeps the normal of the one before it.
        if (i < count) normal = FaceNormal(q[a], q[b], Corners(i + 1)[b]);
        Normal(normal);
        // Walk holds the count at 1 or more, so this never divides by zero.
        const double s = s0 + (s1 - s0) * i / count;
        if (textured) placed::TexCoord(s, tFirst);
        Vertex(q[a]);
        if (textured) placed::TexCoord(s, 1.0 - tFirst);
        Vertex(q[b]);
    }
    placed::End();
}

} // namespace tracksweep
