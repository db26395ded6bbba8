// C streams over files named by outside input. A stream opened for reading only is opened
// only on a regular file, found without blocking: a named pipe or a device would otherwise
// hang the open (and the program with it) in the file dialog, the recent-files menu or a
// dropped file.
#pragma once

#include "platform/MacTypes.h"

#include <cstddef>
#include <cstdio>

// Opens path with an fopen mode; null on failure, with err (when not null) set: notAFileErr
// for a read-only mode on anything but a regular file, else the error of the open.
std::FILE* OpenFileStream(char const* path, char const* mode, OSErr* err);

// Reads the first count bytes of the file at path with one open, read and close, never
// blocking (a pipe or device that has nothing gives false); true when all of them came.
// For walks over many files that look at a few leading bytes of each.
bool ReadFileHead(char const* path, void* out, std::size_t count);
// The same for files that may be shorter: how many of the first count bytes came (0 when
// the file cannot be opened).
std::size_t ReadFileHeadUpTo(char const* path, void* out, std::size_t count);
