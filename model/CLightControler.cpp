// CLightControler: the lights of the 3D view.
#include "model/CLightControler.h"

#include "items3d/C3DItemObject.h"
#include "model/CLight.h"
#include "model/CRendererHook.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Owns the scene light and the head lights and decides which of them shine. The constructor makes
// one CLight per OpenGL light, and the other methods reach them by index, where 0 is the scene
// light and i belongs to locomotive i - 1. The diffuse colour kept for light 0 also serves as the
// measure of day and night in SetupTrainLight. Without a renderer or with another renderer type
// the list stays empty, and the methods must cope with that.
constexpr float kDaylightDiffuse = 0.7f; // light 0 at least this bright switches head lights off
constexpr float kHalf = 0.5f;

void CopyArray(const float* from, float* to) {
    std::copy(from, from + CLight::kArraySize, to);
}

// The light's array for a parameter name, null for names the lights do not keep.
template <class Light> auto ArrayOf(Light& light, SInt32 name) -> decltype(&light.position[0]) {
    switch (name) {
    case GL_DIFFUSE:
        return light.diffuse;
    case GL_AMBIENT:
        return light.ambient;
    case GL_POSITION:
        return light.position;
    default:
        return nullptr;
    }
}

} // namespace

CLightControler* CLightControler::sCLightControler = nullptr;

CLightControler* CLightControler::CreateCLightControler() {
    // The result of new is not lost: the constructor enters itself in sCLightControler.
    if (sCLightControler == nullptr) new CLightControler();
    return sCLightControler;
}

CLightControler* CLightControler::GetCLightControler() {
    return sCLightControler;
}

CLightControler::CLightControler() {
    if (sCLightControler == nullptr) sCLightControler = this;
    CRendererHook& renderer = CRendererHook::Get();
    vertex base;
    // Leaving early still leaves a registered controller, one with lightCount 0 and no lights.
    if (!renderer.GetTrackWidth(trackWidth) || !renderer.GetBaseWidth(base)) return;
    if (CVantorelDocument::GetRendererType() != CVantorelDocument::kRendererOpenGL) return;
    GLint count = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &count);
    lightCount = std::max(0, count);
    for (SInt32 i = 0; i < lightCount; ++i) {
        CLight* light = new CLight(i);
        // Every light starts at the middle of the base; head lights move once they are aimed at a
        // vehicle.
        const float at[CLight::kArraySize] = {float(base.x * kHalf), float(base.y * kHalf),
                                              float(base.z * kHalf), 1.0f};
        CopyArray(at, light->position);
        light->cellSize = trackWidth.x;
        light->levelHeight = trackWidth.y;
        if (i == 0) {
            light->Enable();
        } else {
            // Zero ambient keeps head lights from brightening the whole scene, as SetupLightGL
            // then sends no ambient for them.
            std::fill(light->ambient, light->ambient + 3, 0.0f);
            light->Disable();
        }
        lights.push_back(light);
    }
}

CLightControler::~CLightControler() {
    // Only the registered controller clears the pointer; destroying a second one leaves the first
    // reachable.
    if (sCLightControler == this) sCLightControler = nullptr;
    for (CLight* light : lights)
        delete light;
}

bool CLightControler::isIndex(SInt32 i) const {
    return i >= 0 && i < lightCount && std::size_t(i) < lights.size();
}

bool CLightControler::IsLightEnabled(SInt32 i) const {
    return isIndex(i) && lights[i] != nullptr && lights[i]->IsEnabled();
}

// A disabled light gives null just like a bad index, so this cannot be used to reach a light in
// order to enable it.
CLight* CLightControler::getCLight(SInt32 i) const {
    return IsLightEnabled(i) ? lights[i] : nullptr;
}

void CLightControler::GetLight0Position(vertex& position) const {
    const float* p = GetLight0FloatArray(GL_POSITION, nullptr);
    position = {p[0], p[1], p[2]};
}

bool CLightControler::SetLightFloatArray(SInt32 i, SInt32 name, float const* values) {
    // The result tells only whether the index exists. A null array or an unknown name still
    // returns true with nothing copied.
    if (!isIndex(i)) return false;
    if (lights[i] == nullptr || values == nullptr) return true;
    if (float* target = ArrayOf(*lights[i], name); target != nullptr) CopyArray(values, target);
    return true;
}

bool CLightControler::GetLightFloatArray(SInt32 i, SInt32 name, float* values) const {
    if (!isIndex(i)) return false;
    if (lights[i] == nullptr || values == nullptr) return true;
    if (const float* source = ArrayOf(*lights[i], name); source != nullptr)
        CopyArray(source, values);
    return true;
}

bool CLightControler::SetLight0FloatArray(SInt32 name, float const* values) {
    return SetLightFloatArray(0, name, values);
}

float* CLightControler::GetLight0FloatArray(SInt32 name, float* values) const {
    // With null values the caller gets this shared buffer, which the next such call overwrites, so
    // the numbers must be copied before then. If nothing can be read, the target keeps its earlier
    // contents.
    static float sScratch[CLight::kArraySize];
    float* target = values != nullptr ? values : sScratch;
    GetLightFloatArray(0, name, target);
    return target;
}

// On: light 0 and one head light per locomotive that leads a train.
void CLightControler::EnableLight(bool on) {
    if (lightCount < 1 ||
        CVantorelDocument::GetRendererType() != CVantorelDocument::kRendererOpenGL)
        return;
    std::vector<CTrainItem*> locomotives;
    const SInt32 n = on ? CTrainControler::GetLocomotiveTrainList(locomotives) : 0;
    for (CLight* light : lights) {
        if (light == nullptr) continue;
        // Index 0 passes for any count, so the scene light is on whenever on is true. With two
        // locomotives, lights 0, 1 and 2 go on and the rest go off.
        if (on && light->index <= n)
            light->Enable();
        else
            light->Disable();
    }
}

void CLightControler::SetupLight0() {
    if (!lights.empty() && lights[0] != nullptr) lights[0]->SetupLight(GL_LIGHT0);
}

// By night head light i follows locomotive i - 1 and shines when its item has lights; the
// lights beyond the locomotives go off (also when the last locomotive has gone).
void CLightControler::SetupTrainLight() {
    float diffuse[CLight::kArraySize] = {};
    GetLight0FloatArray(GL_DIFFUSE, diffuse);
    // Only the red part is compared: 0.7 counts as day, 0.6 as night.
    const bool daylight = diffuse[0] >= kDaylightDiffuse;
    std::vector<CTrainItem*> locomotives;
    // A count of 0 by day sends every head light into the Disable branch below, without asking for
    // the locomotives.
    const std::size_t n =
        daylight || std::size_t(lightCount) != lights.size()
            ? 0
            : std::size_t(CTrainControler::GetLocomotiveTrainList(locomotives));
    // Starting at 1 leaves the scene light alone.
    for (std::size_t i = 1; i < lights.size(); ++i) {
        CLight* light = lights[i];
        if (light == nullptr) continue;
        if (i > n) {
            light->Disable();
            continue;
        }
        // Here i lies between 1 and n, so i - 1 stays within the locomotives counted.
        CTrainItem* locomotive = locomotives[i - 1];
        // The beam is aimed before the light may be switched on, so it does not shine from its old
        // place. If no item is found by name, the light keeps its present on or off state.
        light->SetupTrainLight(SInt32(GL_LIGHT0 + i), locomotive);
        if (const C3DItemObject* item =
                C3DItemObject::FindC3DItemObjectName(locomotive->Get3DItemObjectName()))
            light->SetupEnabled(item->HasLight());
    }
}
