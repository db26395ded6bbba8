// PackBits run-length coding of picture rows. Both directions work on raw pointers with
// the item size fixed at compile time, since whole pictures pass through them.
#include "platform/quickdraw/PackBits.h"

#include "platform/MacTypes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMaxRun = 128;
constexpr int kNoOpFlag = -128;
// Runs are written in blocks of kShortCopy bytes and literals up to kLiteralCopy bytes as
// one block: literals in noisy pictures are a few dozen bytes long, and a fixed length
// spares a wrongly guessed branch.
constexpr std::size_t kShortCopy = 16;
constexpr std::size_t kLiteralCopy = 64;
constexpr UInt64 kEveryByte = 0x0101010101010101u;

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

// --- Packing ---------------------------------------------------------------------------
// The row is first described by bits, one per item in 64-bit words: whether the item
// equals the next one, and whether a run worth packing (three equal items) starts there.
// Every token is then found from the bits at its start, without looking at the items.

constexpr std::size_t kWordBits = 64;
// The bits words beyond the row's own, all zero, that reading 64 bits from any item of the
// row (and from 64 items on, for long tokens) may touch.
constexpr std::size_t kSpareWords = 3;
// Rows up to this many items keep their bits on the stack.
constexpr std::size_t kStackItems = 4096;
constexpr std::size_t kStackWords = kStackItems / kWordBits + kSpareWords;

std::size_t BitsWords(std::size_t count) {
    return count / kWordBits + kSpareWords;
}

// The 64 bits from bit i on.
UInt64 BitsFrom(const UInt64* words, std::size_t i) {
    const std::size_t shift = i % kWordBits;
    const UInt64* at = words + i / kWordBits;
    // Two shifts, since a shift by 64 is undefined.
    return at[0] >> shift | (at[1] << 1) << (kWordBits - 1 - shift);
}

// Bit j of the result is byte j of the 64 items' flags (each 0 or 1) from flags.
UInt64 PackFlags(const unsigned char* flags) {
    constexpr UInt64 kGather = 0x0102040810204080u; // each byte's low bit to the top byte
    constexpr std::size_t kGroup = sizeof(UInt64);
    UInt64 bits = 0;
    for (std::size_t g = 0; g < kWordBits / kGroup; ++g) {
        UInt64 group;
        std::memcpy(&group, flags + g * kGroup, sizeof group);
        if constexpr (std::endian::native == std::endian::big) group = __builtin_bswap64(group);
        bits |= ((group * kGather) >> 56) << (g * kGroup);
    }
    return bits;
}

// Fills equal (bit k: item k equals item k + 1) and starts (bit k: items k, k + 1 and
// k + 2 are equal), each of BitsWords(count) words.
template <std::size_t N>
void DescribeRow(const unsigned char* items, std::size_t count, UInt64* equal, UInt64* starts) {
    const std::size_t words = BitsWords(count);
    std::fill(equal, equal + words, 0);
    // Words of items are compared in a fixed loop the compiler turns into vector
    // comparisons; the last word's items are first copied and followed by items that each
    // differ from the one before, so that its bits past the row come out clear.
    for (std::size_t k = 0; k + 1 < count; k += kWordBits) {
        const unsigned char* from = items + k * N;
        unsigned char last[(kWordBits + 1) * N] = {};
        if (k + kWordBits >= count) {
            std::memcpy(last, from, (count - k) * N);
            for (std::size_t j = count - k; j <= kWordBits; ++j)
                last[j * N] = static_cast<unsigned char>(~last[(j - 1) * N]);
            from = last;
        }
        unsigned char flags[kWordBits];
        for (std::size_t j = 0; j < kWordBits; ++j)
            flags[j] = Item<N>(from, j) == Item<N>(from, j + 1);
        equal[k / kWordBits] = PackFlags(flags);
    }
    for (std::size_t w = 0; w + 1 < words; ++w)
        starts[w] = equal[w] & (equal[w] >> 1 | equal[w + 1] << (kWordBits - 1));
    starts[words - 1] = 0;
}

// The length of the run of equal items at index i whose bits from i on are given, at most
// kMaxRun.
std::size_t RunFrom(UInt64 bits, const UInt64* equal, std::size_t i) {
    const std::size_t same = std::size_t(std::countr_one(bits));
    if (same < kWordBits) return same + 1;
    return std::min(kMaxRun,
                    kWordBits + 1 + std::size_t(std::countr_one(BitsFrom(equal, i + kWordBits))));
}

