// CDocumentRenderer: the bridge arches of the two arch stands, swept along a cell's first
// line: a deck under the line, two walls whose lower edge rises in a quarter circle from a
// pier to the deck, the two end faces and the curved underside.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/StGLColor.h"
#include "model/LineItem.h"
#include "render/TrackSweep.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

using tracksweep::FaceNormal;
using tracksweep::Normal;
using tracksweep::Vertex;
using tracksweep::Walk;
using ArchType = CDocumentRenderer::eArchType;

constexpr SInt32 kStoneTexture = 31;
constexpr SInt32 kBrickTexture = 53;
constexpr float kBrickColor[3] = {0.0f, 0.3f, 1.0f};
// The arch's radius falls short of the line's length by this fraction.
constexpr double kStoneShortfall = 0.15;
constexpr double kOtherShortfall = 0.25;
// The deck's thickness and the distance between the walls, per cell size.
constexpr double kDeckPerCell = 0.3;
constexpr double kWallsApartPerCell = 0.6;
// The brick arch's texture repeats twice as often along the line as the stone's.
constexpr double kBrickRepeat = 2.0;
// The underside's texture runs a quarter of the circle while its angle reaches this.
constexpr double kSpringingAngle = 45.0;
constexpr double kFullTurn = 360.0;
constexpr double kQuarterCircle = 2.0 * M_PI * 0.25;

bool Textured(ArchType type) { return type == ArchType::kArchStone || type == ArchType::kArchBrick; }

// The sizes of one arch along one walk, and its points.
struct Arch {
    const Walk& walk;
    double offset = 0.0; // the walls' centre: beside the walk (straight), about the centre (curved)
    double deck = 0.0;   // D
    double apart = 0.0;  // W
    double floor = 0.0;  // F
    double radius = 0.0; // R
    double length = 0.0; // L
    double pier = 0.0;   // P, the top of the pier
    bool band = false;   // the short corner shape: no opening, a band D deep under the deck

    SInt32 Count() const { return walk.Count(); }
    double Y(SInt32 i) const { return walk.Height(i); }
    // A point of the first (E0) or second (E1) wall's line at step i.
    vertex E(bool first, SInt32 i, double y) const {
        return walk.At(i, offset + (first ? apart : -apart) / 2.0, y);
    }
    // The distance along the line from the walk's start.
    double X(SInt32 i) const { return length * i / Count(); }
    // Whether step i lies under the opening, before the springing.
    bool UnderOpening(SInt32 i) const {
        const double spring = length > 0.0 ? radius / length : 0.0;
        return !band && double(i) / Count() < spring;
    }
    // The opening's height at step i: the deck's underside lowered along the circle.
    double Curve(SInt32 i) const {
        const double x = X(i);
        return Y(i) - deck - radius + std::sqrt(std::max(0.0, radius * radius - x * x));
    }
    // The top of the springing at step i.
    double SpringTop(SInt32 i) const { return std::min(Y(i) - deck - radius, pier); }
};

void TexturedPair(const vertex& normal, double s, double ta, const vertex& a, double tb,
                  const vertex& b, bool textured) {
    Normal(normal);
    if (textured) glTexCoord2d(s, ta);
    Vertex(a);
    if (textured) glTexCoord2d(s, tb);
    Vertex(b);
}

// The deck: both wall lines at the line's height, facing up.
void Deck(const Arch& a, double s0, double ds, bool textured) {
    vertex normal{0.0, 1.0, 0.0};
    glBegin(GL_TRIANGLE_STRIP);
    for (SInt32 i = 0; i <= a.Count(); ++i) {
        const vertex e0 = a.E(true, i, a.Y(i)), e1 = a.E(false, i, a.Y(i));
        if (i < a.Count()) {
            vertex next = a.E(false, i + 1, a.Y(i + 1));
            // The straight walk runs against the line, so its rise is taken the other way.
            if (a.walk.Straight()) next.y = e1.y - (next.y - e1.y);
            normal = FaceNormal(e0, e1, next);
        }
        TexturedPair(normal, s0 + ds * i, 0.0, e0, 1.0, e1, textured);
    }
    glEnd();
}

