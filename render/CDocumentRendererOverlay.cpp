// CDocumentRenderer: the information overlay: frame rate top left, the OpenGL vendor and
// renderer names bottom left, in black bitmap text.
#include "render/CDocumentRenderer.h"

#include "model/CVantorelDocument.h"
#include "platform/gl/BitmapFont.h"
#include "platform/gl/StTemporaryGLContext.h"
#include "render/RendererShared.h"
#include "util/CMisc.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using renderershared::DrawsGL;

constexpr SInt16 kOverlayFontSize = 9;
constexpr std::size_t kNameSize = 256;
constexpr double kRateWindowSeconds = 0.5;
constexpr SInt32 kMargin = 10;
constexpr SInt32 kRateLine = 20;
constexpr SInt32 kVendorLineFromBottom = 25;
constexpr SInt32 kRendererLineFromBottom = 10;

char sGLVendorName[kNameSize] = "";
char sGLRendererName[kNameSize] = "";

// The frame-rate counter outlives renderers: a new one continues it.
struct FrameRateCounter {
    double start = 0.0;
    SInt32 frames = 0;
    double rate = 0.0;
    char text[kNameSize] = "";
};
FrameRateCounter sFrameRate;

void CopyGLString(GLenum name, char* to) {
    if (to[0] != '\0') return;
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    if (text == nullptr) return;
    std::strncpy(to, text, kNameSize - 1);
    to[kNameSize - 1] = '\0';
}

} // namespace

void CDocumentRenderer::initFontText() {
    if (fontText != 0 || !DrawsGL() || !StTemporaryGLContext::IsAnyContextCurrent()) return;
    fontText = BuildFontGL(kOverlayFontSize);
}

void CDocumentRenderer::disposeFontText() {
    if (fontText == 0) return;
    DeleteFontGL(fontText);
    fontText = 0;
}

// Pixels from the top-left corner, y growing downwards.
void CDocumentRenderer::drawFontText(char const* text, SInt32 x, SInt32 y) {
    if (text == nullptr || fontText == 0) return;
    const double width = std::max<SInt32>(windowWidth, 1);
    const double height = std::max<SInt32>(windowHeight, 1);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glScaled(2.0 / width, -2.0 / height, 1.0);
    glTranslated(-width / 2.0, -height / 2.0, 0.0);
    // The overlay stands over the scene: no depth, stencil, fog or texture applies to it.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    for (GLenum capability :
         {GL_LIGHTING, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_FOG, GL_TEXTURE_2D, GL_BLEND})
        glDisable(capability);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glRasterPos3d(x, y, 0.0);
    DrawCStringGL(text, fontText);
    glPopAttrib();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(mode));
}

void CDocumentRenderer::drawRendererInfo() {
    CopyGLString(GL_VENDOR, sGLVendorName);
    CopyGLString(GL_RENDERER, sGLRendererName);
    drawFrameRate(kMargin, kRateLine);
    drawFontText(sGLVendorName, kMargin, windowHeight - kVendorLineFromBottom);
    drawFontText(sGLRendererName, kMargin, windowHeight - kRendererLineFromBottom);
}

// The rate averages windows of at least half a second; until the first closes, no text.
double CDocumentRenderer::drawFrameRate(SInt32 x, SInt32 y) {
    FrameRateCounter& c = sFrameRate;
    const double now = CMisc::ClockTimeSecond();
    if (c.start == 0.0) c.start = now;
    ++c.frames;
    if (now - c.start >= kRateWindowSeconds) {
        c.rate = c.frames / (now - c.start);
        std::snprintf(c.text, sizeof c.text, "FPS: %0.1f", c.rate);
        c.frames = 0;
        c.start = now;
    }
    drawFontText(c.text, x, y);
    return c.rate;
}
