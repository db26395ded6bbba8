// Typed, checked reading of one layout record.
#include "platform/ui/LStreamImpl.h"

#include <QJsonArray>
#include <cmath>

namespace {

// JSON numbers arrive as doubles, so this must pass before a cast to SInt32, which is undefined
// for values out of range. 3.0 passes; 3.5 and 2147483648 do not.
bool IsInteger(const QJsonValue& value) {
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::floor(number) == number &&
           number >= double(std::numeric_limits<SInt32>::min()) &&
           number <= double(std::numeric_limits<SInt32>::max());
}

} // namespace

LStream::LStream(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and LStream.h only
// declares that type.
LStream::~LStream() = default;

std::string LStream::Where() const {
    return mImpl->pane.empty() ? mImpl->file : mImpl->file + ", " + mImpl->pane;
}

// Does not return. The readers rely on this: they go on after a failed check as if the value were
// good, with no return of their own.
void LStream::Fail(const char* field, const std::string& reason) const {
    throw LayoutError(Where() + ", field \"" + field + "\": " + reason);
}

Boolean LStream::Has(const char* field) const {
    return mImpl->record.contains(QLatin1String(field));
}

SInt32 LStream::ReadNumber(const char* field, SInt32 fallback, SInt32 low, SInt32 high) const {
    const QJsonValue value = mImpl->record.value(QLatin1String(field));
    // Only an absent field takes the fallback. A field set to null is not undefined, so it fails
    // the type check. The fallback itself is not checked against low and high.
    if (value.isUndefined()) return fallback;
    if (!IsInteger(value)) Fail(field, "not a 32-bit integer");
    const auto number = SInt32(value.toDouble());
    if (number < low || number > high) {
        Fail(field, std::to_string(number) + " outside " + std::to_string(low) + " to " +
                        std::to_string(high));
    }
    return number;
}

Boolean LStream::ReadFlag(const char* field, Boolean fallback) const {
    const QJsonValue value = mImpl->record.value(QLatin1String(field));
    if (value.isUndefined()) return fallback;
    if (!value.isBool()) Fail(field, "not true or false");
    return value.toBool();
}

std::string LStream::ReadText(const char* field, const std::string& fallback, size_t maxBytes) const {
    const QJsonValue value = mImpl->record.value(QLatin1String(field));
    if (value.isUndefined()) return fallback;
    if (!value.isString()) Fail(field, "not a text");
    std::string text = value.toString().toStdString();
    // The size is counted in UTF-8 bytes, not characters, so "é" counts as 2.
    if (text.size() > maxBytes) Fail(field, "text longer than " + std::to_string(maxBytes) + " bytes");
    return text;
}

namespace {

// A code from a four-character text or a number; false when it is neither.
bool CodeOf(const QJsonValue& value, FourCharCode& code) {
    // A number goes through SInt32, so -1 is accepted while 4294967295 is refused by IsInteger.
    if (IsInteger(value)) {
        code = FourCharCode(SInt32(value.toDouble()));
        return true;
    }
    if (!value.isString()) return false;
    const QByteArray bytes = value.toString().toLatin1();
    // Exactly four characters are needed; a shorter code is not padded, so "ab" is refused.
    if (bytes.size() != 4 || value.toString().size() != 4) return false;
    code = FOUR_CHAR_CODE({bytes[0], bytes[1], bytes[2], bytes[3], 0});
    return true;
}

} // namespace

FourCharCode LStream::ReadCode(const char* field, FourCharCode fallback) const {
    const QJsonValue value = mImpl->record.value(QLatin1String(field));
    if (value.isUndefined()) return fallback;
    FourCharCode code = 0;
    if (!CodeOf(value, code)) Fail(field, "not a four-character code or a number");
    return code;
}

// Callers may index the result up to count without a check, because a wrong length throws: with
// count 2, both [10] and [1, 2, 3] fail. The fallback is returned as given, so it must have count
// entries itself.
std::vector<SInt32> LStream::ReadNumbers(const char* field, size_t count, SInt32 low, SInt32 high,
                                         const std::vector<SInt32>& fallback) const {
    const QJsonValue value = mImpl->record.value(QLatin1String(field));
    if (value.isUndefined()) return fallback;
    const QJsonArray array = value.toArray();
    // toArray gives an empty array for any other type, so isArray is tested too; otherwise a text
    // would pass when count is 0.
    if (!value.isArray() || size_t(array.size()) != count) {
        Fail(field, "not an array of " + std::to_string(count) + " numbers");
    }
    std::vector<SInt32> numbers;
    for (const QJsonValue& item : array) {
        if (!IsInteger(item)) Fail(field, "holds a value that is not a 32-bit integer");
        const auto number = SInt32(item.toDouble());
        if (number < low || number > high) {
            Fail(field, "holds " + std::to_string(number) + ", outside " + std::to_string(low) +
                            " to " + std::to_string(high));
        }
        numbers.push_back(number);
    }
    return numbers;
}

std::vector<std::string> LStream::ReadTexts(const char* field) const {
    const QJsonValue value = mImpl->record.value(QLatin1String(field));
    std::vector<std::string> texts;
    if (value.isUndefined()) return texts;
    if (!value.isArray()) Fail(field, "not an array of texts");
    // An empty array and a missing field give the same empty result, but one item of a wrong type
    // fails the whole field.
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString()) Fail(field, "holds a value that is not a text");
        texts.push_back(item.toString().toStdString());
    }
    return texts;
}

std::vector<FourCharCode> LStream::ReadCodes(const char* field) const {
    const QJsonValue value = mImpl->record.value(QLatin1String(field));
    std::vector<FourCharCode> codes;
    if (value.isUndefined()) return codes;
    if (!value.isArray()) Fail(field, "not an array of ids");
    for (const QJsonValue& item : value.toArray()) {
        FourCharCode code = 0;
        // Items follow the rules of ReadCode and may be mixed: ["abcd", 5] gives two codes.
        if (!CodeOf(item, code)) Fail(field, "holds a value that is no id");
        codes.push_back(code);
    }
    return codes;
}

// Each call takes the next entry of "classData", so a class must read its values in the order in
// which they are written. With [7, 9] the first two reads give 7 and 9, and the third throws
// "value 3 of the class is missing".
LStream& LStream::operator>>(SInt32& value) {
    static constexpr const char* kField = "classData";
    const QJsonArray data = mImpl->record.value(QLatin1String(kField)).toArray();
    // A missing "classData" reads as an empty array and so fails here at value 1.
    if (mNextClassValue >= size_t(data.size())) {
        Fail(kField, "value " + std::to_string(mNextClassValue + 1) + " of the class is missing");
    }
    const QJsonValue item = data.at(qsizetype(mNextClassValue));
    if (!IsInteger(item)) Fail(kField, "value " + std::to_string(mNextClassValue + 1) + " is not a 32-bit integer");
    value = SInt32(item.toDouble());
    // The position moves on only after a good read; a failed one leaves both it and the caller's
    // value unchanged.
    ++mNextClassValue;
    return *this;
}
