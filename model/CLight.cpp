// CLight: one OpenGL light.
#include "model/CLight.h"

#include "model/CVantorelDocument.h"
#include "platform/gl/StTemporaryGLContext.h"

#include <GL/gl.h>

namespace {

// A head light's fixed beam: a dim white spot almost a half space wide.
constexpr GLfloat kHeadLightDiffuse[4] = {0.7f, 0.7f, 0.7f, 0.1f};
constexpr GLfloat kHeadLightCutoff = 90.0f;
constexpr GLfloat kHeadLightExponent = 0.8f;

bool DrawsGL() {
    return CVantorelDocument::GetRendererType() == CVantorelDocument::kRendererOpenGL &&
           StTemporaryGLContext::IsAnyContextCurrent();
}

} // namespace

CLight::CLight(SInt32 index) : index(index) {}

CLight::~CLight() {
    // The light's number may be reused, so its OpenGL state must not stay on after the object.
    if (DrawsGL()) glDisable(GLenum(GL_LIGHT0 + index));
}

void CLight::SetupLight(SInt32 l) {
    SetupLightGL(l);
}

void CLight::SetupLightGL(SInt32 l) {
    if (!DrawsGL()) return;
    const GLenum light = GLenum(l);
    // OpenGL transforms the position by the modelview matrix current at this call, so the view
    // must be set up before it.
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_DIFFUSE, diffuse);
    // Ambient follows the brightness of the red diffuse part: 0.2 at diffuse 0.7 becomes 0.14.
    // With a red ambient of zero nothing is sent, and OpenGL keeps its earlier value.
    if (ambient[0] > 0.0f) {
        const float d = diffuse[0];
        const GLfloat scaled[4] = {ambient[0] * d, ambient[1] * d, ambient[2] * d, d};
        glLightfv(light, GL_AMBIENT, scaled);
    }
    if (l > GL_LIGHT0) {
        glLightfv(light, GL_DIFFUSE, kHeadLightDiffuse);
        glLightfv(light, GL_SPOT_DIRECTION, spotDirection);
        glLightf(light, GL_SPOT_CUTOFF, kHeadLightCutoff);
        glLightf(light, GL_SPOT_EXPONENT, kHeadLightExponent);
    }
}

void CLight::SetupEnabled(bool on) {
    // The flag is stored before the check, so IsEnabled answers even when nothing can be drawn.
    enabled = on;
    if (!DrawsGL()) return;
    if (on)
        glEnable(GLenum(GL_LIGHT0 + index));
    else
        glDisable(GLenum(GL_LIGHT0 + index));
}