// The length of the literal at index i whose run-start bits from i on are given: up to
// the next start of a run, at most kMaxRun items and at most count - i.
std::size_t LiteralFrom(UInt64 bits, const UInt64* starts, std::size_t i, std::size_t count) {
    std::size_t length = kMaxRun;
    if (const UInt64 later = bits >> 1; later != 0)
        length = std::size_t(std::countr_zero(later)) + 1;
    else if (const UInt64 further = BitsFrom(starts, i + kWordBits); further != 0)
        length = std::min(kMaxRun, kWordBits + std::size_t(std::countr_zero(further)));
    return std::min(length, count - i);
}

template <std::size_t N>
void WriteRun(unsigned char*& out, const unsigned char* items, std::size_t i, std::size_t run) {
    out[0] = static_cast<unsigned char>(1 - int(run));
    std::memcpy(out + 1, items + i * N, N);
    out += 1 + N;
}

template <std::size_t N>
void WriteLiteral(unsigned char*& out, const unsigned char* items, std::size_t i,
                  std::size_t length, std::size_t count) {
    const std::size_t bytes = length * N;
    out[0] = static_cast<unsigned char>(length - 1);
    if (bytes <= kLiteralCopy && (count - i) * N >= kLiteralCopy)
        std::memcpy(out + 1, items + i * N, kLiteralCopy);
    else
        std::memcpy(out + 1, items + i * N, bytes);
    out += 1 + bytes;
}

// Writes the tokens from index i that end inside the 64 bits from i on, shifting those
// bits along in registers rather than reading them again for each token; stops at the
// first token it cannot place from them (and at the last two items).
template <std::size_t N>
void PackWindow(const unsigned char* items, std::size_t count, unsigned char*& out,
                const UInt64* equal, const UInt64* starts, std::size_t& i) {
    UInt64 same = BitsFrom(equal, i);
    UInt64 runStarts = BitsFrom(starts, i);
    std::size_t known = kWordBits; // the bits still read from the words
    while (count - i > 2) {
        std::size_t length;
        if ((runStarts & 1) != 0) {
            const std::size_t ones = std::size_t(std::countr_one(same));
            if (ones >= known) return;
            length = ones + 1;
            WriteRun<N>(out, items, i, length);
        } else {
            const UInt64 later = runStarts >> 1;
            const std::size_t next =
                later == 0 ? kWordBits : std::size_t(std::countr_zero(later)) + 1;
            if (next >= known) return;
            length = next;
            WriteLiteral<N>(out, items, i, length, count);
        }
        i += length;
        known -= length;
        if (known == 0) return;
        same >>= length;
        runStarts >>= length;
    }
}

// Writes the packed items at out, which has PackBitsBound bytes; returns the end. Runs of
// three or more equal items, and a last pair, are packed; the rest are literals up to the
// next run.
template <std::size_t N>
unsigned char* Pack(const unsigned char* items, std::size_t count, unsigned char* out,
                    const UInt64* equal, const UInt64* starts) {
    std::size_t i = 0;
    while (i < count) {
        PackWindow<N>(items, count, out, equal, starts, i);
        if (i >= count) break;
        // The token the window could not place, from the bits in memory.
        const UInt64 runStarts = BitsFrom(starts, i);
        const UInt64 same = BitsFrom(equal, i);
        if ((runStarts & 1) != 0 || (count - i == 2 && (same & 1) != 0)) {
            const std::size_t run = RunFrom(same, equal, i);
            WriteRun<N>(out, items, i, run);
            i += run;
        } else {
            const std::size_t length = LiteralFrom(runStarts, starts, i, count);
            WriteLiteral<N>(out, items, i, length, count);
            i += length;
        }
    }
    return out;
}

// --- Unpacking -------------------------------------------------------------------------

// Writes the item at `item` over at least bytes bytes from at, in blocks of kShortCopy
// bytes: a store or two for short runs, not a call.
template <std::size_t N>
void FillRun(unsigned char* at, const unsigned char* item, std::size_t bytes) {
    constexpr UInt64 kEveryItem = N == 2 ? 0x0001000100010001u : kEveryByte;
    const UInt64 word = UInt64(Item<N>(item, 0)) * kEveryItem;
    std::size_t k = 0;
    do {
        std::memcpy(at + k, &word, sizeof word);
        std::memcpy(at + k + sizeof word, &word, sizeof word);
        k += kShortCopy;
    } while (k < bytes);
}

