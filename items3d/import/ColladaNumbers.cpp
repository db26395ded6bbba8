// Numbers in model text.
#include "items3d/import/ColladaNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace collada_numbers {

namespace {

std::string_view WithoutPlus(std::string_view token) {
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    return token;
}

template <class Real> Real ParseReal(std::string_view token) {
    token = WithoutPlus(token);
    Real value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return 0;
    return value;
}

constexpr unsigned kHexDigitValue = 10;
constexpr unsigned kHexBase = 16;
constexpr SInt64 kDecimalBase = 10;

} // namespace

float ParseFloat(std::string_view token) {
    return ParseReal<float>(token);
}

double ParseDouble(std::string_view token) {
    return ParseReal<double>(token);
}

SInt32 ParseInt32(std::string_view token) {
    std::size_t at = 0;
    while (at < token.size() && IsSpace(token[at]))
        ++at;
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-'))
        negative = token[at++] == '-';
    constexpr SInt64 kLimit = SInt64(std::numeric_limits<SInt32>::max()) + 1;
    SInt64 value = 0;
    for (; at < token.size() && token[at] >= '0' && token[at] <= '9'; ++at)
        value = std::min<SInt64>(value * kDecimalBase + (token[at] - '0'), kLimit);
    if (negative) return static_cast<SInt32>(-value);
    return static_cast<SInt32>(std::min<SInt64>(value, kLimit - 1));
}

UInt32 ParseHex32(std::string_view token) {
    const bool negative = !token.empty() && token.front() == '-';
    if (negative) token.remove_prefix(1);
    UInt32 value = 0;
    for (char c : token) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a') + kHexDigitValue;
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A') + kHexDigitValue;
        else
            return value;
        value = value * kHexBase + digit;
    }
    return negative ? 0u - value : value;
}

UInt32 ParseIndex(std::string_view token, UInt32 bad) {
    token = WithoutPlus(token);
    UInt32 value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size())
        return bad;
    return value;
}

std::size_t CountTokens(std::string_view text) {
    std::size_t count = 0;
    ForEachToken(text, [&count](std::string_view) { ++count; });
    return count;
}

} // namespace collada_numbers
