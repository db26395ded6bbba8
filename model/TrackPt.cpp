// Pt: turning a point, and the palette's point lists of the six shapes.
#include "model/TrackPt.h"

#include "geometry/COpenGLUtil.h"
#include "model/CellUnits.h"

#include <array>
#include <utility>

namespace {

using cellunits::kCell;
using cellunits::kCentre;

using Coord = std::pair<SInt32, SInt32>;

constexpr std::array<Coord, 9> kStraight = {
    {{0, 20}, {5, 20}, {10, 20}, {15, 20}, {20, 20}, {25, 20}, {30, 20}, {35, 20}, {40, 20}}};
constexpr std::array<Coord, 9> kQuarterCurve = {
    {{0, 20}, {4, 20}, {8, 19}, {12, 17}, {15, 15}, {17, 12}, {19, 8}, {20, 4}, {20, 0}}};
constexpr std::array<Coord, 9> kLongCurve = {
    {{0, 20}, {5, 20}, {10, 19}, {15, 18}, {20, 16}, {25, 14}, {29, 12}, {34, 9}, {40, 4}}};
constexpr std::array<Coord, 3> kCornerArc = {{{0, 4}, {2, 2}, {4, 0}}};
constexpr std::array<Coord, 9> kSideCurve = {
    {{4, 40}, {8, 35}, {11, 32}, {15, 29}, {18, 27}, {23, 24}, {28, 22}, {35, 20}, {40, 20}}};

// The long diagonal: (4,40), (x, 44 - x) for x = 7, 10, ..., 37, then (40,4).
constexpr SInt32 kDiagonalFirst = 7;
constexpr SInt32 kDiagonalLast = 37;
constexpr SInt32 kDiagonalStep = 3;
constexpr SInt32 kDiagonalSum = 44;
constexpr SInt32 kDiagonalEnd = 4;

template <std::size_t N> void Fill(const std::array<Coord, N>& coords, std::vector<Pt>& list) {
    for (const Coord& c : coords) list.emplace_back(c.first, c.second);
}

} // namespace

Pt::Pt(SInt32 px, SInt32 py) : x(px), y(py), position{double(px), kUnknownDepth, double(py)} {}

void Pt::Rotate(SInt32 angle) {
    double rx = x;
    double ry = y;
    COpenGLUtil::calc_rotate(angle, rx, ry, kCentre, kCentre, true);
    x = static_cast<SInt32>(rx);
    y = static_cast<SInt32>(ry);
    COpenGLUtil::calc_rotate(angle, position.x, position.z, kCentre, kCentre, true);
}

void InitPtList(eTrackType type, std::vector<Pt>& list) {
    list.clear();
    switch (type) {
    case kTrackStraight: Fill(kStraight, list); break;
    case kTrackQuarterCurve: Fill(kQuarterCurve, list); break;
    case kTrackLongCurve: Fill(kLongCurve, list); break;
    case kTrackCornerArc: Fill(kCornerArc, list); break;
    case kTrackSideCurve: Fill(kSideCurve, list); break;
    case kTrackDiagonal:
        list.emplace_back(kDiagonalEnd, kCell);
        for (SInt32 px = kDiagonalFirst; px <= kDiagonalLast; px += kDiagonalStep)
            list.emplace_back(px, kDiagonalSum - px);
        list.emplace_back(kCell, kDiagonalEnd);
        break;
    default: break;
    }
}
