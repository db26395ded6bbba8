// C3DItemObject drawing: the item placed and scaled, its lamps and beams, the glow box of
// lit structures, its outline, its shadow volume and the built-in items by number.
#include "items3d/C3DItemObject.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/UQuaternion.h"
#include "items3d/C3DItemObjectRegistry.h"
#include "items3d/CItemDrawingHook.h"
#include "items3d/StGLColor.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

// Draws an item with fixed-function OpenGL: its body, lamp housings and beams, a glow box, an
// outline and a shadow volume. Offsets kept in the item are multiplied by the size passed in, and
// the body and the shadow volume use the same order of translation and turns so that they
// coincide. Methods that change the modelview matrix push it first and pop it before leaving.
// Lighting, blending, texturing and depth writes are set to fixed values afterwards, not to what
// the caller had, so drawing code around these calls must expect that.
constexpr double kLampSize = 0.05;     // housing edge per unit of size and lamp scale
constexpr double kHousingRadius = 0.5; // of the housing edge
constexpr double kHousingDepth = 0.25;
constexpr double kBeamRadius = 0.5;    // of the housing edge
constexpr double kSingleBeamLength = 10.0; // beam radii
constexpr SInt32 kRoundSlices = 16;
constexpr GLfloat kQuarterTurn = 90.0F;
constexpr double kGlowLitShare = 0.25;
constexpr double kGlowDarkShare = 4.0 / 255.0;
constexpr double kGlowThreshold = 0.25;
constexpr UInt8 kGlowDarkGrey = 64;
constexpr double kGlowInset = 0.01;
constexpr GLfloat kOutlineWidth = 2.0F;
constexpr double kChannel = 255.0;
constexpr UInt32 kLight0 = 1;

// One lamp ready to draw, its position already multiplied by size. A doubled lamp is listed twice,
// the second time with z negated.
struct Lamp {
    vertex position;
    float scale = 1.0F;
    float a = 0.0F;
    float b = 0.0F;
    UInt32 colour = 0;
    bool doubled = false;
};

// Red is the top byte. The low byte is ignored and alpha comes from the argument: 0x7F8883FF gives
// 127/255, 136/255 and 131/255.
void SetColour(UInt32 rgba, double alpha) {
    glColor4d(((rgba >> 24) & 0xFF) / kChannel, ((rgba >> 16) & 0xFF) / kChannel,
              ((rgba >> 8) & 0xFF) / kChannel, alpha);
}

void TranslateTo(const vertex& v) {
    glTranslated(v.x, v.y, v.z);
}

// Lifts a state switch for a scope when asked to, switching it back on after.
class StDisabled {
public:
    // The former state is not queried: the capability ends up on even if it was off before, so use
    // this only where it is expected to be on.
    StDisabled(GLenum capability, bool disable) : mCapability(capability), mDisabled(disable) {
        if (mDisabled) glDisable(mCapability);
    }
    ~StDisabled() {
        if (mDisabled) glEnable(mCapability);
    }
    // A copy would switch the capability back on a second time, possibly before the scope meant to
    // keep it off has ended.
    StDisabled(const StDisabled&) = delete;
    StDisabled& operator=(const StDisabled&) = delete;

private:
    GLenum mCapability;
    bool mDisabled;
};

} // namespace

void C3DItemObject::drawGL(double size, bool keepColor, float alpha, eDetail detail) {
    // Written as a negation so that a NaN alpha is refused too. Returning before the push keeps
    // the matrix stack balanced.
    if (!(alpha > 0.0F) || mRoot == nullptr) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The translation is in units of size: 0.5 at size 20 moves the item by 10.
    glTranslatef(static_cast<GLfloat>(size * mTranslation.x),
                 static_cast<GLfloat>(size * mTranslation.y),
                 static_cast<GLfloat>(size * mTranslation.z));
    // OpenGL applies the last matrix call to the vertices first, so the tree is turned about x,
    // then about y, then moved. drawGL_ShadowVolume must keep this order.
    if (mRotateY != 0.0F) glRotatef(mRotateY, 0.0F, 1.0F, 0.0F);
    if (mRotateX != 0.0F) glRotatef(mRotateX, 1.0F, 0.0F, 0.0F);
    drawGL_C3DObject(GetDrawScale(size), keepColor, alpha, detail);
    glPopMatrix();
}

