// PackBits run-length coding of picture rows.
#include "platform/quickdraw/PackBits.h"

#include <cstring>

namespace {

constexpr std::size_t kMaxRun = 128;
constexpr std::size_t kShortestRun = 3; // shorter repeats cost as much as literals
constexpr int kNoOpFlag = -128;

bool SameItem(const unsigned char* a, const unsigned char* b, std::size_t itemBytes) {
    return std::memcmp(a, b, itemBytes) == 0;
}

// The length of the run of equal items starting at index i, at most kMaxRun.
std::size_t RunAt(const unsigned char* items, std::size_t i, std::size_t count,
                  std::size_t itemBytes) {
    std::size_t run = 1;
    while (i + run < count && run < kMaxRun &&
           SameItem(items + (i + run) * itemBytes, items + i * itemBytes, itemBytes))
        ++run;
    return run;
}

} // namespace

void PackBits(const unsigned char* items, std::size_t count, std::size_t itemBytes,
              std::string& out) {
    std::size_t i = 0;
    while (i < count) {
        const std::size_t run = RunAt(items, i, count, itemBytes);
        if (run >= kShortestRun || (run == 2 && i + run == count)) {
            out += char(1 - int(run));
            out.append(reinterpret_cast<const char*>(items + i * itemBytes), itemBytes);
            i += run;
            continue;
        }
        // Literals up to the next run worth packing.
        std::size_t literal = 0;
        while (i + literal < count && literal < kMaxRun &&
               (literal == 0 || RunAt(items, i + literal, count, itemBytes) < kShortestRun))
            ++literal;
        out += char(literal - 1);
        out.append(reinterpret_cast<const char*>(items + i * itemBytes), literal * itemBytes);
        i += literal;
    }
}

bool UnpackBits(ByteReader& packed, unsigned char* out, std::size_t count, std::size_t itemBytes) {
    std::size_t done = 0;
    while (done < count) {
        SInt8 flag = 0;
        if (!packed.ReadS8(flag)) return false;
        if (flag == kNoOpFlag) continue;
        const std::size_t items = flag >= 0 ? std::size_t(flag) + 1 : std::size_t(1 - flag);
        if (items > count - done) return false;
        unsigned char* at = out + done * itemBytes;
        if (flag >= 0) {
            if (!packed.ReadBytes(at, items * itemBytes)) return false;
        } else {
            if (!packed.ReadBytes(at, itemBytes)) return false;
            for (std::size_t k = 1; k < items; ++k)
                std::memcpy(at + k * itemBytes, at, itemBytes);
        }
        done += items;
    }
    return true;
}
