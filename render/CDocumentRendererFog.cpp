// CDocumentRenderer: the linear white fog of the views other than the overview.
#include "render/CDocumentRenderer.h"

#include "model/CVantorelDocument.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>

namespace {

// Both distances count cells of trackWidth and equal the near and far detail limits of these
// views, so items fade out over the same stretch. Linear fog is half strength midway, at 15 cells.
constexpr double kFogStartCells = 10.0;
constexpr double kFogEndCells = 20.0;
constexpr float kFogWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void CDocumentRenderer::setupFog() {
    if (CVantorelDocument::GetRendererType() == CVantorelDocument::kRendererOpenGL) setupFogGL();
}

void CDocumentRenderer::setupFogGL() {
    if (!isEnableFog()) {
        // GL keeps the fog state between frames, so without this a switch to the overview would
        // still draw fogged.
        glDisable(GL_FOG);
        return;
    }
    // Preset to white because getFogColor leaves the array untouched when there is no document.
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    getFogColor(rgba);
    glEnable(GL_FOG);
    glFogfv(GL_FOG_COLOR, rgba);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, float(renderInfo.trackWidth * kFogStartCells));
    glFogf(GL_FOG_END, getFogEnd());
    glHint(GL_FOG_HINT, GL_DONT_CARE);
}

bool CDocumentRenderer::isEnableFog() {
    return document != nullptr && viewType != kOverviewView &&
           document->GetEnvironmentControlFlg(CVantorelDocument::kEnvFog);
}

void CDocumentRenderer::getFogColor(float* rgba) {
    if (document == nullptr) return;
    std::copy(std::begin(kFogWhite), std::end(kFogWhite), rgba);
}

float CDocumentRenderer::getFogEnd() {
    return float(renderInfo.trackWidth * kFogEndCells);
}
