// The terrain generator: a seeded fill repeats byte for byte and draws its offsets one by one,
// the scaled picture runs from black to white at 32 and 16 bits and stays blank at 8, equal
// heights stay unscaled, and the deposition generator's smoothing and result.
#include "windows/LandscapeTerrain.h"

#include "util/Misc.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Field = std::array<float, kTerrainSize * kTerrainSize>;

// A counting linear congruential source, so that runs repeat and draws are counted.
UInt32 sState = 0;
int sDraws = 0;
int Seeded() {
    ++sDraws;
    sState = sState * 1103515245u + 12345u;
    return int(sState & 0x7FFFFFFFu);
}
constexpr int kLargest = 0x7FFFFFFF;
int Largest() {
    return kLargest;
}

class LandscapeTerrainTest : public testing::Test {
protected:
    void SetUp() override { Seed(1); }
    void TearDown() override { Misc::SetRandomSource(nullptr); }
    static void Seed(UInt32 seed) {
        sState = seed;
        sDraws = 0;
        Misc::SetRandomSource(Seeded);
    }
    static Field Fill() {
        Field field;
        FillTerrainDiamondSquare(field.data());
        return field;
    }
    // The pixels of an image, row by row.
    static std::vector<UInt32> Pixels(GWorldPtr image) {
        const ImagePixels pixels(image);
        std::vector<UInt32> all;
        for (SInt32 v = 0; v < pixels.Height(); ++v) {
            for (SInt32 h = 0; h < pixels.Width(); ++h) all.push_back(pixels.Load(h, v));
        }
        return all;
    }
};

TEST_F(LandscapeTerrainTest, ASeededFillRepeatsAndDrawsThreeOffsetsPerValueAndPass) {
    const Field first = Fill();
    EXPECT_EQ(sDraws, kTerrainFillDraws);
    Seed(1);
    const Field second = Fill();
    EXPECT_EQ(std::memcmp(first.data(), second.data(), sizeof first), 0);
    Seed(2);
    EXPECT_NE(std::memcmp(first.data(), Fill().data(), sizeof first), 0);
    // The first pass averages zeros: its offset alone, within half the start range.
    EXPECT_LE(*std::max_element(first.begin(), first.end()) - *std::min_element(first.begin(), first.end()), 64.0f);
}

TEST_F(LandscapeTerrainTest, TheNormalisedPictureRunsFromBlackToWhiteInGreys) {
    Field field = Fill();
    NormalizeTerrain(field.data(), kTerrainSize);
    EXPECT_EQ(*std::min_element(field.begin(), field.end()), 0.0f);
    EXPECT_EQ(*std::max_element(field.begin(), field.end()), 1.0f);
    const struct {
        SInt16 depth;
        UInt32 black, white, greyUnit;
    } kCases[] = {{32, 0, 0xFFFFFF, 0x010101}, {16, 0, 0x7FFF, 0x0421}};
    for (const auto& c : kCases) {
        UniqueOP image(CreateHeightTable2GWorld(field.data(), kTerrainSize, c.depth));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(GetGworldDepth(image.get()), c.depth);
        const ImagePixels pixels(image.get());
        EXPECT_EQ(pixels.Width(), kTerrainSize);
        EXPECT_EQ(pixels.Height(), kTerrainSize);
        const std::vector<UInt32> all = Pixels(image.get());
        EXPECT_EQ(*std::min_element(all.begin(), all.end()), c.black) << c.depth;
        EXPECT_EQ(*std::max_element(all.begin(), all.end()), c.white) << c.depth;
        for (UInt32 p : all) ASSERT_EQ(p % c.greyUnit, 0u) << c.depth << " not grey: " << p;
        // Row r, column c of the field is the picture's pixel (c, r).
        const size_t brightest = size_t(std::max_element(field.begin(), field.end()) - field.begin());
        EXPECT_EQ(pixels.Load(SInt32(brightest % kTerrainSize), SInt32(brightest / kTerrainSize)), c.white);
    }
    // Other depths keep the erased picture.
    UniqueOP indexed(CreateHeightTable2GWorld(field.data(), kTerrainSize, 8));
    ASSERT_NE(indexed, nullptr);
    const std::vector<UInt32> all = Pixels(indexed.get());
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [&](UInt32 p) { return p == all.front(); }));
}

