// What the benchmarks of frames with vehicles share: a renderer that takes smoke puffs and
// draws the smoke pass alone, and the frame of such a scene: the clock held still, an
// offscreen context, a square layout with detail and far limit off and the train
// controller, all disposed in turn.
#pragma once

#include "items3d/C3DItemObject.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"
#include "platform/time/ManualClock.h"
#include "render/CDocumentRenderer.h"
#include "render/RendererFlags.h"

#include <memory>

class PuffRenderer : public CDocumentRenderer {
public:
    explicit PuffRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    void Smoke() { drawRendererTrainSmoke(); }
    void AddPuff(CTrainItem* owner, const vertex& at, double seconds) {
        smokePuffs.push_back({owner->GetId(), at, 0.5, 0.1, 0.0, seconds});
    }
};

struct VehicleLayout {
    ManualClock clock;
    std::unique_ptr<COffscreenGLContext> context;
    CVantorelDocument* document = nullptr;

    VehicleLayout(UInt64 now, SInt16 side, int width, int height) : clock(now) {
        context = std::make_unique<COffscreenGLContext>(width, height);
        context->MakeCurrent();
        CDocumentRenderer::RegisterWithModel();
        document = CVantorelDocument::CreateCVantorelDocument(side, side);
        document->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, true);
        CTrainControler::InitCTrainControler();
    }
    ~VehicleLayout() {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CTrainControler::DisposeCTrainControler();
        C3DItemObject::DisposeAllC3DItemObject();
        CTrackItem::DisposeAllCTrackItem();
        CVantorelDocument::DisposeCVantorelDocument();
    }
};
