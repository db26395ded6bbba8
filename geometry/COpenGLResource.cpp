// COpenGL: lookup of the application's built-in resources.
#include "geometry/COpenGL.h"

#include "platform/bundle/AppBundle.h"
#include "util/CMiscUtil.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr char const* kItemExtension = ".vn3";

} // namespace

char const* COpenGL::GetAppResourceSubFolderFilePath(char const* folder, char const* name,
                                                     char const* ext, std::string& out) {
    return CMiscUtil::GetAppBundleResourceSubFolderFilePath(folder, name, ext, out);
}

char const* COpenGL::GetAppBuildinTerrainTextureFilePath(char const* name, std::string& out) {
    out.clear();
    return GetAppResourceSubFolderFilePath(TerrainTexture_FolderName, name, "", out);
}

char const* COpenGL::GetAppBuildinC3DItemObjectPath(char const* name, std::string& out) {
    out.clear();
    const std::filesystem::path file = std::string(name != nullptr ? name : "") + kItemExtension;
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
