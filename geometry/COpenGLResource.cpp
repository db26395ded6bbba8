// COpenGL: lookup of the application's built-in resources.
#include "geometry/COpenGL.h"

#include "platform/bundle/AppBundle.h"
#include "platform/files/FSTypes.h"
#include "util/CFileUtil.h"
#include "util/CMiscUtil.h"
#include "util/ProcessServices.h"

#include <filesystem>
#include <string>
#include <system_error>

char const* COpenGL::GetAppResourceFilePath(char const* folder, char const* name, char const* ext,
                                            std::string& out) {
    out.clear();
    if (folder == nullptr || name == nullptr) return out.c_str();
    return CMiscUtil::GetAppBundleResourceFilePath(name, ext, out);
}

char const* COpenGL::GetAppBuildinTexturePath(char const* name, std::string& out) {
    out.clear();
    return GetAppResourceSubFolderFilePath(BuildinTexture_FolderName, name,
                                           BuildinTexture_Extention, out);
}

char const* COpenGL::GetAppBuildinSoundPath(char const* name, std::string& out) {
    return GetAppResourceFilePath(BuildinSounds_FolderName, name, BuildinSounds_Extention, out);
}

char const* COpenGL::GetAppBuildinSampleFilePath(char const* name, std::string& out) {
    return GetAppResourceFilePath(SampleLayout_FolderName, name, "", out);
}

char const* COpenGL::GetAppResourcePngFilePath(SInt32 id, std::string& out) {
    return GetAppBuildinTexturePath(std::to_string(id).c_str(), out);
}

char const* COpenGL::GetAppResourceSubFolderFilePath(char const* folder, char const* name,
                                                     char const* ext, std::string& out) {
    return CMiscUtil::GetAppBundleResourceSubFolderFilePath(folder, name, ext, out);
}

char const* COpenGL::GetAppResourceSubFolderPath(char const* folder, std::string& out) {
    return CMiscUtil::GetAppBundleResourceSubFolderPath(folder, out);
}

char const* COpenGL::GetAppBuildinTerrainTextureFilePath(char const* name, std::string& out) {
    out.clear();
    return GetAppResourceSubFolderFilePath(TerrainTexture_FolderName, name, "", out);
}

char const* COpenGL::GetAppBuildinC3DItemObjectPath(char const* name, std::string& out) {
    out.clear();
    const std::filesystem::path file =
        std::string(name != nullptr ? name : "") + "." + BuildinC3DItem_Extention;
    const std::string application = AppBundle::ApplicationFolder();
    // One plain file name inside the folder, never a path that leads elsewhere.
    if (name == nullptr || application.empty() || file.has_parent_path() ||
        file.filename() != file)
        return out.c_str();
    const std::filesystem::path path =
        std::filesystem::path(application) / BuildinItem_FolderName / file;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) out = path.string();
    return out.c_str();
}

char const* COpenGL::GetAppParentFolderPath(std::string& out) {
    out.clear();
    FSSpec application;
    std::string path;
    if (getCurAppProcessFSSpec(&application) != 0 || FSMakePath(application, path) != 0 ||
        path.empty())
        return out.c_str();
    return CFileUtil::GetFolderPath(path.c_str(), out, '/');
}
