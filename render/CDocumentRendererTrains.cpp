// CDocumentRenderer: the vehicles of the layout: each visible vehicle's 3D item at the place
// and attitude the simulation computed (on its side after a collision), its wheel sets, its
// cab speedometer and its head lights at night; and the smoke puffs of running steam
// locomotives, each locomotive with its own puffs.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CTrainItemWheel.h"
#include "render/RendererShared.h"
#include "util/CMisc.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

using renderershared::DrawsGL;

// A vehicle after a collision lies on its side this much higher.
constexpr double kClashLiftPerTrainHeight = 0.5;
constexpr double kClashLiftPerRail = 1.1;
constexpr SInt32 kBeamTexture = 11;
constexpr SInt32 kSmokeTexture = 13;
// Puffs: their start, their growth per ageing step, and when they go.
constexpr double kPuffSize = 0.5;
constexpr double kPuffThreshold = 0.1;
// One ageing step adds this to size and threshold alike. Size ends a puff first: ten steps take it
// from 0.5 to about 1.0, while the threshold only goes from 0.1 to about 0.6.
constexpr double kPuffStep = 0.05;
constexpr double kPuffTurn = 10.0;
constexpr double kFullTurn = 360.0;
constexpr double kPuffAgeSeconds = 0.01;
constexpr double kPuffEverySeconds = 1.0;
constexpr double kPuffEnd = 1.0;
// More puffs than this per locomotive are never alive at once (one a second, each living
// a fraction of a second); a bound keeps a stalled clock from piling them up.
constexpr std::size_t kMaxPuffsPerLocomotive = 64;


// Relies on the drawn types standing next to each other in the enum, between these two.
bool IsDrawnType(CTrainItem::eTrainType type) {
    return type >= CTrainItem::kSteamLocomotive && type <= CTrainItem::kSuspendedMonorail;
}

