// C3DObject: the root's pool of merged textures, through which the nodes of a tree share
// one texture per distinct image.
#include "items3d/C3DObject.h"

#include "items3d/CPixelTexture.h"

// The result belongs to the root's mTextures; callers keep it only as a borrowed pointer.
CPixelTexture* C3DObject::AppendRootTexture(CPixelTexture* texture) {
    if (!IsRoot() || texture == nullptr) return nullptr;
    for (auto& entry : mTextures) {
        if (CPixelTexture::IsSameImage(entry.second, texture)) return entry.second;
    }
    // The pool holds a copy, so the node's own texture can be deleted independently.
    auto* pooled = new CPixelTexture(this);
    pooled->CopyTexture(texture);
    // Keys run 0, 1, 2 by pool size. Removing a single entry would make the next key collide, and
    // emplace would then not store the new texture.
    mTextures.emplace(static_cast<UInt32>(mTextures.size()), pooled);
    return pooled;
}

void C3DObject::AppendMergeRootTexture() {
    if (!IsRoot()) {
        for (auto& entry : mTextures) {
            if (entry.second == nullptr) continue;
            // The first texture the root accepts becomes the node's shared one; the rest are not
            // pooled.
            mRootTexture = GetRoot()->AppendRootTexture(entry.second);
            if (mRootTexture != nullptr) break;
        }
    }
    for (auto& entry : mChildren)
        entry.second->AppendMergeRootTexture();
}

void C3DObject::ClearRootCPixelTexture() {
    for (auto& entry : mChildren) {
        // Borrowed pointers are cleared throughout the tree before the root deletes the textures
        // they point to.
        entry.second->mRootTexture = nullptr;
        entry.second->ClearRootCPixelTexture();
    }
    if (IsRoot()) DeleteOwnTextures();
}

void C3DObject::MergeRootTexture() {
    if (!IsRoot()) return;
    ClearRootCPixelTexture();
    AppendMergeRootTexture();
}

// Deletes the textures of every node in the subtree, children first, so a root's pool goes last.
void C3DObject::DisposeCPixelTexture() {
    for (auto& entry : mChildren)
        entry.second->DisposeCPixelTexture();
    DeleteOwnTextures();
}

void C3DObject::DeleteOwnTextures() {
    for (auto& entry : mTextures)
        delete entry.second;
    mTextures.clear();
    mRootTexture = nullptr;
}
