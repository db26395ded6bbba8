// Deterministic damage to seed files for fuzz-style tests.
#include "tests/support/ByteMutator.h"

#include <cstdint>
#include <iterator>

namespace {

constexpr int kMaxChanges = 3;
constexpr int kMaxFlips = 8;
// Values that make lengths, sizes, counts, coordinates and dimensions interesting: the
// edges of 8, 16 and 32 bits (near 2^31 either way), and as floats NaN and infinity.
constexpr std::uint32_t kAwkwardWords[] = {
    0,          1,          2,          0x7F,       0x80,       0xFF,
    0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,    0x7FFFFFFE,
    0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFF, 0x7FC00000, 0x7F800000};
constexpr int kFieldSizes[] = {1, 2, 4};

} // namespace

std::size_t ByteMutator::Below(std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(mRandom);
}

std::string ByteMutator::Mutate(const std::string& seed, std::size_t protectedPrefix) {
    std::string bytes = seed;
    const int changes = 1 + int(Below(kMaxChanges));
    for (int i = 0; i < changes && bytes.size() > protectedPrefix; ++i)
        MutateOnce(bytes, protectedPrefix);
    return bytes;
}

void ByteMutator::MutateOnce(std::string& bytes, std::size_t from) {
    const std::size_t span = bytes.size() - from;
    switch (Below(3)) {
    case 0:
        for (std::size_t flips = 1 + Below(kMaxFlips); flips > 0; --flips)
            bytes[from + Below(span)] ^= char(1 + Below(255));
        break;
    case 1:
        bytes.resize(from + Below(span));
        break;
    default: {
        const int size = kFieldSizes[Below(std::size(kFieldSizes))];
        const std::uint32_t value = kAwkwardWords[Below(std::size(kAwkwardWords))];
        const std::size_t at = from + Below(span);
        const bool little = mEitherByteOrder && Below(2) == 0;
        for (int i = 0; i < size && at + i < bytes.size(); ++i)
            bytes[at + i] = char(value >> (8 * (little ? i : size - 1 - i)));
        break;
    }
    }
}
