// PackBits run-length coding of picture rows. Both directions work on raw pointers with
// the item size fixed at compile time, since whole pictures pass through them.
#include "platform/quickdraw/PackBits.h"

#include "platform/MacTypes.h"
#include "platform/quickdraw/VectorExtensions.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
// equals the next one, whether a run worth packing (three equal items) starts there,
// whether the item lies in a stretch of three or more equal items, and where a stretch of
// such run items or of other items begins. The tokens are those stretches (cut at 128
// items), found from one boundary bit to the next without looking at the items; the few
// stretches that are cut, and the row's last ones, are packed a token at a time from the
// bits at the token's start.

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

bool BitAt(const UInt64* words, std::size_t i) {
    return (words[i / kWordBits] >> (i % kWordBits) & 1) != 0;
}

// The row's bits, each BitsWords(count) words.
struct RowBits {
    UInt64* equal;  // item k equals item k + 1
    UInt64* starts; // items k, k + 1 and k + 2 are equal
    UInt64* inRun;  // item k lies in a stretch of three or more equal items
    UInt64* bounds; // a stretch of run items or of other items begins at item k
};

// Bit j: item j equals item j + 1, for the 64 items from `from` (65 items readable).
template <std::size_t N> UInt64 EqualBits(const unsigned char* from) {
    UInt64 bits = 0;
#if defined(__SSE2__)
    constexpr std::size_t kVectorBytes = sizeof(__m128i);
    const auto load = [](const unsigned char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    const auto same = [&](std::size_t offset) {
        if constexpr (N == 2)
            return _mm_cmpeq_epi16(load(from + offset), load(from + offset + N));
        else
            return _mm_cmpeq_epi8(load(from + offset), load(from + offset + N));
    };
    // Each step gives one bit per item for the next kVectorBytes items.
    for (std::size_t q = 0; q < kWordBits / kVectorBytes; ++q) {
        __m128i mask;
        if constexpr (N == 2)
            mask = _mm_packs_epi16(same(2 * q * kVectorBytes), same((2 * q + 1) * kVectorBytes));
        else
            mask = same(q * kVectorBytes);
        bits |= UInt64(UInt16(_mm_movemask_epi8(mask))) << (q * kVectorBytes);
    }
#else
    for (std::size_t j = 0; j < kWordBits; ++j)
        bits |= UInt64(Item<N>(from, j) == Item<N>(from, j + 1)) << j;
#endif
    return bits;
}

#if defined(__x86_64__)
// The equal bits of whole words of bytes, 32 items a step with AVX2.
__attribute__((target("avx2"))) void WholeWordsEqualWide(const unsigned char* items,
                                                         std::size_t words, UInt64* equal) {
    constexpr std::size_t kStep = sizeof(__m256i);
    for (std::size_t w = 0; w < words; ++w) {
        UInt64 bits = 0;
        for (std::size_t q = 0; q < kWordBits / kStep; ++q) {
            const unsigned char* at = items + w * kWordBits + q * kStep;
            const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1));
            bits |= UInt64(UInt32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(here, next))))
                    << (q * kStep);
        }
        equal[w] = bits;
    }
}
#endif

// The equal bits of the words whose 65 items all lie in the row.
template <std::size_t N>
void WholeWordsEqual(const unsigned char* items, std::size_t words, UInt64* equal) {
#if defined(__x86_64__)
    if constexpr (N == 1)
        if (MayUseAvx2()) return WholeWordsEqualWide(items, words, equal);
#endif
    for (std::size_t w = 0; w < words; ++w)
        equal[w] = EqualBits<N>(items + w * kWordBits * N);
}

