// C3DItemObject placement measures: the scale that fits an item's scene tree to a cell size
// and its bounding boxes as drawn (scaled, turned and moved by the item's own placement).
// They need no OpenGL, so layout code can size and collide items without a context.
#include "items3d/C3DItemObject.h"

#include "geometry/COpenGLUtil.h"

#include <algorithm>

namespace {

// Turns the two corners in one plane about the origin and makes them a box again. Only the
// corners turn, not all eight box points, as the drawing code has always measured it.
void TurnCorners(double angle, double& minA, double& minB, double& maxA, double& maxB) {
    COpenGLUtil::calc_rotate(-angle, minA, minB, 0, 0, false);
    COpenGLUtil::calc_rotate(-angle, maxA, maxB, 0, 0, false);
    const double lowA = std::min(minA, maxA), highA = std::max(minA, maxA);
    const double lowB = std::min(minB, maxB), highB = std::max(minB, maxB);
    minA = lowA;
    maxA = highA;
    minB = lowB;
    maxB = highB;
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
    if (mRotateX != 0.0f) TurnCorners(mRotateX, min.y, min.z, max.y, max.z);
    if (mRotateY != 0.0f) TurnCorners(mRotateY, min.x, min.z, max.x, max.z);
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

bool C3DItemObject::GetBoundingMinMaxVertexMap(double size, C3DObject::MinMaxVertexMap& boxes) {
    if (mRoot == nullptr) return false;
    mRoot->GetBoundingMinMaxVertexMap(GetDrawScale(size), vertex{}, boxes);
    for (auto& entry : boxes) PlaceBox(size, entry.second.min, entry.second.max);
    return true;
}
