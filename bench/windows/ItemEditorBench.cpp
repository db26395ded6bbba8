// The item editor's per-frame and per-folder paths beside their baselines: a preview frame
// of the duck with every guide on, offscreen at 400 x 300, beside drawing the duck alone in
// the same context; and a browser grid filled from 1,000 item files beside reading their
// 548-byte headers.
#include "bench/support/BenchScratch.h"
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "platform/files/FSTypes.h"
#include "platform/gl/COffscreenGLContext.h"
#include "platform/ui/LView.h"
#include "windows/C3DItemEditView.h"
#include "windows/C3DItemView.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const std::string kDuck = "/usr/share/assimp/models/Collada/duck_triangulate.dae";
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kItemFiles = 1000;
constexpr SInt16 kGridSide = 520;
constexpr SInt32 kGridCells = 10;
constexpr double kCellSize = 1.0 / 3;
constexpr UInt32 kEveryGuide = 0x3FF;

// The duck as the editor holds it: imported into a new tree given to an item.
std::unique_ptr<C3DItemObject> Duck() {
    C3DObject* root = nullptr;
    if (!C3DItemObject::ImportC3DObject(C3DObject::kCollada, root, kDuck.c_str())) return nullptr;
    auto item = std::make_unique<C3DItemObject>();
    item->ReplaceC3DObject(root);
    return item;
}

struct PreviewScene {
    std::unique_ptr<COffscreenGLContext> context = std::make_unique<COffscreenGLContext>(kWidth, kHeight);
    std::unique_ptr<C3DItemObject> duck = Duck();
    C3DItemEditView view{Rect{0, 0, kHeight, kWidth}};

    bool Ready() {
        if (!context->IsValid() || !context->MakeCurrent() || duck == nullptr) return false;
        view.initTexture();
        view.initC3DItemObject();
        view.SetC3DItemObject(duck.get());
        view.SetDrawFlg(kEveryGuide, true);
        view.mSnapshotFrame = 1;
        // The first frames upload the model's texture; the timed ones draw the same.
        for (int i = 0; i < 4; ++i) view.DrawFrame(kWidth, kHeight);
        glFinish();
        return true;
    }
};

void BM_PreviewFrameEveryGuide(benchmark::State& state) {
    PreviewScene scene;
    if (!scene.Ready()) return state.SkipWithError("no offscreen context or no duck");
    for (auto _ : state) {
        scene.view.DrawFrame(kWidth, kHeight);
        glFinish();
    }
    scene.view.disposeTexture();
}
BENCHMARK(BM_PreviewFrameEveryGuide)->Unit(benchmark::kMillisecond);

// Baseline: the duck alone, with the same camera, in the same context.
void BM_DuckAlone(benchmark::State& state) {
    PreviewScene scene;
    if (!scene.Ready()) return state.SkipWithError("no offscreen context or no duck");
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(42.0, double(kWidth) / kHeight, 0.0001, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 1, 1, 0, -0.5, 0, 0, 1, 0);
        scene.duck->drawGL(kCellSize, false, 1.0f, eDetail(0));
        glFinish();
    }
    scene.view.disposeTexture();
}
BENCHMARK(BM_DuckAlone)->Unit(benchmark::kMillisecond);

// A folder of item files (a header and nothing else each), made once.
const std::filesystem::path& ItemFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = BenchScratchFolder() / "vantorel-bench-items";
        std::filesystem::create_directories(path);
        std::string header(C3DItemObject::C3DItemObjectHeader_0200::kSize, '\0');
        header.replace(0, 4, "3dO2");
        for (int i = 0; i < kItemFiles; ++i)
            std::ofstream(path / ("item" + std::to_string(i) + ".vn3"), std::ios::binary) << header;
        return path;
    }();
    return folder;
}

void BM_FillBrowserGrid(benchmark::State& state) {
    FSSpec folder;
    FSPathMakeFSSpec(ItemFolder().string(), &folder);
    LView holder;
    holder.ResizeFrameTo(kGridSide, kGridSide, false);
    auto* grid = new C3DItemView;
    grid->PutInside(&holder);
    for (auto _ : state) {
        grid->SetupCImageView(folder, kGridCells, kGridCells, true);
        benchmark::DoNotOptimize(grid->GetPreviewCnt());
    }
}
BENCHMARK(BM_FillBrowserGrid)->Unit(benchmark::kMillisecond);

// Baseline: the headers of the same files, read one by one.
void BM_ReadItemHeaders(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(ItemFolder())) paths.push_back(entry.path().string());
    C3DItemObject::C3DItemObjectHeader_0200 header;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path.c_str(), header);
            benchmark::DoNotOptimize(header.kind);
        }
    }
}
BENCHMARK(BM_ReadItemHeaders)->Unit(benchmark::kMillisecond);

} // namespace