template <std::size_t N>
void DescribeRow(const unsigned char* items, std::size_t count, const RowBits& row) {
    const std::size_t words = BitsWords(count);
    const std::size_t whole = count > 1 ? (count - 1) / kWordBits : 0;
    WholeWordsEqual<N>(items, whole, row.equal);
    std::fill(row.equal + whole, row.equal + words, 0);
    // The last word's items, if any, are first copied and followed by items that each
    // differ from the one before, so that its bits past the row come out clear.
    if (const std::size_t k = whole * kWordBits; k + 1 < count) {
        unsigned char last[(kWordBits + 1) * N] = {};
        std::memcpy(last, items + k * N, (count - k) * N);
        for (std::size_t j = count - k; j <= kWordBits; ++j)
            last[j * N] = static_cast<unsigned char>(~last[(j - 1) * N]);
        row.equal[whole] = EqualBits<N>(last);
    }
    constexpr std::size_t kTop = kWordBits - 1;
    UInt64 earlierEqual = 0, earlierStarts = 0, earlierInRun = 0;
    for (std::size_t w = 0; w < words; ++w) {
        const UInt64 equal = row.equal[w];
        const UInt64 next = w + 1 < words ? row.equal[w + 1] : 0;
        const UInt64 starts = equal & (equal >> 1 | next << kTop);
        // An item is a run item when a run starts at it or at one of the two before it.
        const UInt64 inRun = starts | starts << 1 | earlierStarts >> kTop | starts << 2 |
                             earlierStarts >> (kTop - 1);
        // Run stretches begin where a run starts after an item unlike it; other stretches
        // where run items end.
        const UInt64 heads = starts & ~(equal << 1 | earlierEqual >> kTop);
        const UInt64 ends = (inRun << 1 | earlierInRun >> kTop) & ~inRun;
        row.starts[w] = starts;
        row.inRun[w] = inRun;
        row.bounds[w] = heads | ends;
        earlierEqual = equal;
        earlierStarts = starts;
        earlierInRun = inRun;
    }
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

// The writers take and return the end of the packed bytes, which thus stays in a register.
template <std::size_t N>
unsigned char* WriteRun(unsigned char* out, const unsigned char* items, std::size_t i,
                        std::size_t run) {
    out[0] = static_cast<unsigned char>(1 - int(run));
    std::memcpy(out + 1, items + i * N, N);
    return out + 1 + N;
}

template <std::size_t N>
unsigned char* WriteLiteral(unsigned char* out, const unsigned char* items, std::size_t i,
                            std::size_t length, std::size_t count) {
    const std::size_t bytes = length * N;
    out[0] = static_cast<unsigned char>(length - 1);
    if (bytes <= kLiteralCopy && (count - i) * N >= kLiteralCopy) [[likely]]
        std::memcpy(out + 1, items + i * N, kLiteralCopy);
    else
        std::memcpy(out + 1, items + i * N, bytes);
    return out + 1 + bytes;
}

struct Token {
    unsigned char* out; // the end of the packed bytes after it
    std::size_t length; // in items
};

// Writes the one token at index i from the bits at its start. Runs of three or more equal
// items, and a last pair, are packed; the rest are literals up to the next run.
template <std::size_t N>
Token PackToken(const unsigned char* items, std::size_t count, unsigned char* out,
                const RowBits& row, std::size_t i) {
    const UInt64 starts = BitsFrom(row.starts, i);
    const UInt64 same = BitsFrom(row.equal, i);
    if ((starts & 1) != 0 || (count - i == 2 && (same & 1) != 0)) {
        const std::size_t run = RunFrom(same, row.equal, i);
        return Token{WriteRun<N>(out, items, i, run), run};
    }
    const std::size_t length = LiteralFrom(starts, row.starts, i, count);
    return Token{WriteLiteral<N>(out, items, i, length, count), length};
}

// Where packing token by token stopped: the end of the packed bytes and the next index.
struct Stop {
    unsigned char* out;
    std::size_t i;
};

// Writes tokens one by one from index i to the end of the row, or with toBoundary to the
// next boundary (a token at least).
template <std::size_t N>
Stop PackTokens(const unsigned char* items, std::size_t count, unsigned char* out,
                const RowBits& row, std::size_t i, bool toBoundary) {
    while (i < count) {
        const Token token = PackToken<N>(items, count, out, row, i);
        out = token.out;
        i += token.length;
        if (toBoundary && BitAt(row.bounds, i)) break;
    }
    return Stop{out, i};
}

// Writes the packed items at out, which has PackBitsBound bytes; returns the end. Each
// stretch between two boundaries that fits one token, and ends where a literal's fixed
// block of items still lies inside the row, is written as that token; from the others on,
// tokens are packed one by one to the next boundary.
template <std::size_t N>
unsigned char* Pack(const unsigned char* items, std::size_t count, unsigned char* out,
                    const RowBits& row) {
    std::size_t i = 0; // where the next token starts
    // Stretches ending up to here leave a literal's fixed block of items inside the row.
    const std::size_t fastEnd = count * N > kLiteralCopy ? count - kLiteralCopy / N : 0;
    const std::size_t lastWord = fastEnd / kWordBits;
    // The boundaries of a word that are not after fastEnd, and those after index `after`.
    // The masks keep bit k and those below it; they wrap to all bits for the last bit.
    const auto wordBounds = [&](std::size_t word) {
        const UInt64 bits = row.bounds[word];
        return word == lastWord ? bits & ((UInt64(2) << (fastEnd % kWordBits)) - 1) : bits;
    };
    const auto boundsAfter = [&](std::size_t after) {
        return wordBounds(after / kWordBits) & ~((UInt64(2) << (after % kWordBits)) - 1);
    };
    // The word being walked: its first item, its boundaries still ahead, its run items.
    std::size_t word = 0;
    std::size_t base = 0;
    UInt64 bounds = fastEnd > 0 ? boundsAfter(0) : 0;
    UInt64 inRun = row.inRun[0];
    bool run = (inRun & 1) != 0; // whether the token at i is a run
    while (true) {
        if (bounds == 0) {
            if (word >= lastWord) break;
            ++word;
            base += kWordBits;
            bounds = wordBounds(word);
            inRun = row.inRun[word];
            continue;
        }
        const unsigned bit = unsigned(std::countr_zero(bounds));
        const std::size_t next = base + bit;
        bounds &= bounds - 1;
        const std::size_t length = next - i;
        if (length <= kMaxRun) [[likely]] {
            // A run is its flag and its item; a literal its flag and a fixed block of items
            // when that covers it. Photographs alternate the two in a pattern the branch
            // between them learns.
            if (run) {
                out[0] = static_cast<unsigned char>(1 - int(length));
                std::memcpy(out + 1, items + i * N, N);
                out += 1 + N;
            } else {
                const std::size_t bytes = length * N;
                out[0] = static_cast<unsigned char>(length - 1);
                if (bytes <= kLiteralCopy) [[likely]]
                    std::memcpy(out + 1, items + i * N, kLiteralCopy);
                else
                    std::memcpy(out + 1, items + i * N, bytes);
                out += 1 + bytes;
            }
            i = next;
            run = (inRun >> bit & 1) != 0;
            continue;
        }
        // A long run (a plain area) is cut into runs of the most items, and its rest, when
        // three or more, is a run too; a rest of one or two starts a literal, packed below.
        if (run && length % kMaxRun != 1 && length % kMaxRun != 2) {
            for (std::size_t left = length; left > 0; left -= std::min(left, kMaxRun))
                out = WriteRun<N>(out, items, i, std::min(left, kMaxRun));
            i = next;
            run = (inRun >> bit & 1) != 0;
            continue;
        }
        const Stop stop = PackTokens<N>(items, count, out, row, i, true);
        out = stop.out;
        i = stop.i;
        if (i >= fastEnd) break;
        word = i / kWordBits;
        base = word * kWordBits;
        bounds = boundsAfter(i);
        inRun = row.inRun[word];
        run = BitAt(row.inRun, i);
    }
    return PackTokens<N>(items, count, out, row, i, false).out;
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

// The most bytes a token of the fast path below writes: a run of up to this many bytes
// is filled in blocks, a literal copied in one block of kLiteralCopy bytes or two.
constexpr std::size_t kFastRoom = kMaxRun;
static_assert(kFastRoom % kShortCopy == 0 && kFastRoom == 2 * kLiteralCopy);

// Unpacks tokens while the row and the packed bytes have room for the fast path: runs and
// literals of up to kFastRoom bytes, each written in fixed blocks (a store or a few, and
// no wrongly guessed branch on their length); others stop the loop. Photographs are
// mostly such tokens. The room is checked once for as many tokens as it surely holds,
// not before every token.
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
                std::memcpy(at, in + 1, kLiteralCopy);
                if (bytes > kLiteralCopy) [[unlikely]] {
                    // A long literal takes a second block, and more of the packed bytes
                    // than the count of tokens allowed for: the room is counted again.
                    if (bytes > kFastRoom || std::size_t(end - in) <= kFastRoom) return;
                    std::memcpy(at + kLiteralCopy, in + 1 + kLiteralCopy, kFastRoom - kLiteralCopy);
                    at += bytes;
                    in += 1 + bytes;
                    break;
                }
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

// Unpacks the short tokens of a row's last bytes, where the room for the fast path has
// run out: runs and literals of up to kShortCopy bytes, each written as one block, while
// the room holds one.
template <std::size_t N>
void UnpackShort(const unsigned char*& in, const unsigned char* end, unsigned char*& at,
                 unsigned char* stop) {
    while (std::size_t(stop - at) >= kShortCopy && std::size_t(end - in) > kShortCopy) {
        const int flag = static_cast<signed char>(*in);
        const bool run = flag < 0;
        const std::size_t bytes = std::size_t(run ? 1 - flag : flag + 1) * N;
        if (bytes > kShortCopy) return;
        if (run)
            FillRun<N>(at, in + 1, bytes);
        else
            std::memcpy(at, in + 1, kShortCopy);
        at += bytes;
        in += 1 + (run ? N : bytes);
    }
}

template <std::size_t N>
bool Unpack(const unsigned char*& in, const unsigned char* end, unsigned char* out,
            std::size_t count) {
    unsigned char* at = out;
    unsigned char* const stop = out + count * N;
    while (true) {
        UnpackRoomy<N>(in, end, at, stop);
        UnpackShort<N>(in, end, at, stop);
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
    constexpr std::size_t kArrays = 4;
    UInt64 stackBits[kArrays][kStackWords];
    std::vector<UInt64> heapBits;
    const std::size_t words = BitsWords(count);
    UInt64* bits[kArrays] = {stackBits[0], stackBits[1], stackBits[2], stackBits[3]};
    if (count > kStackItems) {
        heapBits.resize(kArrays * words);
        for (std::size_t k = 0; k < kArrays; ++k)
            bits[k] = heapBits.data() + k * words;
    }
    const RowBits row{bits[0], bits[1], bits[2], bits[3]};
    unsigned char* end;
    if (itemBytes == 2) {
        DescribeRow<2>(items, count, row);
        end = Pack<2>(items, count, out, row);
    } else {
        DescribeRow<1>(items, count, row);
        end = Pack<1>(items, count, out, row);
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