void C3DItemObject::drawGL_C3DObject(double scale, bool keepColor, float alpha, eDetail detail) {
    // Tested again because this method can be called without drawGL.
    if (mRoot == nullptr) return;
    mRoot->DrawGL(scale, keepColor, alpha, detail, GetItemInfoFlg(kClockwiseFaces),
                  GetItemInfoFlg(kTwoSidedFaces));
}

void C3DItemObject::drawGL_Light(bool lightsOn, double size, UInt32 beamTexture, bool suppress) {
    if (suppress) return;
    std::vector<Lamp> lamps;
    for (SInt32 i = 0; i < kLightCount; ++i) {
        // Bit i of the flag word switches lamp i on.
        if ((mLightFlg & (1u << i)) == 0) continue;
        Lamp lamp;
        GetLight(i, size, lamp.position);
        lamp.scale = mLightScale[i];
        lamp.a = mLightRotateA[i];
        lamp.b = mLightRotateB[i];
        lamp.colour = mLightBeamColor[i];
        lamp.doubled = GetLightDouble(i);
        lamps.push_back(lamp);
        if (lamp.doubled) {
            // The mirrored copy differs from the first only in the sign of z, which later selects
            // its turn.
            lamp.position.z = -lamp.position.z;
            lamps.push_back(lamp);
        }
    }
    if (lamps.empty()) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (auto lamp = lamps.rbegin(); lamp != lamps.rend(); ++lamp) {
        SetColour(lamp->colour, 1.0);
        // At size 10 and lamp scale 1 the edge is 10 x 0.05 = 0.5, which gives the cylinder 0.25
        // and 0.125.
        const double d = size * kLampSize * lamp->scale;
        glPushMatrix();
        TranslateTo(lamp->position);
        {
            // With the lights on the housing shows its plain beam colour; with them off it is
            // shaded like the rest of the scene.
            const StDisabled unlit(GL_LIGHTING, lightsOn);
            glRotatef(lamp->a, 0.0F, 0.0F, 1.0F);
            // The angle b works in opposite directions on the two sides: for b = 10 the turn is 80
            // degrees at positive z and 100 at negative z, so a doubled pair stays symmetric.
            const GLfloat turn =
                lamp->position.z >= 0.0 ? kQuarterTurn - lamp->b : lamp->b + kQuarterTurn;
            glRotatef(turn, 0.0F, 1.0F, 0.0F);
            COpenGLUtil::cylinder(kRoundSlices, d * kHousingRadius, d * kHousingDepth);
        }
        glPopMatrix();
    }
    if (lightsOn) {
        // Beams are drawn after all housings and without depth writes: they are still hidden by
        // what stands in front of them, but do not hide each other or anything drawn later.
        glDepthMask(GL_FALSE);
        for (auto lamp = lamps.rbegin(); lamp != lamps.rend(); ++lamp) {
            SetColour(lamp->colour, 1.0);
            glPushMatrix();
            TranslateTo(lamp->position);
            glDisable(GL_LIGHTING);
            glEnable(GL_BLEND);
            glEnable(GL_TEXTURE_2D);
            // Additive blending: a beam only brightens what is behind it, and overlapping beams
            // add up.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            const double r = size * kLampSize * lamp->scale * kBeamRadius;
            // A doubled lamp's length is its distance from the plane z = 0. A single lamp gets ten
            // radii: at size 10 and scale 1, r is 0.25 and the length 2.5.
            const double length =
                lamp->doubled ? std::abs(lamp->position.z) : kSingleBeamLength * r;
            glPushMatrix();
            glRotatef(lamp->a, 0.0F, 0.0F, 1.0F);
            // The beam follows angle a but has a fixed quarter turn here; b affects the housing
            // only.
            glRotatef(kQuarterTurn, 0.0F, 1.0F, 0.0F);
            {
                StGLFrontFace winding;
                winding.ReverseFrontFace();
                glBindTexture(GL_TEXTURE_2D, beamTexture);
                COpenGLUtil::cone(kRoundSlices, r, length, length, 0, 0, 0);
                COpenGLUtil::cone(kRoundSlices, r, length * 0.5, 2.0 * length, 0, 0, 0);
            }
            glPopMatrix();
            glEnable(GL_LIGHTING);
            glDisable(GL_BLEND);
            glDisable(GL_TEXTURE_2D);
            glPopMatrix();
        }
        glDepthMask(GL_TRUE);
    }
    glPopMatrix();
}

