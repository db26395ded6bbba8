// The sidecar of a file: the AppleDouble file "._name" beside it that holds its Finder
// information and resource fork, and which must follow the file wherever it goes.
#pragma once

#include "platform/files/CAppleDouble.h"
#include "platform/files/FSTypes.h"

#include <climits>
#include <string>

class CSidecar {
public:
    // A resource fork holds at most 16 MB of data and a 64 KB map; anything much larger is
    // no sidecar and is neither read into memory nor written.
    static constexpr SInt64 kMaxSize = 64 * 1024 * 1024;
    // Why a save failed when something other than a file (a folder) stands at the name of
    // the file's sidecar: the program's own number, beside the classic ones.
    static constexpr OSErr kPlaceTakenErr = -1399;
    // The same when a symbolic link stands there.
    static constexpr OSErr kPlaceLinkedErr = -1398;
    // The longest name whose sidecar name ("._" and the name) still fits in a folder entry.
    static constexpr std::size_t kMaxOwnerNameBytes = NAME_MAX - 2;

    // True for names of sidecar files, which folder listings and file dialogs hide.
    static bool IsSidecarName(std::string_view name);
    // The name of the file a sidecar stands beside.
    static std::string_view OwnerName(std::string_view sidecarName);
    // The sidecar's path; bdNamErr for an FSSpec without a name.
    static OSErr PathFor(const FSSpec& spec, std::string& path);

    // The sidecar's entries; a missing sidecar gives noErr and no entries. Unreadable or
    // corrupt sidecars give the container's errors (eofErr, mapReadErr) or fsDataTooBigErr.
    static OSErr Read(const FSSpec& spec, CAppleDouble& container);
    // Replaces the sidecar by a save by rename, or removes it when it carries nothing;
    // fsDataTooBigErr, the old sidecar kept, when the new one would exceed kMaxSize.
    static OSErr Write(const FSSpec& spec, const CAppleDouble& container);
    // Changes one entry, keeping the others; a sidecar that cannot be read is left alone
    // and its error returned.
    static OSErr SetEntry(const FSSpec& spec, UInt32 id, std::string bytes);

    // Removes the sidecar; none at all is no error.
    static OSErr Remove(const FSSpec& spec);
    // Moves the sidecar with its file (or removes a stale one at the new name).
    static OSErr Move(const FSSpec& from, const FSSpec& to);
    // Copies the sidecar's bytes exactly to a new file's name.
    static OSErr Copy(const FSSpec& from, const FSSpec& to);

    // Whether the sidecar may be written: the folder holding it is writable.
    static bool IsWritable(const FSSpec& spec);

private:
    static OSErr PathsFor(const FSSpec& from, const FSSpec& to, std::string& source,
                          std::string& destination);
};
