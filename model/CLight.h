// CLight: one OpenGL light of the 3D view: light 0 is the scene light, the others head
// lights of locomotives. It keeps its parameters and applies them to its OpenGL light.
#pragma once

#include "geometry/Frustum.h"
#include "geometry/vertex.h"
#include "platform/MacTypes.h"

class CTrainItem;

// One light of the terrain light map: where a head light stands, where it points and how
// strongly it lights the ground.
struct LightmapInfo {
    vertex position;
    vertex direction;
    float strength = 0.0f;
};

class CLight {
public:
    static constexpr int kArraySize = 4;

    // The light of OpenGL light index (0 for GL_LIGHT0), disabled.
    explicit CLight(SInt32 index);
    // Switches its OpenGL light off.
    virtual ~CLight();

    CLight(const CLight&) = delete;
    CLight& operator=(const CLight&) = delete;

    // Applies position, diffuse and ambient colour (and the spot of a head light) to the
    // OpenGL light l (GL_LIGHT0 + index); renderer type 0 only.
    virtual void SetupLight(SInt32 l);
    virtual void SetupLightGL(SInt32 l);
    virtual bool IsEnabled() const { return enabled; }
    virtual void Enable() { SetupEnabled(true); }
    virtual void Disable() { SetupEnabled(false); }
    // Stores the flag and enables or disables the OpenGL light.
    virtual void SetupEnabled(bool on);
    // Aims a head light from the point along the direction: a beam almost a half space
    // wide and four cells deep, at the renderer's (cell size, level height, cell size).
    virtual void SetupBeam(const vertex& point, const vertex& direction, const vertex& trackWidth);
    // Whether the box lies in the beam.
    virtual bool IsInBeam(const vertexBox& box) const;
    // Aims the head light of OpenGL light l from the vehicle's light point along its track
    // (backward for a reversed vehicle) and applies it; nothing without a vehicle or a
    // renderer.
    virtual void SetupTrainLight(SInt32 l, CTrainItem* vehicle);
    // The light-map entry of the vehicle's head light: its light point, its direction
    // along the track (backward for a reversed vehicle) and the strength of a head light;
    // false, info untouched, without a vehicle or a renderer.
    virtual bool GetTrainLightmapInfo(CTrainItem* vehicle, LightmapInfo& info);

    float position[kArraySize] = {0.5f, 0.5f, 0.5f, 1.0f};
    float diffuse[kArraySize] = {1.0f, 1.0f, 1.0f, 1.0f};
    float ambient[kArraySize] = {0.2f, 0.2f, 0.2f, 1.0f};
    float spotDirection[3] = {0.0f, -1.0f, 0.0f};
    SInt32 index;
    Frustum beamFrustum;
    vertex beamDirection;
    vertex beamUp; // the vehicle's up where the beam was set up
    // The cell size and level height the beam was set up with.
    double cellSize = 0.0;
    double levelHeight = 0.0;

private:
    // The renderer's sizes, the vehicle's light point and its direction along the track
    // (backward when reversed); false without a vehicle or a renderer.
    bool AimAlongVehicle(CTrainItem* vehicle, vertex& size, vertex& point, vertex& direction);

    bool enabled = false;
};
