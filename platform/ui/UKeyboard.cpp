// The key map of the keys held down.
#include "platform/ui/UKeyboard.h"

namespace {

// Keeps one bit per key in a single shared map, which presses set, releases clear and polls test
// or copy whole. Key code 58, for example, is bit 2 of byte 7, as 58 / 8 = 7 and 58 % 8 = 2.
constexpr int kBitsPerByte = 8;

KeyMap& Keys() {
    static KeyMap keys{};
    return keys;
}

} // namespace

void GetKeys(KeyMap& keys) {
    keys = Keys();
}

namespace UKeyboard {

void KeyDown(UInt16 macKeyCode) {
    if (macKeyCode < kKeyMapCodes) Keys()[macKeyCode / kBitsPerByte] |= UInt8(1u << (macKeyCode % kBitsPerByte));
}

void KeyUp(UInt16 macKeyCode) {
    if (macKeyCode < kKeyMapCodes) Keys()[macKeyCode / kBitsPerByte] &= UInt8(~(1u << (macKeyCode % kBitsPerByte)));
}

void ClearKeys() {
    Keys().fill(0);
}

Boolean IsKeyDown(UInt16 macKeyCode) {
    return macKeyCode < kKeyMapCodes && (Keys()[macKeyCode / kBitsPerByte] >> (macKeyCode % kBitsPerByte) & 1) != 0;
}

} // namespace UKeyboard
