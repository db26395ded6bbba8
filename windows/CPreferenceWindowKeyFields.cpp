// The preferences dialog's key page: recording a key or a held modifier in the selected
// key field, the default keys and the shown names of the bindings.
#include "windows/CPreferenceWindow.h"

#include "platform/ui/UKeyFilters.h"
#include "platform/ui/UKeyboard.h"
#include "util/Misc.h"
#include "windows/CPreferenceKeyControlStaticText.h"

#include <iterator>

namespace {

// Records a binding for the selected key field and turns bindings into the text the fields show.
// While a field is selected, key presses and idle ticks both lead to CheckKeyPress, which builds a
// KeyInfo, passes it to setControlKeyInfo and clears the selection. The selection is state of the
// field class, read afresh by each entry point, and new bindings go straight into the set that
// GetControlKeyInfo returns. In a binding, modifier 0 means that code is a character; otherwise
// code holds modifier bits.
constexpr SInt16 kStringList = 1000;
constexpr SInt32 kUpArrowName = 98;
constexpr SInt32 kDownArrowName = 99;
constexpr SInt32 kLeftArrowName = 100;
constexpr SInt32 kRightArrowName = 101;
constexpr SInt32 kSpaceName = 102;
constexpr SInt32 kShiftName = 103;
constexpr SInt32 kHomeName = 104;
constexpr SInt32 kEndName = 105;
constexpr SInt32 kPageUpName = 106;
constexpr SInt32 kPageDownName = 107;
constexpr SInt32 kCommandName = 108;
constexpr SInt32 kOptionName = 109;
constexpr SInt32 kControlName = 110;
constexpr SInt32 kOrName = 111;

constexpr UInt32 kShiftBit = CPreferenceWindow::kModifierShift;
constexpr UInt32 kOptionBit = CPreferenceWindow::kModifierOption;
constexpr UInt32 kControlBit = CPreferenceWindow::kModifierControl;
constexpr UInt32 kCommandBit = CPreferenceWindow::kModifierCommand;

struct NamedCode {
    UInt32 code;
    SInt32 name;
};
// Characters shown by a string from the list instead of their own text, which would be blank or a
// control character.
constexpr NamedCode kCharacterNames[] = {
    {UKeyFilters::char_Space, kSpaceName},        {UKeyFilters::char_LeftArrow, kLeftArrowName},
    {UKeyFilters::char_RightArrow, kRightArrowName}, {UKeyFilters::char_UpArrow, kUpArrowName},
    {UKeyFilters::char_DownArrow, kDownArrowName},   {UKeyFilters::char_Home, kHomeName},
    {UKeyFilters::char_End, kEndName},            {UKeyFilters::char_PageUp, kPageUpName},
    {UKeyFilters::char_PageDown, kPageDownName},
};
// The order matters: getControlKeyName takes the first entry whose bit is set. Command is absent
// because it is recognised earlier, by the sign of the low byte.
constexpr NamedCode kModifierNames[] = {
    {kShiftBit, kShiftName}, {kOptionBit, kOptionName}, {kControlBit, kControlName}};

// The move fields, each with the arrow that always works beside its binding.
struct MoveField {
    PaneIDT pane;
    SInt32 arrowName;
};
constexpr MoveField kMoveFields[] = {
    {FOUR_CHAR_CODE("up  "), kUpArrowName},
    {FOUR_CHAR_CODE("down"), kDownArrowName},
    {FOUR_CHAR_CODE("left"), kLeftArrowName},
    {FOUR_CHAR_CODE("righ"), kRightArrowName},
};

// Mac virtual key codes of the modifier keys, left and right, and their binding bits.
struct ModifierKey {
    // Also the key's bit position in the KeyMap: code 55 is bit 7 of byte 6.
    UInt16 keyCode;
    UInt32 bit;
};
constexpr ModifierKey kModifierKeys[] = {
    {55, kCommandBit}, {54, kCommandBit}, {56, kShiftBit},   {60, kShiftBit},
    {58, kOptionBit},  {61, kOptionBit},  {59, kControlBit}, {62, kControlBit},
};

std::string StringOf(SInt32 index) {
    std::string text;
    Misc::LoadResorceCString(kStringList, index, text);
    return text;
}

// A key's character (Latin-1, as key events give it) as UTF-8 text.
std::string CharacterText(UInt32 character) {
    constexpr UInt32 kFirstTwoByte = 0x80;
    if (character < kFirstTwoByte) return std::string(1, char(character));
    // Two bytes are enough for Latin-1: 0xE9 gives 0xC3 0xA9.
    return {char(0xC0 | (character >> 6)), char(0x80 | (character & 0x3F))};
}

// The bits of the modifiers held now (by the keyboard's state) or in the event.
UInt32 HeldModifierBits(const EventRecord& event) {
    UInt32 bits = 0;
    KeyMap keys{};
    GetKeys(keys);
    for (const ModifierKey& key : kModifierKeys) {
        // Left and right keys set the same bit, so a binding does not tell them apart.
        if (keys[key.keyCode / 8] & (1u << (key.keyCode % 8))) bits |= key.bit;
    }
    // The event's own flags are added because a modifier may have been released between the event
    // and the GetKeys call.
    if (event.modifiers & cmdKey) bits |= kCommandBit;
    if (event.modifiers & shiftKey) bits |= kShiftBit;
    if (event.modifiers & optionKey) bits |= kOptionBit;
    if (event.modifiers & controlKey) bits |= kControlBit;
    return bits;
}

// The binding's code of a modifier bit set: Command sign-extends its bit to 32 bits.
UInt32 ModifierCode(UInt32 bits) {
    // Goes through a signed byte so that a set top bit fills the upper bytes: 0x80 becomes
    // 0xFFFFFF80, while 0x01 stays 0x01. getControlKeyName and ConvertVirtualKey recognise Command
    // by that sign.
    return UInt32(SInt32(SInt8(UInt8(bits))));
}

} // namespace

