// The scene-tree node's imported model: imports of packages and COLLADA files through the
// model registry, and the model restored from the node's embedded 'glMF' record.
#include "items3d/C3DObject.h"

#include "items3d/import/GLModelData.h"

bool C3DObject::import_KMZ(char const* path) {
    Clear();
    return ImportModel(path, GLModelData::FileType_kmz);
}

bool C3DObject::import_Collada(char const* path) {
    Clear();
    if (mModel != nullptr)
        return false;
    return ImportModel(path, GLModelData::FileType_collada);
}

bool C3DObject::ImportModel(char const* path, UInt32 fileType) {
    mModel = GLModelData::getGLModel(path);
    if (mModel == nullptr) {
        mModelPath.clear();
        mModelFileType = 0;
        return false;
    }
    mModelPath = path;
    mModelFileType = fileType;
    return true;
}

void C3DObject::RestoreModel() {
    SInt32 type = 0;
    std::string name, path;
    GLModel* model = nullptr;
    // A record whose model cannot be loaded stays with the node, so saving keeps it.
    if (GLModelData::UnArchive(mModelRecord, type, name, model, path) != 1)
        return;
    mModel = model;
    mModelFileType = static_cast<UInt32>(type);
    mModelPath = path;
}
