// PackBits run-length coding of picture rows. Both directions work on raw pointers with
// the item size fixed at compile time, since whole pictures pass through them.
#include "platform/quickdraw/PackBits.h"

#include "platform/MacTypes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kMaxRun = 128;
constexpr std::size_t kShortestRun = 3; // shorter repeats cost as much as literals
constexpr int kNoOpFlag = -128;
constexpr std::size_t kShortCopy = 16;

// One item as a number, so that comparing items is one comparison.
template <std::size_t N> auto Item(const unsigned char* items, std::size_t i) {
    if constexpr (N == 2) {
        UInt16 word;
        std::memcpy(&word, items + i * 2, sizeof word);
        return word;
    } else {
        return items[i];
    }
}

template <std::size_t N> bool Same(const unsigned char* items, std::size_t a, std::size_t b) {
    return Item<N>(items, a) == Item<N>(items, b);
}

// Bytes are compared a machine word at a time: kBlock items in one comparison.
constexpr std::size_t kBlock = sizeof(UInt64);
constexpr UInt64 kEveryByte = 0x0101010101010101u;
constexpr UInt64 kHighBits = 0x8080808080808080u;

UInt64 Block(const unsigned char* at) {
    UInt64 word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The place of the first marked byte (one with its high bit set, or any non-zero byte)
// in a word loaded from memory.
std::size_t FirstMarkedByte(UInt64 marks) {
    constexpr std::size_t kByteBits = 8;
    if constexpr (std::endian::native == std::endian::little)
        return std::size_t(std::countr_zero(marks)) / kByteBits;
    else
        return std::size_t(std::countl_zero(marks)) / kByteBits;
}

// The place of the first of the kBlock items from index k that equals the two after it,
// kBlock for none.
template <std::size_t N> std::size_t RunStartIn(const unsigned char* items, std::size_t k) {
    if constexpr (N == 1) {
        const UInt64 first = Block(items + k);
        const UInt64 differ = (first ^ Block(items + k + 1)) | (first ^ Block(items + k + 2));
        // The high bits mark zero bytes; the first mark is always exact.
        const UInt64 zeros = (differ - kEveryByte) & ~differ & kHighBits;
        return zeros == 0 ? kBlock : FirstMarkedByte(zeros);
    } else {
        std::size_t j = 0;
        while (j < kBlock && !(Same<N>(items, k + j + 1, k + j) && Same<N>(items, k + j + 2, k + j)))
            ++j;
        return j;
    }
}

// The place of the first of the kBlock items from index k that differs from the item at
// index i, kBlock for none.
template <std::size_t N>
std::size_t DifferenceIn(const unsigned char* items, std::size_t k, std::size_t i) {
    if constexpr (N == 1) {
        const UInt64 differ = Block(items + k) ^ (items[i] * kEveryByte);
        return differ == 0 ? kBlock : FirstMarkedByte(differ);
    } else {
        std::size_t j = 0;
        while (j < kBlock && Same<N>(items, k + j, i))
            ++j;
        return j;
    }
}

// The length of the run of equal items starting at index i, at most kMaxRun.
template <std::size_t N>
std::size_t RunAt(const unsigned char* items, std::size_t i, std::size_t count) {
    const std::size_t longest = std::min(kMaxRun, count - i);
    std::size_t run = 1;
    while (run + kBlock <= longest) {
        const std::size_t same = DifferenceIn<N>(items, i + run, i);
        run += same;
        if (same < kBlock) return run;
    }
    while (run < longest && Same<N>(items, i + run, i))
        ++run;
    return run;
}

// Whether a run worth packing starts at index i.
template <std::size_t N>
bool RunStarts(const unsigned char* items, std::size_t i, std::size_t count) {
    return i + kShortestRun <= count && Same<N>(items, i + 1, i) && Same<N>(items, i + 2, i);
}

// The end of the literal that starts at index i: the first index past it where a run worth
// packing starts, at most kMaxRun items on and at most count. Blocks of items with no run
// start are skipped whole.
template <std::size_t N>
std::size_t LiteralEnd(const unsigned char* items, std::size_t i, std::size_t count) {
    const std::size_t limit = std::min(count, i + kMaxRun);
    std::size_t end = i + 1;
    // A run can start only where two more items follow.
    while (end + kBlock <= limit && end + kBlock + kShortestRun - 1 <= count) {
        const std::size_t before = RunStartIn<N>(items, end);
        end += before;
        if (before < kBlock) return end;
    }
    while (end < limit && !RunStarts<N>(items, end, count))
        ++end;
    return end;
}

// Writes the packed items at out, which has room for the worst case; returns the end.
template <std::size_t N>
unsigned char* Pack(const unsigned char* items, std::size_t count, unsigned char* out) {
    std::size_t i = 0;
    while (i < count) {
        const std::size_t run = RunAt<N>(items, i, count);
        if (run >= kShortestRun || (run == 2 && i + run == count)) {
            *out++ = static_cast<unsigned char>(1 - int(run));
            std::memcpy(out, items + i * N, N);
            out += N;
            i += run;
            continue;
        }
        const std::size_t end = LiteralEnd<N>(items, i, count);
        *out++ = static_cast<unsigned char>(end - i - 1);
        std::memcpy(out, items + i * N, (end - i) * N);
        out += (end - i) * N;
        i = end;
    }
    return out;
}

template <std::size_t N>
bool Unpack(const unsigned char*& in, const unsigned char* end, unsigned char* out,
            std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        if (in == end) return false;
        const int flag = static_cast<signed char>(*in++);
        if (flag == kNoOpFlag) continue;
        const std::size_t items = flag >= 0 ? std::size_t(flag) + 1 : std::size_t(1 - flag);
        if (items > count - done) return false;
        unsigned char* at = out + done * N;
        const std::size_t literalBytes = flag >= 0 ? items * N : N;
        if (std::size_t(end - in) < literalBytes) return false;
        // Short runs and literals, the most common in photographs, are copied as one fixed
        // block where the row and the packed bytes have room for it: a store or two, not
        // a call.
        const bool roomForBlock = (count - done) * N >= kShortCopy;
        if (flag >= 0) {
            if (roomForBlock && literalBytes <= kShortCopy && std::size_t(end - in) >= kShortCopy)
                std::memcpy(at, in, kShortCopy);
            else
                std::memcpy(at, in, literalBytes);
        } else if (N == 1) {
            if (roomForBlock && items <= kShortCopy)
                std::memset(at, *in, kShortCopy);
            else
                std::memset(at, *in, items);
        } else {
            for (std::size_t k = 0; k < items; ++k)
                std::memcpy(at + k * N, in, N);
        }
        in += literalBytes;
        done += items;
    }
    return true;
}

} // namespace

void PackBits(const unsigned char* items, std::size_t count, std::size_t itemBytes,
              std::string& out) {
    // At worst one flag byte per item.
    const std::size_t start = out.size();
    out.resize(start + count * (itemBytes + 1));
    auto* at = reinterpret_cast<unsigned char*>(out.data() + start);
    unsigned char* end = itemBytes == 2 ? Pack<2>(items, count, at) : Pack<1>(items, count, at);
    out.resize(start + std::size_t(end - at));
}

bool UnpackBits(ByteReader& packed, unsigned char* out, std::size_t count, std::size_t itemBytes) {
    const unsigned char* in = packed.Current();
    const unsigned char* const start = in;
    const unsigned char* const end = in + packed.Remaining();
    const bool ok =
        itemBytes == 2 ? Unpack<2>(in, end, out, count) : Unpack<1>(in, end, out, count);
    packed.Skip(std::size_t(in - start));
    return ok;
}
