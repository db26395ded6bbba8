// CDocumentRenderer: what elevated track rests on: the steel truss of a bridge, and the
// stands under a cell's track: a stone or steel pier, a road pier of stacked blocks and a
// monorail column of segments under its head.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrackControlItem.h"
#include "model/LineItem.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using renderershared::DrawsGL;
using Control = CTrackControlItem;

// Line items keep their points in these units, so a coordinate divided by this and multiplied by
// trackWidth is a distance in the scene: x = 20 lies half a cell from the cell's origin.
constexpr double kCellUnits = 40.0;
constexpr unsigned long kTrussListBase = 167;
constexpr float kTrussColor[3] = {0.669932f, 0.065626f, 0.035547f};
constexpr SInt32 kStoneTexture = 31;
constexpr SInt32 kSteelTexture = 51;
constexpr SInt16 kRoadBlock = 129;
constexpr SInt16 kColumnHead = 130;
constexpr SInt16 kColumnSegment = 131;
// A stand under rail or road sits this much below the track on an elevated cell.
constexpr double kStandDrop = 0.1;
// A deep hollow must not stack more blocks than this under one stand in a frame.
constexpr double kMaxStackedBlocks = 256.0;

// The height and lowest y of a built-in item at the size; 0 for one that is missing.
struct ItemHeight {
    double height = 0.0;
    double bottom = 0.0;
};
ItemHeight HeightOf(SInt16 id, double size) {
    // A missing item leaves both fields at 0. That height makes BlockCount return 0, so a stand
    // whose block item isn't there stacks nothing instead of dividing by zero.
    C3DItemObject* item = C3DItemObject::FindC3DItemObjectResID(id);
    vertex lo, hi;
    if (item == nullptr || !item->GetBoundingBox(size, lo, hi)) return {};
    return {hi.y - lo.y, lo.y};
}

// The number of blocks of height k that fill span, plus extra; 0 when k is not above 0 or
// the count is not finite, and never more than the bound.
SInt32 BlockCount(double span, double k, double extra) {
    // Written as a negated comparison so that a NaN height is turned away along with zero and
    // negative ones.
    if (!(k > 0.0)) return 0;
    // With extra at 1 the cut never leaves a gap: span 2.5 and k 1 give trunc(3.5) = 3 blocks. A
    // span that divides evenly gets one block more than it needs, 3 for a span of 2. A span of -3
    // gives -2, which the next line turns into 0.
    const double count = std::trunc(span / k + extra);
    // The finite test and the bound both have to come before the cast, since converting a double
    // that doesn't fit an SInt32 is undefined.
    if (!std::isfinite(count) || !(count > 0.0)) return 0;
    return SInt32(std::min(count, kMaxStackedBlocks));
}

// The frustum of the stone and steel piers: a top face and four sides, each side a
// five-vertex strip, with the texture repeated r times down it.
void PierFrustum(double y, double bottom, double r) {
    constexpr double a = 0.2, b = 0.3; // half-sides per cell size at top and bottom
    // The strip's order makes the top face counter-clockwise seen from above, in agreement with
    // its upward normal. No bottom face is drawn.
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(0.0, 1.0, 0.0);
    glTexCoord2d(0, 0), glVertex3d(-a, y, -a);
    glTexCoord2d(0, 1), glVertex3d(-a, y, a);
    glTexCoord2d(1, 0), glVertex3d(a, y, -a);
    glTexCoord2d(1, 1), glVertex3d(a, y, a);
    glEnd();
    // Each side lists top, bottom, bottom, top, counter-clockwise seen from outside, and starts on
    // the edge where the previous one ended. The cross product and the strip below both depend on
    // this order.
    const std::array<std::array<vertex, 4>, 4> sides = {{
        {vertex{-a, y, -a}, {-b, bottom, -b}, {-b, bottom, b}, {-a, y, a}},
        {vertex{-a, y, a}, {-b, bottom, b}, {b, bottom, b}, {a, y, a}},
        {vertex{a, y, a}, {b, bottom, b}, {b, bottom, -b}, {a, y, -a}},
        {vertex{a, y, -a}, {b, bottom, -b}, {-b, bottom, -b}, {-a, y, -a}},
    }};
    for (const auto& p : sides) {
        vertex n;
        CVector::cross_product(p[0], p[1], p[2], n, true);
        // The midpoint of the bottom edge splits the side into three triangles instead of two, so
        // the texture is spread more evenly over a trapezoid that is wider at its foot. Its s
        // coordinate is 0.5 to match.
        const vertex mid{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2, (p[1].z + p[2].z) / 2};
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(n.x, n.y, n.z);
        glTexCoord2d(1, r), glVertex3d(p[2].x, p[2].y, p[2].z);
        glTexCoord2d(1, 0), glVertex3d(p[3].x, p[3].y, p[3].z);
        glTexCoord2d(0.5, r), glVertex3d(mid.x, mid.y, mid.z);
        glTexCoord2d(0, 0), glVertex3d(p[0].x, p[0].y, p[0].z);
        glTexCoord2d(0, r), glVertex3d(p[1].x, p[1].y, p[1].z);
        glEnd();
    }
}

