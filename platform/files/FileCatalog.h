// Creating, deleting, renaming, copying and listing files and folders by FSSpec. Each
// of these carries or hides the file's sidecar, so that its Finder information and
// resource fork follow it.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <string_view>
#include <vector>

// Script codes of the names of created files; names are UTF-8 whatever the code.
using ScriptCode = SInt16;
enum : ScriptCode {
    smSystemScript = -1,
    smRoman = 0,
};

// Creates an empty file with its type and creator: dupFNErr when the name is taken,
// dirNFErr when its folder is missing. Type and creator are kept when either says
// something (is neither zero nor '????'); a stale sidecar left by a file of the same
// name that was removed elsewhere is dropped.
OSErr FSpCreate(const FSSpec& spec, OSType creator, OSType fileType, ScriptCode scriptTag);

// Creates a folder: dupFNErr when the name is taken, dirNFErr when its folder is missing.
OSErr FSpDirCreate(const FSSpec& spec, ScriptCode scriptTag);

// Deletes a file or an empty folder (fBsyErr for a folder that is not empty) and its
// sidecar.
OSErr FSpDelete(const FSSpec& spec);

// Renames a file or folder inside its folder: dupFNErr when the new name is taken,
// bdNamErr for a name that cannot be a file's (empty, with a slash, or a sidecar's).
OSErr FSpRename(const FSSpec& spec, std::string_view newName);

// Copies a file with its sidecar to a new file: dupFNErr when the destination exists. On
// failure nothing of the copy is left.
OSErr FSpCopyFile(const FSSpec& source, const FSSpec& destination);

// Whether two FSSpecs name one existing file, through hard or symbolic links too.
Boolean FSpIsSameFile(const FSSpec& a, const FSSpec& b);

// The items of a folder in the order the file system gives them, without sidecars:
// errFSNotAFolder when the container is a file.
OSErr FSGetDirectoryItems(const FSRef& container, std::vector<FSRef>& items);

// An item of a folder listing with what the listing itself tells of it, so that walking a
// tree needs no further look at plain files and folders.
struct DirectoryEntry {
    FSRef ref;
    bool isLink = false;     // a symbolic link (resolve it to know its target)
    bool isFolder = false;   // a folder, not a link to one
    bool hasSidecar = false; // Finder information or a resource fork may stand beside it
};
// The same listing as FSGetDirectoryItems, with each item's kind and sidecar.
OSErr FSGetDirectoryEntries(const FSRef& container, std::vector<DirectoryEntry>& items);
