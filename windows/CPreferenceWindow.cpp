// The preferences dialog: its creation, its settings page and OK, Cancel and the tabs.
#include "windows/CPreferenceWindow.h"

#include "platform/ui/LApplication.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/UReanimator.h"
#include "render/CDocumentRenderer.h"
#include "util/CMiscUtil.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/FileMessages.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CPreferenceKeyControlStaticText.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Runs the preferences dialog over a single shared window pointer. FinishCreateSelf fills the
// controls from the stored preferences and only then listens to them; their messages lead to OK,
// Cancel, the default keys or a change of tab. Sizes, colour and flags stay in the controls until
// OK reads them, whereas key bindings are edited in the table in use, so Cancel has to load that
// table again. Commands are passed on to the editor window or the application.
CPreferenceWindow* sCPreferenceWindow = nullptr;

// A check box and the flag bit it stands for; inverted boxes set their bit when off.
struct FlagBox {
    PaneIDT pane;
    UInt32 mask;
    bool inverted;
};
constexpr PaneIDT kSoundBox = FOUR_CHAR_CODE("sond");
constexpr PaneIDT kHideLayoutBox = FOUR_CHAR_CODE("hd2L");
constexpr FlagBox kFlagBoxes[] = {
    {FOUR_CHAR_CODE("prio"), 0x1, false},    {FOUR_CHAR_CODE("mous"), 0x2, false},
    {FOUR_CHAR_CODE("hwAc"), 0x4, true},     {kSoundBox, 0x8, true},
    {FOUR_CHAR_CODE("drwS"), 0x40, true},    {kHideLayoutBox, 0x80, false},
    {FOUR_CHAR_CODE("shAT"), 0x100, false},  {FOUR_CHAR_CODE("fadO"), 0x200, true},
    {FOUR_CHAR_CODE("drwB"), 0x800, true},   {FOUR_CHAR_CODE("terT"), 0x1000, true},
};
constexpr int kDecimal = 10;

// Every control of the view and below it.
void ListenToControls(LView* view, LListener* listener) {
    for (LPane* pane : view->GetSubPanes()) {
        // The two tests are independent, since a pane may both send messages and hold further
        // panes.
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane)) broadcaster->AddListener(listener);
        if (auto* subView = dynamic_cast<LView*>(pane)) ListenToControls(subView, listener);
    }
}

SInt32 ClampGridSize(long long size) {
    // The clamp works on the wide type before narrowing: 4294967297 becomes 999, where a cast to
    // 32 bits first would give 1.
    return SInt32(std::clamp<long long>(size, 0, CPreferenceWindow::kMaxGridSize));
}

// A size field's text as a number: its leading decimal number (0 when it starts with
// none), held to 0..999.
SInt32 ReadGridSize(LView* window, PaneIDT pane) {
    std::string text;
    Misc::GetDescriptor(window, SInt32(pane), text);
    // "12abc" gives 12 and "abc" gives 0; "-5" is read as -5 and clamped to 0. A number too long
    // for the type stops at its limit and so ends as 999.
    const long long number = std::strtoll(text.c_str(), nullptr, kDecimal);
    return ClampGridSize(number);
}

} // namespace

CPreferenceWindow::CPreferenceWindow(LStream* stream) : CWindow(stream) {}

CPreferenceWindow::~CPreferenceWindow() {
    // A window that never became the shared one must leave the pointer to the open dialog alone.
    if (sCPreferenceWindow == this) sCPreferenceWindow = nullptr;
}

CPreferenceWindow* CPreferenceWindow::CreateCPreferenceWindow(ResIDT layoutID, LCommander* superCommander) {
    if (sCPreferenceWindow != nullptr) {
        // The open dialog is returned as it stands, with its unsaved edits; the layout and
        // commander passed in are not used.
        sCPreferenceWindow->Select();
        return sCPreferenceWindow;
    }
    auto* window = UReanimator::ReadWindowAs<CPreferenceWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    sCPreferenceWindow = window;
    window->FinishCreateSelf();
    window->Show();
    window->Select();
    return window;
}

CPreferenceWindow* CPreferenceWindow::GetCPreferenceWindow() {
    return sCPreferenceWindow;
}

void CPreferenceWindow::FinishCreateSelf() {
    CVantorelDocument::PreferenceData preferences;
    LoadPreference(preferences);
    // Sizes outside 0..999 are shown, and stored by OK, as the nearest of them.
    Misc::SetDescriptor(this, SInt32(kColumnsPane), ClampGridSize(preferences.defaultColumns));
    Misc::SetDescriptor(this, SInt32(kRowsPane), ClampGridSize(preferences.defaultRows));
    if (auto* swatch = dynamic_cast<LGAColorSwatchControl*>(FindPaneByID(kColorPane))) {
        swatch->SetSwatchColor(preferences.GetBackgroundColor());
    }
    for (const FlagBox& box : kFlagBoxes) {
        const bool set = (preferences.flags & box.mask) != 0;
        // An inverted box shows the opposite of its bit: with 0x4 clear, 'hwAc' is on, while
        // 'mous' with 0x2 clear is off.
        Misc::SetValue(this, SInt32(box.pane), set != box.inverted ? 1 : 0);
    }
    // Edits left in use by an earlier opening are dropped.
    loadControlKeyInfo(GetControlKeyInfo());
    updateControlKeyInfo();
    // Listening starts after the controls are filled, so the dialog does not react to its own
    // initial values.
    ListenToControls(this, this);
    doSwitchTab();
    StartIdling();
}