bool Finite(const vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Tests whether the vehicle can be seen, by frustum first and then by landscape, before any
// drawing starts.
void CDocumentRenderer::drawRendererTrain(ItemData& item, bool shadow, SInt32 light) {
    CTrainItem* train = item.trainItem;
    if (train == nullptr) return;
    vertex eye, at;
    if (calcCamera_eyeAt(eye, at) == 0) return;
    const RenderInfo& r = renderInfo;
    const vertex scale{r.trackWidth, r.trackHeight, r.trackWidth};
    vertex p, next;
    if (!train->GetPoint(scale, p) || !train->GetNextPoint(scale, next) || !Finite(p)) return;
    // This works out to half the landscape cell: track width 10 and cell size 8 give e = 1 and
    // half = 4.
    const double e = (r.trackWidth - r.landscapeCellSize) / 2.0;
    const double half = 0.5 * r.trackWidth - e;
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox({p.x - half, p.y, p.z - half},
                                               {p.x + half, p.y + r.trackWidth, p.z + half}, box);
    if (!frustum.BoxCylinderVisible(boxViewFor(eye, at), box, false)) return;
    if (calcLandscapeClipping(eye, box) != 0) return;
    if (DrawsGL()) drawRendererTrainGL(item, shadow, light);
}

void CDocumentRenderer::drawRendererTrainGL(ItemData& item, bool shadow, SInt32 light) {
    CTrainItem* train = item.trainItem;
    const RenderInfo& r = renderInfo;
    const double c = r.trackWidth;
    vertex position;
    double heading = 0.0, slope = 0.0;
    train->GetGLPosition({c, r.trackHeight, c}, position, heading, slope);
    // Returning here, ahead of glPushMatrix and initializeShadow, leaves nothing to undo.
    if (!Finite(position) || !std::isfinite(heading) || !std::isfinite(slope)) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    initializeShadow(shadow, light, item.alpha);
    // OpenGL applies the last transform first: the model is tilted by its slope about z, turned to
    // its heading about y, then moved into place.
    glTranslated(position.x, position.y, position.z);
    glRotated(heading, 0, 1, 0);
    glRotated(slope, 0, 0, 1);
    if (train->IsClash()) {
        // The lift follows the vehicle's own tilted vertical, and the roll below acts on the model
        // before it. Train height 4 and rail thickness 0.2 give 2 + 0.22 = 2.22.
        glTranslated(0.0, kClashLiftPerTrainHeight * r.trainHeight +
                              kClashLiftPerRail * r.railThickness, 0.0);
        glRotated(-90.0, 1, 0, 0);
    }
    C3DItemObject* object = train->GetC3DItemObject();
    if (IsDrawnType(train->GetTrainType()) && object != nullptr) {
        object->drawGL(c, shadow, item.alpha, item.detail);
        // The shadow pass draws the body alone. The speedometer also needs full opacity, and the
        // beams are left out at a brightness of exactly 1.0.
        if (!shadow) {
            object_train_wheel(train, false, item.alpha, item.detail);
            if (item.alpha == 1.0f) object_train_speedometer(train, object);
            if (GetLight0Brightness() != 1.0)
                object->drawGL_Light(true, c, GetBuildinTextureName(kBeamTexture), false);
        }
    }
    terminateShadow(shadow);
    glPopMatrix();
}

void CDocumentRenderer::object_train_wheel(CTrainItem* train, bool shadow, float alpha,
                                           eDetail detail) {
    if (train == nullptr || shadow) return;
    CTrainItemWheel* wheel = train->GetCTrainItemWheel();
    if (wheel == nullptr) return;
    const RenderInfo& r = renderInfo;
    CTrainItemWheel::WheelDrawInfo info{};
    wheel->GetTrainWheelDrawInfo(train->GetC3DItemObject(), r.trackWidth, r.railGauge,
                                 r.railThickness, info);
    if (DrawsGL()) wheel->drawGL(info, r.trackWidth, false, alpha, detail);
}

void CDocumentRenderer::drawRendererTrainSmoke() {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    // Puffs of vehicles that have gone go with them.
    std::erase_if(smokePuffs, [](const CSmokeObj& puff) {
        return CTrainItem::FindCTrainItem(puff.owner) == nullptr;
    });
    // The clearing above comes before this test, so puffs of vanished vehicles go even when there
    // is no controller.
    if (controler == nullptr) return;
    for (CTrainItem* train : controler->GetCTrainItemList())
        if (DrawsGL()) object_train_smoke(train);
}

// Wraps drawTrainSmoke, which can return at several points, so that colour and blend function are
// set again on each of those paths.
void CDocumentRenderer::object_train_smoke(CTrainItem* train) {
    if (train == nullptr || train->GetCTrackItem() == nullptr || !train->IsSteamLocomotive())
        return;
    GLfloat savedColor[4];
    glGetFloatv(GL_CURRENT_COLOR, savedColor);
    drawTrainSmoke(train);
    glColor4fv(savedColor);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Creates, draws and ages one locomotive's puffs in a single pass. Ageing happens only here, so
// the puffs stand still whenever an early return skips it, as when alpha comes out as zero.
void CDocumentRenderer::drawTrainSmoke(CTrainItem* train) {
    const RenderInfo& r = renderInfo;
    const double c = r.trackWidth;
    vertex eye, at;
    if (calcCamera_eyeAt(eye, at) == 0) return;
    CTrackItem* track = train->GetCTrackItem();
    const TrackCell cell = track->GetTrackCell();
    const vertex centre{c * cell.column + 0.5 * c, track->GetLevel() * r.trackHeight,
                        c * cell.row + 0.5 * c};
    const double distance =
        std::sqrt((eye.x - centre.x) * (eye.x - centre.x) + (eye.y - centre.y) * (eye.y - centre.y) +
                  (eye.z - centre.z) * (eye.z - centre.z));
    eDetail detail = kDetailFull;
    float alpha = 1.0f;
    getDistanceDetailTransparentBlend(float(distance), detail, alpha);
    if (!(alpha > 0.0f)) return;
    const vertex scale{c, r.trackHeight, c};
    vertex p, position;
    double heading = 0.0, slope = 0.0;
    train->GetPoint(scale, p);
    train->GetGLPosition(scale, position, heading, slope);
    C3DItemObject* object = train->GetC3DItemObject();
    if (object == nullptr) return;
    // The smoke point turned with the vehicle: slope about z, then heading about y.
    vertex origin;
    object->GetSmoke(c, origin);
    CVector::rotate(float(slope), 0.0f, 0.0f, 1.0f, origin);
    CVector::rotate(float(heading), 0.0f, 1.0f, 0.0f, origin);
    origin = {origin.x + p.x, origin.y + p.y, origin.z + p.z};

    const double now = CMisc::ClockTimeSecond();
    const CTrainControler* controler = CTrainControler::GetCTrainControler();
    const CTrainItem::Id owner = train->GetId();
    const auto own = [owner](const CSmokeObj& puff) { return puff.owner == owner; };
    // Only new puffs depend on the simulation running; those already in the air go on ageing
    // below.
    if (controler != nullptr && controler->IsRunning() && train->IsRunning() && Finite(origin)) {
        const double last = train->GetLocomotiveSmokeTime();
        const double since = now - last;
        // A puff is due when none has been timed yet (last is 0) and once more than a second has
        // passed: with last at 5.0, not at 5.4 but at 6.1. An unchanged clock also counts as due,
        // and there the count of own puffs sets the limit.
        if ((last == 0.0 || since == 0.0 || since > kPuffEverySeconds) &&
            std::size_t(std::count_if(smokePuffs.begin(), smokePuffs.end(), own)) <
                kMaxPuffsPerLocomotive) {
            // The position is stored in world coordinates, so the puff stays behind as the
            // locomotive moves on.
            smokePuffs.push_back({owner, origin, kPuffSize, kPuffThreshold, 0.0, now});
            train->SetLocomotiveSmokeTime(now);
        }
    }

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_BLEND);
    // Adds the smoke to the colour behind it, so the order of the puffs does not matter. Depth
    // writing goes off below so that a near puff cannot hide a farther one drawn later.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glEnable(GL_TEXTURE_2D);
    BindBuildinTextureByID(kSmokeTexture);
    glDepthMask(GL_FALSE);
    const bool inTunnel = track->IsTunnelTrack();
    // Runs from the back because an erase shifts only the later elements, which have already been
    // visited. Testing before the decrement ends the loop at once on an empty list.
    for (std::size_t i = smokePuffs.size(); i-- > 0;) {
        CSmokeObj& puff = smokePuffs[i];
        if (puff.owner != owner) continue;
        glAlphaFunc(GL_GREATER, GLfloat(puff.threshold));
        // In a tunnel the puffs go undrawn but still age below.
        if (!inTunnel)
            COpenGLUtil::billboard(eye, puff.position, 0.5 * c * puff.size, 0.5 * c * puff.size,
                                   puff.angle, 1.0, 1.0);
        // At most one step per call, however much time has passed, so a puff's life also depends
        // on the frame rate.
        if (now - puff.time > kPuffAgeSeconds) {
            puff.threshold += kPuffStep;
            puff.size += kPuffStep;
            puff.position.y += kPuffStep * c;
            puff.angle += kPuffTurn;
            if (puff.angle > kFullTurn) puff.angle -= kFullTurn;
            puff.time = now;
        }
        // Must stay last in the loop body: after the erase, puff no longer refers to this element.
        if (puff.threshold > kPuffEnd || puff.size > kPuffEnd)
            smokePuffs.erase(smokePuffs.begin() + std::ptrdiff_t(i));
    }
    // Without this, glClear and later solid drawing would leave the depth buffer unwritten.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
