// CPreferenceKeyControlStaticText: one key field of the preferences dialog. A click
// selects it (at most one field is selected in the whole program); the dialog then
// records the next key in it. A selected field shows in text traits 152, others in 151.
#pragma once

#include "platform/ui/LStaticText.h"
#include "windows/CPreferenceWindow.h"

class CPreferenceKeyControlStaticText : public LStaticText {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("PrCt");
    static constexpr ResIDT kPlainTraits = 151;
    static constexpr ResIDT kSelectedTraits = 152;

    explicit CPreferenceKeyControlStaticText(LStream* stream);
    ~CPreferenceKeyControlStaticText() override;

    void ClickSelf(const SMouseDownEvent& event) override;
    // The field's entry of the table, by its pane id; null for a pane id of no binding.
    CVantorelDocument::KeyInfo* GetKeyInfoPtr(CPreferenceWindow::ControlKeyInfo* table) const;

    static CPreferenceKeyControlStaticText* GetSelectControlText();
    // Shows the selected field plain again and selects the given one (may be null).
    static void SetSelectControlText(CPreferenceKeyControlStaticText* field);
};
