// C3DItemObject: construction, clearing, counts and the accessors with rules of their own.
#include "items3d/C3DItemObject.h"

#include "items3d/C3DItemObjectRegistry.h"

namespace {

constexpr double kHalf = 0.5;
constexpr double kSmokeX = 0.3;
constexpr double kSmokeY = 0.75;
constexpr double kDoubleLightZ = -0.125;
constexpr int kTwoSidedFactor = 2;

// base + size x offset
vertex AtSize(const vertex& base, double size, const vertex& offset) {
    return {base.x + size * offset.x, base.y + size * offset.y, base.z + size * offset.z};
}

} // namespace

C3DItemObject::C3DItemObject() : mRoot(new C3DObject(nullptr)) {
    itemregistry::Live().Add(this);
}

C3DItemObject::~C3DItemObject() {
    UnBindC3DItemObjectTexture();
    itemregistry::Forget(this);
    ClearLoadInfo();
    Clear();
    delete mRoot;
}

void C3DItemObject::Clear() {
    mBoxCached = false;
    mKind = kStructure;
    mScale = 1.0f;
    mRotateX = mRotateY = 0.0f;
    mTranslation = mCameraEye = mChaseEye = mSpeedometer = mSmoke = vertex{};
    mSpeedometerType = 0;
    mSpeedometerRotate = 0.0f;
    initSpeedometerColor();
    mLightFlg = mLightDoubleFlg = 0;
    for (int i = 0; i < kLightCount; ++i) {
        mLightPosition[i] = vertex{};
        mLightScale[i] = 1.0f;
        mLightBeamColor[i] = kWhite;
    }
    mItemInfoFlg = mRailInfoFlg = mControlInfoFlg = 0;
    if (mRoot != nullptr) mRoot->Clear();
    ClearLoadInfo();
    DisposeIconPicture();
}

void C3DItemObject::ClearLoadInfo() {
    mName.clear();
    mFilePath.clear();
    mBuildinID = 0;
    mLoaded = false;
    mPartiallyLoaded = false;
}

bool C3DItemObject::IsEmpty() {
    SInt32 vertices = 0, faces = 0;
    Get3DInfo(vertices, faces);
    return faces == 0;
}

void C3DItemObject::Get3DInfo(SInt32& vertices, SInt32& faces) {
    vertices = faces = 0;
    if (mRoot == nullptr) return;
    mRoot->Get3DInfo(vertices, faces);
    if (GetItemInfoFlg(kTwoSidedFaces)) {
        vertices *= kTwoSidedFactor;
        faces *= kTwoSidedFactor;
    }
}

void C3DItemObject::DisposeIconPicture() {
    DisposeHandle(mIconPicture);
    mIconPicture = nullptr;
}

void C3DItemObject::SetIconDataHandle(Handle picture) {
    if (picture == mIconPicture) return;
    DisposeIconPicture();
    mIconPicture = picture;
}

Handle C3DItemObject::DetachIconDataHandle() {
    Handle picture = mIconPicture;
    mIconPicture = nullptr;
    return picture;
}

bool C3DItemObject::GetIconPngData(std::string& out) const {
    out = mIconPng;
    return !mIconPng.empty();
}

void C3DItemObject::GetRotate(float& x, float& y) const {
    x = mRotateX;
    y = mRotateY;
}

void C3DItemObject::SetRotate(float x, float y) {
    mRotateX = x;
    mRotateY = y;
    mBoxCached = false;
}

void C3DItemObject::GetCameraEye(double size, vertex& out) const {
    out = AtSize({0.0, kHalf * size, 0.0}, size, mCameraEye);
}

void C3DItemObject::GetCameraChaseEye(double size, vertex& out) const {
    out = AtSize({0.0, kHalf * size, 0.0}, size, mChaseEye);
}

void C3DItemObject::GetSpeedometer(double size, vertex& out) const {
    out = AtSize({0.0, kHalf * size, 0.0}, size, mSpeedometer);
}

void C3DItemObject::GetSmoke(double size, vertex& out) const {
    out = AtSize({kSmokeX * size, kSmokeY * size, 0.0}, size, mSmoke);
}

bool C3DItemObject::HasSpeedometer() const {
    return mSpeedometerType > 0 &&
           (mKind == kSteamLocomotive || mKind == kLocomotive || mKind == kStraddleMonorail ||
            mKind == kSuspendedMonorail);
}

void C3DItemObject::initLightColor() {
    mLightBeamColor[0] = mLightBeamColor[1] = kWhite;
}

bool C3DItemObject::GetLightDouble(SInt32 index) const {
    return ValidLight(index) && (mLightDoubleFlg & (1u << index)) != 0;
}

void C3DItemObject::GetLight(SInt32 index, vertex& out) const {
    if (ValidLight(index)) out = mLightPosition[index];
}

UInt32 C3DItemObject::GetLightBeamColor(SInt32 index) const {
    return ValidLight(index) ? mLightBeamColor[index] : kWhite;
}

UInt32 C3DItemObject::GetLightCoverColor(SInt32 index) const {
    return ValidLight(index) ? mLightCoverColor[index] : kDefaultCoverColor;
}

float C3DItemObject::GetLightScale(SInt32 index) const {
    return ValidLight(index) ? mLightScale[index] : 1.0f;
}

void C3DItemObject::GetLightRotate(SInt32 index, float& a, float& b) const {
    if (!ValidLight(index)) return;
    a = mLightRotateA[index];
    b = mLightRotateB[index];
}

void C3DItemObject::GetLight(SInt32 index, double size, vertex& out) const {
    if (!ValidLight(index)) return;
    const double x = index == 0 ? kHalf * size : -kHalf * size;
    const double z = GetLightDouble(index) ? kDoubleLightZ * size : 0.0;
    out = AtSize({x, kHalf * size, z}, size, mLightPosition[index]);
}

void C3DItemObject::SetLightDouble(SInt32 index, bool on) {
    if (!ValidLight(index)) return;
    const UInt32 bit = 1u << index;
    mLightDoubleFlg = on ? (mLightDoubleFlg | bit) : (mLightDoubleFlg & ~bit);
}

void C3DItemObject::SetLight(SInt32 index, const vertex& position) {
    if (ValidLight(index)) mLightPosition[index] = position;
}

void C3DItemObject::SetLightBeamColor(SInt32 index, UInt32 color) {
    if (ValidLight(index)) mLightBeamColor[index] = color;
}

void C3DItemObject::SetLightCoverColor(SInt32 index, UInt32 color) {
    if (ValidLight(index)) mLightCoverColor[index] = color;
}

void C3DItemObject::SetLightScale(SInt32 index, float scale) {
    if (ValidLight(index)) mLightScale[index] = scale;
}

void C3DItemObject::SetLightRotate(SInt32 index, float a, float b) {
    if (!ValidLight(index)) return;
    mLightRotateA[index] = a;
    mLightRotateB[index] = b;
}

void C3DItemObject::SetItemInfoFlg(UInt32 bits, bool on) {
    mItemInfoFlg = on ? (mItemInfoFlg | bits) : (mItemInfoFlg & ~bits);
}

void C3DItemObject::BindC3DItemObjectTexture() {
    if (mRoot != nullptr) mRoot->MergeRootTexture();
}

void C3DItemObject::UnBindC3DItemObjectTexture() {
    if (mRoot != nullptr) mRoot->ClearRootCPixelTexture();
}
