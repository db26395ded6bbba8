// C3DObject: building and clearing a scene tree, its registries, tree-wide settings and
// names.
#include "items3d/C3DObject.h"

#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPolygonMesh.h"
#include "items3d/CPrimitive.h"
#include "items3d/CRIB_Attribute.h"
#include "items3d/CRootProgressMeshInfo.h"
#include "items3d/LiveRegistry.h"

namespace {

// Built on the first call, so a node created during another source file's static initialisation
// still finds it ready. AddChilde takes its map keys from the serials kept here.
LiveRegistry<C3DObject>& Instances() {
    static LiveRegistry<C3DObject> registry;
    return registry;
}

std::map<std::string, C3DObject*>& Names() {
    static std::map<std::string, C3DObject*> names;
    return names;
}

constexpr int kColorComponents = 4;
constexpr double kWideChannel = 65535.0;

// Black doubles as "no root colour set": both GetRootColor overloads return false for it, so a
// pure black root colour cannot be read back through them.
bool IsBlack(const RGBColor& c) {
    return c.red == 0 && c.green == 0 && c.blue == 0;
}

} // namespace

// Registers before linking, because AddChilde asks the registry for this node's serial. A parent
// that is not in the registry is treated as none, which leaves the new node a root.
C3DObject::C3DObject(C3DObject* parent) {
    Instances().Add(this);
    if (parent == nullptr) return;
    mParent = IsValidC3DObject(parent);
    if (mParent != nullptr) mParent->AddChilde(this);
}

C3DObject::~C3DObject() {
    Clear();
    delete mProgressMesh;
    Instances().Remove(this);
    DisposeCPixelTexture();
    // Searches by pointer, since Clear may already have emptied mDefineName and the name can no
    // longer serve as the key.
    auto& names = Names();
    for (auto entry = names.begin(); entry != names.end(); ++entry) {
        if (entry->second == this) {
            names.erase(entry);
            break;
        }
    }
}

C3DObject* C3DObject::IsValidC3DObject(const C3DObject* node) {
    return Instances().Find(node);
}

C3DObject* C3DObject::GetRoot() {
    C3DObject* node = this;
    while (node->mParent != nullptr)
        node = node->mParent;
    return node;
}

SInt32 C3DObject::GetHierarchyLebel() const {
    SInt32 level = 0;
    for (const C3DObject* node = mParent; node != nullptr; node = node->mParent)
        ++level;
    return level;
}

C3DObject* C3DObject::CreateChilde() {
    return new C3DObject(this);
}

// Keys the child by its creation serial, so a second add of the same node changes nothing and
// returns false. The child's mParent is left as it is; the constructor sets it before calling
// here.
bool C3DObject::AddChilde(C3DObject* child) {
    if (child == nullptr) return false;
    return mChildren.emplace(Instances().SerialOf(child), child).second;
}

// The node owns the returned primitive until DeletePrimitives frees it. The map groups by type and
// keeps insertion order within a type: adding types 3, 1, 3 gives 1, 3, 3 when walked. The cached
// draw list is dropped because it lacks the new primitive.
CPrimitive* C3DObject::AddCPrimitive(const PrimitiveParam& param) {
    if (param.type == CPrimitive::kNone) return nullptr;
    auto* primitive = new CPrimitive(param);
    mPrimitives.emplace(param.type, primitive);
    DisposePrimitiveList();
    return primitive;
}

void C3DObject::SetDiffuseColor(SInt32 index, double value) {
    if (index >= 0 && index < kColorComponents) mDiffuse[index] = value;
}

double C3DObject::GetDiffuseColor(SInt32 index) const {
    return index >= 0 && index < kColorComponents ? mDiffuse[index] : 0.0;
}

void C3DObject::SetObjectInfoFlg(UInt32 mask, bool on) {
    mInfoFlg = on ? (mInfoFlg | mask) : (mInfoFlg & ~mask);
}

// Deletes several parts by handing null to their setters, which leaves those members null;
// ReadSections relies on this when it assigns mFaceSet and mDXF directly.
void C3DObject::Clear() {
    RemoveC3DObjectDefineName();
    mAliasName.clear();
    mTranslation = mRotationAxis = vertex{};
    mRotationAngle = 0.0;
    for (double& component : mDiffuse)
        component = 1.0;
    mInfoFlg = 0;
    disposeChildren();
    ClearRootCPixelTexture();
    SetCIndexedFaceSet(nullptr);
    SetCDXF_3DFACE(nullptr);
    SetCCRIB_Attribute(nullptr);
    SetCPolygonMesh(nullptr);
    mModelPath.clear();
    mModelFileType = 0;
    mModelRecord.clear();
    DeletePrimitives();
}

