// The vehicle part of a frame's culling (place, placed box, distance and frustum for every
// vehicle of the train controller), per vehicle, beside the frustum test alone on the same
// placed boxes in one array, with the same eye and frustum.
#include "bench/render/CullingBenchRenderer.h"
#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr SInt16 kSide = 60;
constexpr SInt16 kVehiclesPerRow = 10;
constexpr const char* kItemName = "Box.vn3";

class VehicleRenderer : public CullingBenchRenderer {
public:
    explicit VehicleRenderer(CVantorelDocument* document) : CullingBenchRenderer(document) {}

    // The vehicle part of the culling; the number found.
    std::size_t Culling() {
        VisibleContext context;
        if (!makeVisibleContext(false, context)) return 0;
        addVisibleTrainItems(context);
        const std::size_t found = context.found->size();
        context.found->clear();
        return found;
    }
};

// Rails along every other row of a square layout, ten box vehicles on each, seen in the
// overview.
struct Layout {
    std::unique_ptr<COffscreenGLContext> context;
    VehicleRenderer* renderer = nullptr;
    std::vector<vertexBox> boxes;

    Layout() {
        context = std::make_unique<COffscreenGLContext>(kWidth, kHeight);
        context->MakeCurrent();
        CDocumentRenderer::RegisterWithModel();
        CVantorelDocument* document = CVantorelDocument::CreateCVantorelDocument(kSide, kSide);
        CTrainControler::InitCTrainControler();
        auto* item = new C3DItemObject();
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
        item->GetC3DObject()->AddCPrimitive(param);
        C3DItemObject::GetC3DItemObjectNameMap()[kItemName] = item;
        for (SInt16 row = 0; row < kSide; row += 2)
            for (SInt16 column = 0; column < kSide; ++column) {
                TrackCell cell;
                cell.column = column;
                cell.row = row;
                CTrackItem* rail = CTrackItem::CreateCTrackItem(cell, 0);
                rail->InitTrackRail(kTrackStraight);
                if (column % (kSide / kVehiclesPerRow) == 0)
                    new CTrainItem(rail, CTrainItem::kLocomotive, kItemName);
            }
        renderer = new VehicleRenderer(document);
        renderer->InitRenderer(kWidth, kHeight, false);
        const double w = renderer->GetTrackWidth();
        for (CTrainItem* vehicle : CTrainControler::GetCTrainControler()->GetCTrainItemList()) {
            vertexBox box;
            if (vehicle->GetBoundingBox(vertex{w, 1.2 * w, w}, box)) boxes.push_back(box);
        }
    }
    ~Layout() {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CTrainControler::DisposeCTrainControler();
        C3DItemObject::DisposeAllC3DItemObject();
        CTrackItem::DisposeAllCTrackItem();
        CVantorelDocument::DisposeCVantorelDocument();
    }
};

void BM_VehicleCullingPerVehicle(benchmark::State& state) {
    Layout layout;
    std::size_t found = 0;
    for (auto _ : state) {
        found = layout.renderer->Culling();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * SInt64(layout.boxes.size()));
    state.SetLabel(std::to_string(found) + " of " + std::to_string(layout.boxes.size()));
}
BENCHMARK(BM_VehicleCullingPerVehicle);

void BM_VehicleFrustumAlonePerVehicle(benchmark::State& state) {
    Layout layout;
    RunFrustumAlone(state, *layout.renderer, layout.boxes);
}
BENCHMARK(BM_VehicleFrustumAlonePerVehicle);

} // namespace
