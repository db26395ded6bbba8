// CDocumentRenderer: the collection of visible items of a frame, nearest last, with their
// level of detail and fade.
#include "render/CDocumentRenderer.h"

#include "geometry/CVector.h"
#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr double kFogCutPerFogEnd = 1.1;

vector3 Single(const vertex& v) {
    return vector3(float(v.x), float(v.y), float(v.z));
}

} // namespace

// Track cells and vehicles are collected here once their classes exist; a frame without
// them collects nothing.
void CDocumentRenderer::GetVisibleItemDataMap(ItemDataMap& items, bool) {
    items.clear();
}

void CDocumentRenderer::CalcItemDataDetail(ItemDataMap&, bool) {}

bool CDocumentRenderer::makeVisibleContext(bool shadow, VisibleContext& context) {
    vertex up;
    if (!currentCamera(context.eye, context.at, up)) return false;
    getDistanceDetailLimit(context.nearLimit, context.farLimit);
    if (lightControler != nullptr) {
        float p[4] = {};
        lightControler->GetLight0FloatArray(GL_POSITION, p);
        context.light = {p[0], p[1], p[2]};
    }
    const bool noLimit =
        document != nullptr && document->GetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff);
    context.distanceLimit = !noLimit;
    context.detailByDistance =
        !noLimit &&
        !(document != nullptr && document->GetPreferenceDataFlg(rendererflags::kDetailOff));
    context.fogCut = isEnableFog() ? kFogCutPerFogEnd * getFogEnd() : 0.0;
    context.shadow = shadow;
    visibleScratch.clear();
    context.found = &visibleScratch;
    return true;
}

bool CDocumentRenderer::addVisibleItem(VisibleContext& context, const vertex& reference,
                                       vertexBox box, bool keepBeyondFar, bool projectShadow,
                                       ItemData item) {
    const double d = CVector::distance(reference, context.eye);
    if (context.distanceLimit && d > context.farLimit && !keepBeyondFar) return false;
    if (context.fogCut > 0.0 && d > context.fogCut) return false;
    if (context.shadow && projectShadow) calc_projection_shadow(context.light, box);
    if (!frustum.BoxCylinderVisible(Single(context.eye), Single(context.at), box, false))
        return false;
    item.distance = d;
    item.projectedArea = 0.0;
    if (context.detailByDistance) {
        detailFromDistance(float(d), context.nearLimit, context.farLimit, item.detail, item.alpha);
    } else {
        item.detail = kDetailFull;
        item.alpha = 1.0f;
    }
    context.found->emplace_back(d, item);
    return true;
}

void CDocumentRenderer::commitVisibleItems(VisibleContext& context, ItemDataMap& items) {
    auto& found = *context.found;
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, item] : found)
        items.emplace_hint(items.end(), distance, item);
    found.clear();
}
