// Drawing face sets: 1,000 items of one 500-triangle face set through the scene tree beside
// the same triangles in one vertex buffer drawn with one glDrawArrays; and building a
// 200,000-point face set's array beside a loop gathering its triangles with face normals.
#define GL_GLEXT_PROTOTYPES
#include "geometry/CVector.h"
#include "items3d/C3DObject.h"
#include "items3d/CIndexedFaceSet.h"
#include "platform/gl/COffscreenGLContext.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kItems = 1000;
constexpr int kGridSide = 16; // a 16 x 16 grid of quads: 512 triangles, about 500

// A wavy grid of quads (two triangles each) of side points.
void FillGrid(CIndexedFaceSet& set, int side) {
    for (int z = 0; z <= side; ++z)
        for (int x = 0; x <= side; ++x) {
            set.AddCoordinatePoint(x / double(side) - 0.5);
            set.AddCoordinatePoint(0.05 * std::sin(x * 0.7) * std::cos(z * 0.5));
            set.AddCoordinatePoint(z / double(side) - 0.5);
        }
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const int a = z * (side + 1) + x;
            for (SInt32 i : {a, a + side + 1, a + side + 2, a + 1, -1}) set.AddCoordIndex(i);
        }
}

struct Scene {
    Scene() : context(kWidth, kHeight) {
        context.MakeCurrent();
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1, 1, -0.75, 0.75, 1, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, -2, -30);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        root = std::make_unique<C3DObject>(nullptr);
        auto* set = new CIndexedFaceSet(root.get());
        FillGrid(*set, kGridSide);
        root->SetCIndexedFaceSet(set);
    }
    // Where item i stands: a 40 x 25 block of places.
    static void Place(int i) {
        glTranslatef(float(i % 40) - 20.0F, 0.0F, -float(i / 40));
    }
    COffscreenGLContext context;
    std::unique_ptr<C3DObject> root;
};

void BM_FaceSetItems(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kItems; ++i) {
            glPushMatrix();
            Scene::Place(i);
            scene.root->DrawGL(1.0, false, 1.0F, kDetailFull, false, false);
            glPopMatrix();
        }
        glFinish();
    }
    state.counters["triangles"] =
        double(scene.root->GetCIndexedFaceSet()->GetDrawElements().size() / 3 * kItems);
}
BENCHMARK(BM_FaceSetItems)->Unit(benchmark::kMillisecond);

// Baseline: the triangles the face set draws, placed as the items are, in one buffer.
void BM_FaceSetOneBuffer(benchmark::State& state) {
    Scene scene;
    scene.root->DrawGL(1.0, false, 1.0F, kDetailFull, false, false);
    const auto& elements = scene.root->GetCIndexedFaceSet()->GetDrawElements();
    std::vector<CIndexedFaceSet::TrianglesElements> all;
    all.reserve(elements.size() * kItems);
    for (int i = 0; i < kItems; ++i)
        for (auto e : elements) {
            e.position[0] += float(i % 40) - 20.0F;
            e.position[2] += -float(i / 40);
            all.push_back(e);
        }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof all[0]), all.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei kStride = sizeof(CIndexedFaceSet::TrianglesElements);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, nullptr);
    glNormalPointer(GL_FLOAT, kStride, reinterpret_cast<void*>(12));
    glColor4f(1, 1, 1, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(all.size()));
        glFinish();
    }
    glDeleteBuffers(1, &buffer);
}
BENCHMARK(BM_FaceSetOneBuffer)->Unit(benchmark::kMillisecond);

constexpr int kBuildSide = 446; // 447 x 447 points: about 200,000

std::unique_ptr<CIndexedFaceSet> BigSet() {
    auto set = std::make_unique<CIndexedFaceSet>(nullptr);
    FillGrid(*set, kBuildSide);
    return set;
}

void BM_BuildFaceSetArray(benchmark::State& state) {
    const auto set = BigSet();
    for (auto _ : state) {
        set->CreateDrawElementsArray(1.0);
        benchmark::DoNotOptimize(set->GetDrawElements().data());
    }
    state.counters["points"] = double(set->GetCoordinates().size() / 3);
}
BENCHMARK(BM_BuildFaceSetArray)->Unit(benchmark::kMillisecond);

// Baseline: a loop gathering the same triangles with their unsmoothed face normals.
void BM_GatherTrianglesWithFaceNormals(benchmark::State& state) {
    const auto set = BigSet();
    const std::vector<double>& c = set->GetCoordinates();
    const std::vector<SInt32>& index = set->GetCoordIndex();
    std::vector<CIndexedFaceSet::TrianglesElements> out;
    for (auto _ : state) {
        out.clear();
        for (std::size_t i = 0; i + 4 < index.size(); i += 5) {
            vertex p[4];
            for (int k = 0; k < 4; ++k) {
                const double* at = &c[std::size_t(index[i + std::size_t(k)]) * 3];
                p[k] = {at[0], at[1], at[2]};
            }
            vertex n;
            CVector::calc_normal(p[0], p[1], p[2], n);
            for (int k : {0, 1, 2, 2, 3, 0})
                out.push_back({{float(p[k].x), float(p[k].y), float(p[k].z)},
                               {float(n.x), float(n.y), float(n.z)},
                               {0, 0}});
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_GatherTrianglesWithFaceNormals)->Unit(benchmark::kMillisecond);

} // namespace
