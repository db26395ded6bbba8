// Big-endian writer into a byte string: the buffer's growth and the final cut.
#include "platform/ByteWriter.h"

#include <algorithm>

namespace {

// The least a buffer grows by, so that small records do not grow byte by byte.
constexpr std::size_t kMinGrowth = 64;
// What the padding past the written bytes holds: not zero, so that a string read before
// the writer is done shows plainly wrong bytes rather than plausible ones.
constexpr char kUnwritten = '\xA5';

} // namespace

void ByteWriter::Flush() {
    const std::size_t size = Size();
    mOut.resize(size);
    mBegin = Bytes(mOut);
    mEnd = mBegin + size;
    mLimit = mEnd;
}

void ByteWriter::Grow(std::size_t count) {
    const std::size_t size = Size();
    mOut.resize(std::max({size + count, 2 * size, kMinGrowth}), kUnwritten);
    mBegin = Bytes(mOut);
    mEnd = mBegin + size;
    mLimit = mBegin + mOut.size();
}
