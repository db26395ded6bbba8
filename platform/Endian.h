// Big-endian loads and stores at any alignment. Every file, record and archive of
// Vantorel is big-endian; these are the primitives beneath ByteReader and ByteWriter.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace endian {

inline std::uint16_t Load16(const void* at) {
    const auto* b = static_cast<const unsigned char*>(at);
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

inline std::uint32_t Load32(const void* at) {
    const auto* b = static_cast<const unsigned char*>(at);
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
           std::uint32_t(b[3]);
}

inline std::uint64_t Load64(const void* at) {
    const auto* b = static_cast<const unsigned char*>(at);
    return (std::uint64_t(Load32(b)) << 32) | Load32(b + 4);
}

inline float LoadFloat(const void* at) {
    return std::bit_cast<float>(Load32(at));
}
inline double LoadDouble(const void* at) {
    return std::bit_cast<double>(Load64(at));
}

// The stores swap the value whole and copy it, one swap and one store each, so that the
// compiler never merges neighbouring fields' bytes into a chain of shifts.
template <class Bits> inline void StoreBig(void* at, Bits value) {
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof value == 2) value = __builtin_bswap16(value);
        if constexpr (sizeof value == 4) value = __builtin_bswap32(value);
        if constexpr (sizeof value == 8) value = __builtin_bswap64(value);
    }
    std::memcpy(at, &value, sizeof value);
}

inline void Store16(void* at, std::uint16_t value) {
    StoreBig(at, value);
}
inline void Store32(void* at, std::uint32_t value) {
    StoreBig(at, value);
}
inline void Store64(void* at, std::uint64_t value) {
    StoreBig(at, value);
}

inline void StoreFloat(void* at, float value) {
    Store32(at, std::bit_cast<std::uint32_t>(value));
}
inline void StoreDouble(void* at, double value) {
    Store64(at, std::bit_cast<std::uint64_t>(value));
}

} // namespace endian
