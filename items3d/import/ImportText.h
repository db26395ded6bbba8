// Small text helpers of the model readers: trimming white space and dropping the '#'
// that begins a reference to an id.
#pragma once

#include <string>

namespace import_text {

inline std::string Trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

inline std::string WithoutMark(const std::string& ref) {
    return (!ref.empty() && ref.front() == '#') ? ref.substr(1) : ref;
}

} // namespace import_text
