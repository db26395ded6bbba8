// CDocumentRenderer: planar shadows. Each builder call of the shadow pass runs inside a
// bracket that flattens its geometry onto the ground from light 0 and darkens each ground
// pixel at most once.
#include "render/CDocumentRenderer.h"

#include "geometry/CVector.h"
#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

#include <cmath>

namespace {

using renderershared::DrawsGL;

constexpr GLint kGroundStencil = 1;
constexpr GLuint kAllBits = ~0u;
constexpr int kMatrixSize = 16;

} // namespace

// A light on or below the ground has no planar shadow (its projection is infinite or points
// away from the ground), nor has a light whose position is not finite.
bool CDocumentRenderer::getShadowLight(SInt32 light, vertex& position) {
    if (lightControler == nullptr) return false;
    float p[4] = {};
    if (!lightControler->GetLightFloatArray(light, GL_POSITION, p)) return false;
    position = {p[0], p[1], p[2]};
    return std::isfinite(position.x) && std::isfinite(position.z) && position.y > 0.0 &&
           std::isfinite(position.y);
}

bool CDocumentRenderer::isShadowFrame() {
    if (document != nullptr && document->GetPreferenceDataFlg(rendererflags::kShadowsOff))
        return false;
    vertex light;
    return !checkLookupEye() && getShadowLight(0, light);
}

void CDocumentRenderer::initializeShadow(bool shadow, SInt32 light, float alpha) {
    if (DrawsGL()) initializeShadowGL(shadow, light, alpha);
}

void CDocumentRenderer::terminateShadow(bool shadow) {
    if (DrawsGL()) terminateShadowGL(shadow);
}

void CDocumentRenderer::initializeShadowGL(bool shadow, SInt32 light, float alpha) {
    glPushMatrix();
    if (!shadow) {
        glDepthMask(GL_TRUE);
        if (alpha < 1.0f) {
            glEnable(GL_BLEND);
            glColor4f(1.0f, 1.0f, 1.0f, alpha);
        } else {
            glDisable(GL_BLEND);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        }
        return;
    }
    const float* c = renderInfo.shadowColor;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LESS);
    glColor4f(c[0], c[1], c[2], alpha * c[3]);
    glStencilMask(kAllBits);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);

    vertex l;
    if (!getShadowLight(light, l)) {
        glStencilFunc(GL_NEVER, kGroundStencil, kAllBits); // no shadow from this light
        return;
    }
    glStencilFunc(GL_EQUAL, kGroundStencil, kAllBits);
    // Translate to the light, keep x, y, z with w = -y / ly, translate back: a point lands
    // where the ray from the light through it meets the plane y = groundLift.
    const double lift = renderInfo.groundLift;
    GLdouble m[kMatrixSize] = {};
    m[0] = m[5] = m[10] = 1.0;
    m[7] = -1.0 / l.y; // row 3, column 1
    glTranslated(l.x, l.y + lift, l.z);
    glMultMatrixd(m);
    glTranslated(-l.x, -l.y - lift, -l.z);
}

void CDocumentRenderer::terminateShadowGL(bool shadow) {
    if (shadow) {
        glEnable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        glStencilMask(0);
        glDepthMask(GL_TRUE);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
        glDisable(GL_BLEND);
    }
    glPopMatrix();
}

bool CDocumentRenderer::calc_projection_shadow(const vertex& light, const vertex& point,
                                               vertex& out) {
    vertex d;
    CVector::sub(point, light, d);
    CVector::normalize(d);
    if (!(d.y < 0.0)) return false;
    const double t = -light.y / d.y;
    out = {light.x + t * d.x, light.y + t * d.y, light.z + t * d.z};
    return true;
}

bool CDocumentRenderer::calc_projection_shadow(const vertex& light, vertexBox& box) {
    vertexBox projected;
    for (int i = 0; i < 8; ++i)
        if (!calc_projection_shadow(light, box[i], projected[i])) return false;
    box = projected;
    return true;
}
