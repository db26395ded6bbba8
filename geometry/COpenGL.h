// COpenGL: the facade through which the rest of the system finds the application's
// built-in resources.
#pragma once

#include <string>

class COpenGL {
public:
    COpenGL() = delete;

    // The resource sub-folder of the terrain textures.
    static constexpr char const* TerrainTexture_FolderName = "Texture";
    // The resource sub-folder of the built-in textures of the 3D view.
    static constexpr char const* BuildinTexture_FolderName = "textures";

    // The path of the resource name (plus "." and ext when one is given) in the resource
    // sub-folder; empty when there is none. Returns out's characters.
    static char const* GetAppResourceSubFolderFilePath(char const* folder, char const* name,
                                                       char const* ext, std::string& out);
    // The path of a terrain texture file, name with its extension; empty when there is none.
    static char const* GetAppBuildinTerrainTextureFilePath(char const* name, std::string& out);
    // The path of the built-in texture file name + ".png"; empty when there is none.
    static char const* GetAppBuildinTexturePath(char const* name, std::string& out);
};
