// CDocumentRenderer: the ground, base and item passes of a frame.
#include "render/CDocumentRenderer.h"

#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererShared.h"

#include <GL/gl.h>

namespace {

using renderershared::DrawsGL;

constexpr GLint kGroundStencil = 1; // the shadow pass darkens only these pixels
constexpr GLuint kAllBits = ~0u;

} // namespace

void CDocumentRenderer::drawRendererItemData(ItemDataMap& items, bool shadow, SInt32 light) {
    if (DrawsGL()) drawRendererItemDataGL(items, shadow, light);
}

// Farthest first, so that faded items blend over what lies behind them.
void CDocumentRenderer::drawRendererItemDataGL(ItemDataMap& items, bool shadow, SInt32 light) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        drawRendererTrack(it->second, shadow, light);
        drawRendererStructure(it->second, shadow, light);
        drawRendererTrain(it->second, shadow, light);
    }
}

// In the shadow pass only track above the ground casts a shadow: raised levels and the
// monorail beams of the ground level.
void CDocumentRenderer::drawRendererTrack(ItemData& item, bool shadow, SInt32 light) {
    CTrackItem* track = item.trackItem;
    if (track == nullptr) return;
    if (shadow && track->GetLevel() <= 0 && !track->HasMonorailStraddleTrack() &&
        !track->HasMonorailSuspendedTrack())
        return;
    initializeShadow(shadow, light, item.alpha);
    if (DrawsGL()) object_track(track, shadow, item.alpha, item.detail);
    terminateShadow(shadow);
}

void CDocumentRenderer::drawRendererTrackBlendObject(ItemDataMap& items) {
    if (DrawsGL()) drawRendererTrackBlendObjectGL(items);
}

void CDocumentRenderer::drawRendererLandscape() {
    if (DrawsGL()) drawRendererLandscapeGL();
}

// Every ground pixel gets stencil value 1 unless the eye is below the ground plane.
void CDocumentRenderer::drawRendererLandscapeGL() {
    const bool below = checkLookupEye();
    if (!below) {
        glStencilMask(kAllBits);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, kGroundStencil, kAllBits);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    object_landscape(!below);
    if (viewType != kOverviewView) object_around_landscape();
    if (!below) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0);
    }
    object_tunnel_terrain();
}

void CDocumentRenderer::drawRendererBase() {
    if (DrawsGL()) drawRendererBaseGL();
}

void CDocumentRenderer::drawRendererBaseGL() {
    if (viewType == kOverviewView) object_base_default();
}