// One wall, from its top at the line's height down to the arch, and from the springing on
// down to the floor.
void Wall(const Arch& a, bool first, ArchType type, double s0, double ds) {
    const SInt32 n = a.Count();
    const double w = a.apart;
    const bool stone = type == ArchType::kArchStone, brick = type == ArchType::kArchBrick;
    vertex normal{0.0, 1.0, 0.0};
    SInt32 springStep = -1;
    double dsAfter = 0.0;
    glBegin(GL_TRIANGLE_STRIP);
    for (SInt32 i = 0; i <= n; ++i) {
        const double y = a.Y(i);
        const vertex upper = a.E(first, i, y);
        if (i < n) {
            const vertex next = a.E(first, i + 1, a.Y(i + 1));
            const vertex atFloor = a.E(first, i, a.floor);
            normal = first ? FaceNormal(next, atFloor, upper) : FaceNormal(upper, atFloor, next);
        }
        const double s = s0 + ds * i;
        double lower = a.floor;
        if (a.band) {
            lower = y - a.deck;
        } else if (a.UnderOpening(i)) {
            lower = a.Curve(i);
        } else if (springStep < 0) {
            springStep = i;
            const double top = a.SpringTop(i);
            const vertex spring = a.E(first, i, top);
            if (stone) TexturedPair(normal, s, y / w, upper, top / w, spring, true);
            else TexturedPair(normal, s, 0.0, upper, 1.0, spring, brick);
            if (brick) {
                // The brick wall's pier starts a strip of its own, its texture across again.
                glEnd();
                glBegin(GL_TRIANGLE_STRIP);
                dsAfter = i < n ? 1.0 / (n - i) : 0.0;
                TexturedPair(normal, 1.0, 0.0, upper, (y - a.floor) / w, spring, true);
            }
        }
        const vertex low = a.E(first, i, lower);
        if (stone) {
            TexturedPair(normal, s, y / w, upper, lower / w, low, true);
        } else if (brick && springStep >= 0) {
            TexturedPair(normal, 1.0 + dsAfter * (i - springStep), 0.0, upper, (y - lower) / w,
                         low, true);
        } else {
            TexturedPair(normal, s, 0.0, upper, 1.0, low, brick);
        }
    }
    glEnd();
}

// The faces at the walk's two ends: the deck's thickness at its start, down to the floor
// (or the band's depth) at its end.
void Ends(const Arch& a, ArchType type) {
    const bool textured = Textured(type);
    const double w = a.apart;
    const double y0 = a.Y(0);
    const vertex e0 = a.E(true, 0, y0), e1 = a.E(false, 0, y0);
    const vertex e0Low = a.E(true, 0, y0 - a.deck), e1Low = a.E(false, 0, y0 - a.deck);
    const double t = type == ArchType::kArchStone ? a.deck / w : 1.0;
    const vertex startNormal = FaceNormal(e0, e0Low, e1);
    glBegin(GL_TRIANGLE_STRIP);
    TexturedPair(startNormal, 0.0, 0.0, e0, t, e0Low, textured);
    TexturedPair(startNormal, 1.0, 0.0, e1, t, e1Low, textured);
    glEnd();

    const SInt32 n = a.Count();
    const double y1 = a.Y(n);
    const double foot = a.band ? y1 - a.deck : a.floor;
    const vertex f0 = a.E(true, n, y1), f1 = a.E(false, n, y1);
    const vertex f0Foot = a.E(true, n, foot), f1Foot = a.E(false, n, foot);
    const vertex normal = FaceNormal(f1, f0Foot, f0);
    glBegin(GL_TRIANGLE_STRIP);
    TexturedPair(normal, 1.0, 0.0, f1, (y1 - foot) / w, f1Foot, textured);
    TexturedPair(normal, 0.0, 0.0, f0, (y1 - foot) / w, f0Foot, textured);
    glEnd();
}

// The underside: along the circle up to the springing, where it closes the opening down
// the pier to the floor; for the short corner shape a flat band under the deck.
void Underside(const Arch& a, bool textured) {
    const double w = a.apart;
    const double quarter = a.radius * kQuarterCircle;
    vertex normal{0.0, -1.0, 0.0};
    vertex previous{};
    bool first = true;
    // One pair across the underside at step i and the height, facing down.
    auto across = [&](SInt32 i, double y, double t) {
        const vertex e0 = a.E(true, i, y), e1 = a.E(false, i, y);
        if (!first) normal = FaceNormal(previous, e0, e1);
        first = false;
        previous = e0;
        Normal(normal);
        if (textured) glTexCoord2d(1.0, t);
        Vertex(e1);
        if (textured) glTexCoord2d(0.0, t);
        Vertex(e0);
    };
    glBegin(GL_TRIANGLE_STRIP);
    for (SInt32 i = 0; i <= a.Count(); ++i) {
        if (a.band) {
            across(i, a.Y(i) - a.deck, a.X(i) / w);
        } else if (a.UnderOpening(i)) {
            const double x = a.X(i);
            const double u = std::sqrt(std::max(0.0, a.radius * a.radius - x * x));
            double phi = COpenGLUtil::calc_angle(0.0, a.radius, x, u);
            if (phi != 0.0) phi = kFullTurn - phi;
            across(i, a.Curve(i), quarter * (phi / kSpringingAngle) / w);
        } else {
            across(i, a.pier, quarter / w);
            across(i, a.floor, (quarter + a.pier) / w);
            break;
        }
    }
    glEnd();
}

} // namespace

