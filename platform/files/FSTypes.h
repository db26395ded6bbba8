// Files named the classic way: FSSpec (a folder and a name, possibly of a file that does
// not exist yet) and FSRef (an existing file or folder), and their conversions to paths.
#pragma once

#include "platform/MacTypes.h"

#include <string>
#include <string_view>

// Access permissions of an open (data and resource forks, movie files).
enum : SInt8 {
    fsCurPerm = 0, // read-write where permitted, read-only otherwise
    fsRdPerm = 1,
    fsWrPerm = 2,
    fsRdWrPerm = 3,
    fsRdWrShPerm = 4,
};

// A file or folder by the absolute path of its folder and its UTF-8 name, with no length
// limit. An empty name names the folder itself; the root is {"/", ""}. The folder is
// canonical (symbolic links resolved), so equal FSSpecs name the same place.
struct FSSpec {
    std::string parent;
    std::string name;

    bool operator==(const FSSpec&) const = default;
};

// An existing file or folder by its absolute path.
struct FSRef {
    std::string path;

    bool operator==(const FSRef&) const = default;
};

// The FSSpec of a path, absolute or relative to the working directory. noErr when the
// object exists; fnfErr with the FSSpec filled in when only the last name is missing;
// dirNFErr when a folder on the way is missing, is no folder or its links loop; paramErr for an empty
// path. isDirectory, when given, is set on noErr.
OSErr FSPathMakeFSSpec(std::string_view path, FSSpec* spec, Boolean* isDirectory = nullptr);

// The FSSpec of name inside a folder, with the results of FSPathMakeFSSpec. A name holding
// slashes is a partial path from that folder (a full path when it begins with one); an
// empty name gives the folder's own FSSpec.
OSErr FSMakeFSSpec(std::string_view folderPath, std::string_view name, FSSpec* spec);
OSErr FSMakeFSSpec(const FSSpec& folder, std::string_view name, FSSpec* spec);

// The absolute path that an FSSpec names, whether or not the object exists; paramErr for an
// empty FSSpec.
OSErr FSMakePath(const FSSpec& spec, std::string& path);

// A reference to the object an FSSpec names: fnfErr when it does not exist.
OSErr FSMakeFSRef(const FSSpec& spec, FSRef* ref);
OSErr FSPathMakeRef(std::string_view path, FSRef* ref, Boolean* isDirectory = nullptr);
OSErr FSRefMakeFSSpec(const FSRef& ref, FSSpec* spec);
OSErr FSRefMakePath(const FSRef& ref, std::string& path);
