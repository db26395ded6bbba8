// The 'CST#' resource and its text source.
#include "platform/resources/StringListResource.h"

#include "platform/ByteWriter.h"
#include "platform/Errors.h"

#include <charconv>

namespace {

// Indexes beyond this are typing mistakes, not texts.
constexpr std::size_t kMaxIndex = 9999;

// Replaces the escapes of a text; false for an unknown escape, a trailing backslash or a
// zero byte, which a string of the list cannot hold.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

// One line "index text"; false when it is malformed or its index does not rise.
bool ReadLine(std::string_view line, std::vector<std::string>& strings) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), index);
    if (error != std::errc() || end == line.data() || index > kMaxIndex || index < strings.size())
        return false;
    std::string_view rest(end, std::size_t(line.data() + line.size() - end));
    if (!rest.empty() && rest.front() != ' ') return false;
    std::string text;
    if (!Unescape(rest.empty() ? rest : rest.substr(1), text)) return false;
    strings.resize(index);
    strings.push_back(std::move(text));
    return true;
}

} // namespace

std::string MakeStringListResource(const std::vector<std::string>& strings) {
    std::string bytes;
    ByteWriter writer(bytes);
    writer.WriteS32(SInt32(strings.size()));
    SInt32 offset = SInt32(4 + 4 * (strings.size() + 1));
    for (const std::string& text : strings) {
        writer.WriteS32(offset);
        offset += SInt32(text.size() + 1);
    }
    writer.WriteS32(offset);
    for (const std::string& text : strings) {
        writer.WriteBytes(text);
        writer.WriteU8(0);
    }
    writer.Flush();
    return bytes;
}

OSErr StringListFromText(std::string_view text, std::vector<std::string>& strings,
                         std::size_t& badLine) {
    strings.clear();
    badLine = 0;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (!ReadLine(line, strings)) {
            strings.clear();
            badLine = lineNumber;
            return paramErr;
        }
    }
    return noErr;
}
