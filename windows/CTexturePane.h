// CTexturePane: one terrain texture of the landscape panel, shown as a preview of its
// file in the "Texture" folder. A click broadcasts the pane's id (with the pane), which
// the panel answers with the texture picker.
#pragma once

#include "util/ui/CImageViewPane.h"

class CTexturePane : public CImageViewPane {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("texP");
    // The texture a pane without a file shows.
    static constexpr char const* kDefaultTexture = "1000.png";

    explicit CTexturePane(LStream* stream);

    void ClickSelf(const SMouseDownEvent& event) override;
    void Select(bool scroll) override;
    // A pane without a file takes the default texture (none when it is missing).
    virtual void FinishCreateSelf();
    // Shows another file: its preview is read again at the next drawing.
    virtual void SetFSSpec(FSSpec& file);
};
