// COpenGLUtil polygons: four-corner faces that may be concave, and the division of
// horizontal polygons into triangles.
#include "geometry/COpenGLUtil.h"

#include "geometry/CVector.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kQuadCorners = 4;
constexpr std::size_t kTriangleCorners = 3;
// Deeper divisions do nothing, so that a pathological polygon cannot exhaust the stack.
constexpr SInt32 kMaxDivisionDepth = 63;

void QuadTriangle(const std::vector<vertex>& q, const vertex& normal, std::size_t a, std::size_t b,
                  std::size_t c) {
    glBegin(GL_TRIANGLES);
    glNormal3d(normal.x, normal.y, normal.z);
    glVertex3d(q[a].x, q[a].y, q[a].z);
    glVertex3d(q[b].x, q[b].y, q[b].z);
    glVertex3d(q[c].x, q[c].y, q[c].z);
    glEnd();
}

// Whether the corner turns the wrong way for a polygon walked with its inside to +y.
bool IsReflexCorner(const std::vector<vertex>& p, std::size_t i) {
    const std::size_t n = p.size();
    vertex toNext;
    vertex toPrevious;
    CVector::sub(p[(i + 1) % n], p[i], toNext);
    CVector::sub(p[(i + n - 1) % n], p[i], toPrevious);
    CVector::normalize(toNext);
    CVector::normalize(toPrevious);
    vertex turn;
    CVector::cross_product(toNext, toPrevious, turn);
    return turn.y < 0.0;
}

// Counts the nesting depth of the division for as long as one call runs.
class StDivisionDepth {
public:
    explicit StDivisionDepth(SInt32& level) : mLevel(level) { ++mLevel; }
    ~StDivisionDepth() { --mLevel; }
    StDivisionDepth(const StDivisionDepth&) = delete;
    StDivisionDepth& operator=(const StDivisionDepth&) = delete;

private:
    SInt32& mLevel;
};

// A piece of three corners is a triangle; a larger one is divided further.
void AppendPiece(std::vector<vertex>& piece, COpenGLUtil::TriangleList& triangles) {
    if (piece.size() == kTriangleCorners)
        triangles.push_back(piece);
    else
        COpenGLUtil::divisionPolygon(piece, triangles);
}

} // namespace

void COpenGLUtil::concave_gl_quads(const std::vector<vertex>& q) {
    if (q.size() != kQuadCorners) return;
    vertex c[kQuadCorners];
    for (std::size_t i = 0; i < kQuadCorners; ++i)
        CVector::cross_product(q[i], q[(i + 1) % kQuadCorners], c[i]);
    // Corners whose cross product equals the first one's, and the others (kept in fixed
    // arrays: quads are drawn per face, many thousands a frame).
    std::size_t same[kQuadCorners] = {};
    std::size_t other[kQuadCorners] = {};
    std::size_t sameCount = 0;
    std::size_t otherCount = 0;
    for (std::size_t i = 0; i < kQuadCorners; ++i) {
        if (CVector::equal(c[i], c[0]))
            same[sameCount++] = i;
        else
            other[otherCount++] = i;
    }
    // The normal of the larger group, the cut from the first corner of the smaller one; on
    // a tie both come from the other group.
    const vertex& normal = c[sameCount > otherCount ? same[0] : other[0]];
    if (otherCount == 0) {
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(normal.x, normal.y, normal.z);
        for (std::size_t i : {0, 1, 3, 2})
            glVertex3d(q[i].x, q[i].y, q[i].z);
        glEnd();
        return;
    }
    const std::size_t k = sameCount < otherCount ? same[0] : other[0];
    QuadTriangle(q, normal, k, (k + 1) % kQuadCorners, (k + 2) % kQuadCorners);
    QuadTriangle(q, normal, (k + 2) % kQuadCorners, (k + 3) % kQuadCorners, k);
}

void COpenGLUtil::divisionPolygon(std::vector<vertex>& polygon, TriangleList& triangles) {
    static SInt32 sStackLevel = 0;
    const StDivisionDepth depth(sStackLevel);
    const std::size_t n = polygon.size();
    if (sStackLevel > kMaxDivisionDepth || n < kTriangleCorners) return;
    // A triangle is its own division.
    if (n == kTriangleCorners) {
        triangles.push_back(polygon);
        polygon.clear();
        return;
    }
    std::size_t reflex = 0;
    while (reflex < n && !IsReflexCorner(polygon, reflex))
        ++reflex;
    if (reflex == n) {
        for (std::size_t k = 1; k + 1 < n; ++k)
            triangles.push_back({polygon[0], polygon[k], polygon[k + 1]});
        polygon.clear();
        return;
    }
    // The partner: the first corner that is neither the reflex corner nor a neighbour.
    std::size_t partner = 0;
    while (partner == reflex || partner == (reflex + 1) % n || partner == (reflex + n - 1) % n)
        ++partner;
    const std::size_t lo = std::min(reflex, partner);
    const std::size_t hi = std::max(reflex, partner);
    std::vector<vertex> pieceA(polygon.begin() + lo, polygon.begin() + hi + 1);
    std::vector<vertex> pieceB(polygon.begin(), polygon.begin() + lo + 1);
    pieceB.insert(pieceB.end(), polygon.begin() + hi, polygon.end());
    polygon.clear();
    AppendPiece(pieceB, triangles);
    AppendPiece(pieceA, triangles);
}

void COpenGLUtil::tessellatePolygon(const std::vector<vertex>& polygon, TriangleList& triangles) {
    std::vector<vertex> copy = polygon;
    divisionPolygon(copy, triangles);
}

void COpenGLUtil::tessellatePolygon(const std::vector<Point>& polygon,
                                    std::vector<std::vector<Point>>& triangles) {
    std::vector<vertex> corners;
    corners.reserve(polygon.size());
    for (const Point& p : polygon)
        corners.push_back({double(p.h), 0.0, double(p.v)});
    TriangleList divided;
    tessellatePolygon(corners, divided);
    for (const auto& triangle : divided) {
        std::vector<Point> points;
        for (const vertex& v : triangle)
            points.push_back({SInt16(SInt32(v.z)), SInt16(SInt32(v.x))});
        triangles.push_back(points);
    }
}
