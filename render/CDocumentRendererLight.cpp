// CDocumentRenderer: fixed GL state, the clear colour and light 0.
#include "render/CDocumentRenderer.h"

#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

namespace {

using renderershared::DrawsGL;

// RGBColor channels run from 0 to 65535, so dividing by this maps full intensity to 1.0, the top
// of the range glClearColor takes.
constexpr double kFullChannel = 65535.0;

} // namespace

CDocumentRenderer::BackgroundColorProvider CDocumentRenderer::sBackgroundColorProvider = nullptr;

// Passing null removes the provider again; getBackgroundColor then leaves its caller's colour as
// it is.
void CDocumentRenderer::SetBackgroundColorProvider(BackgroundColorProvider provider) {
    sBackgroundColorProvider = provider;
}

void CDocumentRenderer::initAttributeGL() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (GLenum capability : {GL_DEPTH_TEST, GL_COLOR_MATERIAL, GL_NORMALIZE, GL_LIGHTING,
                              GL_AUTO_NORMAL, GL_CULL_FACE})
        glEnable(capability);
    glShadeModel(GL_SMOOTH);
    // Cleared pixels start at 0, which keeps them apart from the ground pixels that the landscape
    // pass marks with 1 and the shadow pass tests for.
    glClearStencil(0);
    glEnable(GL_STENCIL_TEST);
}

void CDocumentRenderer::setupClearColor() {
    if (DrawsGL()) setupClearColorGL();
}

void CDocumentRenderer::setupClearColorGL() {
    // Opaque black is the result when getBackgroundColor returns early, so it has to be set before
    // the call.
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    getBackgroundColor(rgba);
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// The editor's background colour darkened by light 0's brightness.
void CDocumentRenderer::getBackgroundColor(float* rgba) {
    RGBColor color;
    if (sBackgroundColorProvider == nullptr || !sBackgroundColorProvider(color)) return;
    const double b = GetLight0Brightness();
    // With brightness 0.5 a channel of 65535 becomes 0.5 and one of 0 stays 0; alpha is not
    // darkened.
    rgba[0] = float(b * color.red / kFullChannel);
    rgba[1] = float(b * color.green / kFullChannel);
    rgba[2] = float(b * color.blue / kFullChannel);
    rgba[3] = 1.0f;
}

bool CDocumentRenderer::setupLight() {
    return DrawsGL() && setupLightGL();
}

// A null light controller still gives true, so false from setupLight means that GL drawing is off.
bool CDocumentRenderer::setupLightGL() {
    if (lightControler != nullptr) {
        lightControler->SetupLight0();
        lightControler->SetupTrainLight();
    }
    return true;
}

void CDocumentRenderer::SetLight0Brightness(double brightness) {
    if (lightControler == nullptr) return;
    float diffuse[4] = {};
    // The array is read first so that the diffuse alpha in diffuse[3] survives the write back.
    lightControler->GetLight0FloatArray(GL_DIFFUSE, diffuse);
    diffuse[0] = diffuse[1] = diffuse[2] = float(brightness);
    lightControler->SetLight0FloatArray(GL_DIFFUSE, diffuse);
}

// Red stands for the whole light because SetLight0Brightness writes the same value to all three
// channels. Without a controller the result is 1.0, which the item pass treats as day.
double CDocumentRenderer::GetLight0Brightness() {
    if (lightControler == nullptr) return 1.0;
    float diffuse[4] = {};
    lightControler->GetLight0FloatArray(GL_DIFFUSE, diffuse);
    return diffuse[0];
}

bool CDocumentRenderer::GetLight0Pos(vertex& position) {
    if (lightControler == nullptr) return false;
    float p[4] = {};
    lightControler->GetLight0FloatArray(GL_POSITION, p);
    position = {p[0], p[1], p[2]};
    return true;
}

// Offsets (0, 0, 0) put the light above the layout's centre, half the width high.
void CDocumentRenderer::SetLight0PosTranslate(float dx, float dy, float dz) {
    if (lightControler == nullptr) return;
    RenderInfo& r = renderInfo;
    r.light0Translate[0] = float(dx * r.baseWidth);
    r.light0Translate[1] = float(dy * r.baseWidth);
    // The x and y offsets scale with the width, z with the depth. For baseWidth 800 and
    // baseCenter.x 400, dx 0.25 gives an offset of 200 and a light at x 600; dy 0.25 gives y 400 +
    // 200 = 600. p[3] keeps the value read from the controller.
    r.light0Translate[2] = float(dz * r.baseDepth);
    float p[4] = {};
    lightControler->GetLight0FloatArray(GL_POSITION, p);
    p[0] = float(r.baseCenter.x + r.light0Translate[0]);
    p[1] = float(r.baseWidth * 0.5 + r.light0Translate[1]);
    p[2] = float(r.baseCenter.z + r.light0Translate[2]);
    lightControler->SetLight0FloatArray(GL_POSITION, p);
}
