// CPreferenceWindow: the static access through which every window reads and writes its
// records in the preference store (generic records, window bounds, the preference block
// 'PreW' 1001 and the key bindings 'PrKy' 1001), and the key bindings in use. The
// preferences dialog itself is built on this class later; none of this needs a window.
#pragma once

#include "model/CVantorelDocument.h"
#include "platform/MacTypes.h"

#include <string>

class CPreferenceWindow {
public:
    // The nine key bindings of the walk-through camera ('PrKy' 1001).
    struct ControlKeyInfo {
        static constexpr std::size_t kSize = 144;
        CVantorelDocument::KeyInfo keys[CVantorelDocument::PreferenceData::kKeyCount];

        template <class IO> constexpr void Fields(IO& io) { io(keys); }
    };

    static constexpr FourCharCode kWindowType = FOUR_CHAR_CODE("wind");
    static constexpr FourCharCode kPreferenceType = FOUR_CHAR_CODE("PreW");
    static constexpr FourCharCode kKeyType = FOUR_CHAR_CODE("PrKy");
    static constexpr FourCharCode kVersionType = FOUR_CHAR_CODE("vers");
    static constexpr SInt16 kPreferenceNumber = 1001;
    static constexpr std::size_t kBoundsSize = 8;

    CPreferenceWindow() = delete;

    // --- Records ---------------------------------------------------------------------------
    // The record's bytes, empty when it is missing; 0 in every case.
    static SInt32 LoadPreferenceData(UInt32 type, SInt16 number, std::string& bytes);
    // Stores the record; 0 on success, -1 on failure (the first failure of a run is said
    // once on standard error, since no caller reports it).
    static SInt32 SavePreferenceData(UInt32 type, SInt16 number, char const* bytes, SInt32 length);
    // Window bounds: 'wind' <layout id>, top, left, bottom, right as signed 16-bit numbers.
    static SInt32 SaveWindowBounds(SInt16 layoutID, Rect const& bounds);
    // Copies the record into bounds only when it is exactly 8 bytes long; 0 in every case.
    static SInt32 LoadWindowBounds(SInt16 layoutID, Rect& bounds);
    // The stored block when it is exactly 400 bytes long, else the defaults; 0.
    static SInt32 LoadPreference(CVantorelDocument::PreferenceData& data);
    static SInt32 SavePreference(CVantorelDocument::PreferenceData const& data);
    static SInt32 GetDefaultPreference(CVantorelDocument::PreferenceData& data);
    // Record 'vers' 1 when it is exactly 2 bytes long, else 0.
    static UInt16 GetPreferenceFileVersion();

    // --- Key bindings ----------------------------------------------------------------------
    static void initControlKeyInfo(ControlKeyInfo* info);
    // The stored bindings when the record is exactly 144 bytes long, with a zero code of
    // entries 7 and 8 repaired to 'X' and 'Z'.
    static void loadControlKeyInfo(ControlKeyInfo* info);
    static void saveControlKeyInfo(ControlKeyInfo* info);
    // The bindings in use, filled with the defaults and then the stored record on first use.
    static ControlKeyInfo* GetControlKeyInfo();
    // The platform's virtual key code that the key thread tests for a binding.
    static SInt16 ConvertVirtualKey(bool modifier, SInt16 code);
};