void CPreferenceWindow::ListenToMessage(MessageT message, void*) {
    switch (message) {
    case msg_OK:
        // The controls are read before the window closes.
        doOK();
        DoClose();
        break;
    case msg_Cancel:
        doCancel();
        DoClose();
        break;
    case msg_DefaultKeys: doInitControlKeyInfo(); break;
    case msg_Tabs: doSwitchTab(); break;
    default: break;
    }
}

void CPreferenceWindow::doSwitchTab() {
    // A selected field takes every key press, so the selection is dropped before its page can be
    // hidden.
    CPreferenceKeyControlStaticText::SetSelectControlText(nullptr);
    LPane* settings = FindPaneByID(kSettingsPage);
    LPane* keys = FindPaneByID(kKeysPage);
    if (settings != nullptr && keys != nullptr) {
        // A value of 0 counts as the first tab too, so the settings page shows when no tab is
        // reported.
        const bool first = Misc::GetValue(this, SInt32(kTabsPane)) <= 1;
        first ? settings->Show() : settings->Hide();
        first ? keys->Hide() : keys->Show();
    }
    Draw();
}

void CPreferenceWindow::doOK() {
    CVantorelDocument::PreferenceData preferences;
    // Starting from the stored block keeps what this dialog has no control for, including flag
    // bits outside the table such as 0x400.
    LoadPreference(preferences);
    preferences.defaultColumns = ReadGridSize(this, kColumnsPane);
    preferences.defaultRows = ReadGridSize(this, kRowsPane);
    // The fields are rewritten with the numbers being stored, so a typed 1500 turns into 999.
    Misc::SetDescriptor(this, SInt32(kColumnsPane), preferences.defaultColumns);
    Misc::SetDescriptor(this, SInt32(kRowsPane), preferences.defaultRows);
    if (auto* swatch = dynamic_cast<LGAColorSwatchControl*>(FindPaneByID(kColorPane))) {
        RGBColor color;
        swatch->GetSwatchColor(color);
        preferences.SetBackgroundColor(color);
    }
    for (const FlagBox& box : kFlagBoxes) {
        const bool on = Misc::GetValue(this, SInt32(box.pane)) != 0;
        // The reverse of the rule in FinishCreateSelf: 'hwAc' on clears 0x4, and off sets it.
        if (on != box.inverted) preferences.flags |= box.mask;
        else preferences.flags &= ~box.mask;
    }
    CEditorHook& editor = CEditorHook::Get();
    // The running editor gets these two switches directly, whether or not the store below
    // succeeds. The sound box means sound on, hence the comparison with 0.
    editor.SetDontUseSound(Misc::GetValue(this, SInt32(kSoundBox)) == 0);
    editor.SetHideLayoutWhen3DTrainRunning(Misc::GetValue(this, SInt32(kHideLayoutBox)) != 0);
    // The error is only held here, so the remaining steps and the storing of the keys still take
    // place.
    const OSErr blockErr = StorePreference(preferences);
    if (CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument()) {
        document->SetPreferenceDataFlg(preferences.flags);
    }
    CDocumentRenderer::DisposeDisplayList();
    CPreferenceKeyControlStaticText::SetSelectControlText(nullptr);
    // The selection was dropped just before, so no further key press changes the table while it is
    // stored.
    const OSErr keysErr = StoreControlKeyInfo(*GetControlKeyInfo());
    // The ground may need the other texture group: the 3D view closes, to be opened anew.
    if (CLandscapeControlWindow::GetCLandscapeControlWindow() != nullptr) {
        CLandscapeControlWindow::UpdateOpenPanelTerrainTexture();
        if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->DoClose();
    }
    // The settings apply for this run all the same; the user is told why they were not kept,
    // and which file it is.
    const OSErr err = blockErr != noErr ? blockErr : keysErr;
    // One message covers both stores, and the block's error goes before the keys' error. Passing
    // true records that the user is shown the failure, so it is not repeated on standard error.
    if (NoteUnsaved(err, true) != 0) {
        const std::string why = file_messages::SaveFailureText(CMiscUtil::PreferenceFilePath(), err);
        CWindowUtil::ShowPpobMessageDlg(
            file_messages::Format(file_messages::kPreferencesNotKeptString, why).c_str());
    }
}

void CPreferenceWindow::doCancel() {
    CPreferenceKeyControlStaticText::SetSelectControlText(nullptr);
    // The table outlives the dialog, so cancelled edits would stay in use if it were not loaded
    // again.
    loadControlKeyInfo(GetControlKeyInfo());
}

// --- Commands -----------------------------------------------------------------------------

Boolean CPreferenceWindow::ObeyCommand(CommandT command, void* ioParam) {
    // The editor window's answer is final; the application is asked only when there is no editor
    // window, and with neither the command counts as handled.
    if (LWindow* editor = CEditorHook::Get().GetEditorWindow()) return editor->ObeyCommand(command, ioParam);
    if (LApplication* application = LApplication::GetApplication()) return application->ObeyCommand(command, ioParam);
    return true;
}

void CPreferenceWindow::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                          UInt16& outMark, Str255 outName) {
    // With neither an editor window nor an application, the outputs keep the values the caller
    // gave them.
    if (LWindow* editor = CEditorHook::Get().GetEditorWindow()) {
        editor->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    } else if (LApplication* application = LApplication::GetApplication()) {
        application->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}
