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
#include "util/SortNearlySorted.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr double kFogCutPerFogEnd = 1.1;

vector3 Single(const vertex& v) {
    return vector3(float(v.x), float(v.y), float(v.z));
}

// Found items by distance, equal distances by rank; cells by distance, then index.
template <typename Found>
bool NearerFound(const Found& a, const Found& b) {
    return a.item.distance < b.item.distance ||
           (a.item.distance == b.item.distance && a.rank < b.rank);
}

template <typename Cell>
bool Nearer(const Cell& a, const Cell& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
}

} // namespace

// The cells of the five levels in map order, then the vehicles in the controller's order.
void CDocumentRenderer::GetVisibleItemDataMap(ItemDataMap& items, bool shadow) {
    recycleItemNodes(items);
    if (!spareItemStorage.empty()) {
        items.Entries().swap(spareItemStorage.back());
        spareItemStorage.pop_back();
    }
    VisibleContext context;
    if (!makeVisibleContext(shadow, context)) return;
    addVisibleTrackItems(context);
    addVisibleTrainItems(context);
    commitVisibleItems(context, items);
}

// Cheap tests first: distance and fog on the packed cell data; only then the cell's box and
// the frustum. Empty cells are not in the packed data at all. The cells are walked in the
// order of their last distances, so that what is found comes nearly sorted; when the eye
// has moved, that order is mended for the next frame.
void CDocumentRenderer::addVisibleTrackItems(VisibleContext& context) {
    refreshCullCells();
    bool inOrder = true;
    const CullCell* last = nullptr;
    for (CullCell& cell : cullCells) {
        const double d = CVector::distance(cell.reference, context.eye);
        cell.distance = d;
        if (last != nullptr && Nearer(cell, *last)) inOrder = false;
        last = &cell;
        if (context.BeyondFar(d) && !cell.tunnelMouth) continue;
        if (context.BeyondFog(d)) continue;
        ItemData data;
        data.trackItem = cell.item;
        const bool visible = context.shadow
                                 ? addVisibleBox(context, d, cullBoxes[cell.index], true, data)
                                 : addVisibleCylinder(context, d, cell.cylinder, data);
        if (visible) context.found->back().rank = cell.index;
    }
    context.nearlySorted = context.found->size();
    if (!inOrder)
        SortNearlySorted(cullCells.begin(), cullCells.end(),
                         [](const CullCell& a, const CullCell& b) { return Nearer(a, b); });
}

// Vehicles have no tunnel exception, and their own box culls their shadow too: a vehicle
// stands on its track, so its shadow falls next to it.
void CDocumentRenderer::addVisibleTrainItems(VisibleContext& context) {
    const CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr) return;
    const vertex scale{renderInfo.trackWidth, renderInfo.trackHeight, renderInfo.trackWidth};
    vertex p;
    vertexBox box;
    std::size_t rank = 0;
    for (CTrainItem* vehicle : controler->GetCTrainItemList()) {
        // A vehicle off any valid line has no place to be drawn at.
        if (vehicle == nullptr || !vehicle->GetPoint(scale, p)) continue;
        const double d = CVector::distance(p, context.eye);
        if (context.BeyondFar(d) || context.BeyondFog(d)) continue;
        if (!vehicle->GetBoundingBox(scale, box)) continue;
        ItemData data;
        data.trainItem = vehicle;
        // Vehicles rank after every cell, in the controller's order.
        if (addVisibleBox(context, d, box, false, data))
            context.found->back().rank = UInt32(cullCells.size() + rank);
        ++rank;
    }
}

void CDocumentRenderer::CalcItemDataDetail(ItemDataMap&, bool) {}

const Frustum::View& CDocumentRenderer::boxViewFor(const vertex& eye, const vertex& at) {
    SingleBoxView& cached = singleBoxView;
    const vector3 e = Single(eye), a = Single(at);
    const auto same = [](const vector3& x, const vector3& y) {
        return x.x == y.x && x.y == y.y && x.z == y.z;
    };
    if (!cached.valid || !same(cached.eye, e) || !same(cached.at, a)) {
        cached.view = frustum.MakeBoxView(e, a);
        cached.eye = e;
        cached.at = a;
        cached.valid = true;
    }
    return cached.view;
}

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
    context.nearlySorted = 0;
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
    enterVisible(context, d, item);
    return true;
}

bool CDocumentRenderer::addVisibleCylinder(VisibleContext& context, double d,
                                           const Frustum::BoxCylinder& cylinder, ItemData item) {
    if (!frustum.BoxCylinderVisible(context.view, cylinder)) return false;
    enterVisible(context, d, item);
    return true;
}

void CDocumentRenderer::enterVisible(VisibleContext& context, double d, ItemData& item) {
    item.distance = d;
    item.projectedArea = 0.0;
    if (context.detailByDistance) {
        detailFromDistance(float(d), context.nearLimit, context.farLimit, item.detail, item.alpha);
    } else {
        item.detail = kDetailFull;
        item.alpha = 1.0f;
    }
    context.found->push_back({UInt32(context.found->size()), item});
}

// The nearly sorted run is sorted in place, the rest in full; the two are merged behind
// what the collection holds already, and that into it.
void CDocumentRenderer::commitVisibleItems(VisibleContext& context, ItemDataMap& items) {
    auto& found = *context.found;
    const auto middle = found.begin() + std::ptrdiff_t(std::min(context.nearlySorted, found.size()));
    const auto nearer = [](const VisibleContext::Found& x, const VisibleContext::Found& y) {
        return NearerFound(x, y);
    };
    SortNearlySorted(found.begin(), middle, nearer);
    std::sort(middle, found.end(), nearer);
    auto& entries = items.Entries();
    const std::size_t before = entries.size();
    entries.reserve(before + found.size());
    auto a = found.begin();
    auto b = middle;
    while (a != middle || b != found.end()) {
        const bool first = b == found.end() || (a != middle && !nearer(*b, *a));
        const VisibleContext::Found& next = first ? *a++ : *b++;
        entries.emplace_back(next.item.distance, next.item);
    }
    if (before > 0)
        std::inplace_merge(entries.begin(), entries.begin() + std::ptrdiff_t(before), entries.end(),
                           [](const auto& x, const auto& y) { return x.first < y.first; });
    found.clear();
    context.nearlySorted = 0;
}

// Empties the collection, keeping its storage for the next one.
void CDocumentRenderer::recycleItemNodes(ItemDataMap& items) {
    items.clear();
    if (items.Entries().capacity() == 0) return;
    spareItemStorage.emplace_back();
    spareItemStorage.back().swap(items.Entries());
}
