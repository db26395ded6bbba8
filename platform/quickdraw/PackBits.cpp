// PackBits run-length coding of picture rows. Both directions work on raw pointers with
// the item size fixed at compile time, since whole pictures pass through them.
#include "platform/quickdraw/PackBits.h"

#include "platform/MacTypes.h"

#include <cstring>

namespace {

constexpr std::size_t kMaxRun = 128;
constexpr std::size_t kShortestRun = 3; // shorter repeats cost as much as literals
constexpr int kNoOpFlag = -128;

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

// The length of the run of equal items starting at index i, at most kMaxRun.
template <std::size_t N>
std::size_t RunAt(const unsigned char* items, std::size_t i, std::size_t count) {
    std::size_t run = 1;
    while (i + run < count && run < kMaxRun && Same<N>(items, i + run, i))
        ++run;
    return run;
}

// Whether a run worth packing starts at index i.
template <std::size_t N>
bool RunStarts(const unsigned char* items, std::size_t i, std::size_t count) {
    return i + kShortestRun <= count && Same<N>(items, i + 1, i) && Same<N>(items, i + 2, i);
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
        std::size_t end = i + 1;
        while (end < count && end - i < kMaxRun && !RunStarts<N>(items, end, count))
            ++end;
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
        if (flag >= 0) {
            std::memcpy(at, in, literalBytes);
        } else if (N == 1) {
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
