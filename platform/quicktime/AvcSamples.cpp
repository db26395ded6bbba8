// H.264 samples from a movie file's form back to the encoder's.
#include "platform/quicktime/AvcSamples.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

constexpr UInt8 kStartCode[] = {0, 0, 0, 1};
static_assert(std::size(kStartCode) == sizeof(UInt32), "a start code takes a length's place");

} // namespace

bool LengthPrefixedToStartCodes(std::vector<UInt8>& sample) {
    ByteReader reader(sample.data(), sample.size());
    while (!reader.AtEnd()) {
        const std::size_t at = reader.Position();
        UInt32 length = 0;
        if (!reader.ReadU32(length) || length == 0 || !reader.Skip(length)) return false;
        std::copy(std::begin(kStartCode), std::end(kStartCode), sample.begin() + std::ptrdiff_t(at));
    }
    return !sample.empty();
}
