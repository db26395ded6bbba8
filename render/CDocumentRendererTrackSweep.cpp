// CDocumentRenderer: the sweeping builders of track lines (two rails and a row of sleepers,
// road slabs and monorail beams) and the textured blocks, straight or curved, that the item
// editor and the pieces share.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CentredBox.h"
#include "model/LineItem.h"
#include "render/PlacedGeometry.h"
#include "render/TrackSweep.h"
#include "render/TrackTextures.h"

#include <algorithm>
#include <cmath>

namespace {

using tracksweep::FaceNormal;
using tracksweep::Normal;
using tracksweep::Section;
using tracksweep::Vertex;
using tracksweep::Walk;

// The type-4 road's slab is this fraction of a rail thickness high.
constexpr double kOtherRoadHeightPerRail = 0.001;

// A cross-section measured from the line itself: the top lies at raise and the bottom at raise
// minus height. With raise 3 and height 2 the slab spans 1 to 3 above the line.
struct RoadSection {
    double width = 0.0;
    double height = 0.0;
    double raise = 0.0;
};

GLuint TextureName(SInt32 id) {
    return id < 0 ? 0 : CDocumentRenderer::GetBuildinTextureName(id);
}

void BindFace(GLuint name) { CDocumentRenderer::BindBuildinTextureByName(name); }

} // namespace

// Draws either one rail or a row of sleepers. Walk turns the line into a series of positions and
// Section sets a rectangle at each; a rail joins these rectangles into four long faces, while
// sleepers are separate sticks, one per position.
void CDocumentRenderer::object_track_rail_cube(LineItem* line, double offset, double width,
                                               double height, SInt32 count, bool reverse,
                                               SInt32 sleepers, double s0, double s1) {
    if (line == nullptr || line->GetRailType() == kRailTooShort) return;
    RailInfo info;
    line->GetRailInfo(info);
    const eRailType shape = line->GetRailType();
    double begin = 0.0, end = 0.0;
    line->GetDiagonalSurplusPixels(begin, end);
    const RenderInfo& r = renderInfo;
    const Walk walk(*line, shape, info, count, reverse, begin, end, r.trackWidth, r.trackHeight);
    const Section section(walk, offset, width, height / 2.0, -height / 2.0);
    placed::PushMatrix();
    if (sleepers <= 0) {
        for (Section::Face face : {Section::kTop, Section::kBottom, Section::kFirstSide,
                                   Section::kSecondSide})
            section.DrawFace(face, s0, s1, false, true);
    } else {
        // Both ends of the walk are included, so a Count() of 8 gives 9 sticks. A positive
        // sleepers only selects this branch; the number comes from the walk. The sticks are
        // lowered by one rail thickness from the section's corners.
        const double t = r.railThickness;
        placed::Emitter emitter;
        for (SInt32 i = 0; i <= walk.Count(); ++i) {
            const auto& q = section.Corners(i);
            const vertex a{q[0].x, q[0].y - t, q[0].z};
            const vertex b{q[1].x, q[1].y - t, q[1].z};
            geometry::StickBox(emitter, t, t, a, b, COpenGLUtil::cube_pipe_none, false);
        }
    }
    placed::PopMatrix();
}

