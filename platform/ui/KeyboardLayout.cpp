// The keyboard layout through xkbcommon: the X server's keymap and group, else a US
// keymap compiled from the system's keyboard data.
#include "platform/ui/KeyboardLayout.h"

#include "platform/MacRoman.h"
#include "platform/ui/KeyTranslation.h"

#include <QGuiApplication>
#include <memory>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace {

// X key codes (evdev + 8) span one byte.
constexpr xkb_keycode_t kFirstXKeyCode = 8;
constexpr xkb_keycode_t kLastXKeyCode = 255;
constexpr SInt16 kFirstLayoutID = 1;
constexpr SInt16 kLastLayoutID = 0x7FFF;

// Starts at 1, so the 0 in a default KeyboardLayout matches no id handed out here.
SInt16 sLayoutID = kFirstLayoutID;

// One functor serves the three handle types: overload resolution picks the matching unref, and
// unique_ptr skips it for a null handle.
struct Deleters {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
using Context = std::unique_ptr<xkb_context, Deleters>;
using Keymap = std::unique_ptr<xkb_keymap, Deleters>;
using State = std::unique_ptr<xkb_state, Deleters>;

// The X server's keymap and its effective group; null keymap without X.
Keymap ServerKeymap(xkb_context* context, xkb_layout_index_t& group) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    // The null test must come first, as the setup call needs a connection. The setup itself must
    // succeed before the other xkb_x11 calls are made on that connection.
    if (connection == nullptr ||
        !xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        return nullptr;
    }
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0) return nullptr;
    Keymap keymap(xkb_x11_keymap_new_from_device(context, connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (keymap == nullptr) return nullptr;
    State state(xkb_x11_state_new_from_device(keymap.get(), connection, device));
    // A keymap whose state can't be read is still used, with its first group.
    group = state != nullptr ? xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    return keymap;
}

Keymap UsKeymap(xkb_context* context) {
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    return Keymap(xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// The unmodified characters of the group's keys by Mac key code; the first X key code of
// a Mac key wins.
std::array<UInt8, 128> CharactersOf(xkb_keymap* keymap, xkb_layout_index_t group) {
    std::array<UInt8, 128> table{};
    for (xkb_keycode_t key = kFirstXKeyCode; key <= kLastXKeyCode; ++key) {
        const UInt8 mac = MacKeyCodeOfX(key);
        // The sentinel is tested before it could index the table. An entry still 0 stays open, so
        // when the first X key of a Mac key gives no character, a later one may fill it.
        if (mac == kNoMacKeyCode || table[mac] != 0) continue;
        const xkb_keysym_t* syms = nullptr;
        // Level 0 is the unshifted level. A key without symbols there returns 0 and is skipped; of
        // several symbols only the first counts.
        if (xkb_keymap_key_get_syms_by_level(keymap, key, group, 0, &syms) < 1) continue;
        UInt8 byte = 0;
        // A character that Mac Roman lacks fails the conversion and leaves the entry at 0.
        if (UnicodeToMacRoman(xkb_keysym_to_utf32(syms[0]), byte)) table[mac] = byte;
    }
    return table;
}

} // namespace

SInt16 CurrentKeyboardLayoutID() {
    return sLayoutID;
}

void KeyboardLayoutChanged() {
    // Steps 1, 2, and so on up to 32767, then back to 1, so the id is never 0 or negative. Callers
    // can only compare ids for equality, since a later layout may have the smaller one.
    sLayoutID = sLayoutID == kLastLayoutID ? kFirstLayoutID : SInt16(sLayoutID + 1);
}

KeyboardLayout CurrentKeyboardLayout() {
    KeyboardLayout layout;
    layout.id = sLayoutID;
    Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    // On failure the caller gets the current id with an empty name and no tables, so tables must
    // be checked before its first entry is used.
    if (context == nullptr) return layout;
    xkb_layout_index_t group = 0;
    Keymap keymap = ServerKeymap(context.get(), group);
    if (keymap == nullptr) {
        group = 0;
        keymap = UsKeymap(context.get());
    }
    if (keymap == nullptr) return layout;
    if (const char* name = xkb_keymap_layout_get_name(keymap.get(), group)) layout.name = name;
    // Only the unmodified level is read, so there is exactly one table.
    layout.tables.push_back(CharactersOf(keymap.get(), group));
    return layout;
}