// Moves to the stand's place and turns it along the line from its first to its last point.
void PlaceStand(double x, double z, Point first, Point last) {
    // The move comes before the turn, so the stand turns about its own axis and not about the
    // cell's origin. Height stays at 0 because the callers draw between ground and track with
    // heights of their own.
    const double angle = COpenGLUtil::calc_angle(first.h, first.v, last.h, last.v);
    glTranslated(x, 0.0, z);
    if (angle != 0.0) glRotated(-angle, 0, 1, 0);
}

} // namespace

// Fails only when the cell has no line. A line without points succeeds with place at the origin
// and leaves first and last as they were, so callers must initialise both points themselves.
bool CDocumentRenderer::bridgeMiddle(CTrackItem* item, vertex& place, Point& first,
                                     Point& last) {
    place = vertex{};
    LineItem* line = item->GetLineItem(0, LineItem::kLineNone);
    if (line == nullptr) return false;
    const std::vector<Pt>& points = line->GetPtList();
    if (points.empty()) return true;
    // Integer division takes the exact middle of an odd count, index 2 of 5, and the later of the
    // two middle points of an even count, index 2 of 4.
    const std::size_t m = points.size() / 2;
    const double c = renderInfo.trackWidth;
    place = {points[m].x / kCellUnits * c,
             item->CalcPointDepth(line, SInt32(m), false) * renderInfo.trackHeight,
             points[m].y / kCellUnits * c};
    // The y value goes in first because Point holds v before h; PlaceStand reads them back as h
    // and v. The casts drop any fraction.
    first = {SInt16(points.front().y), SInt16(points.front().x)};
    last = {SInt16(points.back().y), SInt16(points.back().x)};
    return true;
}

void CDocumentRenderer::object_bridge(bool shadow, float alpha, eDetail detail,
                                      CTrackControlItem* control) {
    if (control == nullptr) return;
    CTrackItem* item = CTrackItem::FindTrackCell(control->GetCTrackItem());
    vertex place;
    Point first{}, last{};
    if (item == nullptr || !bridgeMiddle(item, place, first, last)) return;
    Rect frame;
    control->GetFrame(frame);
    const double c = renderInfo.trackWidth;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(place.x, place.y, place.z);
    // The truss is built with its sloping end towards negative x, and the cell's edge in the
    // control's frame picks the turn. Left is tested before top, so left 0 with top 1 turns by 180
    // degrees, not -90. A frame with neither edge at 0 or 1 stays unturned.
    if (frame.left == 1) {
    } else if (frame.left == 0) {
        glRotated(-180.0, 0, 1, 0);
    } else if (frame.top == 1) {
        glRotated(-90.0, 0, 1, 0);
    } else if (frame.top == 0) {
        glRotated(90.0, 0, 1, 0);
    }
    // Place and turn are applied before the list is called, so the list holds the bare truss and
    // serves bridge cells in any position. An id of 0 means there is no list: the sticks are then
    // drawn directly and nothing is recorded.
    const unsigned long id = getBuildinItemDisplayListIndexID(kTrussListBase, detail, shadow);
    if (id == 0 || !callDisplayList(id)) {
        if (id != 0) createNewDisplayList(id);
        glPushMatrix();
        glDisable(GL_TEXTURE_2D);
        if (!shadow) glColor4f(kTrussColor[0], kTrussColor[1], kTrussColor[2], alpha);
        // All sizes follow from the cell width. For c = 16 the stick size s is 1, its quarter t is
        // 0.25, the truss is 12 high and its two side frames stand at z = -5.2 and 5.2.
        const double s = c / 16.0, t = s / 4.0, h = 0.75 * c, zl = -0.325 * c, zr = 0.325 * c;
        const double half = 0.5 * c, sixth = c / 6.0;
        auto stick = [s](vertex a, vertex b) {
            COpenGLUtil::stick_cube(s, a, b, COpenGLUtil::cube_pipe_none, false);
        };
        // Three cross sticks join the two side frames: one at the low end of the slope, two along
        // the top.
        stick({-half + t, 0, zl}, {-half + t, 0, zr});
        stick({half + t, h, zl}, {half + t, h, zr});
        stick({-sixth + t, h, zl}, {-sixth + t, h, zr});
        // Each side frame zigzags in steps of a third of a cell: bottom at -half, top at -sixth,
        // bottom at sixth, top at half. The far end therefore stops at full height, where a
        // neighbouring cell turned by 180 degrees meets it.
        for (double z : {zl, zr}) {
            stick({-(half + t), 0, z}, {half, 0, z});
            stick({-(sixth + t), h, z}, {half + t, h, z});
            stick({-half, 0, z}, {-sixth, h + t, z});
            stick({sixth, 0, z}, {half, h + t, z});
            stick({sixth, 0, z}, {-sixth, h + t, z});
        }
        glPopMatrix();
        if (id != 0) endDisplayList();
    }
    glPopMatrix();
}

