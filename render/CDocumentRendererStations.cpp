// CDocumentRenderer: the last controls of a track cell: the station platform with or
// without its name board, the level crossing whose booms fall while a train holds it, and
// the buffer stop; each turned to the side of the cell its frame lies on, and recorded placed
// on the CPU so that its list replays in as few draws as its textures allow.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CentredBox.h"
#include "geometry/FlatCard.h"
#include "geometry/RoundSolid.h"
#include "model/CTrackControlItem.h"
#include "model/LineItem.h"
#include "render/PlacedDraw.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

namespace {

using Control = CTrackControlItem;

constexpr SInt16 kCellUnits = 40;
constexpr SInt16 kHalfCellUnits = 20;
constexpr double kQuarterTurn = 90.0;
constexpr double kHalfTurn = 180.0;

// Built-in display lists and textures.
constexpr unsigned long kStationBoardList = 107;
constexpr unsigned long kStationPlatformList = 127;
constexpr unsigned long kStopperList = 87;
// A crossing's two barriers with their booms up, and with them down.
constexpr unsigned long kCrossingOpenListBase = 227;
constexpr unsigned long kCrossingClosedListBase = 247;
constexpr SInt32 kPlatformTexture = 29;
constexpr SInt32 kStopperSignTexture = 5;
constexpr SInt32 kNameBoardTexture = 9;
constexpr SInt32 kBoomTexture = 10;
constexpr float kGrey = 0.5f;

// Station sizes per cell size: the platform's half-height and its depth, a rail gauge
// less a twentieth; the board, its posts and the board's faces.
constexpr double kPlatformHalfHeight = 0.0625;
constexpr double kPlatformDepth = 0.25 * 0.95;
constexpr double kBoardX = 0.5, kBoardY = 0.475, kBoardZ = 0.025;
constexpr double kBoardWidth = 0.5, kBoardHeight = 0.25, kBoardThickness = 0.05;
constexpr double kBoardFace = 0.0255;
constexpr double kPostXs[] = {0.3, 0.7};
constexpr double kPostY = 0.175, kPostRadius = 0.02, kPostLength = 0.35;
constexpr SInt32 kRoundSlices = 8;

// Crossing sizes per cell size.
constexpr double kBarrierInset = 0.075;
constexpr double kPostSide = 0.15, kPostHeight = 0.3;
constexpr double kOpenBoomY = 0.65, kClosedBoomY = 0.3, kClosedBoomX = 0.5;
constexpr double kBoomRadius = 1.0 / 50.0, kBoomLength = 0.7;

// The buffer stop's block per rail gauge: its thickness, and its sign's distance and size.
constexpr double kBlockDepth = 0.25;
constexpr double kSignOffset = 0.2525;
constexpr double kSignSize = 0.5;

// The turn of a crossing or buffer stop toward the side its frame touches.
double SideTurn(const Rect& f) {
    if (f.right == kCellUnits) return 0.0;
    if (f.bottom == kCellUnits) return -kQuarterTurn;
    if (f.left == 0) return -kHalfTurn;
    if (f.top == 0) return -3.0 * kQuarterTurn;
    return 0.0;
}

// The turn of a station by its frame, first match wins; -1 matches any value.
struct StationTurn {
    SInt16 left, top, right, bottom;
    double angle;
};
constexpr SInt16 kAny = -1;
constexpr SInt16 kInner = kCellUnits - 1;
constexpr StationTurn kStationTurns[] = {
    {0, 0, kAny, kInner, 0.0},         {1, 0, kCellUnits, kAny, -90.0},
    {kAny, 1, kCellUnits, kCellUnits, -180.0}, {0, kAny, kInner, kCellUnits, -270.0},
    {kAny, 0, kCellUnits, kInner, 0.0}, {0, 0, kInner, kAny, 90.0},
    {0, 1, kAny, kCellUnits, 180.0},   {1, kAny, kCellUnits, kCellUnits, 270.0},
};

bool Matches(SInt16 want, SInt16 value) { return want == kAny || want == value; }

double StationAngle(const Rect& f) {
    for (const StationTurn& t : kStationTurns)
        if (Matches(t.left, f.left) && Matches(t.top, f.top) && Matches(t.right, f.right) &&
            Matches(t.bottom, f.bottom))
            return t.angle;
    return 0.0;
}

// Turns the model view, or the current placement, about +y through the cell's centre.
void TurnAboutCentre(double angle, double c) {
    placed::Translate(0.5 * c, 0.0, 0.5 * c);
    placed::Rotate(angle, 0, 1, 0);
    placed::Translate(-0.5 * c, 0.0, -0.5 * c);
}

struct Corner {
    double s, t, x, y, z;
};
void Strip(const vertex& normal, std::initializer_list<Corner> corners) {
    placed::Begin(GL_TRIANGLE_STRIP);
    placed::Normal(normal);
    for (const Corner& k : corners) {
        placed::TexCoord(k.s, k.t);
        placed::Vertex(k.x, k.y, k.z);
    }
    placed::End();
}

// The platform, a textured box from x 0 to c, y 0 to 0.125c and z 0 to its depth.
void Platform(double c, bool shadow, float alpha) {
    const double p = kPlatformDepth * c;
    const double x = 0.5 * c, y = kPlatformHalfHeight * c, z = 0.5 * p;
    const double s = c / p; // the texture repeats once per platform depth
    if (!shadow) {
        placed::Color(kGrey, kGrey, kGrey, alpha);
        glEnable(GL_TEXTURE_2D);
        CDocumentRenderer::BindBuildinTextureByID(kPlatformTexture);
    }
    placed::PushMatrix();
    placed::Translate(x, y, z);
    Strip({0, 1, 0}, {{0, 0, -x, y, -z}, {0, 1, -x, y, z}, {s, 0, x, y, -z}, {s, 1, x, y, z}});
    Strip({0, -1, 0},
          {{0, 0, -x, -y, -z}, {s, 0, x, -y, -z}, {0, 1, -x, -y, z}, {s, 1, x, -y, z}});
    for (int side = 0; side < 2; ++side) {
        if (side == 1) placed::Rotate(kHalfTurn, 0, 1, 0);
        Strip({0, 0, 1}, {{0, 0, -x, y, z}, {0, 1, -x, -y, z}, {s, 0, x, y, z}, {s, 1, x, -y, z}});
        Strip({-1, 0, 0},
              {{0, 0, -x, y, -z}, {0, 1, -x, -y, -z}, {s, 0, -x, y, z}, {s, 1, -x, -y, z}});
    }
    placed::PopMatrix();
    glDisable(GL_TEXTURE_2D);
}

// The name board on its two posts, its picture on both faces (mirrored to read right when
// the winding in force is clockwise).
void NameBoard(double c, bool shadow, float alpha) {
    placed::Emitter out;
    if (!shadow) placed::Color(1.0f, 1.0f, 1.0f, alpha);
    placed::PushMatrix();
    placed::Translate(kBoardX * c, kBoardY * c, kBoardZ * c);
    geometry::CentredBox(out, kBoardWidth * c, kBoardHeight * c, kBoardThickness * c, 1.0, 1.0,
                         COpenGLUtil::cube_pipe_none, false);
    placed::PopMatrix();
    for (double x : kPostXs) {
        placed::PushMatrix();
        placed::Translate(x * c, kPostY * c, kBoardZ * c);
        placed::Rotate(kQuarterTurn, 1, 0, 0);
        geometry::Cylinder(out, kRoundSlices, kPostRadius * c, kPostLength * c);
        placed::PopMatrix();
    }
    if (shadow) return;
    placed::Color(1.0f, 1.0f, 1.0f, alpha);
    glEnable(GL_TEXTURE_2D);
    CDocumentRenderer::BindBuildinTextureByID(kNameBoardTexture);
    GLint winding = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &winding);
    const double s0 = winding == GL_CW ? 1.0 : 0.0, s1 = 1.0 - s0;
    const double w = 0.5 * kBoardWidth * c, h = 0.5 * kBoardHeight * c, z = kBoardFace * c;
    for (int face = 0; face < 2; ++face) {
        placed::PushMatrix();
        placed::Translate(kBoardX * c, kBoardY * c, kBoardZ * c);
        if (face == 1) placed::Rotate(kHalfTurn, 0, 1, 0);
        Strip({0, 0, 1}, {{s0, 0, -w, h, z}, {s0, 1, -w, -h, z}, {s1, 0, w, h, z}, {s1, 1, w, -h, z}});
        placed::PopMatrix();
    }
    glDisable(GL_TEXTURE_2D);
}

