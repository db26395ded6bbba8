// The imported model registry: loading by suffix, temporary folders and the min/max box.
#include "items3d/import/GLModelData.h"

#include "items3d/import/Collada.h"
#include "items3d/import/GLModel.h"
#include "items3d/import/KMZ.h"
#include "items3d/import/ZipExtract.h"
#include "platform/Errors.h"
#include "platform/files/CPrivateTempFolder.h"
#include "util/CFileUtil.h"

#include <cerrno>
#include <memory>

namespace {

// Loads models by file suffix and keeps them in a process-wide map keyed by path, so a second
// request for the same path returns the same object. Packages are unpacked into a temporary folder
// that the model takes over on success. The map doesn't own its models: a model removes itself
// when destroyed. Failures are noted in one shared record, where the first note wins.
constexpr char kSeparator = '/';
constexpr char kPackageFolderSuffix[] = ".tmp";

// A folder of its own for every package load: name, a load number and ".tmp".
std::string NewPackageFolderName(const std::string& fileName) {
    // The counter keeps packages of the same name apart: "house" gives "house-1.tmp" on the first
    // load and "house-2.tmp" on the next.
    static SInt32 loads = 0;
    return fileName + "-" + std::to_string(++loads) + kPackageFolderSuffix;
}

GLModel* LoadPackage(const char* path, const std::string& fileName) {
    const std::string folder = GLModelData::getTempDirPath(NewPackageFolderName(fileName).c_str());
    if (folder.empty())
        return nullptr;
    auto model = std::make_unique<GLModel>();
    OSErr unpackError = noErr;
    if (KMZ::KmzReadFile(path, model.get(), folder.c_str(), &unpackError) != 1) {
        // The model hasn't been given the folder yet, so its destructor wouldn't remove it.
        zipfile::removeTempDir(folder.c_str());
        if (unpackError != noErr)
            GLModelData::NoteLoadFailure(GLModelData::LoadFailure::kUnpack, unpackError);
        return nullptr;
    }
    // From here the folder belongs to the model, whose dispose removes it.
    model->setCacheDirPath(folder);
    return model.release();
}

GLModel* LoadCollada(const char* path) {
    auto model = std::make_unique<GLModel>();
    // The reader is only needed during the read and is destroyed on return; the model is passed on
    // only if there was a reader.
    std::unique_ptr<Collada> reader(Collada::ColladaReadFile(path, model.get()));
    return reader ? model.release() : nullptr;
}

} // namespace

std::map<std::string, GLModel*>& GLModelData::PathGLModelMap() {
    // Never destroyed: models may outlive static destruction and unregister late.
    static auto* map = new std::map<std::string, GLModel*>;
    return *map;
}

// The path is compared as text, so two spellings of one file load two models. A failed load isn't
// remembered, and the next call tries again.
GLModel* GLModelData::getGLModel(const char* path) {
    if (path == nullptr)
        return nullptr;
    auto& map = PathGLModelMap();
    if (auto found = map.find(path); found != map.end())
        return found->second;
    std::string name, suffix;
    CFileUtil::GetFileName(path, name, kSeparator);
    CFileUtil::GetFileSuffix(path, suffix, kSeparator);
    GLModel* model = nullptr;
    if (suffix == "kmz" || suffix == "zip" || suffix == "zae")
        model = LoadPackage(path, name);
    else if (suffix == "dae")
        model = LoadCollada(path);
    if (model != nullptr)
        registerGLModel(path, model);
    else
        NoteLoadFailure(LoadFailure::kModel);
    return model;
}

GLModelData::LoadFailure& GLModelData::TheLoadFailure() {
    static LoadFailure failure;
    return failure;
}

// Keeps the first failure, the one closest to the cause; later notes are ignored until the stage
// is kNone again.
void GLModelData::NoteLoadFailure(LoadFailure::Stage stage, OSErr error) {
    if (TheLoadFailure().stage == LoadFailure::kNone)
        TheLoadFailure() = {stage, error};
}

// Returns 0 and keeps the present entry when the path is already taken.
int GLModelData::registerGLModel(const char* path, GLModel* model) {
    if (path == nullptr || model == nullptr)
        return 0;
    return PathGLModelMap().emplace(path, model).second ? 1 : 0;
}

int GLModelData::unregisterGLModel(GLModel* model) {
    auto& map = PathGLModelMap();
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        if (entry->second == model) {
            map.erase(entry);
            // Returns at once because erasing has invalidated the iterator.
            return 1;
        }
    return 0;
}

void GLModelData::disposeTexture() {
    for (auto& [path, model] : PathGLModelMap())
        model->disposeTexture();
}

std::string GLModelData::getTempDirPath() {
    std::string path;
    if (const OSErr err = CPrivateTempFolder::GetPath(path); err != noErr) {
        NoteLoadFailure(LoadFailure::kTemporaryFolder, err);
        return {};
    }
    return path;
}

// Creates the folder as well as naming it. An empty result means failure, already noted.
std::string GLModelData::getTempDirPath(const char* name) {
    std::string path = getTempDirPath();
    if (path.empty())
        return {};
    if (path.back() != kSeparator)
        path += kSeparator;
    path += name;
    if (zipfile::mkdir(path.c_str()) != 0) {
        // errno is read right after mkdir, before another call can change it.
        NoteLoadFailure(LoadFailure::kUnpack, FailureFromErrno(errno));
        return {};
    }
    return path;
}

// Centres the box on the origin in both horizontal directions but keeps the file's heights. With y
// up, x from 2 to 6 becomes -2 to 2, while y from 1 to 5 stays. A null model or box leaves min and
// max untouched; a box without valid bounds gives zeros.
void GLModelData::GetMinMaxVertex(GLModel* model, vertex& min, vertex& max) {
    if (model == nullptr || model->getBoundaryBox() == nullptr)
        return;
    const GLModel::Box& box = *model->getBoundaryBox();
    if (!box.isValid()) {
        min = vertex{0, 0, 0};
        max = vertex{0, 0, 0};
        return;
    }
    const float halfX = (box.max.x - box.min.x) * 0.5f;
    if (model->isZup()) {
        // Turned upright: the file's z is the height, its y runs against the drawing's z.
        const float halfY = (box.max.y - box.min.y) * 0.5f;
        min = vertex{-halfX, box.min.z, -halfY};
        max = vertex{halfX, box.max.z, halfY};
    } else {
        const float halfZ = (box.max.z - box.min.z) * 0.5f;
        min = vertex{-halfX, box.min.y, -halfZ};
        max = vertex{halfX, box.max.y, halfZ};
    }
}