void CDocumentRenderer::object_bridgeStand(CTrackControlItem::eControlType type, bool shadow,
                                           float alpha, eDetail detail,
                                           CTrackControlItem* control) {
    if (control == nullptr || alpha == 0.0f || !DrawsGL()) return;
    CTrackItem* item = CTrackItem::FindTrackCell(control->GetCTrackItem());
    vertex place;
    Point first{}, last{};
    if (item == nullptr || !bridgeMiddle(item, place, first, last)) return;
    const RenderInfo& r = renderInfo;
    const double c = r.trackWidth;
    // A place of all zeros is what bridgeMiddle leaves for a line without points, and it gets no
    // height correction.
    if (place.x != 0.0 || place.y != 0.0 || place.z != 0.0) {
        // The first matching kind of track wins, so a cell with both rail and monorail follows the
        // rail rule. Rail and road go down only when elevated, by 1 for c = 10; monorail stands
        // are moved up by their own raise instead.
        if (item->HasRailTrack() || item->HasRoadTrack()) {
            if (item->GetElevatedTrackDepth() > 0) place.y -= kStandDrop * c;
        } else if (item->HasMonorailSuspendedTrack()) {
            place.y += r.suspendedRaise;
        } else if (item->HasMonorailStraddleTrack()) {
            place.y += r.straddleRaise;
        }
    }
    const TrackCell cell = item->GetTrackCell();
    // The landscape is sampled in document coordinates, hence the cell's column and row, while the
    // stand itself is drawn relative to its cell.
    const double ground = getLandscapeDepth(c * cell.column + place.x, c * cell.row + place.z);
    const double half = 0.5 * c;
    // The stand kinds by type: stone, road, monorail, steel, and the two arches.
    constexpr UInt32 kRoadPier = Control::kBridgeStand1 + 1;
    constexpr UInt32 kMonorailColumn = Control::kBridgeStand1 + 2;
    constexpr UInt32 kSteelPier = Control::kBridgeStand1 + 3;
    constexpr UInt32 kStoneArch = Control::kBridgeStand1 + 4;
    constexpr UInt32 kBrickArch = Control::kBridgeStand1 + 5;
    // Kinds after kBridgeStand1 are counted as offsets from it, so the control types that follow
    // it must keep their order. Plain kBridgeStand shares the stone pier, and unknown types draw
    // nothing.
    switch (UInt32(type)) {
    case Control::kBridgeStand:
    case Control::kBridgeStand1:
        object_bridgeStand_stoneblock(item, shadow, alpha, detail, half, place.y, place.x,
                                      place.z, ground, first, last);
        break;
    case kRoadPier:
        object_bridgeStand_road(item, shadow, alpha, detail, half, place.y, place.x, place.z,
                                ground);
        break;
    case kMonorailColumn:
        object_bridgeStand_monorail(item, shadow, alpha, detail, half, place.y, place.x, place.z,
                                    ground, first, last);
        break;
    case kSteelPier:
        object_bridgeStand_steel(item, shadow, alpha, detail, half, place.y, place.x, place.z,
                                 ground, first, last);
        break;
    case kStoneArch: object_original_track_arch(item, kArchStone, shadow, alpha, ground); break;
    case kBrickArch: object_original_track_arch(item, kArchBrick, shadow, alpha, ground); break;
    default: break;
    }
}

