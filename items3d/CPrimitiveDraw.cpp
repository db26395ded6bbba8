// CPrimitive drawing: boxes, spheres and cylinders through the geometry toolkit, centred on
// the node's origin, in whatever colour and texture the node has set.
#include "items3d/CPrimitive.h"

#include "geometry/COpenGLUtil.h"

#include <GL/gl.h>

namespace {

// The toolkit draws cylinders about z; primitives stand along y.
constexpr GLfloat kCylinderTilt = 90.0F;

} // namespace

void CPrimitive::DrawGL(double scale) const {
    switch (GetType()) {
    case kBox:
        draw_Box(scale);
        break;
    case kSphere:
        draw_Sphere(scale);
        break;
    case kCylinder:
        draw_Cylinder(scale);
        break;
    default:
        break;
    }
}

void CPrimitive::draw_Box(double scale) const {
    if (GetType() != kBox) return;
    COpenGLUtil::cube(mParam.SizeX() * scale, mParam.SizeY() * scale, mParam.SizeZ() * scale);
}

void CPrimitive::draw_Sphere(double scale) const {
    if (GetType() != kSphere) return;
    // The toolkit takes a diameter: the sphere fills the box of its radius.
    COpenGLUtil::sphere(mParam.Slices(), 2.0 * mParam.Radius() * scale, 0, 0, 0);
}

void CPrimitive::draw_Cylinder(double scale) const {
    if (GetType() != kCylinder) return;
    glPushMatrix();
    glRotatef(kCylinderTilt, 1.0F, 0.0F, 0.0F);
    COpenGLUtil::cylinder(mParam.Slices(), mParam.Radius() * scale, mParam.Height() * scale);
    glPopMatrix();
}
