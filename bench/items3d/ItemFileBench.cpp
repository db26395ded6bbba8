// Item files with a large face set, cached item lookups and library indexing, each beside
// its baseline: a bare big-endian decode, a std::map find, a walk reading 4 bytes a file.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "platform/Endian.h"
#include "platform/bundle/AppBundle.h"
#include "bench/support/BenchScratch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 200000;
constexpr int kFiles = 1000;

// An item whose scene holds a 200,000-point face set and two textures.
std::string LargeItemFile() {
    C3DItemObject item;
    C3DObject* node = item.GetC3DObject()->CreateChilde();
    auto* faces = new CIndexedFaceSet(node);
    // Coordinates go in one number at a time, three to a point, hence 600,000 calls.
    for (int i = 0; i < kPoints * 3; ++i)
        faces->AddCoordinatePoint(i * 0.001);
    // Each third index is followed by -1, which ends a face: 0, 1, 2, -1, 3, 4, 5, -1 and so on.
    // The 200,000 indices take 66,666 such markers.
    for (int i = 0; i < kPoints; ++i) {
        faces->AddCoordIndex(i);
        if (i % 3 == 2) faces->AddCoordIndex(-1);
    }
    node->SetCIndexedFaceSet(faces);
    // The pixel data is filler, 30,000 times 'a' for texture 0 and 'b' for texture 1, so the two
    // differ while the file size stays fixed.
    for (UInt32 id = 0; id < 2; ++id) {
        auto* texture = new CPixelTexture(node);
        texture->SetCol(256);
        texture->SetRow(256);
        texture->SetPixelColorNum(3);
        *texture->GetPixelsJPEGData() = std::string(30000, char('a' + id));
        node->SetCPixelTexture(id, texture);
    }
    std::string bytes;
    item.Archive(bytes);
    return bytes;
}

void BM_ItemFileReadWrite(benchmark::State& state) {
    const std::string bytes = LargeItemFile();
    std::string out;
    for (auto _ : state) {
        C3DItemObject item;
        item.UnArchive(bytes);
        item.Archive(out);
        benchmark::DoNotOptimize(out.data());
    }
    // The name map is shared by the whole process; emptying it lets the lookup benchmark start
    // with its own names only.
    C3DItemObject::GetC3DItemObjectNameMap().clear();
}
BENCHMARK(BM_ItemFileReadWrite)->Unit(benchmark::kMillisecond);

// Baseline: decode every 4-byte value of the file into host order, and encode it back.
void BM_BareBigEndianDecode(benchmark::State& state) {
    const std::string bytes = LargeItemFile();
    // Whole 4-byte groups only: a file of 10 bytes gives 2 values, and the last 2 bytes are
    // neither decoded nor written back.
    std::vector<float> values(bytes.size() / 4);
    std::string out(bytes.size(), '\0');
    for (auto _ : state) {
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = endian::LoadFloat(bytes.data() + i * 4);
        for (std::size_t i = 0; i < values.size(); ++i)
            endian::StoreFloat(out.data() + i * 4, values[i]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BareBigEndianDecode)->Unit(benchmark::kMillisecond);

std::vector<std::string> ItemNames() {
    std::vector<std::string> names;
    // 7919 shares no factor with 1000, so the 200 numbers are distinct but out of order: 0, 919,
    // 838, 757 and so on. Both lookup benchmarks use this list, so they search for the same keys.
    for (int i = 0; i < 200; ++i)
        names.push_back("Item" + std::to_string(i * 7919 % 1000) + ".vn3");
    return names;
}

void BM_FindCachedItemName(benchmark::State& state) {
    const std::vector<std::string> names = ItemNames();
    std::vector<C3DItemObject*> items;
    for (const std::string& name : names) {
        items.push_back(new C3DItemObject());
        C3DItemObject::GetC3DItemObjectNameMap()[name] = items.back();
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(C3DItemObject::FindC3DItemObjectName(names[i].c_str()));
        // Steps through the names in turn and wraps from 199 to 0, so every lookup is a hit and
        // successive lookups ask for different keys.
        i = (i + 1) % names.size();
    }
    C3DItemObject::DisposeAllC3DItemObject();
}
BENCHMARK(BM_FindCachedItemName);

void BM_StdMapFind(benchmark::State& state) {
    const std::vector<std::string> names = ItemNames();
    // The transparent comparator lets find take a string_view directly, without building a
    // std::string for each lookup.
    std::map<std::string, void*, std::less<>> map;
    for (const std::string& name : names)
        map[name] = &map;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(std::string_view(names[i])));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_StdMapFind);

// A library of 1,000 small item files in three folders, made once.
const std::string& Library() {
    // The static runs the lambda on the first call only; later calls return the same folder.
    // Removing the old tree first keeps files of an earlier run out of the counts.
    static const std::string app = [] {
        const std::string root = BenchScratchFolder() / "vantorel-bench-items";
        std::filesystem::remove_all(root);
        C3DItemObject item;
        std::string bytes;
        item.Archive(bytes);
        // The item ends with this lambda, so the map is emptied here to leave no name that could
        // refer to it.
        C3DItemObject::GetC3DItemObjectNameMap().clear();
        const char* folders[] = {"Structure", "Train", "Track"};
        for (int i = 0; i < kFiles; ++i) {
            // The two remainders together spread the files over 30 folders, 33 or 34 in each: file
            // 14 becomes Track/Cat4/I14.vn3.
            const std::string folder = root + "/data/" + folders[i % 3] + "/Cat" + std::to_string(i % 10);
            std::filesystem::create_directories(folder);
            std::FILE* file = std::fopen((folder + "/I" + std::to_string(i) + ".vn3").c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return root;
    }();
    return app;
}

void BM_IndexLibrary(benchmark::State& state) {
    // The application folder is process-wide state. It is set before the timed loop, which also
    // builds the library outside the timing, and is reset afterwards so that later benchmarks
    // don't see the scratch library.
    AppBundle::SetApplicationFolder(Library());
    for (auto _ : state)
        benchmark::DoNotOptimize(C3DItemObjectControler::InitC3DItemObjectFullPath(true));
    AppBundle::SetApplicationFolder({});
}
BENCHMARK(BM_IndexLibrary)->Unit(benchmark::kMillisecond);

// Baseline: walk the same tree and read 4 bytes of each file.
void BM_WalkReadingFourBytes(benchmark::State& state) {
    const std::string data = Library() + "/data";
    for (auto _ : state) {
        int found = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            // The recursive walk also yields the folders themselves, which are passed over.
            if (!entry.is_regular_file()) continue;
            char code[4];
            std::FILE* file = std::fopen(entry.path().c_str(), "rb");
            // Adds 1 only when the file opened and gave all four bytes; a failed open or a shorter
            // file adds 0.
            found += file != nullptr && std::fread(code, 1, 4, file) == 4;
            if (file != nullptr) std::fclose(file);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WalkReadingFourBytes)->Unit(benchmark::kMillisecond);

} // namespace
