// C streams over files named by outside input. A stream opened for reading only is opened
// only on a regular file, found without blocking: a named pipe or a device would otherwise
// hang the open (and the program with it) in the file dialog, the recent-files menu or a
// dropped file.
#pragma once

#include "platform/MacTypes.h"

#include <cstdio>

// Opens path with an fopen mode; null on failure, with err (when not null) set: notAFileErr
// for a read-only mode on anything but a regular file, else the error of the open.
std::FILE* OpenFileStream(char const* path, char const* mode, OSErr* err);
