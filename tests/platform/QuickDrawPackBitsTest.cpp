// PackBits of picture rows: the packed bytes equal those of a plain item-by-item packer
// (runs of three or more, a last pair as a run, literals up to the next run) on rows of
// every length and mix of runs and noise, and unpack back to the row.
#include "platform/quickdraw/PackBits.h"
#include "platform/quickdraw/VectorExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxItems = 128;

// The plain packer the fast one must match byte for byte.
std::string PlainPack(const std::vector<unsigned char>& row, std::size_t itemBytes) {
    const std::size_t count = row.size() / itemBytes;
    const auto same = [&](std::size_t a, std::size_t b) {
        return std::equal(row.begin() + a * itemBytes, row.begin() + (a + 1) * itemBytes,
                          row.begin() + b * itemBytes);
    };
    std::string out;
    std::size_t i = 0;
    while (i < count) {
        std::size_t run = 1;
        while (run < std::min(kMaxItems, count - i) && same(i + run, i))
            ++run;
        if (run >= 3 || (run == 2 && i + run == count)) {
            out += char(1 - int(run));
            out.append(row.begin() + i * itemBytes, row.begin() + (i + 1) * itemBytes);
            i += run;
            continue;
        }
        const std::size_t limit = std::min(count, i + kMaxItems);
        std::size_t end = i + 1;
        while (end < limit && !(end + 3 <= count && same(end + 1, end) && same(end + 2, end)))
            ++end;
        out += char(end - i - 1);
        out.append(row.begin() + i * itemBytes, row.begin() + end * itemBytes);
        i = end;
    }
    return out;
}

// Items in stretches of random length, each a run or noise over a few values.
std::vector<unsigned char> RandomRow(std::mt19937& random, std::size_t bytes) {
    std::vector<unsigned char> row;
    while (row.size() < bytes) {
        const std::size_t stretch = std::uniform_int_distribution<std::size_t>(1, 300)(random);
        const unsigned values = std::uniform_int_distribution<unsigned>(1, 6)(random) == 1
                                    ? 256
                                    : std::uniform_int_distribution<unsigned>(1, 4)(random);
        const unsigned char runValue = static_cast<unsigned char>(random());
        const bool run = random() % 3 == 0;
        for (std::size_t k = 0; k < stretch && row.size() < bytes; ++k)
            row.push_back(run ? runValue : static_cast<unsigned char>(random() % values));
    }
    return row;
}

TEST(QuickDrawPackBitsTest, PacksAsThePlainPackerAndUnpacksBack) {
    std::mt19937 random(13);
    for (int round = 0; round < 4000; ++round) {
        const std::size_t itemBytes = round % 4 == 0 ? 2 : 1;
        const std::size_t items = round % 500 == 0 ? 5000 : std::uniform_int_distribution<std::size_t>(0, 700)(random);
        const std::vector<unsigned char> row = RandomRow(random, items * itemBytes);
        std::string packed(PackBitsBound(items, itemBytes), '\0');
        packed.resize(PackBits(row.data(), items, itemBytes,
                               reinterpret_cast<unsigned char*>(packed.data())));
        ASSERT_EQ(packed, PlainPack(row, itemBytes))
            << "round " << round << ", " << items << " items of " << itemBytes;
        std::vector<unsigned char> back(row.size() + 1, 0xEE);
        ByteReader reader(packed);
        ASSERT_TRUE(UnpackBits(reader, back.data(), items, itemBytes)) << "round " << round;
        EXPECT_EQ(reader.Remaining(), 0u);
        EXPECT_TRUE(std::equal(row.begin(), row.end(), back.begin())) << "round " << round;
        EXPECT_EQ(back.back(), 0xEE) << "round " << round;
    }
}

TEST(QuickDrawPackBitsTest, PacksAsThePlainPackerWithoutVectorExtensions) {
    std::mt19937 random(17);
    AllowVectorExtensions(false);
    for (int round = 0; round < 1000; ++round) {
        const std::size_t items = std::uniform_int_distribution<std::size_t>(0, 700)(random);
        const std::vector<unsigned char> row = RandomRow(random, items);
        std::string packed(PackBitsBound(items, 1), '\0');
        packed.resize(
            PackBits(row.data(), items, 1, reinterpret_cast<unsigned char*>(packed.data())));
        ASSERT_EQ(packed, PlainPack(row, 1)) << "round " << round << ", " << items << " items";
    }
    AllowVectorExtensions(true);
}

} // namespace