void C3DObject::DeletePrimitives() {
    for (auto entry = mPrimitives.rbegin(); entry != mPrimitives.rend(); ++entry)
        delete entry->second;
    mPrimitives.clear();
    DisposePrimitiveList();
}

void C3DObject::disposeChildren() {
    ChildMap children;
    // Swapped out first, so that the node already shows no children while their destructors run.
    children.swap(mChildren);
    for (auto& entry : children)
        delete entry.second;
}

// Takes ownership of the texture and deletes the one held under the id; null just removes the id.
// Passing the held texture again must change nothing, or it would be deleted and then stored.
void C3DObject::SetCPixelTexture(UInt32 id, CPixelTexture* texture) {
    auto held = mTextures.find(id);
    if (held != mTextures.end()) {
        if (held->second == texture) return;
        // mRootTexture may point at the texture about to be deleted and must not outlive it.
        if (mRootTexture == held->second) mRootTexture = nullptr;
        delete held->second;
        mTextures.erase(held);
    }
    if (texture != nullptr) mTextures.emplace(id, texture);
}

CPixelTexture* C3DObject::GetCPixelTexture(UInt32 id) const {
    auto held = mTextures.find(id);
    return held != mTextures.end() ? held->second : nullptr;
}

// Owns the face set it is given. The equality test keeps a repeated call from deleting the very
// object it then stores; the three setters below follow the same pattern.
void C3DObject::SetCIndexedFaceSet(CIndexedFaceSet* faceSet) {
    if (faceSet == mFaceSet) return;
    delete mFaceSet;
    mFaceSet = faceSet;
}

void C3DObject::SetCDXF_3DFACE(CDXF_3DFACE* faces) {
    if (faces == mDXF) return;
    delete mDXF;
    mDXF = faces;
}

void C3DObject::SetCCRIB_Attribute(CRIB_Attribute* attributes) {
    if (attributes == mRIB) return;
    delete mRIB;
    mRIB = attributes;
}

void C3DObject::SetCPolygonMesh(CPolygonMesh* mesh) {
    if (mesh == mMesh) return;
    delete mMesh;
    mMesh = mesh;
}

bool C3DObject::GetRootColorEnabled() {
    return GetRoot()->mRootColorEnabled;
}

void C3DObject::SetRootColorEnabled(bool enabled) {
    GetRoot()->mRootColorEnabled = enabled;
}

void C3DObject::SetRootColor(const RGBColor& color) {
    GetRoot()->mRootColor = color;
}

bool C3DObject::GetRootColor(RGBColor& out) {
    const RGBColor& color = GetRoot()->mRootColor;
    if (IsBlack(color)) return false;
    out = color;
    return true;
}

// Scales the channels to 0..1: 65535, 13107, 0 gives 1.0, 0.2, 0.0. Without a root colour the
// outputs become white, whereas the other overload leaves its output untouched.
bool C3DObject::GetRootColor(float& red, float& green, float& blue) {
    const RGBColor& color = GetRoot()->mRootColor;
    if (IsBlack(color)) {
        red = green = blue = 1.0f;
        return false;
    }
    red = static_cast<float>(color.red / kWideChannel);
    green = static_cast<float>(color.green / kWideChannel);
    blue = static_cast<float>(color.blue / kWideChannel);
    return true;
}

bool C3DObject::GetRootTextureBlend() {
    return GetRoot()->GetObjectInfoFlg(kTextureBlend);
}

void C3DObject::SetRootTextureBlend(bool on) {
    C3DObject* root = GetRoot();
    // An unchanged flag returns early to spare a merge; a changed one is stored before
    // MergeRootTexture runs.
    if (root->GetObjectInfoFlg(kTextureBlend) == on) return;
    root->SetObjectInfoFlg(kTextureBlend, on);
    root->MergeRootTexture();
}

UInt32 C3DObject::GetRootTextureBlendColor() {
    return GetRoot()->mTextureBlendColor;
}

void C3DObject::SetRootTextureBlendColor(UInt32 color) {
    C3DObject* root = GetRoot();
    if (root->mTextureBlendColor == color) return;
    root->mTextureBlendColor = color;
    root->MergeRootTexture();
}

void C3DObject::SetC3DObjectDefineName(const std::string& name) {
    RemoveC3DObjectDefineName();
    mDefineName = name;
    Names()[name] = this;
}

void C3DObject::RemoveC3DObjectDefineName() {
    if (mDefineName.empty()) return;
    if (Names().erase(mDefineName) > 0) mDefineName.clear();
}

C3DObject* C3DObject::FindC3DObjectDefineName(const std::string& name) {
    auto found = Names().find(name);
    return found != Names().end() ? IsValidC3DObject(found->second) : nullptr;
}