// Sweeps a slab or beam along the line. The line type picks both the section and the faces that
// are drawn.
void CDocumentRenderer::object_track_road_cube(LineItem* line, double, GLuint top, GLuint side,
                                               GLuint bottom, double s0, double s1, bool) {
    if (line == nullptr || line->GetRailType() == kRailTooShort) return;
    tracksweep::EnsureDepths(line);
    const RenderInfo& r = renderInfo;
    const SInt32 type = line->GetLineItemType();
    // The ordinary road is the starting value, so a type with no case below, kLineRail among them,
    // keeps its section.
    RoadSection section{r.roadWidth, r.roadHeight, r.roadRaise};
    switch (type) {
    // With no raise and no height the ballast lies at the line's own level. Only its top is drawn
    // further down, so it needs no thickness.
    case LineItem::kLineBallastRoad: section = {r.ballastRoadWidth, 0.0, 0.0}; break;
    case LineItem::kLineRoadOther:
        section = {r.railGauge, r.railThickness * kOtherRoadHeightPerRail, r.roadRaise};
        break;
    case LineItem::kLineMonorailStraddle:
        section = {r.straddleWidth, r.straddleHeight, r.straddleRaise};
        break;
    case LineItem::kLineMonorailSuspended:
        section = {r.suspendedWidth, r.suspendedHeight, r.suspendedRaise};
        break;
    default: break;
    }
    RailInfo info;
    line->GetRailInfo(info);
    const eRailType shape = line->GetRailType();
    double begin = 0.0, end = 0.0;
    line->GetDiagonalSurplusPixels(begin, end);
    const SInt32 count = SInt32(line->GetPtList().size()) - 1;
    const Walk walk(*line, shape, info, count, shape != kRailSideCurve, begin, end, r.trackWidth,
                    r.trackHeight);
    // The radius is scaled from cell units to drawing units: half of kCellUnits at a track width
    // of 10 gives 5. Other shapes have their section centred on the line.
    const double offset = tracksweep::IsCurvedShape(shape)
                              ? info.radius / tracksweep::kCellUnits * r.trackWidth
                              : 0.0;
    const Section faces(walk, offset, section.width, section.raise,
                        section.raise - section.height);
    // Both values zero means the caller leaves the repeat to this method. One repeat then covers a
    // length equal to the slab's width: a length of 30 on a width of 10 gives s1 = 3. The width
    // test prevents a division by zero.
    if (s0 == 0.0 && s1 == 0.0 && section.width > 0.0)
        s1 = line->GetGLLength(r.trackWidth) / section.width;

    placed::PushMatrix();
    glEnable(GL_TEXTURE_2D);
    BindFace(top);
    faces.DrawFace(Section::kTop, s0, s1, false, true);
    // Ballast has a top only, a line of type kLineRail a top and a bottom, and the remaining types
    // get their sides as well.
    if (type != LineItem::kLineBallastRoad) {
        BindFace(bottom);
        faces.DrawFace(Section::kBottom, s0, s1, false, true);
        if (type != LineItem::kLineRail) {
            BindFace(side);
            faces.DrawFace(Section::kFirstSide, s0, s1, true, true);
            faces.DrawFace(Section::kSecondSide, s0, s1, false, true);
        }
    }
    glDisable(GL_TEXTURE_2D);
    placed::PopMatrix();
}

// Draws a straight block whose two end points mark the middle of its width. The eight corners are
// worked out once, then each face is a strip of its own with one flat normal.
void CDocumentRenderer::object_track_road_texture_stick_cube(double width, double raise,
                                                             double height, SInt32 lineType,
                                                             const vertex& from, const vertex& to,
                                                             GLuint top, GLuint side,
                                                             GLuint bottom, double s0, double s1,
                                                             bool caps) {
    placed::PushMatrix();
    // A point straight below the start spans a vertical plane with the run, and the normal of that
    // plane points across the block. The run must have some horizontal extent: with from and to
    // one above the other, the three points lie on one line and give no plane. The half width is
    // multiplied by this normal, so its length must be 1.
    const vertex below{from.x, from.y - 1.0, from.z};
    vertex m = FaceNormal(from, to, below);
    const double half = width / 2.0;
    auto corner = [&](const vertex& p, double side, double lift) {
        return vertex{p.x + m.x * side, p.y + raise + lift, p.z + m.z * side};
    };
    const vertex t0 = corner(from, half, 0.0), t1 = corner(from, -half, 0.0);
    const vertex t2 = corner(to, -half, 0.0), t3 = corner(to, half, 0.0);
    const vertex b0 = corner(from, half, -height), b1 = corner(from, -half, -height);
    const vertex b2 = corner(to, -half, -height), b3 = corner(to, half, -height);
    const bool alongAxis = from.x == to.x || from.z == to.z;
    // A run parallel to neither x nor z has the top texture turned over across its width. The test
    // above is exact equality, so a tiny difference in both coordinates already counts as oblique.
    const double tA = alongAxis ? 0.0 : 1.0, tB = alongAxis ? 1.0 : 0.0;
    struct Corner {
        double s, t;
        const vertex* v;
    };
    // Corners must come in strip order, zigzag from edge to edge, as t0, t1, t3, t2 for the top.
    // Going round the outline instead would cross the two triangles and leave part of the face
    // open.
    auto strip = [](GLuint texture, const vertex& normal, std::initializer_list<Corner> corners) {
        BindFace(texture);
        placed::Begin(GL_TRIANGLE_STRIP);
        Normal(normal);
        for (const Corner& c : corners) {
            placed::TexCoord(c.s, c.t);
            Vertex(*c.v);
        }
        placed::End();
    };
    glEnable(GL_TEXTURE_2D);
    strip(top, FaceNormal(t0, t1, t2), {{s0, tA, &t0}, {s0, tB, &t1}, {s1, tA, &t3}, {s1, tB, &t2}});
    if (lineType != LineItem::kLineBallastRoad) {
        strip(bottom, FaceNormal(b0, b3, b2),
              {{0.0, 0.0, &b0}, {s1, 0.0, &b3}, {0.0, tB, &b1}, {s1, tB, &b2}});
        strip(side, FaceNormal(t0, t3, b3),
              {{s0, tA, &t3}, {s0, tB, &b3}, {s1, tA, &t0}, {s1, tB, &b0}});
        strip(side, FaceNormal(t1, b1, b2),
              {{s0, tA, &t1}, {s0, tB, &b1}, {s1, tA, &t2}, {s1, tB, &b2}});
        if (caps) {
            strip(side, FaceNormal(t0, b0, b1),
                  {{0.0, 0.0, &t0}, {0.0, 1.0, &b0}, {1.0, 0.0, &t1}, {1.0, 1.0, &b1}});
            strip(side, FaceNormal(t2, b2, b3),
                  {{0.0, 0.0, &t2}, {0.0, 1.0, &b2}, {1.0, 0.0, &t3}, {1.0, 1.0, &b3}});
        }
    }
    glDisable(GL_TEXTURE_2D);
    placed::PopMatrix();
}

