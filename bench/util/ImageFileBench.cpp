// Reading image files, each beside its baseline: ReadJPEG of 2048 x 1536 beside
// libjpeg-turbo decoding the same bytes from memory; 24-bit BMP and TIFF reads of 2048 x
// 2048 beside reading the file and converting its bytes to pixels in one loop.
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/image/BMPFile.h"
#include "util/image/ImageFiles.h"
#include "util/image/JPEGFile.h"
#include "util/image/OffscreenImages.h"
#include "util/image/TIFFFile.h"
#include "bench/support/BenchScratch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr SInt16 kSquare = 2048;
constexpr SInt16 kPhotoWidth = 2048;
constexpr SInt16 kPhotoHeight = 1536;
constexpr std::size_t kBMPHeaderBytes = 54;

std::string PathOf(const char* name) {
    return (BenchScratchFolder() / (std::string("vantorel-bench-") + name))
        .string();
}

FSSpec SpecOf(const std::string& path) {
    FSSpec spec;
    FSPathMakeFSSpec(path, &spec);
    return spec;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadWhole(const std::string& path) {
    std::string bytes;
    ReadImageFileBytes(SpecOf(path), bytes);
    return bytes;
}

// A picture with detail everywhere.
UniqueOP Painted(SInt16 width, SInt16 height) {
    Rect r{0, 0, height, width};
    UniqueOP image(NewOP(&r, nullptr, 32));
    PixMapHandle pm = GetGWorldPixMap(image.get());
    for (SInt32 y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<UInt32*>(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm));
        for (SInt32 x = 0; x < width; ++x)
            row[x] = UInt32((x * 3 + y) & 0xFF) << 16 | UInt32((x ^ y) & 0xFF) << 8 |
                     UInt32((x * y) & 0xFF);
    }
    return image;
}

const std::string& BMPPath() {
    static const std::string path = [] {
        std::string bytes;
        GWorld_BMPBytes(Painted(kSquare, kSquare).get(), 72, bytes);
        WriteFile(PathOf("square.bmp"), bytes);
        return PathOf("square.bmp");
    }();
    return path;
}

void Put(std::string& s, UInt32 v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        s += char(v >> (8 * i));
}

// An uncompressed big-endian 24-bit RGB TIFF of one strip; its pixels start at
// TIFFDataAt().
constexpr std::size_t kTIFFEntries = 7;
constexpr std::size_t TIFFDataAt() {
    return 8 + 2 + 12 * kTIFFEntries + 4;
}

const std::string& TIFFPath() {
    static const std::string path = [] {
        const UInt32 size = UInt32(kSquare) * kSquare * 3;
        std::string s = "MM";
        Put(s, 42, 2);
        Put(s, 8, 4);
        Put(s, kTIFFEntries, 2);
        const UInt32 entries[kTIFFEntries][4] = {{256, 4, 1, UInt32(kSquare)},
                                                 {257, 4, 1, UInt32(kSquare)},
                                                 {258, 4, 1, 24},
                                                 {259, 4, 1, 1},
                                                 {262, 4, 1, 2},
                                                 {273, 4, 1, UInt32(TIFFDataAt())},
                                                 {279, 4, 1, size}};
        for (const auto& e : entries) {
            Put(s, e[0], 2);
            Put(s, e[1], 2);
            Put(s, e[2], 4);
            Put(s, e[3], 4);
        }
        Put(s, 0, 4);
        for (UInt32 i = 0; i < size; ++i)
            s += char((i * 7) & 0xFF);
        WriteFile(PathOf("square.tif"), s);
        return PathOf("square.tif");
    }();
    return path;
}

const std::string& JPEGPath() {
    static const std::string path = [] {
        SaveJPEG(Painted(kPhotoWidth, kPhotoHeight).get(), SpecOf(PathOf("photo.jpg")), 0,
                 FOUR_CHAR_CODE("JPEG"), codecNormalQuality);
        return PathOf("photo.jpg");
    }();
    return path;
}

template <OSErr (*Read)(const FSSpec&, GWorldPtr*, SInt16)>
void ReadImage(benchmark::State& state, const std::string& path) {
    const FSSpec spec = SpecOf(path);
    for (auto _ : state) {
        GWorldPtr out = nullptr;
        if (Read(spec, &out, 32) != 0) state.SkipWithError("read failed");
        DisposeOP(out);
    }
}

// Reads the file and turns rows of 3-byte pixels (from the first at `at`, each row of
// rowBytes, blue first or red first) into 32-bit words.
void ReadAndConvert(benchmark::State& state, const std::string& path, std::size_t at,
                    std::size_t rowBytes, bool blueFirst) {
    std::vector<UInt32> pixels(std::size_t(kSquare) * kSquare);
    for (auto _ : state) {
        const std::string bytes = ReadWhole(path);
        const auto* src = reinterpret_cast<const UInt8*>(bytes.data()) + at;
        for (std::size_t y = 0; y < std::size_t(kSquare); ++y, src += rowBytes) {
            UInt32* row = pixels.data() + y * kSquare;
            for (std::size_t x = 0; x < std::size_t(kSquare); ++x) {
                const UInt8* p = src + 3 * x;
                row[x] = blueFirst ? UInt32(p[2]) << 16 | UInt32(p[1]) << 8 | p[0]
                                   : UInt32(p[0]) << 16 | UInt32(p[1]) << 8 | p[2];
            }
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_ReadBMP24(benchmark::State& state) {
    ReadImage<ReadBMP>(state, BMPPath());
}
BENCHMARK(BM_ReadBMP24)->Unit(benchmark::kMillisecond);

void BM_ReadBMP24Baseline(benchmark::State& state) {
    ReadAndConvert(state, BMPPath(), kBMPHeaderBytes, std::size_t(kSquare) * 3, true);
}
BENCHMARK(BM_ReadBMP24Baseline)->Unit(benchmark::kMillisecond);

void BM_ReadTIFF24(benchmark::State& state) {
    ReadImage<ReadTIFF>(state, TIFFPath());
}
BENCHMARK(BM_ReadTIFF24)->Unit(benchmark::kMillisecond);

void BM_ReadTIFF24Baseline(benchmark::State& state) {
    ReadAndConvert(state, TIFFPath(), TIFFDataAt(), std::size_t(kSquare) * 3, false);
}
BENCHMARK(BM_ReadTIFF24Baseline)->Unit(benchmark::kMillisecond);

void BM_ReadJPEG(benchmark::State& state) {
    ReadImage<ReadJPEG>(state, JPEGPath());
}
BENCHMARK(BM_ReadJPEG)->Unit(benchmark::kMillisecond);

// libjpeg-turbo alone: the file's bytes decoded from memory into 32-bit rows.
void BM_ReadJPEGLibjpegBaseline(benchmark::State& state) {
    const std::string bytes = ReadWhole(JPEGPath());
    std::vector<unsigned char> pixels(std::size_t(kPhotoWidth) * kPhotoHeight * 4);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + std::size_t(cinfo.output_scanline) * kPhotoWidth * 4;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ReadJPEGLibjpegBaseline)->Unit(benchmark::kMillisecond);

} // namespace
