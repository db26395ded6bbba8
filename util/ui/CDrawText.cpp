// A drawn text: its attributes, its bytes and their copy for vertical writing.
#include "util/ui/CDrawText.h"

#include "util/image/UnitConversions.h"

#include <algorithm>
#include <cstring>

namespace {

// Room left after a text in its handles.
constexpr SInt32 kTextSlack = 256;
// A digit grows from one byte to the three of its full-width form.
constexpr SInt32 kVerticalGrowth = 3;
constexpr UInt16 kFullWidthZero = 0xFF10;
constexpr float kDefaultFontSize = 12;

// The UTF-8 bytes of a code point below U+10000; the count written.
int PutUtf8(UInt16 codePoint, char* out) {
    if (codePoint < 0x80) {
        out[0] = char(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = char(0xC0 | codePoint >> 6);
        out[1] = char(0x80 | (codePoint & 0x3F));
        return 2;
    }
    out[0] = char(0xE0 | codePoint >> 12);
    out[1] = char(0x80 | (codePoint >> 6 & 0x3F));
    out[2] = char(0x80 | (codePoint & 0x3F));
    return 3;
}

} // namespace

SInt32 CDrawTextFixedCharSpace::GetCharSpace(size_t index) const {
    if (mSpaceMM.empty()) return 0;
    return mm2pixel(index < mSpaceMM.size() ? mSpaceMM[index] : mSpaceMM.front(), mResolution);
}

CDrawText::CDrawText() {
    InitTextAttribute();
}

CDrawText::~CDrawText() {
    ClearTextPane();
}

// --- Attributes -------------------------------------------------------------------------

void CDrawText::GetDefaultTextAttribute(TextAttributeInfo* attribute) {
    if (attribute == nullptr) return;
    *attribute = TextAttributeInfo{};
    attribute->fontSize = kDefaultFontSize;
}

void CDrawText::InitTextAttribute() {
    GetDefaultTextAttribute(&mAttribute);
}

void CDrawText::SetTextAttribute(const TextAttributeInfo* attribute) {
    if (attribute != nullptr) mAttribute = *attribute;
}

void CDrawText::GetTextAttribute(TextAttributeInfo* attribute) const {
    if (attribute != nullptr) *attribute = mAttribute;
}

void CDrawText::SetTextFontName(ConstStr255Param name) {
    std::memcpy(mAttribute.fontName, name, size_t(name[0]) + 1);
}

void CDrawText::GetTextFontName(Str255 name) const {
    std::memcpy(name, mAttribute.fontName, size_t(mAttribute.fontName[0]) + 1);
}

void CDrawText::SetTextFontSize(SInt16 size) {
    mAttribute.fontSize = size;
}

SInt16 CDrawText::GetTextFontSize() const {
    return FontSizeOf(mAttribute.fontSize);
}

void CDrawText::SetTextFixedCharSpace(float resolution, const std::vector<float>& spaceMM) {
    mFixedCharSpace = std::make_unique<CDrawTextFixedCharSpace>(resolution, spaceMM);
}

void CDrawText::ResetTextFixedCharSpace() {
    mFixedCharSpace.reset();
}

float CDrawText::GetResolution() const {
    return mFixedCharSpace ? mFixedCharSpace->mResolution : kDefaultResolution;
}

void CDrawText::SetResolution(float resolution) {
    if (mFixedCharSpace) mFixedCharSpace->mResolution = resolution;
}

// --- The text ---------------------------------------------------------------------------

void CDrawText::SetTextPtr(const char* text, SInt32 length) {
    ClearTextPane();
    if (text == nullptr || length <= 0) return;
    mTextH = NewHandleClear(length + kTextSlack);
    mVertTextH = mTextH != nullptr ? NewHandleClear(kVerticalGrowth * length + kTextSlack) : nullptr;
    if (mVertTextH == nullptr) {
        ClearTextPane();
        return;
    }
    std::memcpy(*mTextH, text, size_t(length));
    mTextLength = SInt32(strnlen(*mTextH, size_t(length)));
    mVertTextLength = copyText2JpText(*mTextH, mTextLength, *mVertTextH);
}

void CDrawText::SetTextHandle(Handle text) {
    if (text == nullptr) {
        ClearTextPane();
        return;
    }
    SetTextPtr(*text, GetHandleSize(text));
}

Handle CDrawText::GetTextHandle() const {
    if (mTextH == nullptr) return nullptr;
    Handle copy = NewHandleClear(GetHandleSize(mTextH));
    if (copy != nullptr) std::memcpy(*copy, *mTextH, size_t(GetHandleSize(mTextH)));
    return copy;
}

SInt32 CDrawText::GetTextStr(std::string& text) const {
    if (mTextH != nullptr) text.assign(*mTextH, size_t(mTextLength));
    return mTextLength;
}

void CDrawText::ClearTextPane() {
    DisposeHandle(mTextH);
    DisposeHandle(mVertTextH);
    mTextH = nullptr;
    mVertTextH = nullptr;
    mTextLength = 0;
    mVertTextLength = 0;
}

// --- Characters -------------------------------------------------------------------------

SInt32 CDrawText::copyText2JpText(const char* source, SInt32 length, char* destination) const {
    if (mCopyText2JpText != nullptr) return mCopyText2JpText(source, length, destination);
    SInt32 written = 0;
    for (SInt32 i = 0; i < length && source[i] != 0; ++i) {
        UInt16 wide = 0;
        if (isNeedANK2WChar(source + i, &wide)) written += PutUtf8(wide, destination + written);
        else destination[written++] = source[i];
    }
    destination[written] = 0;
    return written;
}

Boolean CDrawText::isNeedANK2WChar(const char* text, UInt16* wideChar) {
    if (*text < '0' || *text > '9') return false;
    if (wideChar != nullptr) *wideChar = UInt16(kFullWidthZero + (*text - '0'));
    return true;
}

SInt16 CDrawText::CharBytes(const char* text, SInt32 n) {
    SInt16 bytes = 1;
    while (bytes < n && IsContinuationByte(text[bytes])) ++bytes;
    return bytes;
}

SInt32 CDrawText::getWCharCount(const char* text, SInt32 n) {
    SInt32 count = 0;
    for (SInt32 i = 0; i < n && text[i] != 0; ++i) {
        if (!IsContinuationByte(text[i])) ++count;
    }
    return count;
}

const char* CDrawText::findEndLine(const char* line, SInt32 length, const char* text, const char** end) {
    const char* textEnd = text + length;
    const char* found = nullptr;
    if (line >= text && line < textEnd) {
        found = std::find(line, textEnd, kReturn);
    }
    if (end != nullptr) *end = found;
    return found;
}

// --- Keeping attributes -----------------------------------------------------------------

StCDrawTextAttribute::StCDrawTextAttribute(CDrawText* text) : mText(text) {
    if (mText == nullptr) return;
    mText->GetTextAttribute(&mAttribute);
    mResolution = mText->GetResolution();
}

StCDrawTextAttribute::~StCDrawTextAttribute() {
    if (mText == nullptr) return;
    mText->SetTextAttribute(&mAttribute);
    mText->SetResolution(mResolution);
}
