// Saving and loading layout files: the safe save of the header and chunks, and the chunk
// walk of a load over a large file of many chunks, beside reading the same file's bytes.
#include "model/CVantorelDocument.h"
#include "platform/ByteWriter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using Doc = CVantorelDocument;

constexpr std::size_t kChunkBodySize = 4096;

// A layout file as the document saves it, followed by count chunks that it walks past.
std::string LargeLayoutFile(Doc& doc, const std::string& path, int count) {
    doc.SaveFile(path.c_str());
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ByteWriter writer(file);
    for (int i = 0; i < count; ++i) {
        writer.WriteFourCC(Doc::kChunkTag[Doc::kChunkTrack]);
        writer.WriteU32(static_cast<UInt32>(Doc::CommonHeader::kSize + kChunkBodySize));
        writer.WriteZeros(kChunkBodySize);
    }
    return file;
}

void BM_SaveLayoutFile(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("save.vn2").toStdString();
    Doc* doc = Doc::CreateCVantorelDocument(999, 999);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->SaveFile(path.c_str()));
    Doc::DisposeCVantorelDocument();
}
BENCHMARK(BM_SaveLayoutFile)->Unit(benchmark::kMicrosecond);

// A large layout file of state.range(0) extra chunks in a scratch folder, with the document
// that wrote it (disposed at the end).
class LargeLayout {
public:
    explicit LargeLayout(const benchmark::State& state)
        : mPath(mFolder.filePath("load.vn2").toStdString()),
          mDoc(Doc::CreateCVantorelDocument(999, 999)),
          mFile(LargeLayoutFile(*mDoc, mPath, static_cast<int>(state.range(0)))) {
        std::ofstream(mPath, std::ios::binary) << mFile;
    }
    ~LargeLayout() { Doc::DisposeCVantorelDocument(); }

    const char* Path() const { return mPath.c_str(); }
    Doc& Document() const { return *mDoc; }
    std::size_t Size() const { return mFile.size(); }

private:
    QTemporaryDir mFolder;
    std::string mPath;
    Doc* mDoc;
    std::string mFile;
};

void BM_LoadLayoutFile(benchmark::State& state) {
    const LargeLayout layout(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Document().LoadFile(layout.Path(), nullptr));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(layout.Size()));
}
BENCHMARK(BM_LoadLayoutFile)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The baseline of a load: the same file's bytes read into memory in one read.
void BM_ReadLayoutFileBytesBaseline(benchmark::State& state) {
    const LargeLayout layout(state);
    std::string bytes(layout.Size(), '\0');
    for (auto _ : state) {
        std::FILE* in = std::fopen(layout.Path(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(layout.Size()));
}
BENCHMARK(BM_ReadLayoutFileBytesBaseline)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace
