// CLightControler: the lights of the 3D view, one CLight per OpenGL light the
// implementation offers. The renderer creates the single controller when it starts and
// deletes it with itself; the light panel changes light 0 through the renderer.
#pragma once

#include "geometry/vertex.h"
#include "platform/MacTypes.h"

#include <vector>

class CLight;
class CTrackItem;

class CLightControler {
public:
    // The singleton, created when there is none.
    static CLightControler* CreateCLightControler();
    // The singleton or null.
    static CLightControler* GetCLightControler();

    // Becomes the singleton when there is none; with a renderer and renderer type 0, makes
    // one light per OpenGL light, light 0 enabled above the layout's centre.
    CLightControler();
    virtual ~CLightControler();

    CLightControler(const CLightControler&) = delete;
    CLightControler& operator=(const CLightControler&) = delete;

    virtual SInt32 GetLightMax() const { return lightCount; }
    virtual bool IsLightEnabled(SInt32 i) const;
    virtual void GetLight0Position(vertex& position) const;
    // Parameters GL_DIFFUSE, GL_AMBIENT and GL_POSITION (four floats) of a light; other
    // names are ignored. False for an index outside the lights.
    virtual bool SetLightFloatArray(SInt32 i, SInt32 name, float const* values);
    virtual bool GetLightFloatArray(SInt32 i, SInt32 name, float* values) const;
    virtual bool SetLight0FloatArray(SInt32 name, float const* values);
    // Light 0's parameter into values, or into a static array when values is null; returns
    // the array filled.
    virtual float* GetLight0FloatArray(SInt32 name, float* values) const;
    // On: light 0 and one head light per locomotive; off: every light.
    virtual void EnableLight(bool on);
    virtual void SetupLight0();
    // Aims the head lights at night from the locomotives that lead trains; switches them
    // off by day (light 0's diffuse red at least 0.7).
    virtual void SetupTrainLight();
    // Whether a cell lies in light i's beam (CLightControlerBeams.cpp): always for the
    // scene light, never for a null cell or an index outside the lights.
    virtual bool IsVisibleTrackFromLight(SInt32 i, CTrackItem* item);
    // Light i when it exists and is enabled, else null.
    virtual CLight* getCLight(SInt32 i) const;

private:
    bool isIndex(SInt32 i) const;

    SInt32 lightCount = 0;
    vertex trackWidth;
    std::vector<CLight*> lights;

    static CLightControler* sCLightControler;
};
