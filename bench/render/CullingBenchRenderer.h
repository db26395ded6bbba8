// What the culling benchmarks share: a renderer that tells the eye, target and frustum its
// culling tests with; the frustum test alone over an array of boxes, and the plain test of
// six planes per box, the baselines.
#pragma once

#include "render/CDocumentRenderer.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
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

    // The six planes (a, b, c, d: inside where ax + by + cz + d >= 0) of the camera's view
    // volume, from its projection and model view.
    void Planes(float planes[6][4]) {
        SInt32 width = 0, height = 0;
        GetWindowSize(width, height);
        Rect viewport{0, 0, SInt16(height), SInt16(width)};
        initCameraGL(viewport);
        setupCamera(Get3DViewType());
        GLfloat p[16], m[16], c[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += p[k * 4 + row] * m[col * 4 + k];
                c[col * 4 + row] = sum;
            }
        for (int i = 0; i < 6; ++i) {
            const int axis = i / 2;
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            for (int k = 0; k < 4; ++k) planes[i][k] = c[k * 4 + 3] + sign * c[k * 4 + axis];
        }
    }
};

// A box as its least and greatest corner, as the plain plane test reads it.
struct PlainBox {
    float min[3];
    float max[3];
};

// The plain test: a box is out when its corner farthest along a plane's normal is outside.
inline bool PlainBoxVisible(const float planes[6][4], const PlainBox& box) {
    for (int i = 0; i < 6; ++i) {
        const float* q = planes[i];
        const float x = q[0] >= 0.0f ? box.max[0] : box.min[0];
        const float y = q[1] >= 0.0f ? box.max[1] : box.min[1];
        const float z = q[2] >= 0.0f ? box.max[2] : box.min[2];
        if (q[0] * x + q[1] * y + q[2] * z + q[3] < 0.0f) return false;
    }
    return true;
}

// Runs the plain six-plane test over the boxes with the renderer's camera, per box.
inline void RunSixPlanes(benchmark::State& state, CullingBenchRenderer& renderer,
                         const std::vector<vertexBox>& boxes) {
    float planes[6][4];
    renderer.Planes(planes);
    std::vector<PlainBox> plain;
    for (const vertexBox& b : boxes) {
        PlainBox p{{float(b[0].x), float(b[0].y), float(b[0].z)},
                   {float(b[0].x), float(b[0].y), float(b[0].z)}};
        for (const vertex& v : b.corner) {
            const float c[3] = {float(v.x), float(v.y), float(v.z)};
            for (int k = 0; k < 3; ++k) {
                p.min[k] = std::min(p.min[k], c[k]);
                p.max[k] = std::max(p.max[k], c[k]);
            }
        }
        plain.push_back(p);
    }
    int visible = 0;
    for (auto _ : state) {
        visible = 0;
        for (const PlainBox& box : plain) visible += PlainBoxVisible(planes, box) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * SInt64(boxes.size()));
    state.SetLabel(std::to_string(visible) + " visible");
}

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
