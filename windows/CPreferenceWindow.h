// CPreferenceWindow: the preferences dialog (grid size of new layouts, background colour,
// the switches of the preference flag word and the walk-through keys), and the static
// access through which every window reads and writes its records in the preference store
// (generic records, window bounds, the preference block 'PreW' 1001 and the key bindings
// 'PrKy' 1001), with the key bindings in use. The static access needs no window.
#pragma once

#include "model/CVantorelDocument.h"
#include "platform/MacTypes.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LPeriodical.h"
#include "util/ui/CWindow.h"

#include <string>

class CPreferenceKeyControlStaticText;
class LStaticText;

class CPreferenceWindow : public CWindow, public LListener, public LPeriodical {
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
    // The bits of a modifier binding; Command is the sign bit of the low byte.
    static constexpr UInt32 kModifierShift = 0x01;
    static constexpr UInt32 kModifierOption = 0x04;
    static constexpr UInt32 kModifierControl = 0x08;
    static constexpr UInt32 kModifierCommand = 0x80;
    static constexpr std::size_t kBoundsSize = 8;

    // --- The dialog ----------------------------------------------------------------------
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("PreW");
    static constexpr ResIDT kLayoutID = 11108;
    static constexpr PaneIDT kTabsPane = FOUR_CHAR_CODE("tabs");
    static constexpr PaneIDT kSettingsPage = FOUR_CHAR_CODE("tab1");
    static constexpr PaneIDT kKeysPage = FOUR_CHAR_CODE("tab2");
    static constexpr PaneIDT kColumnsPane = FOUR_CHAR_CODE("col ");
    static constexpr PaneIDT kRowsPane = FOUR_CHAR_CODE("row ");
    static constexpr PaneIDT kColorPane = FOUR_CHAR_CODE("cswt");
    static constexpr PaneIDT kKeyView = FOUR_CHAR_CODE("keyV");
    static constexpr PaneIDT kDefaultKeysPane = FOUR_CHAR_CODE("init");
    static constexpr MessageT msg_DefaultKeys = FOUR_CHAR_CODE("init");
    static constexpr MessageT msg_Tabs = FOUR_CHAR_CODE("tabs");
    // Columns and rows of a new layout: 0 (as many as fit the grid view) to the largest
    // layout.
    static constexpr SInt32 kMaxGridSize = 999;

    explicit CPreferenceWindow(LStream* stream);
    ~CPreferenceWindow() override;

    // Opens the dialog, or brings the open one forward.
    static CPreferenceWindow* CreateCPreferenceWindow(ResIDT layoutID, LCommander* superCommander);
    // The open dialog, or null.
    static CPreferenceWindow* GetCPreferenceWindow();

    void FinishCreateSelf();
    // While a key field is selected, every key goes to it.
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    void ListenToMessage(MessageT message, void* ioParam) override;
    // Polls the keyboard for a held modifier while a key field is selected.
    void SpendTime(const EventRecord& event) override;
    // The keyboard is polled on the tick only while a key field waits for its key.
    Boolean WantsTick() const override;
    // Records the key of the event in the selected field; false when none is selected or
    // the key makes no binding.
    Boolean CheckKeyPress(const EventRecord& event);
    void doSwitchTab();
    void doOK();
    void doCancel();
    void doInitControlKeyInfo();
    void updateControlKeyInfo();
    void setControlKeyInfo(CPreferenceKeyControlStaticText* field, CVantorelDocument::KeyInfo const& key);
    // The shown name of a binding; for the fields of the four moves, the arrow that always
    // works is added.
    static std::string getControlKeyName(CVantorelDocument::KeyInfo const& key, LStaticText* field);
    // Commands and their status go to the editor window, else the application.
    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255 outName) override;

    // --- Records ---------------------------------------------------------------------------
    // The record's bytes, empty when it is missing; 0 in every case.
    static SInt32 LoadPreferenceData(UInt32 type, SInt16 number, std::string& bytes);
    // Stores the record; 0 on success, -1 on failure (the first failure of a run is said
    // once on standard error, since no caller reports it, unless OK has shown it already).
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

private:
    // The stores behind SavePreferenceData, SavePreference and saveControlKeyInfo: why the
    // record could not be stored, said to nobody.
    static OSErr StorePreferenceData(UInt32 type, SInt16 number, std::string const& bytes);
    static OSErr StorePreference(CVantorelDocument::PreferenceData const& data);
    static OSErr StoreControlKeyInfo(ControlKeyInfo const& info);
    // 0 for noErr, else -1; the first failure of a run is said on standard error unless
    // the user was shown it (shown).
    static SInt32 NoteUnsaved(OSErr err, bool shown = false);
};