void C3DItemObject::drawGL_BoundingBoxLight(bool lightsOn, double size, float strength) {
    UInt32 colour = (UInt32(kGlowDarkGrey) << 24) | (UInt32(kGlowDarkGrey) << 16) |
                    (UInt32(kGlowDarkGrey) << 8) | 0xFF;
    double a = strength * kGlowDarkShare;
    // Only lamp 0 decides whether the box is lit and in which colour; lamp 1 has no effect.
    if (lightsOn && (mLightFlg & kLight0) != 0) {
        colour = mLightBeamColor[0];
        a = strength * kGlowLitShare;
    }
    // Tested on the final alpha: a lit box needs a strength of at least 1 (1 x 0.25), the dark
    // grey one about 16 (16 x 4/255). Fainter boxes are skipped before the bounding box is worked
    // out.
    if (a < kGlowThreshold) return;
    vertex min;
    vertex max;
    if (!GetBoundingBox(size, min, max)) return;
    // Pulls each face inward by a hundredth of size, 0.1 at size 10, so the glow does not lie on
    // the faces of the item's own box.
    const double inset = size * kGlowInset;
    min = {min.x + inset, min.y + inset, min.z + inset};
    max = {max.x - inset, max.y - inset, max.z - inset};
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, box);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    SetColour(colour, a);
    glDepthMask(GL_FALSE);
    if (lightsOn) glDisable(GL_LIGHTING);
    COpenGLUtil::cube(box, false);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    // Back to opaque white, so the translucent glow colour does not carry over into the next
    // drawing.
    glColor4f(1.0F, 1.0F, 1.0F, 1.0F);
    glPopMatrix();
}

void C3DItemObject::drawBoundingBox(double size) {
    if (mRoot == nullptr) return;
    vertex min;
    vertex max;
    // Taken from the tree with a zero offset, so the item's own translation and rotations are not
    // in this box. The line width and the blue colour stay set afterwards.
    mRoot->GetBoundingBox(size, vertex{}, min, max);
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, box);
    glLineWidth(kOutlineWidth);
    glColor4f(0.0F, 0.0F, 1.0F, 1.0F);
    COpenGLUtil::cube(box, true);
}

void C3DItemObject::drawGL_ShadowVolume(const vertex& light, double size) {
    if (mRoot == nullptr) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The same offset moves the matrix and is taken off the light. At size 2 a translation x of
    // 0.5 gives 1, so a light at x = 11 becomes 10.
    const vertex offset = {size * mTranslation.x, size * mTranslation.y, size * mTranslation.z};
    TranslateTo(offset);
    if (mRotateY != 0.0F) glRotatef(mRotateY, 0.0F, 1.0F, 0.0F);
    if (mRotateX != 0.0F) glRotatef(mRotateX, 1.0F, 0.0F, 0.0F);
    // Into the item's frame: undo the translation, then the turns in reverse order.
    vertex local = {light.x - offset.x, light.y - offset.y, light.z - offset.z};
    vertex origin;
    vertex yAxis = {0, 1, 0};
    vertex xAxis = {1, 0, 0};
    UQuaternion::QuaternionRotation(local, local, -mRotateY, origin, yAxis);
    UQuaternion::QuaternionRotation(local, local, -mRotateX, origin, xAxis);
    // Uses the same scale as drawGL, without which the volume would not fit the drawn body.
    mRoot->DrawGL_ShadowVolume(local, GetDrawScale(size));
    glPopMatrix();
}

void C3DItemObject::disposeDisplayList() {
    // Dropped even without a tree, so the next GetCachedBoundingBox has no old box to return.
    mBoxCached = false;
    if (mRoot != nullptr) mRoot->DisposeDrawElementsArray();
}

void C3DItemObject::DisposeDisplayListC3DItemObject() {
    // Goes through the registry of live items rather than the name or built-in maps, so items in
    // neither map are reached as well.
    for (C3DItemObject* item : itemregistry::Live().Snapshot()) item->disposeDisplayList();
}

void C3DItemObject::DrawC3DItemObjectResID(SInt16 id, double size, bool keepColor, float alpha,
                                           eDetail detail) {
    C3DItemObject* item = FindC3DItemObjectResID(id);
    // An id without an item draws nothing. The lookup comes first, so it takes place even when the
    // hook says that OpenGL is not in use.
    if (item != nullptr && CItemDrawingHook::Get().DrawsOpenGL())
        item->drawGL(size, keepColor, alpha, detail);
}