// Into the frame of the crossing's barrier on one side of the road, in a pushed matrix.
void BarrierFrame(int side, double c) {
    placed::PushMatrix();
    if (side == 1) TurnAboutCentre(kHalfTurn, c);
    placed::Translate(0.0, 0.0, kBarrierInset * c);
}

// Both barriers: their posts, then their booms, upright while open, across the road while
// closed; the posts grey and plain, the booms textured.
void Barriers(double c, float alpha, bool closed) {
    placed::Emitter out;
    glDisable(GL_TEXTURE_2D);
    placed::Color(kGrey, kGrey, kGrey, alpha);
    for (int side = 0; side < 2; ++side) {
        BarrierFrame(side, c);
        placed::Translate(0.0, 0.5 * kPostHeight * c, 0.0);
        geometry::FaceStripBox(out, kPostSide * c, kPostHeight * c, kPostSide * c);
        placed::PopMatrix();
    }
    placed::Color(1.0f, 1.0f, 1.0f, alpha);
    glEnable(GL_TEXTURE_2D);
    CDocumentRenderer::BindBuildinTextureByID(kBoomTexture);
    for (int side = 0; side < 2; ++side) {
        BarrierFrame(side, c);
        if (closed) {
            placed::Translate(kClosedBoomX * c, kClosedBoomY * c, 0.0);
        } else {
            placed::Translate(0.0, kOpenBoomY * c, 0.0);
            placed::Rotate(-kQuarterTurn, 0, 0, 1);
        }
        placed::Rotate(-kQuarterTurn, 0, 1, 0);
        geometry::Cylinder(out, kRoundSlices, kBoomRadius * c, kBoomLength * c);
        placed::PopMatrix();
    }
    glDisable(GL_TEXTURE_2D);
}