namespace {

// The section and textures of the short forms, by line item type; false for a type
// without one (drawn as nothing).
bool ShortFormSection(const CDocumentRenderer::RenderInfo& r, SInt32 type, RoadSection& out,
                      tracktextures::RoadTextures& textures) {
    // Ballast takes the road's height and raise here; the curved short form sets both to zero
    // afterwards, the straight one passes them on as they are.
    switch (type) {
    case LineItem::kLineRoad: out = {r.roadWidth, r.roadHeight, r.roadRaise}; break;
    case LineItem::kLineBallastRoad: out = {r.ballastRoadWidth, r.roadHeight, r.roadRaise}; break;
    case LineItem::kLineMonorailStraddle:
        out = {r.straddleWidth, r.straddleHeight, r.straddleRaise};
        break;
    case LineItem::kLineMonorailSuspended:
        out = {r.suspendedWidth, r.suspendedHeight, r.suspendedRaise};
        break;
    // Leaves out and textures untouched, so callers must test the result before using them.
    default: return false;
    }
    textures = tracktextures::PieceTextures(type);
    return true;
}

} // namespace

void CDocumentRenderer::object_track_road_texture_stick_cube(SInt32 lineType, const vertex& from,
                                                             const vertex& to, double s0,
                                                             double s1) {
    RoadSection section;
    tracktextures::RoadTextures textures;
    if (!ShortFormSection(renderInfo, lineType, section, textures)) {
        // The block has neither width nor height, so its faces have no area and fill no pixels,
        // though the drawing calls still run.
        object_track_road_texture_stick_cube(0.0, 0.0, 0.0, lineType, from, to, 0, 0, 0, s0, s1,
                                             false);
        return;
    }
    object_track_road_texture_stick_cube(section.width, section.raise, section.height, lineType,
                                         from, to, TextureName(textures.top),
                                         TextureName(textures.side), TextureName(textures.bottom),
                                         s0, s1, false);
}

