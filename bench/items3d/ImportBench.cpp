// Model import beside assimp's reader of the same files (its nine test models made of
// triangles), the duck as a KMZ beside its ".dae" import plus a minizip read of its entries,
// the duck's KMZ imported into an item's node (kept as its record) beside the bare package
// read, and texture images beside the importer's bare decode.
#include "items3d/C3DObject.h"
#include "items3d/import/Collada.h"
#include "items3d/import/GLModel.h"
#include "items3d/import/KMZ.h"
#include "items3d/import/ZipExtract.h"
#include "platform/files/FSTypes.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/OffscreenImages.h"
#include "bench/support/BenchScratch.h"

#include <assimp/cimport.h>
#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {

const std::string kModels = "/usr/share/assimp/models/Collada/";
// The files of assimp's test models whose meshes are <triangles>.
const char* const kFiles[] = {"COLLADA_triangulate.dae", "duck_triangulate.dae",  "Cinema4D.dae",
                              "cube_triangulate.dae",    "cube_with_2UVs.DAE",     "kwxport_test_vcolors.dae",
                              "regr01.dae",              "sphere_triangulate.dae", "teapot_instancenodes.DAE"};
constexpr int kLastFile = static_cast<int>(std::size(kFiles)) - 1;
constexpr std::size_t kSuffixLength = 4;
constexpr std::size_t kReadBuffer = 8192;

// Both readers run in this one process, and glibc adapts its heap to the blocks freed so
// far: it raises its mapping threshold to the largest mapped block freed and gives back the
// heap's top above twice that. Left so, the reader that ran before decides whether the
// other's large arrays land in resident heap or in fresh pages, and on a loaded machine
// every fresh page costs tens of microseconds: a figure would measure the other reader's
// history. Fixed thresholds give every import, ours and the baseline's, the same heap.
constexpr int kMapThresholdBytes = 32 << 20;
constexpr int kTrimThresholdBytes = 128 << 20;
const bool kHeapFixed = mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes) == 1 &&
                        mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes) == 1;

// The model file, copied once into a scratch folder with the lower-case suffix that the
// COLLADA reader asks for; both readers read the copy.
std::string Path(benchmark::State& state) {
    static const fs::path folder = [] {
        const fs::path made = BenchScratchFolder() / "vantorel-bench-collada";
        fs::create_directories(made);
        return made;
    }();
    std::string name = kFiles[state.range(0)];
    name.replace(name.size() - kSuffixLength, kSuffixLength, ".dae");
    const fs::path copy = folder / name;
    fs::copy_file(kModels + kFiles[state.range(0)], copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

void ImportCollada(const std::string& path) {
    GLModel model;
    std::unique_ptr<Collada> reader(Collada::ColladaReadFile(path.c_str(), &model));
    benchmark::DoNotOptimize(reader.get());
}

void BM_ColladaImport(benchmark::State& state) {
    const std::string path = Path(state);
    for (auto _ : state)
        ImportCollada(path);
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_ColladaImport)->DenseRange(0, kLastFile)->Unit(benchmark::kMillisecond);

// Baseline: assimp's import without post-processing.
void BM_AssimpImport(benchmark::State& state) {
    const std::string path = Path(state);
    for (auto _ : state) {
        const aiScene* scene = aiImportFile(path.c_str(), 0);
        benchmark::DoNotOptimize(scene);
        aiReleaseImport(scene);
    }
    state.SetLabel(kFiles[state.range(0)]);
}
BENCHMARK(BM_AssimpImport)->DenseRange(0, kLastFile)->Unit(benchmark::kMillisecond);

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The duck packed as a KMZ in a scratch folder.
class DuckPackage {
public:
    DuckPackage() {
        fs::create_directories(mFolder);
        zipFile zip = zipOpen64(kmz().c_str(), APPEND_STATUS_CREATE);
        const std::pair<std::string, std::string> entries[] = {
            {"doc.kml", "<kml><Link><href>models/duck.dae</href></Link></kml>"},
            {"models/duck.dae", FileBytes(kModels + "duck_triangulate.dae")},
            {"models/duckCM.tga", FileBytes(kModels + "duckCM.tga")}};
        for (const auto& [name, bytes] : entries) {
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1);
            zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }
    ~DuckPackage() { fs::remove_all(mFolder); }
    std::string kmz() const { return mFolder + "/duck.kmz"; }
    std::string unpacked() const { return mFolder + "/unpacked.tmp"; }

private:
    std::string mFolder = BenchScratchFolder().string() + "/vantorel-bench-kmz";
};

void BM_DuckKmzImport(benchmark::State& state) {
    DuckPackage package;
    for (auto _ : state) {
        GLModel model;
        benchmark::DoNotOptimize(KMZ::KmzReadFile(package.kmz().c_str(), &model, package.unpacked().c_str()));
        // Every load unpacks into a new folder, as the registry's loads do.
        state.PauseTiming();
        fs::remove_all(package.unpacked());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuckKmzImport)->Unit(benchmark::kMillisecond);

// The duck's KMZ imported into a scene-tree node, as the item editor does: the package read
// as above, and its bytes kept as the node's record.
void BM_DuckKmzNodeImport(benchmark::State& state) {
    DuckPackage package;
    for (auto _ : state) {
        C3DObject node;
        benchmark::DoNotOptimize(node.import_KMZ(package.kmz().c_str()));
        // The registry reads the package again once its model has gone.
        state.PauseTiming();
        delete node.GetGLModel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuckKmzNodeImport)->Unit(benchmark::kMillisecond);

// Baseline: the duck's ".dae" import plus reading every entry of the package with minizip.
void BM_DuckDaePlusUnzip(benchmark::State& state) {
    DuckPackage package;
    const std::string dae = kModels + "duck_triangulate.dae";
    std::unique_ptr<char[]> buffer(new char[kReadBuffer]);
    for (auto _ : state) {
        ImportCollada(dae);
        unzFile archive = unzOpen64(package.kmz().c_str());
        for (int err = unzGoToFirstFile(archive); err == UNZ_OK; err = unzGoToNextFile(archive)) {
            unzOpenCurrentFile(archive);
            while (unzReadCurrentFile(archive, buffer.get(), kReadBuffer) > 0) {
            }
            unzCloseCurrentFile(archive);
        }
        unzClose(archive);
    }
}
BENCHMARK(BM_DuckDaePlusUnzip)->Unit(benchmark::kMillisecond);

const std::string kDuckTexture = kModels + "duckCM.tga";

void BM_RoadImageFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GLModel::RoadImageFile(kDuckTexture.c_str()));
}
BENCHMARK(BM_RoadImageFile)->Unit(benchmark::kMillisecond);

// Baseline: the graphics importer's decode of the same file at its own size.
void BM_ImporterDecode(benchmark::State& state) {
    FSSpec spec;
    FSPathMakeFSSpec(kDuckTexture, &spec);
    for (auto _ : state) {
        GWorldPtr image = nullptr;
        Rect bounds{};
        CQuickTimeUtil::ReadGraphicsImporterForFile(spec, &image, &bounds);
        DisposeOP(image);
    }
}
BENCHMARK(BM_ImporterDecode)->Unit(benchmark::kMillisecond);

} // namespace
