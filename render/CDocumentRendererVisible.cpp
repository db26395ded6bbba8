// CDocumentRenderer: the collection of visible items of a frame, keyed by their distance
// from the eye, with their level of detail and fade.
#include "render/CDocumentRenderer.h"

#include "geometry/CVector.h"
#include "model/CLightControler.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr double kFogCutPerFogEnd = 1.1;
constexpr double kHalf = 0.5;

vector3 Single(const vertex& v) {
    return vector3(float(v.x), float(v.y), float(v.z));
}

} // namespace

// The cells of the five levels in map order; vehicles join once they can report their
// place and box.
void CDocumentRenderer::GetVisibleItemDataMap(ItemDataMap& items, bool shadow) {
    items.clear();
    VisibleContext context;
    if (!makeVisibleContext(shadow, context)) return;
    addVisibleTrackItems(context);
    commitVisibleItems(context, items);
}

// Cheap tests first: emptiness, distance, fog; only then the cell's box and the frustum.
void CDocumentRenderer::addVisibleTrackItems(VisibleContext& context) {
    const double w = renderInfo.trackWidth;
    const double h = renderInfo.trackHeight;
    CTrackItem::BoolRect sides;
    vertexBox box;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        // The cell maps hold live items only: a deleted item leaves its map.
        for (const auto& entry : *CTrackItem::GetTrackCellMap(level)) {
            CTrackItem* item = entry.second;
            if (item->IsEmpty()) continue;
            const TrackCell cell = item->GetTrackCell();
            const vertex reference{(cell.column + kHalf) * w, level * h, (cell.row + kHalf) * w};
            const double d = CVector::distance(reference, context.eye);
            if (context.BeyondFar(d) && !item->IsTunnelThresholdTrack(sides)) continue;
            if (context.BeyondFog(d)) continue;
            trackBoxOf(item, box, true);
            ItemData data;
            data.trackItem = item;
            addVisibleBox(context, d, box, true, data);
        }
    }
}

void CDocumentRenderer::CalcItemDataDetail(ItemDataMap&, bool) {}

bool CDocumentRenderer::makeVisibleContext(bool shadow, VisibleContext& context) {
    vertex up;
    if (!currentCamera(context.eye, context.at, up)) return false;
    context.eyeSingle = Single(context.eye);
    context.atSingle = Single(context.at);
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
                                       const vertexBox& box, bool keepBeyondFar, bool projectShadow,
                                       ItemData item) {
    const double d = CVector::distance(reference, context.eye);
    if ((context.BeyondFar(d) && !keepBeyondFar) || context.BeyondFog(d)) return false;
    return addVisibleBox(context, d, box, projectShadow, item);
}

bool CDocumentRenderer::addVisibleBox(VisibleContext& context, double d, const vertexBox& box,
                                      bool projectShadow, ItemData item) {
    const vertexBox* tested = &box;
    vertexBox shadowBox;
    if (context.shadow && projectShadow) {
        shadowBox = box;
        calc_projection_shadow(context.light, shadowBox);
        tested = &shadowBox;
    }
    if (!frustum.BoxCylinderVisible(context.eyeSingle, context.atSingle, *tested, false))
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

// Equal distances keep the order found: the keys are sorted by distance, then by the index
// of finding. Sorted first, they go in at the end of the map without searching it.
void CDocumentRenderer::commitVisibleItems(VisibleContext& context, ItemDataMap& items) {
    const auto& found = *context.found;
    auto& order = visibleOrder;
    order.clear();
    order.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) order.emplace_back(found[i].first, UInt32(i));
    std::sort(order.begin(), order.end());
    for (const auto& [distance, index] : order)
        items.emplace_hint(items.end(), distance, found[index].second);
    context.found->clear();
}
