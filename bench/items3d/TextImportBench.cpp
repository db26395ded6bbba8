// Reading the text model formats beside the bare work of reading their numbers: the
// baseline reads the file, splits its bytes at white space and parses every token with
// std::from_chars. Files: 3DS Max's MotionCaptureROM.WRL, dime's level-7 sphere (DXF,
// 32,768 faces) and a generated RIB of 100,000 polygons. And a 32,768-face DXF list
// recorded in a display list and replayed, beside one glDrawArrays of its triangles from a
// buffer object.
#define GL_GLEXT_PROTOTYPES
#include "items3d/C3DObject.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/import/ColladaNumbers.h"
#include "platform/gl/COffscreenGLContext.h"
#include "bench/support/BenchScratch.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kMotionCapture = "/usr/share/assimp/models/WRL/MotionCaptureROM.WRL";
constexpr int kSphereLevel = 7;
constexpr int kRibPolygons = 100000;
constexpr int kRibBlock = 1000;
constexpr int kSide = 256;

std::string TempPath(const char* name) {
    return (BenchScratchFolder() / name).string();
}

// dime's sphere of 32,768 faces, made once per run.
const std::string& SpherePath() {
    // Made on the first call and remembered, failure included: a command that doesn't exit with 0
    // leaves an empty path, which the benchmarks test before they use it, and it isn't tried
    // again.
    static const std::string path = [] {
        const std::string out = TempPath("vantorel-bench-sphere7.dxf");
        const std::string command = "dxfsphere -o " + out + " " + std::to_string(kSphereLevel);
        return std::system(command.c_str()) == 0 ? out : std::string();
    }();
    return path;
}

// A RIB of blocks of triangles, each with its points and normals.
const std::string& RibPath() {
    static const std::string path = [] {
        const std::string out = TempPath("vantorel-bench-polygons.rib");
        std::ofstream rib(out);
        rib << "##RenderMan RIB\nWorldBegin\n";
        // 100 blocks of 1,000 triangles each make up the 100,000 polygons.
        for (int block = 0; block < kRibPolygons / kRibBlock; ++block) {
            rib << "AttributeBegin\nColor [1 0.5 0]\nPointsPolygons [";
            // The first array gives the corner count of each polygon, the second the point index
            // of each corner. The indices simply run from 0 to 2999, so no two triangles share a
            // point, and "P" and "N" each need 3,000 triples.
            for (int i = 0; i < kRibBlock; ++i)
                rib << "3 ";
            rib << "] [";
            for (int i = 0; i < kRibBlock * 3; ++i)
                rib << i << ' ';
            rib << "] \"P\" [";
            // The remainders vary x from 0 to 1.5 and y from 0 to 5, while z is constant within a
            // block: point 8 of block 2 is 0.25 4 0.25.
            for (int i = 0; i < kRibBlock * 3; ++i)
                rib << (i % 7) * 0.25 << ' ' << (i % 11) * 0.5 << ' ' << block * 0.125 << ' ';
            rib << "] \"N\" [";
            for (int i = 0; i < kRibBlock * 3; ++i)
                rib << "0 0 1 ";
            rib << "]\nAttributeEnd\n";
        }
        rib << "WorldEnd\n";
        // The stream is closed, and its last bytes flushed, when the lambda returns, so the file
        // is complete before a caller gets the path.
        return out;
    }();
    return path;
}

const std::string& PathOf(int file) {
    // The first call makes both generated files, whichever index is asked for. Callers fetch the
    // path before their timed loop, so that cost stays out of the results. The order here must
    // match kLabels and kImports, since one index selects from all three.
    static const std::string* const paths[] = {&kMotionCapture, &SpherePath(), &RibPath()};
    return *paths[file];
}
constexpr const char* kLabels[] = {"MotionCaptureROM.WRL", "sphere level 7 DXF", "100,000-polygon RIB"};
constexpr bool (C3DObject::*kImports[])(std::FILE*) = {&C3DObject::import_VRML, &C3DObject::import_DXF,
                                                       &C3DObject::import_RIB};

