// CDocumentRenderer: the cab speedometer of a locomotive: a coloured body with three
// textured dials, and the hands while the camera rides the vehicle. The item editor draws
// the same speedometer without a renderer or vehicle.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrainItem.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Draws the speedometer in two stages: one overload takes position, turn, colour and speed from
// the item and the vehicle, and the other builds the picture from those plain values, so it also
// works with a null renderer and vehicle. Every size follows from the body's bounding box: R is
// half its depth along z and u, the dial radius, is a seventh of that. The dials go through a
// display list when a renderer is given, while the hands are drawn afresh because their angles
// follow the speed. Each stage works in its own pushed modelview matrix.
constexpr SInt16 kBodyItem = 132;
constexpr unsigned long kDialList = 307;
constexpr double kBodyPerSize = 0.25;
constexpr double kDialsPerHalfDepth = 7.0;
// Neighbouring centres lie 2.5 radii apart, which leaves half a radius between rims; the row spans
// -5.5 to 1.5 radii of the body's -7 to 7.
constexpr double kDialCentres[3] = {-4.5, -2.0, 0.5}; // along z, in dial radii
constexpr SInt32 kLastDialTexture = 4;                // dial k shows texture 4 - k
constexpr double kDegreesPerSpeed = 1.6875;
constexpr double kDialTilt = -45.0;
constexpr double kChannel = 255.0;

// Dial drawing: the face and rim rings, the picture's drop, the ticks, the hub, the hands.
constexpr SInt32 kFaceSlices = 32;
constexpr double kPictureDrop = 0.25;
constexpr double kPictureLift = 0.001; // of R, towards the viewer
constexpr double kLineLift = 0.002;
constexpr SInt32 kRimPoints = 32;
constexpr double kRimStep = 0.196349540625;
// Half a step back, so that the points lie evenly on both sides of angle zero.
constexpr double kRimStart = -0.0981747703125;
constexpr SInt32 kTicks = 60;
constexpr SInt32 kTicksPerMark = 6;
constexpr double kTickStep = 0.104719755;
// Starts 3 degrees back with ticks 6 degrees apart, so tick 36 stands at 36 * 6 - 3 = 213 degrees.
// That is a long mark, and the resting hand points at it.
constexpr double kTickStart = -0.0523598775;
constexpr double kMarkInner = 0.75;
constexpr double kTickInner = 0.875;
constexpr SInt32 kHubSlices = 12;
constexpr double kHubRadius = 0.125;
constexpr double kHandLength = 0.75;
constexpr GLfloat kHandWidth = 3.0f;
constexpr double kHandRest = 213.0;
constexpr double kHandMoving = 123.0;

// A range test, so it relies on the train views being consecutive enumerators.
bool IsTrainView(CDocumentRenderer::e3DViewType view) {
    return view >= CDocumentRenderer::kTrainViewAhead &&
           view <= CDocumentRenderer::kTrainViewBehind;
}

// Moves to a dial's centre, lifted by the share of R towards the viewer, facing it.
void ToDial(const vertex& centre, double lift, bool turn) {
    // The viewer is on the -x side, so callers pass a negative lift. The quarter turn swings the
    // local z axis round to -x and leaves angles counting anticlockwise as seen from there.
    glTranslated(centre.x + lift, centre.y, centre.z);
    if (turn) glRotated(-90.0, 0, 1, 0);
}

} // namespace

void CDocumentRenderer::object_train_speedometer(CTrainItem* train, C3DItemObject* item) {
    if (train == nullptr || item == nullptr || item->GetSpeedometerType() == 0) return;
    vertex raw;
    item->GetSpeedometer(raw);
    // A position of exactly zero on all axes counts as no speedometer.
    if (raw.x == 0.0 && raw.y == 0.0 && raw.z == 0.0) return;
    C3DItemObject* body = C3DItemObject::FindC3DItemObjectResID(kBodyItem);
    if (body == nullptr) return;
    body->SetUseDisplayList(false);
    const double c = renderInfo.trackWidth;
    vertex point;
    item->GetSpeedometer(c, point);
    double speed = train->GetSpeed();
    // A monorail vehicle that cannot drive shows the speed of its head train, if it has one.
    if (train->IsMonorail() && !train->IsCanDrive() && train->GetHeadTrain() != nullptr)
        speed = train->GetHeadTrain()->GetSpeed();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    object_train_speedometer(point, item->GetSpeedometerRotate(), item->GetSpeedometerColor(), c,
                             body, speed, this, train);
    glPopMatrix();
}

