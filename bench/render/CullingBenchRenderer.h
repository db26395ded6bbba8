// What the culling benchmarks share: a renderer that tells the eye, target and frustum its
// culling tests with, and the frustum test alone over an array of boxes, the baseline.
#pragma once

#include "render/CDocumentRenderer.h"

#include <benchmark/benchmark.h>

#include <vector>

class CullingBenchRenderer : public CDocumentRenderer {
public:
    explicit CullingBenchRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    bool Camera(vector3& eye, vector3& at, Frustum& out) {
        VisibleContext context;
        if (!makeVisibleContext(false, context)) return false;
        eye = context.eyeSingle;
        at = context.atSingle;
        out = frustum;
        return true;
    }
};

// Runs the frustum test alone on the boxes with the renderer's camera, per box.
inline void RunFrustumAlone(benchmark::State& state, CullingBenchRenderer& renderer,
                            const std::vector<vertexBox>& boxes) {
    vector3 eye;
    vector3 at;
    Frustum frustum;
    if (!renderer.Camera(eye, at, frustum)) state.SkipWithError("no camera");
    for (auto _ : state) {
        int visible = 0;
        for (const vertexBox& box : boxes)
            visible += frustum.BoxCylinderVisible(eye, at, box, false) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * SInt64(boxes.size()));
}
