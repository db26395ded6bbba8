// C3DItemObject: filling an item from a file, and importing a model into a new scene tree
// so that a failed import leaves the item it was meant for untouched.
#include "items3d/C3DItemObject.h"

bool C3DItemObject::Import(C3DObject::eImportType type, const char* path, bool) {
    if (mRoot == nullptr) return false;
    mRoot->Clear();
    mBoxCached = false;
    if (type == C3DObject::kItemFile) return UnArchive(path);
    return mRoot->Import(type, path);
}

bool C3DItemObject::ImportC3DObject(C3DObject::eImportType type, C3DObject*& root, const char* path) {
    if (root == nullptr) root = new C3DObject(nullptr);
    if (type != C3DObject::kItemFile && root->Import(type, path)) return true;
    delete root;
    root = nullptr;
    return false;
}

void C3DItemObject::ReplaceC3DObject(C3DObject* root) {
    if (root == mRoot) return;
    delete mRoot;
    mRoot = root;
    mBoxCached = false;
}
