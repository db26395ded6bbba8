// Key tests over the key map and the layout's character table.
#include "util/ui/CKeyUtil.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/UKeyboard.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

namespace {

constexpr SInt16 kMaxKeyCode = 127;
constexpr SInt16 kMaxCharacter = 255;
constexpr int kBitsPerByte = 8;

CKeyUtil::Ascii2KeyCodeTable sAscii2KeyCodeTable;
// Becomes true once CheckKeyDown has built the shared table, and stays true.
bool sIsFirst = false;

bool KeyIsDown(const KeyMap& keys, SInt16 keyCode) {
    // As unsigned, a negative code becomes large and fails the range test: kNoKeyCode turns into
    // 65535, so it never counts as down.
    const auto code = UInt16(keyCode);
    // Each byte holds eight keys, lowest bit first. Code 49 is bit 1 of byte 6.
    return code <= kMaxKeyCode && (keys[code / kBitsPerByte] >> (code % kBitsPerByte) & 1) != 0;
}

// Count 0: false; below 0: true; else every key code down in one key map.
bool AllDown(SInt16 count, const std::vector<SInt16>& keyCodes) {
    // The count decides here, not the list, which is empty for a negative count as well as for 0.
    if (count == 0) return false;
    if (count < 0) return true;
    KeyMap keys;
    GetKeys(keys);
    return std::all_of(keyCodes.begin(), keyCodes.end(), [&keys](SInt16 code) { return KeyIsDown(keys, code); });
}

// The key codes of characters; a character without a key gives a code no map holds.
std::vector<SInt16> KeyCodesOf(CKeyUtil::Ascii2KeyCodeTable* table, const std::vector<SInt16>& characters) {
    std::vector<SInt16> codes;
    for (SInt16 c : characters) {
        const auto character = UInt16(c);
        // One character without a key is enough to make AllDown false for a positive count.
        codes.push_back(character > kMaxCharacter ? CKeyUtil::kNoKeyCode : table->keyCodeOfChar[character]);
    }
    return codes;
}

std::vector<SInt16> Arguments(int count, va_list arguments) {
    std::vector<SInt16> values;
    // Small integers are promoted to int when passed as variable arguments, so they must be read
    // as int and then narrowed. A count of 0 or less reads nothing.
    for (int i = 0; i < count; ++i) values.push_back(SInt16(va_arg(arguments, int)));
    return values;
}

} // namespace

OSErr CKeyUtil::InitAscii2KeyCodeTable(Ascii2KeyCodeTable* table) {
    // Needed on a rebuild too: the loop below fills only entries still at kNoKeyCode, so old codes
    // would otherwise survive a layout change.
    std::fill(std::begin(table->keyCodeOfChar), std::end(table->keyCodeOfChar), kNoKeyCode);
    const KeyboardLayout layout = CurrentKeyboardLayout();
    // Stored even when the layout has no tables, so ValidateAscii2KeyCodeTable does not build
    // again until the id changes.
    table->kchrID = layout.id;
    if (layout.tables.empty()) return resNotFound;
    StringToPascal(layout.name, table->kchrName);
    // The first table wins over later ones, and the lowest key code within a table.
    for (const auto& characters : layout.tables) {
        for (SInt16 key = 0; key <= kMaxKeyCode; ++key) {
            const UInt8 c = characters[size_t(key)];
            // Character 0 means no character and keeps kNoKeyCode. If keys 18 and 83 of one table
            // both typed "1", 18 would stay.
            if (c != 0 && table->keyCodeOfChar[c] == kNoKeyCode) table->keyCodeOfChar[c] = key;
        }
    }
    return noErr;
}

OSErr CKeyUtil::ValidateAscii2KeyCodeTable(Ascii2KeyCodeTable* table, unsigned char* rebuilt) {
    // Only the layout ids are compared. On a mismatch, rebuilt is set to 1 before the build runs,
    // so the returned error tells whether it succeeded.
    const bool same = CurrentKeyboardLayoutID() == table->kchrID;
    if (rebuilt != nullptr) *rebuilt = same ? 0 : 1;
    return same ? OSErr(noErr) : InitAscii2KeyCodeTable(table);
}

