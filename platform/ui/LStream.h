// One pane record of a window layout, read by field. Every reader checks the field's
// type and range and throws a LayoutError naming the layout file, the pane and the field;
// a missing optional field gives its default. The class's own extra values follow in
// order, read with >>.
#pragma once

#include "platform/MacTypes.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const std::string& message) : std::runtime_error(message) {}
};

class LStream {
public:
    struct Impl;
    explicit LStream(std::unique_ptr<Impl> impl);
    LStream(const LStream&) = delete;
    LStream& operator=(const LStream&) = delete;
    ~LStream();

    Boolean Has(const char* field) const;
    SInt32 ReadNumber(const char* field, SInt32 fallback,
                      SInt32 low = std::numeric_limits<SInt32>::min(),
                      SInt32 high = std::numeric_limits<SInt32>::max()) const;
    Boolean ReadFlag(const char* field, Boolean fallback) const;
    // A text of at most maxBytes UTF-8 bytes.
    std::string ReadText(const char* field, const std::string& fallback = {},
                         size_t maxBytes = kMaxTextBytes) const;
    // A four-character code written as a four-character text or as a number.
    FourCharCode ReadCode(const char* field, FourCharCode fallback) const;
    // An array of exactly count numbers, each within low..high; fallback when missing.
    std::vector<SInt32> ReadNumbers(const char* field, size_t count, SInt32 low, SInt32 high,
                                    const std::vector<SInt32>& fallback) const;
    // An array of texts (a menu's items); empty when missing.
    std::vector<std::string> ReadTexts(const char* field) const;
    // An array of four-character codes or numbers (listener ids); empty when missing.
    std::vector<FourCharCode> ReadCodes(const char* field) const;

    // The class's own values ("classData"), in order; a missing value is an error.
    LStream& operator>>(SInt32& value);

    [[noreturn]] void Fail(const char* field, const std::string& reason) const;
    // "file", "file, pane 'abcd'" as errors name them.
    std::string Where() const;

    static constexpr size_t kMaxTextBytes = 65536;

    Impl& Internals() { return *mImpl; }

private:
    std::unique_ptr<Impl> mImpl;
    size_t mNextClassValue = 0;
};
