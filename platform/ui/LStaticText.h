// Static texts (one text, at most 255 bytes, in the text traits of the layout), edit
// fields and text-edit views (any length).
#pragma once

#include "platform/ui/LControl.h"

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class LStaticText : public LControl {
public:
    LStaticText(const Rect& frame, const std::string& text);
    // Reads "text" and "traits" (a text traits resource id).
    explicit LStaticText(LStream* stream);
    StringPtr GetDescriptor(Str255 outText) const override;
    void SetDescriptor(ConstStringPtr text) override;
    // The text shows the pointing hand while the mouse is over it.
    void ShowLinkCursor();
    // Shows the text in text traits <id> (0: the plain look); false when they cannot be read.
    bool SetTextTraitsID(ResIDT id);
    ResIDT GetTextTraitsID() const { return mTraitsID; }

private:
    QLabel* mLabel;
    ResIDT mTraitsID = 0;
};

class LEditText : public LControl {
public:
    // Reads "text", "traits" and "maxChars" (at most 255 bytes).
    explicit LEditText(LStream* stream);
    StringPtr GetDescriptor(Str255 outText) const override;
    void SetDescriptor(ConstStringPtr text) override;
    // The text read as a number (0 when it is none) and set as one.
    SInt32 GetValue() const override;
    void SetValue(SInt32 value) override;
    void SelectAll();
    // Gives the field the keyboard focus, at once or when its window is next activated,
    // with its whole text selected, so that typing replaces it.
    void TakeKeyboardFocus();

private:
    QLineEdit* mField;
};

class LTextEditView : public LControl {
public:
    explicit LTextEditView(LStream* stream);
    std::string GetText() const;
    // Replaces the whole text, of any length, without style.
    void SetTextPtr(const char* text, SInt32 length);
    StringPtr GetDescriptor(Str255 outText) const override;
    void SetDescriptor(ConstStringPtr text) override;

private:
    QPlainTextEdit* mEditor;
};
