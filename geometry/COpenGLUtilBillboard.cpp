// COpenGLUtil billboards and quads: flat textured rectangles facing the eye or an axis.
#include "geometry/COpenGLUtil.h"

#include "geometry/CVector.h"
#include "geometry/FlatCard.h"
#include "geometry/GLEmitter.h"
#include "geometry/TurnToSegment.h"
#include "geometry/UQuaternion.h"

namespace {

constexpr float kQuarterTurn = 90.0f;
// The crossed billboards stand a hair off their axis planes.
constexpr double kCrossOffset = 0.0001;

void TexturedVertex(GLfloat s, GLfloat t, const vertex& v) {
    glTexCoord2f(s, t);
    glVertex3d(v.x, v.y, v.z);
}

// p + a + b with the signs given.
vertex Corner(const vertex& p, const vertex& a, double signA, const vertex& b, double signB) {
    return {p.x + signA * a.x + signB * b.x, p.y + signA * a.y + signB * b.y,
            p.z + signA * a.z + signB * b.z};
}

} // namespace

void COpenGLUtil::GenTextures(SInt32 n, GLuint* names) {
    if (names != nullptr) glGenTextures(n, names);
}

void COpenGLUtil::GenRepeatingTexture(GLuint& name) {
    glEnable(GL_TEXTURE_2D);
    GenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void COpenGLUtil::billboard(const vertex& eye, const vertex& position, double width, double height,
                            double roll, double repeatS, double repeatT) {
    // Straight above or below (or at) the position the eye gives no horizontal direction.
    if (eye.x == position.x && eye.z == position.z) return;
    vertex p = position;
    vertex e = eye;
    vertex above = {p.x, p.y + height / 2, p.z};
    vertex left;
    UQuaternion::QuaternionRotation(above, left, kQuarterTurn, p, e);
    vertex side;
    vertex up;
    vertex facing;
    CVector::cross_product(p, above, e, side, true);
    CVector::cross_product(p, left, e, up, true);
    CVector::cross_product(p, above, left, facing, true);
    CVector::scalar_product(width / 2, side);
    CVector::scalar_product(height / 2, up);
    vertex corners[4] = {Corner(p, side, 1, up, 1), Corner(p, side, -1, up, 1),
                         Corner(p, side, -1, up, -1), Corner(p, side, 1, up, -1)};
    if (roll != 0.0) {
        for (vertex& corner : corners)
            UQuaternion::QuaternionRotation(corner, corner, float(roll), p, e);
    }
    const GLfloat s = GLfloat(repeatS);
    const GLfloat t = GLfloat(repeatT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3f(GLfloat(facing.x), GLfloat(facing.y), GLfloat(facing.z));
    TexturedVertex(0, 0, corners[0]);
    TexturedVertex(0, t, corners[1]);
    TexturedVertex(s, 0, corners[3]);
    TexturedVertex(s, t, corners[2]);
    glEnd();
    glPopMatrix();
}

void COpenGLUtil::billboard_rotate(const vertex& first, const vertex& second) {
    double plan = 0.0;
    double elevation = 0.0;
    calc_angle(second, first, plan, elevation);
    glRotatef(GLfloat(plan), 0.0f, 1.0f, 0.0f);
}

void COpenGLUtil::quads(double width, double height, double repeatS, double repeatT) {
    geometry::GLEmitter out;
    out.PushMatrix();
    geometry::FlatCard(out, width, height, repeatS, repeatT);
    out.PopMatrix();
}

void COpenGLUtil::createBillboard(GLuint texture, double sx, double sy, double sz) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glScalef(GLfloat(sx), GLfloat(sy), GLfloat(sz));
    for (int i = 0; i < 2; ++i) {
        glPushMatrix();
        if (i == 1) glRotatef(-kQuarterTurn, 0.0f, 1.0f, 0.0f);
        glPushMatrix();
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3f(1.0f, 0.0f, 0.0f);
        TexturedVertex(0, 0, {kCrossOffset, 0, -0.5});
        TexturedVertex(0, 1, {kCrossOffset, 0, 0.5});
        TexturedVertex(1, 0, {kCrossOffset, 1, -0.5});
        TexturedVertex(1, 1, {kCrossOffset, 1, 0.5});
        glEnd();
        glPopMatrix();
        glPopMatrix();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glPopMatrix();
}

void COpenGLUtil::stick_quads(double width, const vertex& a, const vertex& b) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const double length = TurnToSegment(a, b);
    const double w = width / 2;
    const double l = length / 2;
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glVertex3d(-w, 0, -l);
    glVertex3d(-w, 0, l);
    glVertex3d(w, 0, -l);
    glVertex3d(w, 0, l);
    glEnd();
    glPopMatrix();
}
