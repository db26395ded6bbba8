// CTrainItem: the vehicle item's light points and box as placed on the track, for the
// renderer's lights and picking.
#include "model/CTrainItem.h"

#include "geometry/COpenGLUtil.h"
#include "geometry/CVector.h"
#include "geometry/UQuaternion.h"
#include "items3d/C3DItemObject.h"

namespace {

// Lights are flagged by the bits of a 32-bit word.
constexpr SInt32 kLightCount = 32;

} // namespace

bool CTrainItem::GetGLLightPoint(SInt32 index, vertex const& scale, vertex& point) const {
    C3DItemObject* item = GetC3DItemObject();
    // The index range is tested before the shift, since shifting a 32-bit word by 32 or more is
    // undefined.
    if (item == nullptr || index < 0 || index >= kLightCount || (item->GetLightFlg() & (1u << index)) == 0)
        return false;
    vertex position;
    double yaw = 0.0, pitch = 0.0;
    GetGLPosition(scale, position, yaw, pitch);
    item->GetLight(index, scale.x, point);
    // The light is given in the vehicle's own axes. Pitch must be applied first, while the vehicle
    // still lies along x; yaw then turns it to its heading, and the position is added last.
    CVector::rotate(float(pitch), 0.0f, 0.0f, 1.0f, point);
    CVector::rotate(float(yaw), 0.0f, 1.0f, 0.0f, point);
    CVector::add(point, position, point);
    return true;
}

bool CTrainItem::GetBoundingBox(vertex const& scale, vertexBox& box) const {
    C3DItemObject* item = GetC3DItemObject();
    vertex min, max;
    if (item == nullptr || !item->GetCachedBoundingBox(1.0, min, max)) return false;
    COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, box);
    vertex position;
    double yaw = 0.0, pitch = 0.0;
    GetGLPosition(scale, position, yaw, pitch);
    vertex roll = {0.0, 0.0, 1.0};
    vertex up = {0.0, 1.0, 0.0};
    // Each corner is turned on its own, because a tilted box can no longer be described by a
    // minimum and maximum. Pitch, yaw and move follow the same order as for the light points.
    for (vertex& corner : box.corner) {
        UQuaternion::QuaternionRotation(corner, corner, float(pitch), roll);
        UQuaternion::QuaternionRotation(corner, corner, float(yaw), up);
        CVector::add(corner, position, corner);
    }
    return true;
}
