// The process's own temporary folder: made with mkdtemp on first use (readable by this
// user only, so fixed names inside it cannot be claimed by anyone else) and removed with
// everything in it when the process exits.
#pragma once

#include "platform/MacTypes.h"

#include <string>

class CPrivateTempFolder {
public:
    // The folder's absolute path, making the folder when it does not exist (again).
    static OSErr GetPath(std::string& path);
    // The folder it is made in: TMPDIR, else /tmp.
    static std::string ParentPath();
};
