// COpenGLUtil sphere and skybox: closed and half-closed shells in immediate mode.
#include "geometry/COpenGLUtil.h"

#include "geometry/GeometryConstants.h"
#include "geometry/TexturedFaceStrip.h"

#include <cmath>

namespace {

// The sphere's scratch table has room for 16 slices each way (17 x 17 vertices).
constexpr SInt32 kMaxSphereSlices = 16;
constexpr double kSphereRadius = 0.5;

using SphereTable = GLfloat[kMaxSphereSlices + 1][kMaxSphereSlices + 1][3];

// Longitude i and latitude j; j = 0 at the +z pole, j = n at the -z pole.
void FillSphereTable(SInt32 n, SphereTable& table) {
    for (SInt32 i = 0; i <= n; ++i) {
        const double theta = i * geometry::kFullTurnRadians / n;
        for (SInt32 j = 0; j <= n; ++j) {
            const double phi = geometry::kPi / 2 - j * geometry::kPi / n;
            table[i][j][0] = GLfloat(kSphereRadius * std::cos(theta) * std::cos(phi));
            table[i][j][1] = GLfloat(kSphereRadius * std::sin(theta) * std::cos(phi));
            table[i][j][2] = GLfloat(kSphereRadius * std::sin(phi));
        }
    }
}

// The normal of a point of the unit-diameter sphere is its position.
void SphereVertex(const GLfloat (&v)[3]) {
    glNormal3fv(v);
    glVertex3fv(v);
}

// One wall of the skybox: a normal and four corners.
struct SkyboxGroup {
    GLfloat normal[3];
    int corner[4];
};

constexpr SkyboxGroup kSkyboxGroups[] = {
    {{0.0f, 0.0f, -1.0f}, {3, 2, 0, 1}}, // wall at z = +d/2
    {{-1.0f, 0.0f, 0.0f}, {4, 7, 0, 3}}, // wall at x = +w/2
    {{0.0f, -1.0f, 0.0f}, {1, 5, 0, 4}}, // ceiling
    {{1.0f, 0.0f, 0.0f}, {2, 6, 1, 5}},  // wall at x = -w/2
    {{0.0f, 0.0f, 1.0f}, {5, 6, 4, 7}},  // wall at z = -d/2
};

} // namespace

void COpenGLUtil::sphere(SInt32 slices, double size, double x, double y, double z) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(GLfloat(x), GLfloat(y), GLfloat(z));
    glScalef(GLfloat(size), GLfloat(size), GLfloat(size));
    const SInt32 n = slices > kMaxSphereSlices ? kMaxSphereSlices : slices;
    if (n > 0) {
        SphereTable table;
        FillSphereTable(n, table);
        for (SInt32 i = 0; i < n; ++i) {
            for (SInt32 j = 0; j < n - 1; ++j) {
                glBegin(GL_TRIANGLE_STRIP);
                SphereVertex(table[i][j]);
                SphereVertex(table[i][j + 1]);
                SphereVertex(table[i + 1][j]);
                SphereVertex(table[i + 1][j + 1]);
                glEnd();
            }
        }
        for (SInt32 i = 0; i < n; ++i) {
            glBegin(GL_TRIANGLES);
            SphereVertex(table[i][n - 1]);
            SphereVertex(table[i][n]);
            SphereVertex(table[i + 1][n - 1]);
            glEnd();
        }
    }
    glPopMatrix();
}

void COpenGLUtil::skybox(double width, double height, double depth) {
    const GLfloat w = GLfloat(width / 2);
    const GLfloat h = GLfloat(height);
    const GLfloat d = GLfloat(depth / 2);
    const GLfloat corners[8][3] = {{w, h, d},  {-w, h, d},  {-w, 0, d},  {w, 0, d},
                                   {w, h, -d}, {-w, h, -d}, {-w, 0, -d}, {w, 0, -d}};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    geometry::DrawTexturedFaceStrip(kSkyboxGroups, corners);
    glPopMatrix();
}