// The most bytes a token of the fast path below reads or writes: a run of up to this many
// bytes is filled in blocks, a literal of up to kLiteralCopy bytes copied as one block.
constexpr std::size_t kFastRoom = kMaxRun;
static_assert(kFastRoom % kShortCopy == 0 && kFastRoom > kLiteralCopy);

// Unpacks tokens while the row and the packed bytes have room for the fast path: runs of
// up to kFastRoom bytes and literals up to kLiteralCopy bytes, each written in fixed
// blocks (a store or a few, and no wrongly guessed branch on their length); others stop
// the loop. Photographs are mostly such tokens. The room is checked once for as many
// tokens as it surely holds, not before every token.
template <std::size_t N>
void UnpackRoomy(const unsigned char*& in, const unsigned char* end, unsigned char*& at,
                 unsigned char* stop) {
    while (true) {
        std::size_t tokens = std::min(std::size_t(stop - at), std::size_t(end - in)) / kFastRoom;
        if (tokens == 0) return;
        for (; tokens > 0; --tokens) {
            const int flag = static_cast<signed char>(*in);
            if (flag >= 0) {
                const std::size_t bytes = (std::size_t(flag) + 1) * N;
                if (bytes > kLiteralCopy) return;
                std::memcpy(at, in + 1, kLiteralCopy);
                at += bytes;
                in += 1 + bytes;
            } else {
                // The no-op flag makes 129 bytes, past the fast path.
                const std::size_t bytes = std::size_t(1 - flag) * N;
                if (bytes > kFastRoom) return;
                FillRun<N>(at, in + 1, bytes);
                at += bytes;
                in += 1 + N;
            }
        }
    }
}

template <std::size_t N>
bool Unpack(const unsigned char*& in, const unsigned char* end, unsigned char* out,
            std::size_t count) {
    unsigned char* at = out;
    unsigned char* const stop = out + count * N;
    while (true) {
        UnpackRoomy<N>(in, end, at, stop);
        if (at == stop) return true;
        // One token of any kind, each size checked.
        if (in == end) return false;
        const int flag = static_cast<signed char>(*in);
        const std::size_t rowRoom = std::size_t(stop - at);
        const std::size_t packedRoom = std::size_t(end - in);
        if (flag >= 0) {
            const std::size_t bytes = (std::size_t(flag) + 1) * N;
            if (bytes > rowRoom || bytes >= packedRoom) return false;
            std::memcpy(at, in + 1, bytes);
            at += bytes;
            in += 1 + bytes;
        } else if (flag != kNoOpFlag) {
            const std::size_t bytes = std::size_t(1 - flag) * N;
            if (bytes > rowRoom || packedRoom <= N) return false;
            if (bytes + kShortCopy <= rowRoom)
                FillRun<N>(at, in + 1, bytes);
            else
                for (std::size_t k = 0; k < bytes; k += N)
                    std::memcpy(at + k, in + 1, N);
            at += bytes;
            in += 1 + N;
        } else {
            ++in;
        }
    }
}

} // namespace

std::size_t PackBitsBound(std::size_t count, std::size_t itemBytes) {
    // At worst one flag byte per item, and room for the last literal's fixed block.
    return count * (itemBytes + 1) + kLiteralCopy;
}

std::size_t PackBits(const unsigned char* items, std::size_t count, std::size_t itemBytes,
                     unsigned char* out) {
    UInt64 stackBits[2][kStackWords];
    std::vector<UInt64> heapBits;
    UInt64* equal = stackBits[0];
    UInt64* starts = stackBits[1];
    if (count > kStackItems) {
        heapBits.resize(2 * BitsWords(count));
        equal = heapBits.data();
        starts = equal + BitsWords(count);
    }
    unsigned char* end;
    if (itemBytes == 2) {
        DescribeRow<2>(items, count, equal, starts);
        end = Pack<2>(items, count, out, equal, starts);
    } else {
        DescribeRow<1>(items, count, equal, starts);
        end = Pack<1>(items, count, out, equal, starts);
    }
    return std::size_t(end - out);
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
