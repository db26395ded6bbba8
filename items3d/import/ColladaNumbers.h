// Numbers in model text (COLLADA, DXF, RIB, VRML): lists of tokens separated by white space,
// read in place as C-locale decimals (exponents and a leading '+' included), whatever locale
// the application runs in, and as unsigned indices, clamped integers and hexadecimals.
#pragma once

#include "platform/MacTypes.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace collada_numbers {

// A token that is not a finite number reads 0.
float ParseFloat(std::string_view token);
double ParseDouble(std::string_view token);
// The integer at the start of the token (a sign, then digits; what follows is not read),
// clamped to 32 bits; 0 when there is none.
SInt32 ParseInt32(std::string_view token);
// Hexadecimal digits from the start (after an optional '-'), in unsigned 32 bits: the value
// read up to the first other character, negated when the text began with '-' and held
// nothing else.
UInt32 ParseHex32(std::string_view token);
// A token that is not an unsigned 32-bit number reads `bad`.
UInt32 ParseIndex(std::string_view token, UInt32 bad);

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Appends the value of every token of text, in order: ParseFloat's and ParseIndex's values,
// read in one pass over the text.
void AppendFloats(std::string_view text, std::vector<float>& out);
void AppendIndices(std::string_view text, UInt32 bad, std::vector<UInt32>& out);

// Calls each(token) for every token of text in order.
template <class Each> void ForEachToken(std::string_view text, Each&& each) {
    std::size_t at = 0;
    const std::size_t size = text.size();
    while (at < size) {
        while (at < size && IsSpace(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < size && !IsSpace(text[at]))
            ++at;
        if (at > start)
            each(text.substr(start, at - start));
    }
}

} // namespace collada_numbers