// The buffer stop's block against the turned cell's right side, and its sign.
void StopperBlock(double c, double q, bool shadow, float alpha) {
    placed::Emitter out;
    if (!shadow) {
        placed::Color(kGrey, kGrey, kGrey, 1.0f);
        glEnable(GL_TEXTURE_2D);
        CDocumentRenderer::BindBuildinTextureByID(kPlatformTexture);
    }
    placed::PushMatrix();
    TurnAboutCentre(-kQuarterTurn, c);
    placed::Translate(0.5 * c, 0.5 * q, 0.5 * kBlockDepth * q);
    geometry::FaceStripBox(out, q, q, kBlockDepth * q);
    if (!shadow) {
        glEnable(GL_TEXTURE_2D);
        CDocumentRenderer::BindBuildinTextureByID(kStopperSignTexture);
        placed::PushMatrix();
        placed::Color(1.0f, 1.0f, 1.0f, alpha);
        placed::Translate(0.0, 0.0, kSignOffset * q);
        placed::Rotate(kQuarterTurn, 0, 1, 0);
        geometry::FlatCard(out, kSignSize * q, kSignSize * q, 1.0, 1.0);
        placed::PopMatrix();
    }
    placed::PopMatrix();
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void CDocumentRenderer::object_station(bool shadow, float alpha, eDetail detail,
                                       CTrackControlItem* control) {
    if (control == nullptr) return;
    CTrackItem* item = CTrackItem::FindTrackCell(control->GetCTrackItem());
    if (item == nullptr) return;
    LineItem* line = item->GetLineItem(0, LineItem::kLineNone);
    if (line == nullptr) return;
    const std::size_t points = line->GetPtList().size();
    const double y =
        points == 0 ? 0.0
                    : item->CalcPointDepth(line, SInt32(points / 2), false) * renderInfo.trackHeight;
    const double c = renderInfo.trackWidth;
    Rect frame;
    control->GetFrame(frame);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(0.0, y, 0.0);
    if (!renderershared::IsEmptyFrame(frame)) TurnAboutCentre(StationAngle(frame), c);
    const bool board = control->GetControlType() == Control::kStation1;
    const unsigned long id = getBuildinItemDisplayListIndexID(
        board ? kStationBoardList : kStationPlatformList, detail, shadow);
    drawThroughList(id, [&] {
        placed::DrawPlaced([&] {
            glDisable(GL_TEXTURE_2D);
            Platform(c, shadow, alpha);
            if (board) NameBoard(c, shadow, alpha);
        });
    });
    glPopMatrix();
}

void CDocumentRenderer::object_crossing(bool shadow, float alpha, eDetail detail,
                                        CTrackControlItem* control) {
    if (control == nullptr || alpha == 0.0f || shadow) return;
    CTrackItem* item = CTrackItem::FindTrackCell(control->GetCTrackItem());
    if (item == nullptr || item->GetLine(0, LineItem::kLineRail) == nullptr) return;
    const double c = renderInfo.trackWidth;
    Rect frame;
    control->GetFrame(frame);
    const bool closed = control->GetControlValue() != 0;
    // A list for each pose and detail, recorded opaque; a fading crossing is drawn directly.
    const unsigned long id =
        alpha < 1.0f ? 0
                     : getBuildinItemDisplayListIndexID(
                           closed ? kCrossingClosedListBase : kCrossingOpenListBase, detail, false);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(0.0, getLandscapeTrackLineDepth(item), 0.0);
    TurnAboutCentre(SideTurn(frame), c);
    drawThroughList(id, [&] { placed::DrawPlaced([&] { Barriers(c, alpha, closed); }); });
    glPopMatrix();
}

void CDocumentRenderer::object_stopper(bool shadow, float alpha, eDetail detail,
                                       CTrackControlItem* control) {
    if (control == nullptr || alpha == 0.0f) return;
    const double c = renderInfo.trackWidth;
    Rect f;
    control->GetFrame(f);
    CTrackItem* item = CTrackItem::FindTrackCell(control->GetCTrackItem());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(0.0, item != nullptr ? getLandscapeTrackLineDepth(item) : 0.0, 0.0);
    glTranslated(0.5 * c, 0.0, 0.5 * c);
    // Along the side it stands on, to the middle of its frame.
    if (f.right == kCellUnits || f.left == 0)
        glTranslated(0.0, 0.0,
                     double(f.top + (f.bottom - f.top) / 2 - kHalfCellUnits) / kCellUnits * c);
    else if (f.bottom == kCellUnits || f.top == 0)
        glTranslated(double(f.left + (f.right - f.left) / 2 - kHalfCellUnits) / kCellUnits * c, 0.0,
                     0.0);
    glRotated(SideTurn(f), 0, 1, 0);
    glTranslated(-0.5 * c, 0.0, -0.5 * c);
    const unsigned long id = getBuildinItemDisplayListIndexID(kStopperList, detail, shadow);
    drawThroughList(id, [&] {
        placed::DrawPlaced([&] { StopperBlock(c, renderInfo.railGauge, shadow, alpha); });
    });
    glPopMatrix();
}
