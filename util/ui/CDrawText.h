// A multi-line text (lines end at a return, 13) drawn with one set of attributes, across
// or in vertical columns (right to left, digits as full-width digits U+FF10 to U+FF19),
// optionally with a drop shadow and fixed advances per character, into the current port or
// an offscreen image, and measured. Text is UTF-8: a character is one code point.
#pragma once

#include "platform/Memory.h"
#include "platform/PascalString.h"
#include "platform/quickdraw/QDTypes.h"
#include "util/ui/TextAttributeInfo.h"

#include <memory>
#include <string>
#include <vector>

// Fixed advances: after character i the pen moves by entry i (millimetres at the
// resolution); an index beyond the list uses the first entry, an empty list gives 0.
class CDrawTextFixedCharSpace {
public:
    CDrawTextFixedCharSpace(float resolution, const std::vector<float>& spaceMM)
        : mResolution(resolution), mSpaceMM(spaceMM) {}
    virtual ~CDrawTextFixedCharSpace() = default;

    SInt32 GetCharSpace(size_t index) const;

    float mResolution;
    std::vector<float> mSpaceMM;
};

// The font's measures once the port is set up for the text.
struct drawFontInfo {
    SInt32 lineHeight = 0;
    SInt32 cellSize = 0;
    SInt32 shadowOffset = 0;
    Point pen;
    SInt16 ascent = 0;
    SInt16 descent = 0;
    SInt16 leading = 0;
    SInt16 widMax = 0;
};

// The image a text needs.
struct drawTextImageInfo {
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 lineCount = 0;
    SInt32 maxChars = 0;
};

class CDrawText {
public:
    // Replaces the built-in conversion for vertical writing: (source, length, destination
    // of 3 x length + 256 bytes) to the length written.
    using CopyText2JpTextProc = SInt32 (*)(const char* source, SInt32 length, char* destination);
    static constexpr char kReturn = 13;
    static constexpr float kDefaultResolution = 72;

    CDrawText();
    virtual ~CDrawText();
    CDrawText(const CDrawText&) = delete;
    CDrawText& operator=(const CDrawText&) = delete;

    static void GetDefaultTextAttribute(TextAttributeInfo* attribute);
    void InitTextAttribute();
    void SetTextAttribute(const TextAttributeInfo* attribute);
    void GetTextAttribute(TextAttributeInfo* attribute) const;
    void SetTextFontName(ConstStr255Param name);
    void GetTextFontName(Str255 name) const;
    void SetTextFontSize(SInt16 size);
    SInt16 GetTextFontSize() const;
    void SetTextFixedCharSpace(float resolution, const std::vector<float>& spaceMM);
    void ResetTextFixedCharSpace();
    float GetResolution() const;
    void SetResolution(float resolution);
    void SetCustumCopyText2JpText(CopyText2JpTextProc converter) { mCopyText2JpText = converter; }

    // --- The text ------------------------------------------------------------------------
    void SetTextPtr(const char* text, SInt32 length);
    void SetTextHandle(Handle text);
    // A new copy of the text (the caller disposes of it), or null.
    Handle GetTextHandle() const;
    SInt32 GetTextStr(std::string& text) const;
    SInt32 GetTextLength() const { return mTextLength; }
    void ClearTextPane();

    // --- Characters ----------------------------------------------------------------------
    SInt32 copyText2JpText(const char* source, SInt32 length, char* destination) const;
    // A digit's full-width code point (U+FF10 to U+FF19).
    static Boolean isNeedANK2WChar(const char* text, UInt16* wideChar);
    static Boolean isNeedRotateChar(const char*, UInt16*) { return false; }
    // The bytes of the character that starts the text, at most n.
    static SInt16 CharBytes(const char* text, SInt32 n);
    static bool IsContinuationByte(char byte) { return (UInt8(byte) & 0xC0) == 0x80; }
    // Characters that start among the first n bytes, up to a zero byte.
    static SInt32 getWCharCount(const char* text, SInt32 n);
    // The next return from a line start, or the text's end; null at or past the end.
    static const char* findEndLine(const char* line, SInt32 length, const char* text, const char** end);

    // --- Measuring -----------------------------------------------------------------------
    SInt16 myTextWidth(const char* text, SInt16 first, SInt16 n) const;
    void setupPortTextAttribute(drawFontInfo& info) const;
    void GetTextFontInfo(drawFontInfo& info) const;
    void GetTextImageInfo(const char* text, SInt32 length, drawTextImageInfo& info) const;

    // --- Drawing -------------------------------------------------------------------------
    void DrawText(const char* text, SInt32 length, Point origin, bool vertical, bool mask) const;
    void DrawTextANK(const char* text, SInt32 length, Point origin) const;
    void drawTextShadow(const char* text, SInt16 first, SInt16 n, SInt16 offset, bool mask) const;
    void DrawTextImage(GWorldPtr port, Point origin) const;

protected:
    Handle mTextH = nullptr;
    Handle mVertTextH = nullptr;
    SInt32 mTextLength = 0;
    SInt32 mVertTextLength = 0;
    std::unique_ptr<CDrawTextFixedCharSpace> mFixedCharSpace;
    TextAttributeInfo mAttribute;
    CopyText2JpTextProc mCopyText2JpText = nullptr;

private:
    void measureText(const char* text, SInt32 length, bool vertical, bool turned, drawTextImageInfo& info) const;
    void drawLines(const char* text, SInt32 length, Point origin, bool vertical, bool mask,
                   const drawTextImageInfo& image) const;
    void drawLine(const char* line, SInt32 length, const drawFontInfo& font, const drawTextImageInfo& image,
                  bool vertical, bool mask) const;
    void drawRun(const char* text, SInt16 n, const drawFontInfo& font, bool mask) const;
};

// Keeps a text's attributes and resolution and puts them back when it goes.
class StCDrawTextAttribute {
public:
    explicit StCDrawTextAttribute(CDrawText* text);
    ~StCDrawTextAttribute();
    StCDrawTextAttribute(const StCDrawTextAttribute&) = delete;
    StCDrawTextAttribute& operator=(const StCDrawTextAttribute&) = delete;

private:
    CDrawText* mText;
    TextAttributeInfo mAttribute;
    float mResolution = CDrawText::kDefaultResolution;
};
