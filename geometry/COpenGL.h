// COpenGL: the facade through which the rest of the system finds the application's
// built-in resources, asks after OpenGL errors and the drawing flag, and (unused) drives
// the layout document, the renderer and the trains through the hooks of COpenGLHooks.h.
#pragma once

#include "platform/MacTypes.h"

#include <string>

class COpenGL {
public:
    COpenGL() = delete;

    enum eThreadType : SInt32 {};

    static constexpr char const* BuildinTexture_Extention = "png";
    static constexpr char const* BuildinC3DItem_Extention = "vn3";
    static constexpr char const* BuildinSounds_FolderName = "Sounds_Buildin";
    static constexpr char const* BuildinSounds_Extention = "wav";
    static constexpr char const* SampleLayout_FolderName = "sample";
    // The resource sub-folder of the terrain textures.
    static constexpr char const* TerrainTexture_FolderName = "Texture";
    // The resource sub-folder of the built-in textures of the 3D view.
    static constexpr char const* BuildinTexture_FolderName = "textures";

    // --- Resource lookup (COpenGLResource.cpp) ---------------------------------------------
    // Each writes the path into out and returns out's characters; empty when not found.

    // The resource name.ext among the bundle's top-level resources; the folder takes no
    // part but must not be null (null folder or name: empty, nothing looked up).
    static char const* GetAppResourceFilePath(char const* folder, char const* name, char const* ext,
                                              std::string& out);
    // The path of the built-in texture file name + ".png" in its resource sub-folder.
    static char const* GetAppBuildinTexturePath(char const* name, std::string& out);
    static char const* GetAppBuildinSoundPath(char const* name, std::string& out);
    static char const* GetAppBuildinSampleFilePath(char const* name, std::string& out);
    // The built-in texture named by the id in decimal.
    static char const* GetAppResourcePngFilePath(SInt32 id, std::string& out);
    // The path of the resource name (plus "." and ext when one is given) in the resource
    // sub-folder.
    static char const* GetAppResourceSubFolderFilePath(char const* folder, char const* name,
                                                       char const* ext, std::string& out);
    // The folder beside the program that holds the built-in items.
    static constexpr char const* BuildinItem_FolderName = "Items";
    // The path of the built-in item file name + ".vn3"; empty when there is none.
    static char const* GetAppBuildinC3DItemObjectPath(char const* name, std::string& out);
    // The path of a resource sub-folder, ending in a slash.
    static char const* GetAppResourceSubFolderPath(char const* folder, std::string& out);
    // The path of a terrain texture file, name with its extension.
    static char const* GetAppBuildinTerrainTextureFilePath(char const* name, std::string& out);
    // The folder that holds the application.
    static char const* GetAppParentFolderPath(std::string& out);

    // --- OpenGL state (COpenGLState.cpp) ------------------------------------------------
    // No OpenGL view is registered with the facade, so no error is ever reported.
    static bool IsExistOpenGLView();
    static int GLGetError(char const* where, int line, int flag);
    static int GLGetError(char const* where, int line);
    static int GLGetError(char const* where);
    // True only while drawRenderer runs.
    static bool IsDrawing();
    // Whether InitRenderer initialised a renderer that still exists.
    static bool IsInitRenderer();

    // --- Document, renderer and trains (COpenGLState.cpp; nothing calls them) -----------
    static void InitDocument();
    static void NewFile(SInt32 width, SInt32 height);
    static bool LoadFile(char const* path);
    static bool SaveFile(char const* path);
    static void InitRenderer(SInt32 width, SInt32 height, bool flag);
    static void InitDocumentRenderer(SInt32 width, SInt32 height, bool flag);
    static void InitCamera(SInt32 viewType);
    static void drawRenderer();
    static void StartTrain();
    static void StopTrain(bool immediately);
    static bool IsTrainRunning();
    static void CreateThread(eThreadType);
    static void DisposeThread(eThreadType);
};
