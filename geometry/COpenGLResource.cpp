// COpenGL: lookup of the application's built-in resources.
#include "geometry/COpenGL.h"

#include "util/CMiscUtil.h"

char const* COpenGL::GetAppResourceSubFolderFilePath(char const* folder, char const* name,
                                                     char const* ext, std::string& out) {
    return CMiscUtil::GetAppBundleResourceSubFolderFilePath(folder, name, ext, out);
}

char const* COpenGL::GetAppBuildinTerrainTextureFilePath(char const* name, std::string& out) {
    out.clear();
    return GetAppResourceSubFolderFilePath(TerrainTexture_FolderName, name, "", out);
}

char const* COpenGL::GetAppBuildinTexturePath(char const* name, std::string& out) {
    out.clear();
    return GetAppResourceSubFolderFilePath(BuildinTexture_FolderName, name, "png", out);
}