StringPtr CKeyUtil::GetKchrName(Ascii2KeyCodeTable* table) {
    return table->kchrName;
}

SInt16 CKeyUtil::AsciiToKeyCode(Ascii2KeyCodeTable* table, SInt16 character) {
    const auto c = UInt16(character);
    return c > kMaxCharacter ? 0 : table->keyCodeOfChar[c];
}

SInt8 CKeyUtil::KeyCodeToAscii(SInt16 keyCode) {
    const KeyboardLayout layout = CurrentKeyboardLayout();
    const auto code = UInt16(keyCode);
    if (layout.tables.empty() || code > kMaxKeyCode) return 0;
    // Read from the current layout's first table, without any Ascii2KeyCodeTable. As a signed
    // byte, characters above 127 come out negative: 200 becomes -56.
    return SInt8(layout.tables.front()[code]);
}

Boolean CKeyUtil::TestForKeyDown(SInt16 keyCode) {
    KeyMap keys;
    GetKeys(keys);
    return KeyIsDown(keys, keyCode);
}

Boolean CKeyUtil::TestForAsciiKeyDown(Ascii2KeyCodeTable* table, SInt16 character) {
    const auto c = UInt16(character);
    // Negative characters turn into values above 255 and are refused here, before they could index
    // the table.
    if (c > kMaxCharacter || table->keyCodeOfChar[c] == kNoKeyCode) return false;
    return TestForKeyDown(table->keyCodeOfChar[c]);
}

Boolean CKeyUtil::CheckKeyDown(bool byCharacter, SInt16 keyOrCharacter) {
    // The first build cannot be left to the validation below: the static table starts with id 0
    // and all key codes 0, and would pass as current if the layout's id were 0.
    if (!sIsFirst) {
        InitAscii2KeyCodeTable(&sAscii2KeyCodeTable);
        sIsFirst = true;
    }
    // Checked on each call, so a layout switched while the program runs is picked up. The error is
    // ignored: without a layout, characters test as not down, while key codes still work.
    ValidateAscii2KeyCodeTable(&sAscii2KeyCodeTable, nullptr);
    return byCharacter ? TestForAsciiKeyDown(&sAscii2KeyCodeTable, keyOrCharacter) : TestForKeyDown(keyOrCharacter);
}

Boolean CKeyUtil::TestForMultipleKeysDown(int count, ...) {
    va_list arguments;
    va_start(arguments, count);
    const std::vector<SInt16> codes = Arguments(count, arguments);
    va_end(arguments);
    return AllDown(count, codes);
}

Boolean CKeyUtil::TestForArrayOfKeysDown(SInt16 count, const SInt16* keyCodes) {
    // keyCodes is touched only for a count above 0, so it may be null otherwise.
    return AllDown(count, count > 0 ? std::vector<SInt16>(keyCodes, keyCodes + count) : std::vector<SInt16>{});
}

Boolean CKeyUtil::TestForMultipleAsciiKeysDown(Ascii2KeyCodeTable* table, int count, ...) {
    va_list arguments;
    va_start(arguments, count);
    const std::vector<SInt16> characters = Arguments(count, arguments);
    va_end(arguments);
    return AllDown(count, KeyCodesOf(table, characters));
}

Boolean CKeyUtil::TestForArrayOfAsciiKeysDown(Ascii2KeyCodeTable* table, SInt16 count, const unsigned char* characters) {
    std::vector<SInt16> values;
    // The bytes are unsigned, so the values stay within 0 to 255 and each one has a table entry.
    for (SInt16 i = 0; i < count; ++i) values.push_back(characters[i]);
    return AllDown(count, KeyCodesOf(table, values));
}
