// The Mac Roman character set: the bytes in which Mac texts and key bindings store
// characters, converted to and from Unicode at the edge.
#pragma once

#include "platform/MacTypes.h"

// The Unicode code point of a Mac Roman byte.
char32_t MacRomanToUnicode(UInt8 byte);
// The Mac Roman byte of a code point; false when Mac Roman has no such character.
bool UnicodeToMacRoman(char32_t codePoint, UInt8& byte);
