// A view that shows one drawn text and sizes itself to it: it keeps its anchor corner
// (top-left across, top-right in vertical writing) when the text or attributes change,
// stays inside its super view, draws itself scaled for image export, and stores its text
// and attributes as a 'TxtP' resource of a file.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/ui/LView.h"
#include "util/ui/CDrawText.h"

class CTextPane : public LView {
public:
    // The inset of the super view's frame that a pane is brought back inside.
    static constexpr SInt16 kInsideMargin = 20;

    CTextPane();
    explicit CTextPane(LStream* stream);
    static CTextPane* CreateCTextPaneStream(LStream* stream);

    void ClickSelf(const SMouseDownEvent&) override {}
    void DrawSelf() override;

    virtual SInt32 GetTextLength() const { return mDrawText.GetTextLength(); }
    virtual Handle GetTextHandle() const { return mDrawText.GetTextHandle(); }
    virtual void SetTextHandle(Handle text);
    virtual void SetTextPtr(const char* text, SInt32 length);
    virtual SInt32 GetTextStr(std::string& text) const { return mDrawText.GetTextStr(text); }
    virtual void UpdateTextPane();
    virtual void ClearTextPane();
    virtual void ResetTextAttribute() { mDrawText.InitTextAttribute(); }
    virtual void SetTextAttribute(const TextAttributeInfo* attribute, bool update);
    virtual void GetTextAttribute(TextAttributeInfo* attribute) const { mDrawText.GetTextAttribute(attribute); }
    virtual void SetTextFixedCharSpace(float resolution, const std::vector<float>& spaceMM) {
        mDrawText.SetTextFixedCharSpace(resolution, spaceMM);
    }
    virtual void ResetTextFixedCharSpace() { mDrawText.ResetTextFixedCharSpace(); }
    void SetCustumCopyText2JpText(CDrawText::CopyText2JpTextProc converter) {
        mDrawText.SetCustumCopyText2JpText(converter);
    }
    // Puts the anchor corner at (h, v) from the super view's port frame's top-left.
    virtual void Move(SInt16 h, SInt16 v, bool refresh);
    void CheckInsideSuperView();
    // Draws the text into the port as the pane rectangle maps from the reference onto the
    // port's bounds, its font scaled alike; 0.
    virtual OSErr GetImage(SRect32 reference, SRect32 paneRect, GWorldPtr port, float resolution);
    // Reads the 'TxtP' resource of the id: missing clears the text; one whose sizes
    // disagree changes nothing and gives badFileFormat.
    virtual OSErr LoadFile(const FSSpec& file, SInt16 id);
    // Writes the 'TxtP' resource of the id, or removes it while the pane is hidden.
    virtual OSErr SaveFile(const FSSpec& file, SInt16 id, UInt32 creator, UInt32 fileType);

private:
    void FinishCreateSelf();
    bool IsVertical() const;
    // The anchor corner's offset from the super view's port frame's top-left.
    bool AnchorOffset(Point& offset) const;
    void KeepAnchor(bool wasVertical, bool hadAnchor, Point anchor);

    CDrawText mDrawText;
};
