// CVantorelDocument: helpers of its records, and the check that each record's field list
// adds up to its size.
#include "model/CVantorelDocument.h"

#include "platform/RecordFields.h"

#include <algorithm>
#include <cstring>

namespace {

// Ties each record's field list to its declared size at compile time, and converts between the
// records' stored form and the values callers use. Texture names live in fixed, zero-filled slots,
// and colours keep 8 bits a component where RGBColor has 16.
constexpr int kColorShift = 8; // an 8-bit component is the high byte of a 16-bit one

using Doc = CVantorelDocument;
// kSize sizes the read buffers and the chunk lengths written, so a field added without changing it
// stops the build here.
static_assert(RecordSize<Doc::KeyInfo>() == Doc::KeyInfo::kSize);
static_assert(RecordSize<Doc::EnvironmentInfo>() == Doc::EnvironmentInfo::kSize);
static_assert(RecordSize<Doc::TerrainTextureInfo>() == Doc::TerrainTextureInfo::kSize);
static_assert(RecordSize<Doc::PreferenceData>() == Doc::PreferenceData::kSize);
static_assert(RecordSize<Doc::CommonHeader>() == Doc::CommonHeader::kSize);
static_assert(RecordSize<Doc::CVantorelDocumentInfoHeader>() ==
              Doc::CVantorelDocumentInfoHeader::kSize);

} // namespace

// --- TerrainTextureInfo -------------------------------------------------------------------

std::string CVantorelDocument::TerrainTextureInfo::SlotName(int slot) const {
    // The bounded count stays inside the slot even when the bytes hold no terminator.
    const char* text = name[slot];
    return std::string(text, strnlen(text, kSlotSize - 1));
}

// The whole slot is cleared because SetTerrainTexture compares slots byte for byte, and leftovers
// of a longer name would make equal names differ. Text beyond kSlotSize - 1 bytes is cut.
void CVantorelDocument::TerrainTextureInfo::SetSlotName(int slot, const std::string& text) {
    std::memset(name[slot], 0, kSlotSize);
    std::memcpy(name[slot], text.data(), std::min(text.size(), kSlotSize - 1));
}

// Needed after raw slots are copied in, as SetTerrainTexture does, since those may be full to the
// last byte.
void CVantorelDocument::TerrainTextureInfo::TerminateSlots() {
    for (char* slot : name)
        slot[kSlotSize - 1] = '\0';
}

// --- PreferenceData -----------------------------------------------------------------------

RGBColor CVantorelDocument::PreferenceData::GetBackgroundColor() const {
    // 0xFF becomes 0xFF00, not 0xFFFF; SetBackgroundColor turns it back into 0xFF.
    RGBColor color;
    color.red = static_cast<UInt16>(backgroundRed << kColorShift);
    color.green = static_cast<UInt16>(backgroundGreen << kColorShift);
    color.blue = static_cast<UInt16>(backgroundBlue << kColorShift);
    return color;
}

void CVantorelDocument::PreferenceData::SetBackgroundColor(const RGBColor& color) {
    backgroundRed = static_cast<UInt8>(color.red >> kColorShift);
    backgroundGreen = static_cast<UInt8>(color.green >> kColorShift);
    backgroundBlue = static_cast<UInt8>(color.blue >> kColorShift);
}

// --- CVantorelDocumentInfoHeader ----------------------------------------------------------

bool CVantorelDocument::CVantorelDocumentInfoHeader::HasValidGrid() const {
    return IsGridSize(columns) && IsGridSize(rows);
}
