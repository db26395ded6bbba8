// C3DItemObject placement measures: the scale that fits an item's scene tree to a cell size
// and its bounding boxes as drawn (scaled, turned and moved by the item's own placement).
// They need no OpenGL, so layout code can size and collide items without a context.
#include "items3d/C3DItemObject.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/MinMaxBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kQuarterTurnDegrees = 90.0;

// Cosine and sine of a turn in degrees, exact at right angles so that boxes turned by
// quarter turns keep their sizes to the last bit.
void CosSin(double degrees, double& c, double& s) {
    const double quarters = degrees / kQuarterTurnDegrees;
    if (std::isfinite(quarters) && quarters == std::round(quarters)) {
        static constexpr double kCos[] = {1, 0, -1, 0};
        static constexpr double kSin[] = {0, 1, 0, -1};
        const long step = ((static_cast<long>(std::fmod(quarters, 4.0)) % 4) + 4) % 4;
        c = kCos[step];
        s = kSin[step];
        return;
    }
    c = std::cos(COpenGLUtil::angle2radian(degrees));
    s = std::sin(COpenGLUtil::angle2radian(degrees));
}

// Turns the box as drawing does (about +y by rotateY after about +x by rotateX, both
// right-handed like glRotatef): all eight corners turn and the box is made around them.
void TurnBox(float rotateX, float rotateY, vertex& min, vertex& max) {
    double cx = 1.0, sx = 0.0, cy = 1.0, sy = 0.0;
    CosSin(rotateX, cx, sx);
    CosSin(rotateY, cy, sy);
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, box);
    vertex low = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    vertex high = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const vertex& corner : box.corner) {
        const double y = corner.y * cx - corner.z * sx;
        const double z1 = corner.y * sx + corner.z * cx;
        const vertex turned = {corner.x * cy + z1 * sy, y, -corner.x * sy + z1 * cy};
        geometry::WidenMinMaxBox(turned, turned, low, high);
    }
    min = low;
    max = high;
}

} // namespace

double C3DItemObject::GetDrawScale(double size) {
    double scale = mScale * size;
    if (mRoot == nullptr) return scale;
    vertex min, max;
    mRoot->GetMinMaxVertex(min, max);
    const double extent = std::max({0.0, max.x - min.x, max.z - min.z});
    if (extent != 0.0) scale = size / extent * mScale;
    return scale;
}

void C3DItemObject::PlaceBox(double size, vertex& min, vertex& max) const {
    if (mRotateX != 0.0f || mRotateY != 0.0f) TurnBox(mRotateX, mRotateY, min, max);
    const vertex offset{size * mTranslation.x, size * mTranslation.y, size * mTranslation.z};
    min = {min.x + offset.x, min.y + offset.y, min.z + offset.z};
    max = {max.x + offset.x, max.y + offset.y, max.z + offset.z};
}

bool C3DItemObject::GetBoundingBox(double size, vertex& min, vertex& max) {
    if (mRoot == nullptr) return false;
    mRoot->GetBoundingBox(GetDrawScale(size), vertex{}, min, max);
    PlaceBox(size, min, max);
    return true;
}

bool C3DItemObject::GetCachedBoundingBox(double size, vertex& min, vertex& max) {
    if (!mBoxCached || mBoxSize != size) {
        if (!GetBoundingBox(size, mBoxMin, mBoxMax)) return false;
        mBoxCached = true;
        mBoxSize = size;
    }
    min = mBoxMin;
    max = mBoxMax;
    return true;
}

bool C3DItemObject::GetBoundingMinMaxVertexMap(double size, C3DObject::MinMaxVertexMap& boxes) {
    if (mRoot == nullptr) return false;
    mRoot->GetBoundingMinMaxVertexMap(GetDrawScale(size), vertex{}, boxes);
    for (auto& entry : boxes) PlaceBox(size, entry.second.min, entry.second.max);
    return true;
}