// Builds a curved block around the origin, the centre of the curve. The sweep starts on the
// negative z axis and turns by step per segment, while height and texture position advance evenly.
void CDocumentRenderer::object_track_road_texture_circle_cube(
    SInt32 lineType, double radius, double total, double step, double begin, double end,
    double width, double raise, double height, GLuint top, GLuint side, GLuint bottom, double s0,
    double s1) {
    // A zero step, a step of opposite sign to total, or a total shorter than one step draws
    // nothing. The negated comparison also turns away a NaN.
    const double ratio = step != 0.0 ? total / step : 0.0;
    if (!(ratio >= 1.0) || !std::isfinite(ratio)) return;
    // A bound on the segments, far beyond any curve of a cell.
    constexpr double kMaxSegments = 3600.0;
    // Only whole steps are drawn: 95 by 10 gives 9 segments covering 90. The limit must apply
    // before the conversion, since converting a double beyond the integer's range is undefined.
    const SInt32 n = SInt32(std::min(std::trunc(ratio), kMaxSegments));
    const double dh = (end - begin) / n;
    const double ds = (s1 - s0) / n;
    placed::PushMatrix();
    glEnable(GL_TEXTURE_2D);
    // The first pair is the outer edge, the second the inner: radius 10 and width 4 put them at z
    // -12 and -8.
    double ax = 0.0, az = -(radius + width / 2.0);
    double bx = 0.0, bz = -(radius - width / 2.0);
    auto strip = [](GLuint texture, const vertex& normal, std::initializer_list<std::pair<
                                                              std::pair<double, double>, vertex>>
                                                              corners) {
        BindFace(texture);
        placed::Begin(GL_TRIANGLE_STRIP);
        Normal(normal);
        for (const auto& [st, v] : corners) {
            placed::TexCoord(st.first, st.second);
            Vertex(v);
        }
        placed::End();
    };
    for (SInt32 i = 0; i < n; ++i) {
        double dx = ax, dz = az, cx = bx, cz = bz;
        COpenGLUtil::calc_rotate(step, dx, dz, 0.0, 0.0, false);
        COpenGLUtil::calc_rotate(step, cx, cz, 0.0, 0.0, false);
        const double yNear = raise + begin + dh * i, yFar = raise + begin + dh * (i + 1);
        const vertex a{ax, yNear, az}, b{bx, yNear, bz}, c{cx, yFar, cz}, d{dx, yFar, dz};
        const vertex a2{ax, yNear - height, az}, b2{bx, yNear - height, bz};
        const vertex c2{cx, yFar - height, cz}, d2{dx, yFar - height, dz};
        const double sn = s0 + ds * i, sf = s0 + ds * (i + 1);
        strip(top, {0.0, 1.0, 0.0}, {{{sn, 0.0}, a}, {{sn, 1.0}, b}, {{sf, 0.0}, d}, {{sf, 1.0}, c}});
        if (lineType != LineItem::kLineBallastRoad) {
            strip(bottom, {0.0, -1.0, 0.0},
                  {{{sn, 0.0}, b2}, {{sn, 1.0}, a2}, {{sf, 0.0}, c2}, {{sf, 1.0}, d2}});
            strip(side, FaceNormal(a, d, a2),
                  {{{sn, 1.0}, a2}, {{sn, 0.0}, a}, {{sf, 1.0}, d2}, {{sf, 0.0}, d}});
            strip(side, FaceNormal(b, b2, c),
                  {{{sn, 0.0}, b}, {{sn, 1.0}, b2}, {{sf, 0.0}, c}, {{sf, 1.0}, c2}});
        }
        // The far edge becomes the next near edge, so neighbouring segments share identical
        // corners and no crack opens between them.
        ax = dx, az = dz, bx = cx, bz = cz;
    }
    glDisable(GL_TEXTURE_2D);
    placed::PopMatrix();
}

void CDocumentRenderer::object_track_road_texture_circle_cube(SInt32 lineType, double radius,
                                                              double total, double step,
                                                              double begin, double end,
                                                              double length) {
    // Types without a section of their own draw nothing.
    RoadSection section;
    tracktextures::RoadTextures textures;
    if (!ShortFormSection(renderInfo, lineType, section, textures)) return;
    // Lays the ballast at the heights begin and end themselves. This must follow the lookup, which
    // fills in the road's values.
    if (lineType == LineItem::kLineBallastRoad) section.raise = section.height = 0.0;
    constexpr double kMonorailRepeat = 3.0;
    const bool road = lineType == LineItem::kLineRoad || lineType == LineItem::kLineBallastRoad;
    // Roads repeat their texture once per drawing unit of length: a length of two cells at a track
    // width of 5 gives 10. Monorail beams repeat it three times however long the curve is.
    const double s1 = road ? length / tracksweep::kCellUnits * renderInfo.trackWidth
                           : kMonorailRepeat;
    object_track_road_texture_circle_cube(lineType, radius, total, step, begin, end,
                                          section.width, section.raise, section.height,
                                          TextureName(textures.top), TextureName(textures.side),
                                          TextureName(textures.bottom), 0.0, s1);
}
