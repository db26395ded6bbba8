// COpenGLUtil cubes, pipes and sticks: boxes from corners or sizes, square tubes, boxes
// laid between two points and a curved bar along a ring.
#include "geometry/COpenGLUtil.h"

#include "geometry/CVector.h"
#include "geometry/CentredBox.h"
#include "geometry/GLEmitter.h"

#include <cmath>

namespace {

// The faces of a vertexBox: three corners for the normal and the strip of four.
struct BoxFace {
    int normal[3];
    int strip[4];
};
constexpr BoxFace kBoxFaces[6] = {
    {{4, 5, 6}, {4, 5, 7, 6}}, // top
    {{0, 3, 2}, {0, 3, 1, 2}}, // bottom
    {{4, 0, 1}, {4, 0, 5, 1}}, // minimum x
    {{6, 2, 3}, {6, 2, 7, 3}}, // maximum x
    {{7, 3, 0}, {7, 3, 4, 0}}, // minimum z
    {{5, 1, 2}, {5, 1, 6, 2}}, // maximum z
};
constexpr GLdouble kUnitTexture[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

// More segments than a bar could ever need; a larger count is taken as a bad step.
constexpr double kMaxBarSegments = 1 << 20;

void Vertex(const vertex& v) {
    glVertex3d(v.x, v.y, v.z);
}

// One face of the curved bar: a strip with its normal and texture coordinates.
struct BarCorner {
    vertex point;
    GLfloat s;
    GLfloat t;
};
void BarFace(vertex normal, bool inverted, const BarCorner (&corners)[4]) {
    if (inverted) CVector::scalar_product(-1.0, normal);
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3f(GLfloat(normal.x), GLfloat(normal.y), GLfloat(normal.z));
    for (const BarCorner& c : corners) {
        glTexCoord2f(c.s, c.t);
        Vertex(c.point);
    }
    glEnd();
}

vertex UnitNormal(const vertex& a, const vertex& b, const vertex& c) {
    vertex n;
    CVector::cross_product(a, b, c, n, true);
    return n;
}

} // namespace

void COpenGLUtil::cube(const vertexBox& box, bool edges) {
    if (edges) {
        for (int base : {4, 0}) {
            glBegin(GL_LINE_LOOP);
            for (int i = 0; i < 4; ++i)
                Vertex(box[base + i]);
            glEnd();
        }
        for (int i = 0; i < 4; ++i) {
            glBegin(GL_LINES);
            Vertex(box[i + 4]);
            Vertex(box[i]);
            glEnd();
        }
        return;
    }
    for (const BoxFace& face : kBoxFaces) {
        vertex normal;
        CVector::calc_normal(box[face.normal[0]], box[face.normal[1]], box[face.normal[2]], normal);
        glBegin(GL_TRIANGLE_STRIP);
        glNormal3d(normal.x, normal.y, normal.z);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2d(kUnitTexture[k][0], kUnitTexture[k][1]);
            Vertex(box[face.strip[k]]);
        }
        glEnd();
    }
}

void COpenGLUtil::cube(double width, double height, double depth, double repeatS, double repeatT,
                       cube_pipe_axis axis, bool inverted) {
    geometry::GLEmitter out;
    out.PushMatrix();
    geometry::CentredBox(out, width, height, depth, repeatS, repeatT, axis, inverted);
    out.PopMatrix();
}

void COpenGLUtil::cube(double width, double height, double depth) {
    geometry::GLEmitter out;
    out.PushMatrix();
    geometry::FaceStripBox(out, width, height, depth);
    out.PopMatrix();
}

void COpenGLUtil::cube(double size, const vertex& centre) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(GLfloat(centre.x), GLfloat(centre.y), GLfloat(centre.z));
    cube(size, size, size);
    glPopMatrix();
}

void COpenGLUtil::pipe_cube(double width, double height, double length, double, double, bool) {
    geometry::GLEmitter out;
    out.PushMatrix();
    geometry::PipeBox(out, width, height, length);
    out.PopMatrix();
}

void COpenGLUtil::stick_cube(double width, double height, const vertex& a, const vertex& b,
                             cube_pipe_axis axis, bool inverted) {
    geometry::GLEmitter out;
    geometry::StickBox(out, width, height, a, b, axis, inverted);
}

