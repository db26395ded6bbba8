// Big-endian words and zero runs, to build expected file bytes field by field in tests.
#pragma once

#include "platform/MacTypes.h"

#include <string>

inline std::string Be16(UInt16 value) {
    return {char(value >> 8), char(value)};
}

inline std::string Be32(UInt32 value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The big-endian word at an offset of bytes.
inline UInt32 WordAt(const std::string& bytes, std::size_t at) {
    return UInt32(UInt8(bytes[at])) << 24 | UInt32(UInt8(bytes[at + 1])) << 16 |
           UInt32(UInt8(bytes[at + 2])) << 8 | UInt8(bytes[at + 3]);
}

inline std::string Zeros(std::size_t count) {
    return std::string(count, '\0');
}