TEST_F(LandscapeTerrainTest, EqualHeightsStayAndOddHeightsMakeNoFaultyPixels) {
    Field flat;
    flat.fill(5.0f);
    NormalizeTerrain(flat.data(), kTerrainSize);
    EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [](float v) { return v == 5.0f; }));
    // Unscaled heights keep the low 16 bits of their grey level; heights no integer holds
    // and non-numbers make a picture too.
    const float kOdd[] = {5.0f, -0.5f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
    std::array<float, 6 * 6> odd{};
    std::copy(std::begin(kOdd), std::end(kOdd), odd.begin());
    UniqueOP image(CreateHeightTable2GWorld(odd.data(), 6, 32));
    ASSERT_NE(image, nullptr);
    const ImagePixels pixels(image.get());
    EXPECT_EQ(pixels.Load(0, 0), 0xFFFFFFu & (((5u * 65535u) & 0xFFFFu) >> 8) * 0x010101u);
    EXPECT_EQ(pixels.Load(1, 0), ((65536u - 32767u) >> 8) * 0x010101u);
    EXPECT_EQ(CreateHeightTable2GWorld(odd.data(), 0), nullptr);
}

TEST_F(LandscapeTerrainTest, RangedRandomOfAnEmptyRangeIsItsBound) {
    Misc::SetRandomSource(Largest);
    EXPECT_EQ(Misc::RangedRandom(0.75f, 0.75f), 0.75f);
    EXPECT_EQ(Misc::RangedRandom(-3.0f, -3.0f), -3.0f);
    EXPECT_EQ(Misc::NextRandom(), kLargest);
}

TEST_F(LandscapeTerrainTest, SmoothingRunsAlongLinesAndDepositionScalesItsMountains) {
    float line[] = {0.0f, 10.0f, 0.0f, 99.0f, 20.0f};
    // Every second value, smoothed by half: 0, then 0.5 x 0 + 0.5 x 0, then 0.5 x 0 + 0.5 x 20.
    FilterHeightBand(line, 2, 3, 0.5f);
    EXPECT_EQ(line[0], 0.0f);
    EXPECT_EQ(line[1], 10.0f);
    EXPECT_EQ(line[2], 0.0f);
    EXPECT_EQ(line[3], 99.0f);
    EXPECT_EQ(line[4], 10.0f);

    // Rows both ways, then columns: a peak spreads to its row and then to every row, and a
    // level field stays level.
    std::array<float, 5 * 5> spot{};
    spot[2 * 5 + 2] = 1.0f;
    FilterHeightField(spot.data(), 5, 0.5f);
    EXPECT_TRUE(std::all_of(spot.begin(), spot.end(), [](float v) { return v > 0.0f && v < 1.0f; }));
    spot.fill(0.25f);
    FilterHeightField(spot.data(), 5, 0.5f);
    EXPECT_TRUE(std::all_of(spot.begin(), spot.end(), [](float v) { return v == 0.25f; }));

    Field first;
    MakeTerrainDeposition(first.data(), kTerrainSize, 4, 10, 200, 400, 0.3f);
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0.0f);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 1.0f);
    Seed(1);
    Field second;
    MakeTerrainDeposition(second.data(), kTerrainSize, 4, 10, 200, 400, 0.3f);
    EXPECT_EQ(std::memcmp(first.data(), second.data(), sizeof first), 0);
    // Bad arguments change nothing or make a flat field.
    MakeTerrainDeposition(nullptr, kTerrainSize, 4, 10, 200, 400, 0.3f);
    MakeTerrainDeposition(second.data(), kTerrainSize, 2, 0, -5, -1, 0.3f);
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](float v) { return v == 0.0f; }));
}

} // namespace
