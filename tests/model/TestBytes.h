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

inline std::string Zeros(std::size_t count) {
    return std::string(count, '\0');
}
