// C3DObject: the boxes of nodes and subtrees and their vertex and face counts.
#include "items3d/C3DObject.h"

#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPrimitive.h"
#include "items3d/CRIB_Attribute.h"
#include "items3d/import/GLModelData.h"
#include "items3d/MinMaxDefaults.h"

#include <algorithm>
#include <limits>

namespace {

// Held in 64 bits so that sums are compared with the limit before they are narrowed to SInt32.
constexpr SInt64 kMaxCount = std::numeric_limits<SInt32>::max();

} // namespace

// Gathers the box of the parts and children in the node's own space, then converts it to the
// parent's. Each child has done the same conversion, so its result can be compared directly with
// the parts here. An alias is not followed to its target.
void C3DObject::GetMinMaxVertex(vertex& min, vertex& max) {
    min = minmax::StartMin();
    max = minmax::StartMax();
    vertex partMin, partMax;
    if (mModel != nullptr) {
        // Seeded with the start values, so a model that writes nothing leaves the comparison below
        // without effect.
        partMin = min;
        partMax = max;
        GLModelData::GetMinMaxVertex(mModel, partMin, partMax);
        CompareMinMaxVertex(partMin, partMax, min, max);
    }
    if (mDXF != nullptr) {
        mDXF->GetMinMaxVertex(partMin, partMax);
        CompareMinMaxVertex(partMin, partMax, min, max);
    }
    if (mRIB != nullptr) {
        mRIB->GetMinMaxVertex(partMin, partMax);
        CompareMinMaxVertex(partMin, partMax, min, max);
    }
    if (mFaceSet != nullptr) {
        mFaceSet->GetMinMaxVertex(partMin, partMax);
        CompareMinMaxVertex(partMin, partMax, min, max);
    }
    for (auto& entry : mPrimitives) {
        entry.second->GetMinMaxVertex(partMin, partMax);
        CompareMinMaxVertex(partMin, partMax, min, max);
    }
    for (auto& entry : mChildren) {
        entry.second->GetMinMaxVertex(partMin, partMax);
        CompareMinMaxVertex(partMin, partMax, min, max);
    }
    // Works on the untransformed values; scale and translation are applied to its result.
    minmax::Settle(min, max);
    // Into the parent's space; the rotation is not applied.
    min = {min.x * mScale.x + mTranslation.x, min.y * mScale.y + mTranslation.y,
           min.z * mScale.z + mTranslation.z};
    // A max.x of 2 with mScale.x 3 and mTranslation.x 5 becomes 11, the order of operations DrawGL
    // uses.
    max = {max.x * mScale.x + mTranslation.x, max.y * mScale.y + mTranslation.y,
           max.z * mScale.z + mTranslation.z};
}

// The drawing scale applies to the node's box but not to position: min.x 11 at scale 2 with
// position.x 100 gives 122.
void C3DObject::GetBoundingBox(double scale, const vertex& position, vertex& min, vertex& max) {
    GetMinMaxVertex(min, max);
    min = {min.x * scale + position.x, min.y * scale + position.y, min.z * scale + position.z};
    max = {max.x * scale + position.x, max.y * scale + position.y, max.z * scale + position.z};
}

void C3DObject::GetBoundingBox(double scale, const vertex& position, MinMaxVertex& box) {
    GetBoundingBox(scale, position, box.min, box.max);
}

void C3DObject::GetBoundingMinMaxVertexMap(double scale, const vertex& position,
                                           MinMaxVertexMap& boxes) {
    MinMaxVertex box;
    GetBoundingBox(scale, position, box);
    // Only a box with no extent on all three axes is left out; a flat one such as 4 by 4 by 0 is
    // kept. The children are visited either way.
    const bool point = box.min.x == box.max.x && box.min.y == box.max.y && box.min.z == box.max.z;
    if (!point) boxes.emplace(GetHierarchyLebel(), box);
    // An alias node may add its own box, but the walk ends there.
    if (!mAliasName.empty()) return;
    for (auto& entry : mChildren)
        entry.second->GetBoundingMinMaxVertexMap(scale, position, boxes);
}

// The sums are cached in the node, and a cached node returns without asking its children. After a
// change in the geometry the counts must be reset here and in the ancestors too, as Import does
// for its own node with ResetCount. A zero in either count is not treated as cached, so such a
// node is counted anew on each call.
void C3DObject::Get3DInfo(SInt32& vertices, SInt32& faces) {
    if (mVertexCount != 0 && mFaceCount != 0) {
        vertices = mVertexCount;
        faces = mFaceCount;
        return;
    }
    // Counts of any input saturate instead of overflowing.
    SInt64 sumVertices = 0, sumFaces = 0;
    // Caps after every addition: 2147483000 + 1000 becomes 2147483647, so the casts at the end
    // cannot wrap.
    auto add = [&](SInt32 v, SInt32 f) {
        sumVertices = std::min<SInt64>(sumVertices + v, kMaxCount);
        sumFaces = std::min<SInt64>(sumFaces + f, kMaxCount);
    };
    SInt32 v = 0, f = 0;
    if (mDXF != nullptr) {
        mDXF->Get3DInfo(v, f);
        add(v, f);
    }
    if (mRIB != nullptr) {
        mRIB->Get3DInfo(v, f);
        add(v, f);
    }
    if (mFaceSet != nullptr) {
        mFaceSet->Get3DInfo(v, f);
        add(v, f);
    }
    for (auto& entry : mPrimitives) {
        entry.second->Get3DInfo(v, f);
        add(v, f);
    }
    for (auto& entry : mChildren) {
        entry.second->Get3DInfo(v, f);
        add(v, f);
    }
    vertices = mVertexCount = static_cast<SInt32>(sumVertices);
    faces = mFaceCount = static_cast<SInt32>(sumFaces);
}
