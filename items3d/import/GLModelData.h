// GLModelData: the registry of imported models, keyed by the path each was loaded from,
// so that a model file is read once however many items show it; it picks the reader by
// the file's suffix, gives every package load its own temporary folder, and embeds the
// model file in an item's archive as the 'glMF' record.
#pragma once

#include "geometry/vertex.h"
#include "platform/Errors.h"
#include "platform/MacTypes.h"

#include <map>
#include <string>

class GLModel;

class GLModelData {
public:
    GLModelData() = delete;

    static constexpr SInt32 FileType_kmz = FOUR_CHAR_CODE("kmz ");
    static constexpr SInt32 FileType_collada_zip = FOUR_CHAR_CODE("zip ");
    static constexpr SInt32 FileType_collada = FOUR_CHAR_CODE("dae ");

    // Why a model could not be had: the private temporary folder cannot be made, the model
    // file cannot be read, its files cannot be written into the temporary folder, or it is
    // no model that can be read.
    struct LoadFailure {
        enum Stage { kNone, kTemporaryFolder, kModelFile, kUnpack, kModel };
        Stage stage = kNone;
        OSErr error = noErr;
    };
    // The first failure since ClearLoadFailure (ImportGLModel clears it itself).
    static const LoadFailure& GetLoadFailure() { return TheLoadFailure(); }
    static void ClearLoadFailure() { TheLoadFailure() = {}; }

    // The registered model of path, else a newly read and registered one; null for a null
    // path, another suffix or a file that cannot be read.
    static GLModel* getGLModel(const char* path);
    // Imports the model file at path: its model, and its 'glMF' record read at once, so that
    // an item keeps its model whether or not the file stays where it was. 1, or 0 with the
    // outputs untouched and why in GetLoadFailure.
    static int ImportGLModel(SInt32 type, const char* path, GLModel*& model, std::string& record);
    static int registerGLModel(const char* path, GLModel* model);
    static int unregisterGLModel(GLModel* model);
    // The OpenGL textures of every model end with their context.
    static void disposeTexture();

    // The process's private temporary folder, and a folder of that name inside it (made);
    // empty, with the failure noted, when it cannot be made: nothing is written elsewhere.
    static std::string getTempDirPath();
    static std::string getTempDirPath(const char* name);

    // The model's box as drawn at scale 1 (centred, upright); zeros for an empty box.
    static void GetMinMaxVertex(GLModel* model, vertex& min, vertex& max);

    // Builds the record from the file at path: 1, or 0 when it cannot be read or is empty.
    static int Archive(SInt32 type, const char* path, std::string& out);
    static int Archive(SInt32 type, const std::string& name, const std::string& data,
                       std::string& out);
    // Writes the record's file into the temporary folder and loads it: 1 with the outputs
    // filled, or 0 with them untouched.
    static int UnArchive(const std::string& record, SInt32& type, std::string& name,
                         GLModel*& model, std::string& path);

    static const std::map<std::string, GLModel*>& registry() { return PathGLModelMap(); }

    // Notes why a model could not be had, unless a failure is noted already.
    static void NoteLoadFailure(LoadFailure::Stage stage, OSErr error = noErr);

private:
    static std::map<std::string, GLModel*>& PathGLModelMap();
    static LoadFailure& TheLoadFailure();
};