void CDocumentRenderer::object_original_track_arch(CTrackItem* item, eArchType type, bool shadow,
                                                   float alpha, double ground) {
    if (item == nullptr) return;
    LineItem* line = item->GetLineItem(0, LineItem::kLineNone);
    if (line == nullptr) return;
    RailInfo info;
    line->GetRailInfo(info);
    const eRailType shape = line->GetRailType();
    const double c = renderInfo.trackWidth;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    tracksweep::PlaceInCell(info, c);
    object_original_track_road_translate_rotate(shape, info);
    GLuint texture = 0;
    double s1 = 0.0;
    switch (type) {
    case kArchStone: texture = GetBuildinTextureName(kStoneTexture); break;
    case kArchBrick: texture = GetBuildinTextureName(kBrickTexture); break;
    default: s1 = 1.0; break;
    }
    object_track_arch_cube(line, ground, texture, texture, type, 0.0, s1, shadow, alpha);
    glPopMatrix();
}

void CDocumentRenderer::object_track_arch_cube(LineItem* line, double ground, GLuint deckTexture,
                                               GLuint wallTexture, eArchType type, double s0,
                                               double s1, bool shadow, float alpha) {
    if (line == nullptr) return;
    const eRailType shape = line->GetRailType();
    if (shape < kRailStraight || shape > kRailDiagonal) return;
    tracksweep::EnsureDepths(line);
    RailInfo info;
    line->GetRailInfo(info);
    const RenderInfo& r = renderInfo;
    const double c = r.trackWidth;
    double begin = 0.0, end = 0.0;
    if (tracksweep::IsStraightShape(shape)) calc_diagonal_track_surplus_pixel(line, begin, end);
    const Walk walk(*line, shape, info, info.divisionCount, shape != kRailSideCurve, begin, end,
                    c, r.trackHeight);

    Arch a{walk};
    a.offset = tracksweep::IsCurvedShape(shape) ? info.radius / tracksweep::kCellUnits * c : 0.0;
    a.deck = kDeckPerCell * c;
    a.apart = kWallsApartPerCell * c;
    a.floor = std::isfinite(ground) ? std::min(ground, 0.0) : 0.0;
    a.length = line->GetGLLength(c);
    if (!std::isfinite(a.length)) a.length = 0.0;
    a.radius = a.length * (1.0 - (type == kArchStone ? kStoneShortfall : kOtherShortfall));
    a.band = shape == kRailCornerArc;
    a.pier = std::max(walk.Height(walk.Count()) - a.floor - a.radius - a.deck, 0.0);
    if (s0 == 0.0 && s1 == 0.0) {
        const double stretch = a.length / (kWallsApartPerCell * c);
        s1 = type == kArchStone ? stretch : type == kArchBrick ? kBrickRepeat * stretch : 1.0;
    }
    const double ds = (s1 - s0) / walk.Count();
    const bool textured = Textured(type);
    const bool brick = type == kArchBrick;

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    StGLFrontFace winding;
    if (tracksweep::IsMirrored(info)) winding.ReverseFrontFace();
    glEnable(GL_TEXTURE_2D);
    auto bind = [&](GLuint texture) {
        BindBuildinTextureByName(texture);
        if (!brick) return;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (!shadow) glColor4f(kBrickColor[0], kBrickColor[1], kBrickColor[2], alpha);
    };
    bind(deckTexture);
    Deck(a, s0, ds, textured);
    bind(wallTexture);
    {
        // The first wall's strip runs the other way round about its face.
        StGLFrontFace flipped;
        flipped.ReverseFrontFace();
        Wall(a, true, type, s0, ds);
    }
    bind(wallTexture);
    Wall(a, false, type, s0, ds);
    Ends(a, type);
    Underside(a, textured);
    if (brick) glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
