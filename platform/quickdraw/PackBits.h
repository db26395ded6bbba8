// PackBits run-length coding of picture rows, on bytes or on 16-bit words: a flag byte n
// of 0..127 is followed by n + 1 literal items, -1..-127 by one item repeated 1 - n times
// (-128 does nothing).
#pragma once

#include "platform/ByteReader.h"

#include <cstddef>

// The most bytes PackBits writes for count items of itemBytes bytes.
std::size_t PackBitsBound(std::size_t count, std::size_t itemBytes);

// Writes the packed form of count items of itemBytes (1 or 2) bytes at out, which has
// room for PackBitsBound bytes; returns how many bytes it wrote.
std::size_t PackBits(const unsigned char* items, std::size_t count, std::size_t itemBytes,
                     unsigned char* out);

// Unpacks exactly count items from the packed bytes into out; false when the packed bytes
// end early or a run would pass count items.
bool UnpackBits(ByteReader& packed, unsigned char* out, std::size_t count, std::size_t itemBytes);