void CDocumentRenderer::object_bridgeStand_stoneblock(CTrackItem*, bool shadow, float, eDetail,
                                                      double, double y, double x, double z,
                                                      double ground, Point first, Point last) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (!shadow) {
        glEnable(GL_TEXTURE_2D);
        BindBuildinTextureByID(kStoneTexture);
    }
    PlaceStand(x, z, first, last);
    // The pier reaches below level 0 only where the ground does. On raised ground its foot stays
    // at 0, inside the hill.
    const double bottom = ground <= 0.0 ? ground : 0.0;
    constexpr double kStoneRepeat = 0.6;
    // One texture repeat covers 0.6 of a cell width, so the stones keep their size at any height:
    // 6 high with c = 10 gives 1 repeat, 12 high gives 2.
    PierFrustum(y, bottom, (y - bottom) / (kStoneRepeat * renderInfo.trackWidth));
    if (!shadow) glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void CDocumentRenderer::object_bridgeStand_steel(CTrackItem*, bool shadow, float, eDetail,
                                                 double, double y, double x, double z,
                                                 double ground, Point first, Point last) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Unlike the stone pier, this one binds its texture in the shadow pass as well, and blends by
    // source alpha so that transparent texels let the background through.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    BindBuildinTextureByID(kSteelTexture);
    // The shadow must not write depth. The mask has to be switched back on below, or whatever is
    // drawn next would leave no depth either.
    if (shadow) glDepthMask(GL_FALSE);
    PlaceStand(x, z, first, last);
    const double bottom = ground <= 0.0 ? ground : 0.0;
    constexpr double kSteelRepeatPerLevel = 3.0;
    // Repeats are counted per track level here, not per cell width: a pier two levels high gets 6.
    PierFrustum(y, bottom, (y - bottom) / renderInfo.trackHeight * kSteelRepeatPerLevel);
    if (shadow) glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void CDocumentRenderer::object_bridgeStand_road(CTrackItem*, bool shadow, float alpha,
                                                eDetail detail, double, double y, double x,
                                                double z, double ground) {
    const double c = renderInfo.trackWidth;
    const double k = HeightOf(kRoadBlock, c).height;
    const SInt32 count = BlockCount(y - ground, k, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(x, 0.0, z);
    for (SInt32 i = 0; i < count; ++i) {
        glPushMatrix();
        // Blocks are stacked from the track down, so the top one always meets the road and the
        // surplus sinks into the ground. With y = 10, ground 0, k = 3 and c = 10 there are 4
        // blocks, lifted to 6, 3, 0 and -3.
        glTranslated(0.0, y - kStandDrop * c - k - i * k, 0.0);
        C3DItemObject::DrawC3DItemObjectResID(kRoadBlock, c, shadow, alpha, detail);
        glPopMatrix();
    }
    glPopMatrix();
}

void CDocumentRenderer::object_bridgeStand_monorail(CTrackItem*, bool shadow, float alpha,
                                                    eDetail detail, double, double y, double x,
                                                    double z, double ground, Point first,
                                                    Point last) {
    const double c = renderInfo.trackWidth;
    const ItemHeight head = HeightOf(kColumnHead, c);
    const ItemHeight segment = HeightOf(kColumnSegment, c);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    PlaceStand(x, z, first, last);
    const double kS = segment.height;
    auto draw = [&](SInt16 id, double lift) {
        glPushMatrix();
        glTranslated(0.0, lift, 0.0);
        C3DItemObject::DrawC3DItemObjectResID(id, c, shadow, alpha, detail);
        glPopMatrix();
    };
    const SInt32 up = BlockCount(y - head.height, kS, 1.0);
    // Subtracting the item's lowest y sets the foot of segment i at exactly kS * i, counted from
    // level 0. With y = 10, a head of 2 and kS = 3, three segments reach 9 and end inside the
    // head, which spans 8 to 10.
    for (SInt32 i = 0; i < up; ++i) draw(kColumnSegment, kS * i - segment.bottom);
    if (ground < 0.0) {
        const SInt32 down = BlockCount(std::abs(ground), kS, 1.0);
        for (SInt32 i = 0; i < down; ++i) draw(kColumnSegment, -(kS * i + segment.bottom));
    }
    // The lift puts the top of the head exactly at y, whatever the item's own origin. It is drawn
    // even when no segment fits below it.
    draw(kColumnHead, y - head.height - head.bottom);
    glPopMatrix();
}
