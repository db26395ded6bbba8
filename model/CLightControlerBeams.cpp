// The beams of the head lights: where a light points as its locomotive moves, and which
// cells its beam reaches.
#include "model/CLight.h"
#include "model/CLightControler.h"
#include "model/CRendererHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"

#include <cmath>

namespace {

// Almost a right angle: the beam's field is almost 180 degrees wide.
constexpr double kBeamHalfAngle = 1.570796325;
constexpr float kBeamAspect = 1.0f;
constexpr float kBeamNear = 0.0f;
constexpr double kBeamDepthCells = 4.0;
// How strongly a head light lights the ground in the light map.
constexpr float kLightmapStrength = 0.4f;

vector3 Single(double x, double y, double z) {
    return vector3(float(x), float(y), float(z));
}

} // namespace

void CLight::SetupBeam(const vertex& point, const vertex& direction, const vertex& trackWidth) {
    cellSize = trackWidth.x;
    levelHeight = trackWidth.y;
    position[0] = float(point.x);
    position[1] = float(point.y);
    position[2] = float(point.z);
    position[3] = 1.0f;
    beamDirection = direction;
    spotDirection[0] = float(direction.x);
    spotDirection[1] = float(direction.y);
    spotDirection[2] = float(direction.z);
    beamFrustum.Init(float(1.0 / std::tan(kBeamHalfAngle)), kBeamAspect, kBeamNear,
                     float(kBeamDepthCells * cellSize));
}

bool CLight::AimAlongVehicle(CTrainItem* vehicle, vertex& size, vertex& point,
                             vertex& direction) {
    if (vehicle == nullptr || !CRendererHook::Get().GetTrackWidth(size)) return false;
    point = {position[0], position[1], position[2]};
    vehicle->GetGLLightPoint(0, size, point);
    vehicle->GetPosition(size, direction, beamUp);
    if (vehicle->IsReverse()) direction = {-direction.x, -direction.y, -direction.z};
    return true;
}

void CLight::SetupTrainLight(SInt32 l, CTrainItem* vehicle) {
    vertex size, point, direction;
    if (!AimAlongVehicle(vehicle, size, point, direction)) return;
    SetupBeam(point, direction, size);
    SetupLight(l);
}

bool CLight::GetTrainLightmapInfo(CTrainItem* vehicle, LightmapInfo& info) {
    vertex size, point, direction;
    if (!AimAlongVehicle(vehicle, size, point, direction)) return false;
    cellSize = size.x;
    levelHeight = size.y;
    info.position = point;
    info.direction = direction;
    info.strength = kLightmapStrength;
    return true;
}

bool CLight::IsInBeam(const vertexBox& box) const {
    const vector3 eye = Single(position[0], position[1], position[2]);
    const vector3 at = Single(position[0] + beamDirection.x, position[1] + beamDirection.y,
                              position[2] + beamDirection.z);
    return beamFrustum.BoxCylinderVisible(eye, at, box, false);
}

bool CLightControler::IsVisibleTrackFromLight(SInt32 i, CTrackItem* item) {
    if (i < 0 || i >= lightCount || item == nullptr) return false;
    if (i == 0 || std::size_t(i) >= lights.size()) return true;
    const CLight* light = lights[i];
    if (light == nullptr) return false;
    vertexBox box;
    item->GetBoundingBox(light->cellSize, light->levelHeight, box, true);
    return light->IsInBeam(box);
}
