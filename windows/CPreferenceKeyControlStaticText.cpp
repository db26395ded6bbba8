// The key fields of the preferences dialog.
#include "windows/CPreferenceKeyControlStaticText.h"

#include <iterator>

namespace {

// Keeps the one selected key field of the program and ties each field to its key binding. Clicks
// go through SetSelectControlText, which returns the old field to plain traits before it marks the
// new one, so two fields never show as selected.
CPreferenceKeyControlStaticText* sSelected = nullptr;

// The key fields in the order of the bindings' entries.
constexpr PaneIDT kFieldOfEntry[] = {
    FOUR_CHAR_CODE("up  "), FOUR_CHAR_CODE("down"), FOUR_CHAR_CODE("left"),
    FOUR_CHAR_CODE("righ"), FOUR_CHAR_CODE("run "), FOUR_CHAR_CODE("stpl"),
    FOUR_CHAR_CODE("stpr"), FOUR_CHAR_CODE("stdU"), FOUR_CHAR_CODE("croD"),
};
// Keeps the index in GetKeyInfoPtr within the table's keys. Only the length is checked: swapped
// pane ids would compile and bind the wrong keys.
static_assert(std::size(kFieldOfEntry) == CVantorelDocument::PreferenceData::kKeyCount);

} // namespace

CPreferenceKeyControlStaticText::CPreferenceKeyControlStaticText(LStream* stream) : LStaticText(stream) {}

CPreferenceKeyControlStaticText::~CPreferenceKeyControlStaticText() {
    // The pointer does not own the field; left standing, the next selection would call into a
    // destroyed object.
    if (sSelected == this) sSelected = nullptr;
}

void CPreferenceKeyControlStaticText::ClickSelf(const SMouseDownEvent&) {
    SetSelectControlText(this);
}

CVantorelDocument::KeyInfo* CPreferenceKeyControlStaticText::GetKeyInfoPtr(
    CPreferenceWindow::ControlKeyInfo* table) const {
    if (table == nullptr) return nullptr;
    for (size_t entry = 0; entry < std::size(kFieldOfEntry); ++entry) {
        if (kFieldOfEntry[entry] == GetPaneID()) return &table->keys[entry];
    }
    return nullptr;
}

CPreferenceKeyControlStaticText* CPreferenceKeyControlStaticText::GetSelectControlText() {
    return sSelected;
}

void CPreferenceKeyControlStaticText::SetSelectControlText(CPreferenceKeyControlStaticText* field) {
    if (sSelected != nullptr) sSelected->SetTextTraitsID(kPlainTraits);
    sSelected = field;
    if (sSelected != nullptr) sSelected->SetTextTraitsID(kSelectedTraits);
}
