// CPreferenceWindow: the key bindings in use, their record 'PrKy' 1001 and the virtual key
// codes the key thread tests.
#include "windows/CPreferenceWindow.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/RecordFields.h"

namespace {

// Holds the one set of key bindings in use and converts bindings to virtual key codes.
// GetControlKeyInfo fills the set at its first call, from the defaults and then from the stored
// record, and hands out a pointer through which the key page edits it. Edits last beyond the run
// only once saveControlKeyInfo or StoreControlKeyInfo has written them. The assertion ties the
// written fields to kSize, the one length that loading accepts.
static_assert(RecordSize<CPreferenceWindow::ControlKeyInfo>() == CPreferenceWindow::ControlKeyInfo::kSize);

// Entries that an older record may leave without a key: stand up and crouch.
constexpr int kStandUpEntry = 7;
constexpr int kCrouchEntry = 8;
constexpr UInt32 kStandUpKey = 'X';
constexpr UInt32 kCrouchKey = 'Z';

// The virtual key codes that the modifiers of a binding stand for.
constexpr SInt16 kCommandKeyCode = 55;
// As with the other three, this is one of the two codes that the key page's kModifierKeys lists
// for the modifier.
constexpr SInt16 kShiftKeyCode = 56;
constexpr SInt16 kOptionKeyCode = 58;
constexpr SInt16 kControlKeyCode = 59;

// Navigation characters and their virtual key codes.
struct KeyPair {
    SInt16 character;
    SInt16 keyCode;
};
constexpr KeyPair kNavigationKeys[] = {{28, 123}, {29, 124}, {30, 126}, {31, 125},
                                       {1, 115},  {4, 119},  {11, 116}, {12, 121}};

CPreferenceWindow::ControlKeyInfo sKeysInUse;
bool sKeysFirstUse = true;

} // namespace

void CPreferenceWindow::initControlKeyInfo(ControlKeyInfo* info) {
    if (info == nullptr) return;
    CVantorelDocument::PreferenceData defaults;
    GetDefaultPreference(defaults);
    // Copies just the key part of the default preferences; info->keys must have room for kKeyCount
    // entries.
    for (int i = 0; i < CVantorelDocument::PreferenceData::kKeyCount; ++i) info->keys[i] = defaults.keys[i];
}

// Leaves info as it was unless a whole record could be read, so the caller must fill it first.
void CPreferenceWindow::loadControlKeyInfo(ControlKeyInfo* info) {
    if (info == nullptr) return;
    std::string bytes;
    LoadPreferenceData(kKeyType, kPreferenceNumber, bytes);
    // Also covers a record that does not exist, since bytes is then empty.
    if (bytes.size() != ControlKeyInfo::kSize) return;
    ControlKeyInfo stored;
    ByteReader reader(bytes);
    ReadRecord(reader, stored);
    if (!reader.Ok()) return;
    *info = stored;
    if (info->keys[kStandUpEntry].code == 0) info->keys[kStandUpEntry].code = kStandUpKey;
    if (info->keys[kCrouchEntry].code == 0) info->keys[kCrouchEntry].code = kCrouchKey;
}

void CPreferenceWindow::saveControlKeyInfo(ControlKeyInfo* info) {
    if (info != nullptr) NoteUnsaved(StoreControlKeyInfo(*info));
}

// Returns the error itself, for callers that report it their own way; saveControlKeyInfo turns it
// into the shared message.
OSErr CPreferenceWindow::StoreControlKeyInfo(ControlKeyInfo const& info) {
    std::string bytes;
    {
        ByteWriter writer(bytes);
        WriteRecord(writer, info);
    }
    return StorePreferenceData(kKeyType, kPreferenceNumber, bytes);
}

CPreferenceWindow::ControlKeyInfo* CPreferenceWindow::GetControlKeyInfo() {
    if (sKeysFirstUse) {
        sKeysFirstUse = false;
        // Defaults come first because the load changes nothing when there is no usable record.
        initControlKeyInfo(&sKeysInUse);
        loadControlKeyInfo(&sKeysInUse);
    }
    return &sKeysInUse;
}

SInt16 CPreferenceWindow::ConvertVirtualKey(bool modifier, SInt16 code) {
    if (modifier) {
        // Tests the low byte alone, so 0x80 and the sign-extended 0xFF80 both count as Command.
        if (static_cast<SInt8>(code & 0xFF) < 0) return kCommandKeyCode;
        if (code & kModifierShift) return kShiftKeyCode;
        if (code & kModifierOption) return kOptionKeyCode;
        if (code & kModifierControl) return kControlKeyCode;
        return code;
    }
    // Character 30 gives key code 126; a character outside the table, such as 'X', is returned
    // unchanged.
    for (const KeyPair& pair : kNavigationKeys) {
        if (pair.character == code) return pair.keyCode;
    }
    return code;
}
