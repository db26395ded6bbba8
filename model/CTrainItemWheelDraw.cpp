// CTrainItemWheel drawing: the wheel pairs turned by the animator with their hubs, and the
// coupling rods, where GetWheelPlacement puts them.
#include "model/CTrainItemWheel.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/CAnimatableRotate3DItemObject.h"
#include "platform/gl/CGLContextHandle.h"

#include <GL/gl.h>

namespace {

// Draws a vehicle's wheel set from a placement computed afresh on each call. drawGL leads to
// drawWheel, which asks GetWheelPlacement where everything stands, then draws the rods, the small
// pairs and the large pairs. Each pair is one hub and two wheels, the wheels being drawn through
// the animator. The helpers set a metal material and restore the initial one afterwards, so the
// calls can follow one another in any order.
constexpr GLfloat kRodGrey = 0.4F;
constexpr double kRodWidth = 0.5;  // of the rod size
// A rod size of 8 gives a rod 4 by 6 in section.
constexpr double kRodHeight = 0.75;

} // namespace

void CTrainItemWheel::drawGL(WheelDrawInfo const& info, double size, bool shadow, float alpha,
                             eDetail detail) {
    drawWheel(info, size, shadow, alpha, detail, true);
}

void CTrainItemWheel::drawWheel(WheelDrawInfo const& info, double size, bool shadow, float alpha,
                                eDetail detail, bool draw) {
    if (shadow) return;
    const StGLCurrentContextCache context; // one question for every wheel and hub drawn
    WheelPlacement placement;
    if (!GetWheelPlacement(info, size, placement) || !draw) return;
    // Rods are drawn outside the detail and alpha test, which sits in drawGL_wheel and so affects
    // wheels and hubs only.
    for (int side = 0; side < placement.rodCount; ++side)
        drawGL_pistonrod(info, placement.rodFrom[std::size_t(side)],
                         placement.rodTo[std::size_t(side)]);
    C3DItemObject* wheel =
        GetWheelC3DItemObject(static_cast<C3DItemObject::eWheelType>(info.wheelType));
    C3DItemObject* hub = C3DItemObject::FindC3DItemObjectResID(kHubItemID);
    // The hub scale is shared by both sizes, but each pair brings its own hub offset because small
    // wheels have lower hubs.
    auto drawPairs = [&](const auto& pairs, int count) {
        for (int i = 0; i < count; ++i) {
            const WheelPair& pair = pairs[std::size_t(i)];
            drawGL_wheel(mAnimator, wheel, pair.scale, pair.position, hub, info.hubScale,
                         pair.hubOffset, size, false, alpha, detail);
        }
    };
    drawPairs(placement.smallWheels, placement.smallCount);
    drawPairs(placement.largeWheels, placement.largeCount);
}

void CTrainItemWheel::drawGL_wheel(CAnimatableRotate3DItemObject* animator, C3DItemObject* wheel,
                                   vertex const& scale, vertex const& position,
                                   C3DItemObject* hub, vertex const& hubScale,
                                   vertex const& hubOffset, double size, bool keepColor,
                                   float alpha, eDetail detail) {
    if (detail != kDetailFull || alpha == 0.0F) return;
    COpenGLUtil::metal_material();
    if (hub != nullptr) {
        glPushMatrix();
        // The hub offset's x is relative to the pair, but its y is already the full height, so the
        // pair's y is not added.
        glTranslated(position.x + hubOffset.x, hubOffset.y, hubOffset.z);
        glScaled(hubScale.x, hubScale.y, hubScale.z);
        hub->drawGL(size, keepColor, alpha, kDetailFull);
        glPopMatrix();
    }
    if (animator != nullptr) {
        // The same wheel is drawn at z and -z, one for each side of the track.
        for (const double side : {1.0, -1.0}) {
            glPushMatrix();
            // OpenGL applies the later call to the points first: the wheel is scaled about its own
            // origin and then moved, so its position is not scaled.
            glTranslated(position.x, position.y, side * position.z);
            glScaled(scale.x, scale.y, scale.z);
            animator->drawGL(wheel, size, keepColor, alpha, kDetailFull);
            glPopMatrix();
        }
    }
    COpenGLUtil::init_material();
}

void CTrainItemWheel::drawGL_pistonrod(WheelDrawInfo const& info, vertex const& from,
                                       vertex const& to) {
    glPushMatrix();
    glColor4f(kRodGrey, kRodGrey, kRodGrey, 1.0F);
    COpenGLUtil::metal_material();
    COpenGLUtil::stick_cube(kRodWidth * info.rodSize, kRodHeight * info.rodSize, from, to,
                            COpenGLUtil::cube_pipe_none, false);
    COpenGLUtil::init_material();
    // glPopMatrix restores only the matrix, so the grey has to be put back to white by hand or it
    // would tint what is drawn next.
    glColor4f(1.0F, 1.0F, 1.0F, 1.0F);
    glPopMatrix();
}