void COpenGLUtil::stick_cube(double size, const vertex& a, const vertex& b, cube_pipe_axis axis,
                             bool inverted) {
    stick_cube(size, size, a, b, axis, inverted);
}

void COpenGLUtil::stick_cube(double size, double x1, double z1, double x2, double z2) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (z2 - z1) * (z2 - z1));
    if (length != 0.0) {
        const double angle = calc_angle(x1, z1, x2, z2);
        glTranslatef(GLfloat(x1 + (x2 - x1) * 0.5), 0.0f, GLfloat(z1 + (z2 - z1) * 0.5));
        glRotatef(GLfloat(90.0 - angle), 0.0f, 1.0f, 0.0f);
        cube(size, size, length);
    }
    glPopMatrix();
}

void COpenGLUtil::circle_cube(double radius, double width, double height, double arc, double step,
                              double startHeight, double endHeight, bool topOnly, bool endCaps,
                              bool inverted) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Whole steps only; a zero step or an absurd count draws nothing.
    const double steps = std::trunc(arc / step);
    const SInt32 n = steps >= 1.0 && steps <= kMaxBarSegments ? SInt32(steps) : 0;
    if (n > 0) {
        const double rise = (endHeight - startHeight) / n;
        const double fraction = 1.0 / n;
        const double half = height / 2;
        // The outer and inner edge of the section on the -z side of the y axis; y is unused.
        vertex outer = {0, half, -width / 2 - radius};
        vertex inner = {0, half, width / 2 - radius};
        vertex outerEnd = outer;
        vertex innerEnd = inner;
        const auto top = [&](const vertex& p, double h) { return vertex{p.x, half + h, p.z}; };
        const auto bottom = [&](const vertex& p, double h) { return vertex{p.x, -half + h, p.z}; };
        for (SInt32 i = 0; i < n; ++i) {
            glPushMatrix();
            calc_rotate(step, outerEnd.x, outerEnd.z, 0, 0, false);
            calc_rotate(step, innerEnd.x, innerEnd.z, 0, 0, false);
            const double h0 = startHeight + rise * i;
            const double h1 = startHeight + rise * (i + 1);
            const GLfloat s0 = GLfloat(i * fraction);
            const GLfloat s1 = GLfloat((i + 1) * fraction);
            if (endCaps && !topOnly) {
                const auto cap = [&](const vertex& first, const vertex& second, double h) {
                    const vertex q0 = bottom(first, h);
                    const vertex q1 = bottom(second, h);
                    const vertex q2 = top(second, h);
                    const vertex q3 = top(first, h);
                    BarFace(UnitNormal(q0, q3, q1), inverted,
                            {{q0, 0, 0}, {q1, 0, 1}, {q3, 1, 0}, {q2, 1, 1}});
                };
                if (i == 0) cap(outer, inner, h0);
                if (i == n - 1) cap(innerEnd, outerEnd, h1);
            }
            BarFace({0, 1, 0}, inverted,
                    {{top(outer, h0), s0, 0},
                     {top(inner, h0), s0, 1},
                     {top(outerEnd, h1), s1, 0},
                     {top(innerEnd, h1), s1, 1}});
            if (!topOnly) {
                BarFace({0, -1, 0}, inverted,
                        {{bottom(inner, h0), s0, 0},
                         {bottom(outer, h0), s0, 1},
                         {bottom(innerEnd, h1), s1, 0},
                         {bottom(outerEnd, h1), s1, 1}});
                BarFace(UnitNormal(top(outer, h0), top(outerEnd, h1), bottom(outer, h0)), inverted,
                        {{bottom(outer, h0), s0, 0},
                         {top(outer, h0), s0, 1},
                         {bottom(outerEnd, h1), s1, 0},
                         {top(outerEnd, h1), s1, 1}});
                BarFace(UnitNormal(top(inner, h0), bottom(inner, h0), top(innerEnd, h1)), inverted,
                        {{top(inner, h0), s0, 0},
                         {bottom(inner, h0), s0, 1},
                         {top(innerEnd, h1), s1, 0},
                         {bottom(innerEnd, h1), s1, 1}});
            }
            outer = outerEnd;
            inner = innerEnd;
            glPopMatrix();
        }
    }
    glPopMatrix();
}
