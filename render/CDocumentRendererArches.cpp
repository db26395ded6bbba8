// CDocumentRenderer: arches built procedurally: the portal of a tunnel, a face wall with an
// opening under a half circle at each end of a short lining.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"
#include "render/TrackSweep.h"

#include <GL/gl.h>

#include <array>

namespace {

using tracksweep::FaceNormal;
using tracksweep::Normal;
using tracksweep::Vertex;

// The portal's outline in unit coordinates: two points on the floor, the half circle of
// radius 0.4 about (0.5, 0.5) in steps of 10 degrees, two points on the floor.
constexpr int kArcSteps = 19;
constexpr int kOutlinePoints = kArcSteps + 4;
constexpr double kArcStep = 10.0;
constexpr double kOpeningLeft = 0.1;
constexpr double kArcCentre = 0.5;
// The lining's depth per portal width, and the texture height of its straight sides and arc.
constexpr double kLiningDepth = 0.1;
constexpr double kSideTexture = 0.5;
constexpr double kArcTexture = 0.05;
// The inner walls stand this far inside the portal, per depth.
constexpr double kInnerInset = 0.05;
constexpr SInt32 kPortalTexture = 6;

using Outline = std::array<vertex, kOutlinePoints>; // x across, y up, z unused

Outline PortalOutline() {
    Outline o{};
    o[0] = {0.0, 0.0, 0.0};
    o[1] = {kOpeningLeft, 0.0, 0.0};
    for (int i = 0; i < kArcSteps; ++i) {
        double x = kOpeningLeft, y = kArcCentre;
        COpenGLUtil::calc_rotate(-kArcStep * i, x, y, kArcCentre, kArcCentre, false);
        o[std::size_t(2 + i)] = {x, y, 0.0};
    }
    o[kOutlinePoints - 2] = {1.0 - kOpeningLeft, 0.0, 0.0};
    o[kOutlinePoints - 1] = {1.0, 0.0, 0.0};
    return o;
}

// One face wall between the outline and its top edge.
void PortalFace(const Outline& o, double w, double hh, bool front) {
    for (int i = 0; i + 1 < kOutlinePoints; ++i) {
        const vertex& a = o[std::size_t(i)];
        const vertex& b = o[std::size_t(i + 1)];
        const vertex top{a.x, 1.0, 0.0};
        Normal(front ? FaceNormal(top, a, b) : FaceNormal(top, b, a));
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2d(a.x, 0.0);
        glVertex3d(w * a.x, hh, 0.0);
        glTexCoord2d(a.x, 1.0 - a.y);
        glVertex3d(w * a.x, hh * a.y, 0.0);
        glTexCoord2d(b.x, 0.0);
        glVertex3d(w * b.x, hh, 0.0);
        glTexCoord2d(b.x, 1.0 - b.y);
        glVertex3d(w * b.x, hh * b.y, 0.0);
        glEnd();
    }
}

// One strip of four corners with the normal of the first three, texture as the tunnel's.
void InnerWall(const std::array<vertex, 4>& p, double d, double w, double hh) {
    Normal(FaceNormal(p[0], p[1], p[2]));
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2d(0.0, hh / w);
    Vertex(p[0]);
    glTexCoord2d(d / w, hh / w);
    Vertex(p[1]);
    glTexCoord2d(0.0, 0.0);
    Vertex(p[3]);
    glTexCoord2d(d / w, 0.0);
    Vertex(p[2]);
    glEnd();
}

} // namespace

void CDocumentRenderer::object_arch(float alpha, double w, double hh, double d, const vertex*) {
    if (!(w > 0.0)) return; // a portal of no width has nothing to divide its textures by
    const Outline o = PortalOutline();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    BindBuildinTextureByID(kPortalTexture);

    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glTranslated(w / 2.0, 0.0, 0.0);
    glRotated(180.0, 0, 1, 0);
    glTranslated(-w / 2.0, 0.0, 0.0);
    PortalFace(o, w, hh, true);
    glPopMatrix();
    glPushMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    glTranslated(0.0, 0.0, d);
    PortalFace(o, w, hh, false);
    glPopMatrix();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const double depth = kLiningDepth * w;
    for (int i = 1; i <= kOutlinePoints - 3; ++i) {
        const vertex& a = o[std::size_t(i)];
        const vertex& b = o[std::size_t(i + 1)];
        const double m = (i == 1 || i == kOutlinePoints - 3) ? kSideTexture : kArcTexture;
        vertex n;
        CVector::cross_product({b.x, b.y, 0.0}, {a.x, a.y, 0.0}, {a.x, a.y, kLiningDepth}, n,
                               true);
        glNormal3d(-n.x, -n.y, -n.z);
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2d(kLiningDepth, 0.0);
        glVertex3d(w * b.x, hh * b.y, depth);
        glTexCoord2d(kLiningDepth, m);
        glVertex3d(w * a.x, hh * a.y, depth);
        glTexCoord2d(0.0, 0.0);
        glVertex3d(w * a.x, hh * a.y, 0.0);
        glTexCoord2d(0.0, m);
        glVertex3d(w * b.x, hh * b.y, 0.0);
        glEnd();
    }

    const double e = kInnerInset * d;
    InnerWall({vertex{e, 0, 0}, {e, 0, d}, {e, hh, d}, {e, hh, 0}}, d, w, hh);
    InnerWall({vertex{w - e, 0, d}, {w - e, 0, 0}, {w - e, hh, 0}, {w - e, hh, d}}, d, w, hh);
    InnerWall({vertex{e, hh, 0}, {e, hh, d}, {w - e, hh, d}, {w - e, hh, 0}}, d, w, hh);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}
