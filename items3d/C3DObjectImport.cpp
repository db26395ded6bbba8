// The scene-tree node's imports: models of packages and COLLADA files through the model
// registry with their files embedded at once, the model restored from the node's embedded 'glMF' record, and the text
// formats DXF, RIB and VRML read into the node's tree.
#include "items3d/C3DObject.h"

#include "items3d/import/CDXF.h"
#include "items3d/import/CRIB.h"
#include "items3d/import/CVRML.h"
#include "items3d/import/GLModelData.h"
#include "items3d/import/ImportTextReader.h"

bool C3DObject::Import(eImportType type, char const* path) {
    Clear();
    if (path == nullptr) return false;
    bool imported = false;
    switch (type) {
    case kKMZ:
    case kZipCollada:
        imported = import_KMZ(path);
        break;
    case kCollada:
        imported = import_Collada(path);
        break;
    default:
        return false;
    }
    if (imported) ResetCount();
    return imported;
}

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
    // The file's bytes are kept as the node's record from now on, so the item is saved
    // with its model even when the file has gone by then.
    GLModel* model = nullptr;
    std::string record;
    if (GLModelData::ImportGLModel(static_cast<SInt32>(fileType), path, model, record) != 1) {
        mModel = nullptr;
        mModelPath.clear();
        mModelFileType = 0;
        return false;
    }
    mModel = model;
    mModelPath = path;
    mModelFileType = fileType;
    mModelRecord = std::move(record);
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

bool C3DObject::import_DXF(std::FILE* file) {
    return ImportText(file, &CDXF::DXFReadFile);
}

bool C3DObject::import_RIB(std::FILE* file) {
    return ImportText(file, &CRIB::RIBReadFile);
}

bool C3DObject::import_VRML(std::FILE* file) {
    return ImportText(file, &CVRML::vrmlReadFile);
}

bool C3DObject::ImportText(std::FILE* file, SInt32 (*reader)(std::FILE*, C3DObject*)) {
    Clear();
    const SInt32 result = reader(file, this);
    // The end of the file ends a read as well as its end mark does; a partial read keeps
    // what could be read.
    if (result == ImportTextReader::kNoErr || result == ImportTextReader::kEndOfFile ||
        result == ImportTextReader::kPartial) {
        ResetCount();
        return true;
    }
    Clear();
    return false;
}
