// CVantorelDocument: the singleton, its grid, clearing the world and the preferences.
#include "model/CVantorelDocument.h"

#include "items3d/C3DItemObject.h"
#include "model/CLandscapeItem.h"
#include "model/CRendererHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"

namespace {

CVantorelDocument* sDocument = nullptr;

constexpr SInt32 kDefaultGridSize = 11;
constexpr SInt32 kDefaultTrainSpeed = 10;
constexpr UInt8 kDefaultBackgroundGreen = 0x66;

// The default key bindings of the 3D view, in the order of the preference block.
struct DefaultKey {
    UInt32 code;
    SInt32 modifier;
};
constexpr UInt32 kShiftModifier = 0x1;
constexpr DefaultKey kDefaultKeys[CVantorelDocument::PreferenceData::kKeyCount] = {
    {'W', 0},                                                     // forward
    {'S', 0},                                                     // back
    {28, 0},                                                      // turn left: left arrow
    {29, 0},                                                      // turn right: right arrow
    {kShiftModifier, CVantorelDocument::KeyInfo::kModifierEntry}, // run
    {'A', 0},                                                     // step left
    {'D', 0},                                                     // step right
    {'X', 0},                                                     // stand up
    {'Z', 0},                                                     // crouch
};

} // namespace

CVantorelDocument* CVantorelDocument::CreateCVantorelDocument(SInt32 columns, SInt32 rows) {
    if (sDocument == nullptr) new CVantorelDocument(columns, rows);
    return sDocument;
}

CVantorelDocument* CVantorelDocument::GetCVantorelDocument() {
    return sDocument;
}

void CVantorelDocument::DisposeCVantorelDocument() {
    delete sDocument;
}

CVantorelDocument::eRendererType CVantorelDocument::GetRendererType() {
    return sDocument != nullptr && sDocument->GetPreferenceDataFlg(kPrefRendererNone)
               ? kRendererNone
               : kRendererOpenGL;
}

void CVantorelDocument::SetRendererType(eRendererType type) {
    if (sDocument == nullptr) return;
    if (type == kRendererOpenGL || type == kRendererNone)
        sDocument->SetPreferenceDataFlg(kPrefRendererNone, type == kRendererNone);
}

void CVantorelDocument::GetDefaultPreferenceData(PreferenceData& data) {
    data = PreferenceData();
    data.backgroundGreen = kDefaultBackgroundGreen;
    data.trainSpeed = kDefaultTrainSpeed;
    data.defaultColumns = kDefaultGridSize;
    data.defaultRows = kDefaultGridSize;
    for (int i = 0; i < PreferenceData::kKeyCount; ++i) {
        data.keys[i].code = kDefaultKeys[i].code;
        data.keys[i].modifier = kDefaultKeys[i].modifier;
    }
}

CVantorelDocument::CVantorelDocument(SInt32 columns, SInt32 rows) : mColumns(columns), mRows(rows) {
    if (sDocument == nullptr) sDocument = this;
    InitEnvironmentInfo();
    InitTerrainTexture();
    GetDefaultPreferenceData(mPreference);
    if (mColumns == 0) mColumns = mPreference.defaultColumns;
    if (mRows == 0) mRows = mPreference.defaultRows;
}

CVantorelDocument::~CVantorelDocument() {
    Clear(false);
    if (sDocument == this) sDocument = nullptr;
}

void CVantorelDocument::New(SInt32 columns, SInt32 rows) {
    mName.clear();
    mPath.clear();
    mColumns = IsGridSize(columns) ? columns : mPreference.defaultColumns;
    mRows = IsGridSize(rows) ? rows : mPreference.defaultRows;
    Clear(true);
}

void CVantorelDocument::Clear(bool createRenderer) {
    if (CTrainControler* trains = CTrainControler::GetCTrainControler()) trains->Stop(true);
    CRendererHook& renderer = CRendererHook::Get();
    renderer.DisposeRenderer();
    CTrainControler::DisposeAllCTrainItem();
    CLandscapeItem::DisposeAllCLandscapeItem();
    CTrackItem::DisposeAllCTrackItem();
    C3DItemObject::DisposeAllC3DItemObject();
    if (createRenderer) renderer.CreateRenderer(this);
    mPartiallyLoaded = false;
}

void CVantorelDocument::SetSize(SInt32 columns, SInt32 rows) {
    if (IsGridSize(columns)) mColumns = columns;
    if (IsGridSize(rows)) mRows = rows;
}

void CVantorelDocument::GetSize(SInt32& columns, SInt32& rows) const {
    columns = mColumns;
    rows = mRows;
}

SRect32 CVantorelDocument::GetFrameRect() const {
    SRect32 frame;
    frame.bottom = mRows * kCellSize;
    frame.right = mColumns * kCellSize;
    return frame;
}

void CVantorelDocument::SetPreferenceData(PreferenceData const& data) {
    mPreference = data;
}

void CVantorelDocument::GetPreferenceData(PreferenceData& data) const {
    data = mPreference;
}

void CVantorelDocument::SetPreferenceDataFlg(UInt32 flags) {
    mPreference.flags = flags;
}

UInt32 CVantorelDocument::GetPreferenceDataFlg() const {
    return mPreference.flags;
}

bool CVantorelDocument::GetPreferenceDataFlg(UInt32 mask) const {
    return (mPreference.flags & mask) != 0;
}

void CVantorelDocument::SetPreferenceDataFlg(UInt32 mask, bool on) {
    SetFlagBits(mPreference.flags, mask, on);
}

CVantorelDocument::KeyInfo* CVantorelDocument::GetPreferenceDataKeyInfo() {
    return mPreference.keys;
}
