// CDocumentRenderer: the collection of visible items of a frame, keyed by their distance
// from the eye, with their level of detail and fade.
#include "render/CDocumentRenderer.h"

#include "geometry/CVector.h"
#include "model/CLightControler.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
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

// The cells of the five levels in map order, then the vehicles in the controller's order.
void CDocumentRenderer::GetVisibleItemDataMap(ItemDataMap& items, bool shadow) {
    recycleItemNodes(items);
    VisibleContext context;
    if (!makeVisibleContext(shadow, context)) return;
    addVisibleTrackItems(context);
    addVisibleTrainItems(context);
    commitVisibleItems(context, items);
}

// Cheap tests first: distance and fog on the packed cell data; only then the cell's box and
// the frustum. Empty cells are not in the packed data at all.
void CDocumentRenderer::addVisibleTrackItems(VisibleContext& context) {
    refreshCullCells();
    for (std::size_t i = 0; i < cullCells.size(); ++i) {
        const CullCell& cell = cullCells[i];
        const double d = CVector::distance(cell.reference, context.eye);
        if (context.BeyondFar(d) && !cell.tunnelMouth) continue;
        if (context.BeyondFog(d)) continue;
        ItemData data;
        data.trackItem = cell.item;
        addVisibleBox(context, d, cullBoxes[i], true, data);
    }
}

// Vehicles have no tunnel exception, and their own box culls their shadow too: a vehicle
// stands on its track, so its shadow falls next to it.
void CDocumentRenderer::addVisibleTrainItems(VisibleContext& context) {
    const CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr) return;
    const vertex scale{renderInfo.trackWidth, renderInfo.trackHeight, renderInfo.trackWidth};
    vertex p;
    vertexBox box;
    for (CTrainItem* vehicle : controler->GetCTrainItemList()) {
        // A vehicle off any valid line has no place to be drawn at.
        if (vehicle == nullptr || !vehicle->GetPoint(scale, p)) continue;
        const double d = CVector::distance(p, context.eye);
        if (context.BeyondFar(d) || context.BeyondFog(d)) continue;
        if (!vehicle->GetBoundingBox(scale, box)) continue;
        ItemData data;
        data.trainItem = vehicle;
        addVisibleBox(context, d, box, false, data);
    }
}

void CDocumentRenderer::CalcItemDataDetail(ItemDataMap&, bool) {}

bool CDocumentRenderer::makeVisibleContext(bool shadow, VisibleContext& context) {
    vertex up;
    if (!currentCamera(context.eye, context.at, up)) return false;
    context.eyeSingle = Single(context.eye);
    context.atSingle = Single(context.at);
    context.view = frustum.MakeBoxView(context.eyeSingle, context.atSingle);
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
    if (!frustum.BoxCylinderVisible(context.view, *tested, false))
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
    for (const auto& [distance, index] : order) {
        if (spareItemNodes.empty()) {
            items.emplace_hint(items.end(), distance, found[index].second);
            continue;
        }
        ItemDataMap::node_type node = std::move(spareItemNodes.back());
        spareItemNodes.pop_back();
        node.key() = distance;
        node.mapped() = found[index].second;
        items.insert(items.end(), std::move(node));
    }
    context.found->clear();
}

// Empties the collection into the spare nodes, so that the next collection allocates none.
void CDocumentRenderer::recycleItemNodes(ItemDataMap& items) {
    while (!items.empty())
        spareItemNodes.push_back(items.extract(std::prev(items.end())));
}
