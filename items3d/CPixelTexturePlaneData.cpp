// CPixelTexture: the raw pixel block.
#include "items3d/CPixelTexture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Builds one zeroed heap block: six header words first, then a copy of the pixels. Null comes back
// for unusable arguments or a failed allocation; otherwise the caller owns the block and must
// release it with free.
char* CPixelTexture::CreatePixelsPlaneData(char const* pixels, SInt32 size, SInt32 width,
                                           SInt32 height, SInt32 components) {
    if (pixels == nullptr || width <= 0 || height <= 0 || components <= 0) return nullptr;
    // Widened before multiplying: 65536 x 32768 x 1 gives 2147483648, one more than 32 signed bits
    // hold.
    const SInt64 expected = SInt64(width) * height * components;
    if (size <= 0 || expected != size || SInt64(size) + kPlaneHeaderSize > INT32_MAX)
        return nullptr;
    auto* block = static_cast<char*>(std::calloc(1, std::size_t(size) + kPlaneHeaderSize));
    if (block == nullptr) return nullptr;
    const UInt32 header[6] = {kPlaneCode,         UInt32(size + kPlaneHeaderSize),
                              UInt32(width),      UInt32(height),
                              UInt32(components), UInt32(size)};
    std::memcpy(block, header, sizeof header);
    std::memcpy(block + kPlaneHeaderSize, pixels, std::size_t(size));
    return block;
}