void CDocumentRenderer::object_train_speedometer(vertex position, double turn,
                                                 unsigned long colour, double size,
                                                 C3DItemObject* body, double speed,
                                                 CDocumentRenderer* renderer, CTrainItem* train) {
    if (body == nullptr) return;
    const double s = kBodyPerSize * size;
    vertex min, max;
    if (!body->GetBoundingBox(s, min, max)) return;
    const double R = (max.z - min.z) / 2.0, u = R / kDialsPerHalfDepth;
    // Tested before the first push, so leaving here keeps the matrix stack balanced.
    if (!std::isfinite(R) || !std::isfinite(speed)) return;
    vertex centres[3];
    for (int k = 0; k < 3; ++k) centres[k] = {0.0, 0.0, kDialCentres[k] * u};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(position.x, position.y, position.z);
    glRotated(-turn, 0, 1, 0);
    if (C3DObject* root = body->GetC3DObject()) root->SetRootColorEnabled(false);
    // Red, green and blue sit in the top three bytes and the lowest byte is ignored: 0xFF800000
    // gives 1.0, 0.5 and 0.0, roughly.
    glColor4d(double((colour >> 24) & 0xFF) / kChannel, double((colour >> 16) & 0xFF) / kChannel,
              double((colour >> 8) & 0xFF) / kChannel, 1.0);
    glPushMatrix();
    // Brings the top of the body down to the given position, which the dials below are also
    // measured from.
    glTranslated(0.0, -max.y, 0.0);
    body->drawGL(s, false, 1.0f, kDetailFull);
    glPopMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glTranslated(0.0, -u, 0.0);
    // The centres lie on the z axis, so this turn tilts each dial about its own centre, facing up
    // and towards -x, without moving it.
    glRotated(kDialTilt, 0, 0, 1);
    if (renderer != nullptr) {
        if (!renderer->callDisplayList(kDialList)) {
            renderer->createNewDisplayList(kDialList);
            object_train_speedometer_gauge(R, u, centres);
            renderer->endDisplayList();
        }
        if (train != nullptr && train->IsCameraTrain() && IsTrainView(renderer->Get3DViewType()))
            object_train_speedometer_hand(R, u, centres, speed * kDegreesPerSpeed);
    } else {
        object_train_speedometer_gauge(R, u, centres);
    }
    glPopMatrix();
    glPopMatrix();
}

void CDocumentRenderer::object_train_speedometer_gauge(double R, double u, vertex* centres) {
    // Needed even when the caller passed no renderer: unless GetCDocumentRenderer() returns one,
    // the body stays without dials.
    if (GetCDocumentRenderer() == nullptr || centres == nullptr) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (int k = 0; k < 3; ++k) {
        const vertex& centre = centres[k];
        glPushMatrix();
        ToDial(centre, 0.0, true);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        COpenGLUtil::circle(kFaceSlices, u);
        glPopMatrix();

        glPushMatrix();
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        BindBuildinTextureByID(kLastDialTexture - k);
        // Face, picture and lines lie at 0, 0.001 and 0.002 of R, so that they do not fight for
        // the same depth.
        ToDial(centre, -kPictureLift * R, false);
        glTranslated(0.0, -kPictureDrop * u, 0.0);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        COpenGLUtil::quads(u, u, 1.0, 1.0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glPopMatrix();

        glPushMatrix();
        ToDial(centre, -kLineLift * R, true);
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        glLineWidth(1.0f);
        glBegin(GL_LINE_LOOP);
        for (SInt32 i = 0; i < kRimPoints; ++i) {
            const double a = i * kRimStep + kRimStart;
            glVertex3d(u * std::cos(a), u * std::sin(a), 0.0);
        }
        glEnd();
        glPopMatrix();

        glPushMatrix();
        ToDial(centre, -kLineLift * R, true);
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        glBegin(GL_LINES);
        for (SInt32 i = 0; i < kTicks; ++i) {
            const double a = i * kTickStep + kTickStart;
            const double inner = i % kTicksPerMark == 0 ? kMarkInner : kTickInner;
            glVertex3d(u * std::cos(a), u * std::sin(a), 0.0);
            glVertex3d(inner * u * std::cos(a), inner * u * std::sin(a), 0.0);
        }
        glEnd();
        // Shares the plane and the black of the ticks, which end at 0.75 of the radius, well clear
        // of it.
        COpenGLUtil::circle(kHubSlices, kHubRadius * u);
        glPopMatrix();
    }
    glPopMatrix();
}

void CDocumentRenderer::object_train_speedometer_hand(double R, double u, vertex* centres,
                                                      double deflection) {
    if (centres == nullptr) return;
    const bool moving = deflection > 0.0;
    // Only the middle hand follows the speed, turning clockwise as the angle falls: speed 80
    // deflects it by 135 degrees, from 213 to 78. The first always rests, and the third has just
    // two positions. A zero or negative speed leaves all three at rest.
    const double angles[3] = {kHandRest, moving ? kHandRest - deflection : kHandRest,
                              moving ? kHandMoving : kHandRest};
    for (int k = 0; k < 3; ++k) {
        const double theta = COpenGLUtil::angle2radian(angles[k]);
        glPushMatrix();
        ToDial(centres[k], -kLineLift * R, true);
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        glLineWidth(kHandWidth);
        glBegin(GL_LINES);
        glVertex3d(kHandLength * u * std::cos(theta), kHandLength * u * std::sin(theta), 0.0);
        glVertex3d(0.0, 0.0, 0.0);
        glEnd();
        // Line width is not part of the matrix state, so the pop would not restore it.
        glLineWidth(1.0f);
        glPopMatrix();
    }
}
