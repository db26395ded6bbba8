// COpenGLUtil round solids: discs, cylinders, cones, poles along a path and surfaces of
// revolution.
#include "geometry/COpenGLUtil.h"

#include "geometry/GLEmitter.h"
#include "geometry/GeometryConstants.h"
#include "geometry/RoundSolid.h"

#include <cmath>

namespace {

using geometry::OutlineRing;

void Vertex(const vertex& v) {
    glVertex3d(v.x, v.y, v.z);
}

} // namespace

void COpenGLUtil::circle(SInt32 slices, double radius) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (slices > 0) {
        const geometry::RoundRing ring = OutlineRing(slices, radius, 0.0);
        glBegin(GL_TRIANGLE_FAN);
        glNormal3d(0.0, 0.0, 1.0);
        glVertex3d(0.0, 0.0, 0.0);
        for (const vertex& v : ring)
            Vertex(v);
        Vertex(ring.front());
        glEnd();
    }
    glPopMatrix();
}

void COpenGLUtil::cylinder(SInt32 slices, double radius, double height) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    geometry::GLEmitter out;
    geometry::Cylinder(out, slices, radius, height);
    glPopMatrix();
}

void COpenGLUtil::cone(SInt32 slices, double radius1, double radius2, double height, double x,
                       double y, double z) {
    constexpr double kConeTopT = 0.5;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(GLfloat(x), GLfloat(y), GLfloat(z));
    const SInt32 n = geometry::LimitRoundSlices(slices);
    geometry::GLEmitter out;
    if (n > 0)
        geometry::RoundSide(out, OutlineRing(n, radius2, height), OutlineRing(n, radius1, 0.0),
                            kConeTopT);
    glPopMatrix();
}

void COpenGLUtil::pole(SInt32 slices, double width, std::vector<DoublePoint> path) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const double radius = width * 0.5;
    double previousAngle = 0.0;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const DoublePoint& p = path[k - 1];
        const DoublePoint& q = path[k];
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double angle = geometry::kQuarterTurnDegrees - calc_angle(p.x, p.y, q.x, q.y);
        glPushMatrix();
        glTranslatef(GLfloat(p.x + dx * 0.5), 0.0f, GLfloat(p.y + dy * 0.5));
        glRotatef(GLfloat(angle), 0.0f, 1.0f, 0.0f);
        cylinder(slices, radius, std::sqrt(dx * dx + dy * dy));
        glPopMatrix();
        if (k >= 2) {
            // The joint turns halfway between the two segments.
            glPushMatrix();
            glTranslatef(GLfloat(p.x), 0.0f, GLfloat(p.y));
            glRotatef(GLfloat(angle + (angle - previousAngle) * -0.5), 0.0f, 1.0f, 0.0f);
            cylinder(slices, radius, radius);
            glPopMatrix();
        }
        previousAngle = angle;
    }
    glPopMatrix();
}

// Band k is drawn in a frame turned by (k + 1) steps, from the profile turned one step back
// (each copy is turned the other way by calc_rotate) to the profile itself. The n bands
// cover n / (n - 1) turns, so the last one overlaps the first.
void COpenGLUtil::revolve(SInt32 slices, const std::vector<DoublePoint>& profile) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (slices > 1) {
        const double step = geometry::kFullTurnDegrees / (slices - 1);
        const double m = double(profile.size());
        for (SInt32 k = 0; k < slices; ++k) {
            glRotatef(GLfloat(step), 0.0f, 1.0f, 0.0f);
            glPushMatrix();
            glBegin(GL_TRIANGLE_STRIP);
            const GLfloat s0 = GLfloat(double(k) / slices);
            const GLfloat s1 = GLfloat(double(k + 1) / slices);
            for (std::size_t i = 0; i < profile.size(); ++i) {
                const DoublePoint& p = profile[i];
                const GLfloat t = GLfloat(i / m);
                glTexCoord2f(s0, t);
                glVertex3d(p.x, p.y, 0.0);
                if (i > 0) {
                    double x = p.x;
                    double z = 0.0;
                    calc_rotate(step, x, z, 0.0, 0.0, false);
                    glTexCoord2f(s1, t);
                    glVertex3d(x, p.y, z);
                }
            }
            glEnd();
            glPopMatrix();
        }
    }
    glPopMatrix();
}

void COpenGLUtil::revolve_wave(SInt32 slices, const std::vector<DoublePoint>& profile) {
    revolve(slices, profile);
}
