// The imported model's items, creators, id registry and life.
#include "items3d/import/GLModel.h"

#include "items3d/import/GLModelData.h"
#include "items3d/import/ZipExtract.h"

#include <algorithm>
#include <limits>

namespace {

// Builds and owns the model's items and decides when each is deleted. Creators return unattached
// items; an item then goes to a parent through addItem, to the id map through registerIdItem, or
// to the scene or lookat slot. Deletion follows those owners, so an item must have just one of
// them, or dispose would delete it twice. Drawing finds effects through the id map.
constexpr int kVectorValues = 3;
constexpr int kLookatValues = 9;

void SetVector(float& x, float& y, float& z, const float* v) {
    x = v[0];
    y = v[1];
    z = v[2];
}

// Sums are made in 64 bits and then held to 0 through the SInt32 maximum, so a huge model stops at
// 2147483647 instead of wrapping to a negative count.
SInt32 Saturated(SInt64 value) {
    return static_cast<SInt32>(std::clamp<SInt64>(value, 0, std::numeric_limits<SInt32>::max()));
}

} // namespace

// Deletes the whole subtree. The item isn't taken out of its parent's list, so an attached item
// may only be deleted through its parent.
GLModel::Item::~Item() {
    for (Item* child : children)
        delete child;
}

GLModel::Material::~Material() {
    delete instanceEffect;
}

// Keeps the values twice: as given, and turned to column order. A translation in x at rowOrder[3],
// for example, lands in column[12].
GLModel::Matrix::Matrix(GLModel* model, const float* values) : Transform(model) {
    std::copy(values, values + 16, rowOrder);
    const Matrixf43 columns(values);
    std::copy(columns.m, columns.m + 16, column);
}

GLModel::GLModel() : mBoundaryBox(new Box) {}

// Unregistering searches by pointer, so it needs no path and does nothing for a model that was
// never registered.
GLModel::~GLModel() {
    dispose();
    GLModelData::unregisterGLModel(this);
}

// Can run again, as the destructor does after an explicit call: every pointer is nulled once
// deleted. The box isn't recreated, so getBoundaryBox returns null from here on.
void GLModel::dispose() {
    delete mSceneItem;
    mSceneItem = nullptr;
    claerIdItemMap();
    mGeometryCount = 0;
    mTriangleCount = 0;
    delete mLookat;
    mLookat = nullptr;
    delete mBoundaryBox;
    mBoundaryBox = nullptr;
    for (Matrixf43* matrix : mMatrixStack)
        delete matrix;
    mMatrixStack.clear();
    if (!mCacheDirPath.empty()) {
        zipfile::removeTempDir(mCacheDirPath.c_str());
        mCacheDirPath.clear();
    }
    disposeTexture();
    stopTextureThread();
}

GLModel::Item* GLModel::newItem() {
    return new Item(this);
}

GLModel::Node* GLModel::newNode() {
    return new Node(this);
}

GLModel::Matrix* GLModel::newMatrix(const float* v) {
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return new Matrix(this, v != nullptr ? v : kIdentity);
}

// Takes four values: the axis first, then the angle in v[3].
GLModel::Rotate* GLModel::newRotate(const float* v) {
    auto* item = new Rotate(this);
    if (v != nullptr) {
        SetVector(item->x, item->y, item->z, v);
        item->angle = v[kVectorValues];
    }
    return item;
}

GLModel::Translate* GLModel::newTranslate(const float* v) {
    auto* item = new Translate(this);
    if (v != nullptr)
        SetVector(item->x, item->y, item->z, v);
    return item;
}

GLModel::Scale* GLModel::newScale(const float* v) {
    auto* item = new Scale(this);
    if (v != nullptr)
        SetVector(item->x, item->y, item->z, v);
    return item;
}

// Takes nine values: eye from 0 to 2, interest from 3 to 5, up from 6 to 8.
GLModel::Lookat* GLModel::newLookat(const float* v) {
    auto* item = new Lookat(this);
    if (v != nullptr) {
        SetVector(item->eye.x, item->eye.y, item->eye.z, v);
        SetVector(item->interest.x, item->interest.y, item->interest.z, v + kVectorValues);
        SetVector(item->up.x, item->up.y, item->up.z, v + 2 * kVectorValues);
    }
    static_assert(3 * kVectorValues == kLookatValues);
    return item;
}

GLModel::Geometry* GLModel::newGeometry() {
    return new Geometry(this);
}

// Counts at creation, whether or not the item is ever attached.
GLModel::Triangles* GLModel::newTriangles() {
    ++mGeometryCount;
    return new Triangles(this);
}

GLModel::Effect* GLModel::newEffect() {
    return new Effect(this);
}

GLModel::Material* GLModel::newMaterial() {
    return new Material(this);
}

void GLModel::registerIdItem(const std::string& id, Item* item) {
    // The map's emplace keeps an existing entry, so the old item must go first. It is deleted, and
    // pointers to it become invalid.
    unregisterIdItem(id);
    mIdItemMap.emplace(id, item);
}

void GLModel::unregisterIdItem(const std::string& id) {
    auto found = mIdItemMap.find(id);
    if (found == mIdItemMap.end())
        return;
    delete found->second;
    mIdItemMap.erase(found);
}

GLModel::Item* GLModel::findIdItem(const char* id) const {
    if (id == nullptr)
        return nullptr;
    auto found = mIdItemMap.find(id);
    return found != mIdItemMap.end() ? found->second : nullptr;
}

void GLModel::claerIdItemMap() {
    for (auto& [id, item] : mIdItemMap)
        delete item;
    mIdItemMap.clear();
}

// On success the parent owns the child. On false nothing has changed and the caller still owns it.
bool GLModel::addItem(Item* parent, Item* child) {
    if (child == nullptr || parent == nullptr)
        return false;
    child->parent = parent;
    parent->children.push_back(child);
    return true;
}

// Resolves in two steps: the bind map turns the symbol into a material id, and that material's
// instanceEffect url is the id of the effect. The casts give null when an id names another kind of
// item.
GLModel::Effect* GLModel::getEffect(const char* symbol) const {
    if (mCurrentBindMap == nullptr || symbol == nullptr)
        return nullptr;
    auto bound = mCurrentBindMap->find(symbol);
    if (bound == mCurrentBindMap->end())
        return nullptr;
    auto* material = dynamic_cast<Material*>(findIdItem(bound->second.c_str()));
    if (material == nullptr || material->instanceEffect == nullptr ||
        material->instanceEffect->url.empty())
        return nullptr;
    return dynamic_cast<Effect*>(findIdItem(material->instanceEffect->url.c_str()));
}

void GLModel::setSceneItem(Item* item) {
    // Setting the current item again must not delete it, since the pointer would then be kept to
    // freed memory.
    if (item == mSceneItem)
        return;
    delete mSceneItem;
    mSceneItem = item;
}

void GLModel::setLookat(Lookat* lookat) {
    if (lookat == mLookat)
        return;
    delete mLookat;
    mLookat = lookat;
}

void GLModel::appendTriangleCount(SInt64 corners) {
    mTriangleCount = Saturated(SInt64{mTriangleCount} + corners);
}

void GLModel::appendMemorySize(SInt64 bytes) {
    mMemorySize = Saturated(SInt64{mMemorySize} + bytes);
}
