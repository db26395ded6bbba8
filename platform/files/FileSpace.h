// Sizes on disk: the free space of the volume that holds a folder, and a file's data size.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

// The bytes an unprivileged user may still write on the folder's volume; on an error
// (fnfErr for a missing folder) *freeBytes is 0.
OSErr GetVolumeFreeBytes(const FSSpec& folder, UInt64* freeBytes);
// The bytes of a regular file's data; on an error (fnfErr for a missing file) *bytes is 0.
OSErr GetDataForkBytes(const FSSpec& file, UInt64* bytes);
