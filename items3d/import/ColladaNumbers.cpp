// Numbers in model text.
#include "items3d/import/ColladaNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>

namespace collada_numbers {

namespace {

constexpr unsigned kHexDigitValue = 10;
constexpr unsigned kHexBase = 16;
constexpr SInt64 kDecimalBase = 10;
// Nine decimal digits always fit an unsigned 32-bit index.
constexpr int kSafeIndexDigits = 9;

std::string_view WithoutPlus(std::string_view token) {
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    return token;
}

// Powers of ten that a float holds exactly, and the largest significand it holds exactly.
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int kLargestExactPower = static_cast<int>(std::size(kExactPowersOfTen)) - 1;
constexpr std::uint64_t kLargestExactSignificand = std::uint64_t(1) << 24;
// Digit counts up to which the fast path's sums cannot wrap.
constexpr std::ptrdiff_t kMostSignificandDigits = 19;
constexpr std::ptrdiff_t kMostExponentDigits = 4;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sums the digits from `at` into value (wrapping past 19 digits: the caller counts them);
// returns the first character that is not a digit.
const char* SumDigits(const char* at, const char* end, std::uint64_t& value) {
    for (; at < end && IsDigit(*at); ++at)
        value = value * std::uint64_t(kDecimalBase) + std::uint64_t(*at - '0');
    return at;
}

// Steps over one sign; true when it was '-'.
bool SkipSign(const char*& at, const char* end) {
    const bool negative = at < end && *at == '-';
    if (at < end && (*at == '-' || *at == '+'))
        ++at;
    return negative;
}

// The common short decimal (a sign, digits with a point, an exponent) whose digits fit
// float's 24-bit significand and whose scale is a power of ten that float holds exactly,
// read without from_chars: one multiply or divide of exact operands gives the correctly
// rounded value, as from_chars does. Returns where the number ends when that is the end
// or white space, else null (the caller then reads the token the general way).
const char* ParseShortDecimal(const char* at, const char* end, float& value) {
    const bool negative = SkipSign(at, end);
    std::uint64_t significand = 0;
    const char* const whole = at;
    at = SumDigits(at, end, significand);
    std::ptrdiff_t digits = at - whole, fractionDigits = 0;
    if (at < end && *at == '.') {
        const char* const fraction = ++at;
        at = SumDigits(at, end, significand);
        fractionDigits = at - fraction;
        digits += fractionDigits;
    }
    if (digits == 0 || digits > kMostSignificandDigits)
        return nullptr;
    std::int64_t scale = -fractionDigits;
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        const bool negativeExponent = SkipSign(at, end);
        std::uint64_t exponent = 0;
        const char* const first = at;
        at = SumDigits(at, end, exponent);
        if (at == first || at - first > kMostExponentDigits)
            return nullptr;
        scale += negativeExponent ? -std::int64_t(exponent) : std::int64_t(exponent);
    }
    if (at < end && !IsSpace(*at))
        return nullptr;
    float magnitude = 0;
    if (significand != 0) {
        if (significand > kLargestExactSignificand || scale < -kLargestExactPower ||
            scale > kLargestExactPower)
            return nullptr;
        magnitude = scale < 0 ? float(significand) / kExactPowersOfTen[-scale]
                              : float(significand) * kExactPowersOfTen[scale];
    }
    value = negative ? -magnitude : magnitude;
    return at;
}

// The end of the token that starts at `at`.
const char* TokenEnd(const char* at, const char* end) {
    while (at < end && !IsSpace(*at))
        ++at;
    return at;
}

// Up to nine plain digits, which cannot overflow an index, followed by the end or white
// space: where they end; else null.
const char* ParseShortIndex(const char* at, const char* end, UInt32& value) {
    const char* const start = at;
    value = 0;
    for (; at < end && IsDigit(*at) && at - start < kSafeIndexDigits; ++at)
        value = value * UInt32(kDecimalBase) + UInt32(*at - '0');
    return at == start || (at < end && !IsSpace(*at)) ? nullptr : at;
}

// Appends the value of every token of text: the short form's where it reads the token
// whole, else the general reader's value of the token.
template <class T, class Short, class General>
void AppendTokens(std::string_view text, std::vector<T>& out, Short readShort,
                  General readGeneral) {
    const char* at = text.data();
    const char* const end = at + text.size();
    for (;;) {
        while (at < end && IsSpace(*at))
            ++at;
        if (at == end)
            return;
        T value = 0;
        const char* stop = readShort(at, end, value);
        if (stop == nullptr) {
            stop = TokenEnd(at, end);
            value = readGeneral(std::string_view(at, std::size_t(stop - at)));
        }
        out.push_back(value);
        at = stop;
    }
}

template <class Real> Real ParseReal(std::string_view token) {
    if constexpr (std::is_same_v<Real, float>) {
        float value = 0;
        const char* const end = token.data() + token.size();
        if (ParseShortDecimal(token.data(), end, value) == end)
            return value;
    }
    token = WithoutPlus(token);
    Real value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return 0;
    return value;
}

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

void AppendFloats(std::string_view text, std::vector<float>& out) {
    AppendTokens(text, out, ParseShortDecimal, ParseFloat);
}

void AppendIndices(std::string_view text, UInt32 bad, std::vector<UInt32>& out) {
    AppendTokens(text, out, ParseShortIndex,
                 [bad](std::string_view token) { return ParseIndex(token, bad); });
}

} // namespace collada_numbers
