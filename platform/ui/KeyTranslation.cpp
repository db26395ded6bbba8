// The key-code table and the translation of Qt key events.
#include "platform/ui/KeyTranslation.h"

#include "platform/time/Timer.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace {

// X key code (evdev + 8) -> Mac virtual key code, for the keys of a US keyboard.
constexpr std::pair<UInt8, UInt8> kKeyTable[] = {
    {38, 0x00},  {39, 0x01},  {40, 0x02},  {41, 0x03},  {43, 0x04},  {42, 0x05},  {52, 0x06},
    {53, 0x07},  {54, 0x08},  {55, 0x09},  {94, 0x0A},  {56, 0x0B},  {24, 0x0C},  {25, 0x0D},
    {26, 0x0E},  {27, 0x0F},  {29, 0x10},  {28, 0x11},  {10, 0x12},  {11, 0x13},  {12, 0x14},
    {13, 0x15},  {15, 0x16},  {14, 0x17},  {21, 0x18},  {18, 0x19},  {16, 0x1A},  {20, 0x1B},
    {17, 0x1C},  {19, 0x1D},  {35, 0x1E},  {32, 0x1F},  {30, 0x20},  {34, 0x21},  {31, 0x22},
    {33, 0x23},  {36, 0x24},  {46, 0x25},  {44, 0x26},  {48, 0x27},  {45, 0x28},  {47, 0x29},
    {51, 0x2A},  {59, 0x2B},  {61, 0x2C},  {57, 0x2D},  {58, 0x2E},  {60, 0x2F},  {23, 0x30},
    {65, 0x31},  {49, 0x32},  {22, 0x33},  {9, 0x35},   {133, 0x37}, {50, 0x38},  {66, 0x39},
    {64, 0x3A},  {37, 0x3B},  {62, 0x3C},  {108, 0x3D}, {105, 0x3E}, {91, 0x41},  {63, 0x43},
    {86, 0x45},  {77, 0x47},  {106, 0x4B}, {104, 0x4C}, {82, 0x4E},  {125, 0x51}, {90, 0x52},
    {87, 0x53},  {88, 0x54},  {89, 0x55},  {83, 0x56},  {84, 0x57},  {85, 0x58},  {79, 0x59},
    {80, 0x5B},  {81, 0x5C},  {71, 0x60},  {72, 0x61},  {73, 0x62},  {69, 0x63},  {74, 0x64},
    {75, 0x65},  {95, 0x67},  {76, 0x6D},  {96, 0x6F},  {118, 0x72}, {110, 0x73}, {112, 0x74},
    {119, 0x75}, {70, 0x76},  {115, 0x77}, {68, 0x78},  {117, 0x79}, {67, 0x7A},  {113, 0x7B},
    {114, 0x7C}, {116, 0x7D}, {111, 0x7E},
};

// Character codes of keys without text.
constexpr std::pair<int, UInt8> kSpecialChars[] = {
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 3},    {Qt::Key_Escape, 27},  {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9}, {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 127}, {Qt::Key_Left, 28},
    {Qt::Key_Right, 29},  {Qt::Key_Up, 30},       {Qt::Key_Down, 31},    {Qt::Key_Home, 1},
    {Qt::Key_End, 4},     {Qt::Key_PageUp, 11},   {Qt::Key_PageDown, 12},
};

// The range in which a Qt key value is also its ASCII character; the lower bound also keeps
// control characters out of the text test.
constexpr int kFirstPrintable = 0x20;
constexpr int kLastPrintable = 0x7E;

UInt8 CharCodeOf(const QKeyEvent& event) {
    // The table goes first because the text would lose distinctions: Return and keypad Enter can
    // both carry a carriage return, yet they give 13 and 3.
    for (const auto& [key, code] : kSpecialChars) {
        if (event.key() == key) return code;
    }
    const QString text = event.text();
    // Only the first UTF-16 unit counts, and it must fit one byte. A euro sign (0x20AC) fails
    // here, and its key value is past the printable range too, so it ends as 0.
    if (!text.isEmpty() && text.at(0).unicode() >= kFirstPrintable && text.at(0).unicode() <= 0xFF) {
        return UInt8(text.at(0).unicode());
    }
    // With Command (Ctrl) held the text is a control character: use the key itself.
    const int key = event.key();
    if (key >= kFirstPrintable && key <= kLastPrintable) {
        const bool shifted = event.modifiers().testFlag(Qt::ShiftModifier);
        // Qt names letter keys by their capitals whatever the Shift state. Ctrl+C has key 67,
        // which becomes 67 - 65 + 97 = 99, 'c'; with Shift it stays 67, 'C'. Digits and signs pass
        // unchanged.
        return UInt8(key >= 'A' && key <= 'Z' && !shifted ? key - 'A' + 'a' : key);
    }
    return 0;
}

} // namespace

// The comparison is made at full width, so a code above 255 matches nothing instead of wrapping
// onto a table entry. The answer for none can't be 0, which is the Mac code of X key 38.
UInt8 MacKeyCodeOfX(UInt32 xKeyCode) {
    for (const auto& [x, mac] : kKeyTable) {
        if (x == xKeyCode) return mac;
    }
    return kNoMacKeyCode;
}

UInt32 XKeyCodeOfMac(UInt8 macKeyCode) {
    for (const auto& [x, mac] : kKeyTable) {
        if (mac == macKeyCode) return x;
    }
    // No table entry has X code 0, so it can stand for none.
    return 0;
}

UInt16 ModifiersOf(Qt::KeyboardModifiers modifiers) {
    UInt16 bits = 0;
    // Command sits on Ctrl, which moves the Mac Control key to Meta; swapping only one of the two
    // would make both keys set the same bit.
    if (modifiers.testFlag(Qt::ControlModifier)) bits |= cmdKey;
    if (modifiers.testFlag(Qt::ShiftModifier)) bits |= shiftKey;
    if (modifiers.testFlag(Qt::AltModifier)) bits |= optionKey;
    if (modifiers.testFlag(Qt::MetaModifier)) bits |= controlKey;
    return bits;
}

EventRecord MakeKeyEvent(const QKeyEvent& event) {
    EventRecord record;
    // The event's own type isn't looked at: a release passed in would come out as a key down too,
    // so callers pass presses only.
    record.what = event.isAutoRepeat() ? autoKey : keyDown;
    const UInt8 keyCode = MacKeyCodeOfX(event.nativeScanCode());
    // The character code fills the low bits and the key code goes above it. A key outside the
    // table adds nothing there, so the 0xFF marker never gets into a message.
    record.message = UInt32(CharCodeOf(event)) |
                     (keyCode == kNoMacKeyCode ? 0 : UInt32(keyCode) << kKeyCodeShift);
    // The time is that of the translation, in ticks, not the timestamp Qt keeps in the event.
    record.when = TickCount();
    record.modifiers = ModifiersOf(event.modifiers());
    return record;
}