// While a field is selected the key counts as handled even if CheckKeyPress refuses it, so it does
// not also act as a key of the window.
Boolean CPreferenceWindow::HandleKeyPress(const EventRecord& keyEvent) {
    if (CPreferenceKeyControlStaticText::GetSelectControlText() == nullptr) return CWindow::HandleKeyPress(keyEvent);
    CheckKeyPress(keyEvent);
    return true;
}

Boolean CPreferenceWindow::WantsTick() const {
    return CPreferenceKeyControlStaticText::GetSelectControlText() != nullptr;
}

void CPreferenceWindow::SpendTime(const EventRecord& event) {
    if (CPreferenceKeyControlStaticText::GetSelectControlText() == nullptr) return;
    // A modifier pressed alone sends no key-down event, so it is picked up here from the
    // keyboard's state. The empty event adds no flags of its own to the test.
    if (HeldModifierBits(EventRecord{}) != 0) CheckKeyPress(event);
}

// Returns true when a binding was recorded. On false the field stays selected and goes on waiting
// for a key.
Boolean CPreferenceWindow::CheckKeyPress(const EventRecord& event) {
    CPreferenceKeyControlStaticText* field = CPreferenceKeyControlStaticText::GetSelectControlText();
    if (field == nullptr) return false;
    CVantorelDocument::KeyInfo key;
    const UInt16 character = UInt16(event.message & charCodeMask);
    const bool isKeyEvent = event.what == keyDown || event.what == autoKey;
    // A usable character wins over held modifiers: an event that carries 'A' with Shift down is
    // recorded as character 65 with modifier 0, not as Shift.
    if (isKeyEvent && (UKeyFilters::IsPrintingChar(character) || UKeyFilters::IsNavigationKey(character))) {
        key.code = character;
        key.modifier = 0;
    } else if (const UInt32 bits = HeldModifierBits(event); bits != 0) {
        key.code = ModifierCode(bits);
        key.modifier = CVantorelDocument::KeyInfo::kModifierEntry;
        // A modifier set without a name is refused, as the field would have nothing to show. The
        // null field keeps the arrow suffix out of this test.
        if (getControlKeyName(key, nullptr).empty()) return false;
    } else {
        return false;
    }
    setControlKeyInfo(field, key);
    // Ends the recording: WantsTick turns false and later key presses go to CWindow again.
    CPreferenceKeyControlStaticText::SetSelectControlText(nullptr);
    return true;
}

// Drops a recording in progress, then overwrites the bindings in memory with the defaults and
// redraws the names. The stored record is not touched here.
void CPreferenceWindow::doInitControlKeyInfo() {
    CPreferenceKeyControlStaticText::SetSelectControlText(nullptr);
    initControlKeyInfo(GetControlKeyInfo());
    updateControlKeyInfo();
}

void CPreferenceWindow::updateControlKeyInfo() {
    auto* keyView = dynamic_cast<LView*>(FindPaneByID(kKeyView));
    if (keyView == nullptr) return;
    for (LPane* pane : keyView->GetSubPanes()) {
        auto* field = dynamic_cast<CPreferenceKeyControlStaticText*>(pane);
        if (field == nullptr) continue;
        // Finds the field's entry within the set in use; a field without an entry gets an empty
        // text below.
        const CVantorelDocument::KeyInfo* key = field->GetKeyInfoPtr(GetControlKeyInfo());
        Misc::SetDescriptor(keyView, SInt32(field->GetPaneID()), key == nullptr ? std::string() : getControlKeyName(*key, field));
    }
}

// Changes the shown text and the entry in memory together, so that the page and the set in use
// agree; storing the set is left to saveControlKeyInfo.
void CPreferenceWindow::setControlKeyInfo(CPreferenceKeyControlStaticText* field,
                                          CVantorelDocument::KeyInfo const& key) {
    if (field == nullptr) return;
    Misc::SetDescriptor(this, SInt32(field->GetPaneID()), getControlKeyName(key, field));
    if (CVantorelDocument::KeyInfo* entry = field->GetKeyInfoPtr(GetControlKeyInfo())) *entry = key;
}

// Code 0 means no key and gives an empty name, even for a move field. The field matters just for
// the arrow suffix and may be null.
std::string CPreferenceWindow::getControlKeyName(CVantorelDocument::KeyInfo const& key, LStaticText* field) {
    if (key.code == 0) return {};
    std::string name;
    if (key.modifier == 0) {
        const UInt32 character = key.code & charCodeMask;
        name = CharacterText(character);
        for (const NamedCode& named : kCharacterNames) {
            if (named.code == character) name = StringOf(named.name);
        }
    } else if (SInt8(UInt8(key.code & charCodeMask)) < 0) {
        // Command is tested before the other bits, so a set of Command and Shift is shown as
        // Command.
        name = StringOf(kCommandName);
    } else {
        for (const NamedCode& named : kModifierNames) {
            if ((key.code & named.code) != 0) {
                name = StringOf(named.name);
                // One name per binding: Shift with Option held shows as Shift. ConvertVirtualKey
                // tests the bits in the same order, so the name matches the key code it gives.
                break;
            }
        }
    }
    if (field == nullptr) return name;
    for (const MoveField& move : kMoveFields) {
        const std::string arrow = StringOf(move.arrowName);
        // The up field bound to 'W' shows W, the joining string and the up arrow's name; bound to
        // the up arrow itself it shows that name once. The parts are joined as they are, so any
        // spacing must come from the string.
        if (field->GetPaneID() == move.pane && name != arrow) name += StringOf(kOrName) + arrow;
    }
    return name;
}
