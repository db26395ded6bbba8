// Saving a file without ever destroying the old copy: the new contents go to a temporary
// file in the destination's folder, are flushed to the disk, and are renamed over the
// destination only when every write and the close succeeded.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <string>
#include <string_view>

class CSafeSave {
public:
    // What the saved file's sidecar (Finder information, resource fork) is afterwards.
    enum class Sidecar {
        kKeep,         // a replaced file keeps its own; a new file gets none
        kOfTemporary,  // the temporary file's, written by the caller, replaces it
    };

    explicit CSafeSave(const FSSpec& destination, Sidecar sidecar = Sidecar::kKeep)
        : mDestination(destination), mSidecar(sidecar) {}
    // Discards the temporary file unless the save was committed.
    ~CSafeSave();
    CSafeSave(const CSafeSave&) = delete;
    CSafeSave& operator=(const CSafeSave&) = delete;

    // Creates the temporary file and opens it for FSWrite, SetFPos and SetEOF. It takes
    // the destination's permissions when the destination exists. A destination that is a
    // symbolic link is saved at the link's end (FollowLinks), whose errors are returned.
    OSErr Begin(SInt16* refNum);
    // Flushes and closes the temporary file and renames it over the destination. The first
    // failure of any step, a failed write since Begin included, is returned, and then the
    // destination is as it was. The sidecar follows the choice made at construction.
    OSErr Commit();
    // The temporary file while the save is under way, for writing its sidecar.
    FSSpec Temporary() const;
    // The file the save replaces: after Begin, the end of the links when the destination
    // was a symbolic link.
    const FSSpec& Destination() const { return mDestination; }

    // The whole new contents of a file, saved as above.
    static OSErr SaveWhole(const FSSpec& destination, std::string_view bytes);

private:
    OSErr CreateTemporary(int& fd);
    std::string TempPath() const;
    void Discard();

    FSSpec mDestination;
    Sidecar mSidecar;
    std::string mTempName; // in the destination's folder
    SInt16 mRefNum = 0;
    bool mOpen = false;
    bool mReplacing = false; // the destination existed when the save began
};