void BM_TextImport(benchmark::State& state) {
    const int file = static_cast<int>(state.range(0));
    const std::string& path = PathOf(file);
    if (path.empty()) {
        state.SkipWithError("dime's dxfsphere is missing");
        return;
    }
    for (auto _ : state) {
        // A new node is used for each pass, so no import adds to an earlier one. Opening the file
        // and destroying the node are part of the measured time.
        std::FILE* stream = std::fopen(path.c_str(), "rb");
        C3DObject node;
        benchmark::DoNotOptimize((node.*kImports[file])(stream));
        std::fclose(stream);
    }
    state.SetLabel(kLabels[file]);
}
BENCHMARK(BM_TextImport)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Baseline: the file's bytes split at white space, every token parsed as a number.
void BM_SplitAndParse(benchmark::State& state) {
    const int file = static_cast<int>(state.range(0));
    const std::string& path = PathOf(file);
    if (path.empty()) {
        state.SkipWithError("dime's dxfsphere is missing");
        return;
    }
    for (auto _ : state) {
        std::string bytes(std::filesystem::file_size(path), '\0');
        std::FILE* stream = std::fopen(path.c_str(), "rb");
        // Cutting the string to the count actually read keeps leftover zero bytes from being
        // parsed as a token after a short read.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
        std::fclose(stream);
        double sum = 0;
        collada_numbers::ForEachToken(bytes, [&sum](std::string_view token) {
            // std::from_chars leaves the value alone when it fails, so a word such as "Color" adds
            // 0 while "0.25" adds 0.25. The sum gives the parsing a result that has to be kept.
            double value = 0;
            std::from_chars(token.data(), token.data() + token.size(), value);
            sum += value;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(kLabels[file]);
}
BENCHMARK(BM_SplitAndParse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

struct SphereScene {
    SphereScene() : context(kSide, kSide) {
        context.MakeCurrent();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glMatrixMode(GL_PROJECTION);
        glOrtho(-1.5, 1.5, -1.5, 1.5, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        // If the file can't be opened nothing is imported; the benchmarks detect this by a null
        // Faces() and skip.
        if (std::FILE* stream = std::fopen(SpherePath().c_str(), "rb")) {
            node.import_DXF(stream);
            std::fclose(stream);
        }
    }
    const CDXF_3DFACE* Faces() const { return node.GetCDXF_3DFACE(); }
    // Declared before the node, so the context is destroyed after it.
    COffscreenGLContext context;
    C3DObject node;
};

void BM_DXFDisplayList(benchmark::State& state) {
    SphereScene scene;
    if (scene.Faces() == nullptr) {
        state.SkipWithError("dime's dxfsphere is missing");
        return;
    }
    const GLuint list = glGenLists(1);
    // GL_COMPILE records without drawing. Recording happens once, ahead of the loop, so the figure
    // covers only clearing, replaying the list and waiting for it to finish.
    glNewList(list, GL_COMPILE);
    scene.Faces()->DrawGL(1.0, false, kDetailFull, false, false);
    glEndList();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glCallList(list);
        glFinish();
    }
    glDeleteLists(list, 1);
    state.counters["faces"] = double(scene.Faces()->GetFaces().size());
}
BENCHMARK(BM_DXFDisplayList)->Unit(benchmark::kMillisecond);

// Baseline: the same triangles with their normals, one glDrawArrays from a buffer object.
void BM_DrawArraysOfTheTriangles(benchmark::State& state) {
    SphereScene scene;
    if (scene.Faces() == nullptr) {
        state.SkipWithError("dime's dxfsphere is missing");
        return;
    }
    std::vector<float> data; // normal, then position, per vertex
    // The face is a copy, and a, b and c refer into it, so they are valid for this pass of the
    // loop only.
    for (const CDXF_3DFACE::Face face : scene.Faces()->GetFaces()) {
        vertex n{1, 0, 0};
        const vertex& a = face.corners[0];
        const vertex& b = face.corners[1];
        const vertex& c = face.corners[2];
        // The cross product of b - a and c - a, with a length of twice the triangle's area.
        // Corners (0,0,0), (1,0,0) and (0,1,0) give (0,0,1).
        n = {(b.y - a.y) * (c.z - a.z) - (b.z - a.z) * (c.y - a.y), (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z),
             (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)};
        for (const vertex* v : {&a, &b, &c})
            data.insert(data.end(), {float(n.x), float(n.y), float(n.z), float(v->x), float(v->y), float(v->z)});
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = 6 * sizeof(float);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    // With a buffer bound, the pointer arguments are byte offsets into it, so the binding above
    // must come first. Normals start at 0 and positions at 12, each 24 bytes apart, as the loop
    // above packed them.
    glNormalPointer(GL_FLOAT, kStride, nullptr);
    glVertexPointer(3, GL_FLOAT, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glColor4f(1, 1, 1, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Six floats make a vertex, so two triangles, or 36 floats, give a count of 6.
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(data.size() / 6));
        glFinish();
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
}
BENCHMARK(BM_DrawArraysOfTheTriangles)->Unit(benchmark::kMillisecond);

} // namespace
