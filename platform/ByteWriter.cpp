// Big-endian writer into a byte string: the buffer's growth and the final cut.
#include "platform/ByteWriter.h"

#include <algorithm>
#include <exception>

namespace {

// The least a buffer grows by, so that small records do not grow byte by byte.
constexpr std::size_t kMinGrowth = 64;
// What the padding past the written bytes holds: not zero, so that a string read before
// the writer is done shows plainly wrong bytes rather than plausible ones.
constexpr char kUnwritten = '\xA5';

} // namespace

std::size_t ByteWriter::Grow(std::string& out, std::size_t size, std::size_t count) noexcept {
    if (count > out.max_size() - size) std::terminate();
    out.resize(std::max({size + count, 2 * out.size(), kMinGrowth}), kUnwritten);
    return out.size();
}

unsigned char* ByteWriter::Cut(std::string& out, std::size_t size) noexcept {
    out.resize(size);
    return Bytes(out);
}
