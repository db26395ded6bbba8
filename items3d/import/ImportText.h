// Small text helpers of the model readers: trimming white space, dropping the '#' that
// begins a reference to an id, and comparing a token with a word (lengths first, which
// is what the readers' many comparisons per token need to stay cheap).
#pragma once

#include <string>
#include <string_view>

namespace import_text {

inline std::string Trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

inline bool Is(std::string_view token, std::string_view word) {
    return token == word;
}

inline std::string WithoutMark(const std::string& ref) {
    return (!ref.empty() && ref.front() == '#') ? ref.substr(1) : ref;
}

} // namespace import_text
