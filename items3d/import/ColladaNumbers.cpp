// Numbers in COLLADA text.
#include "items3d/import/ColladaNumbers.h"

#include <charconv>
#include <cmath>

namespace collada_numbers {

namespace {

std::string_view WithoutPlus(std::string_view token) {
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    return token;
}

} // namespace

float ParseFloat(std::string_view token) {
    token = WithoutPlus(token);
    float value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return 0;
    return value;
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
