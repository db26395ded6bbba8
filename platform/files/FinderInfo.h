// Finder information of files (type, creator, flags), their dates and fork sizes, kept
// in the file's sidecar where the file system has no place for them.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <cstddef>

// The first 16 bytes of a file's Finder information.
struct FInfo {
    static constexpr std::size_t kSize = 16;

    OSType fdType = 0;
    OSType fdCreator = 0;
    UInt16 fdFlags = 0;
    Point fdLocation;
    SInt16 fdFldr = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(fdType);
        io(fdCreator);
        io(fdFlags);
        io(fdLocation.v);
        io(fdLocation.h);
        io(fdFldr);
    }
};

// Finder flags.
enum : UInt16 {
    kIsInvisible = 0x4000,
    kHasBeenInited = 0x0100,
};

// The type used for "unknown" ('????').
constexpr OSType kUnknownType = FOUR_CHAR_CODE("????");

// The Finder information of a file or folder; zero when it has none. A name beginning
// with a dot is hidden on this system, so such files also read as invisible.
OSErr FSpGetFInfo(const FSSpec& spec, FInfo* info);
// Stores the Finder information in the sidecar (the extended Finder information kept).
OSErr FSpSetFInfo(const FSSpec& spec, const FInfo* info);

// Dates in seconds since 1904 (UTC). The modification date is the file's own; the
// creation date is kept in the sidecar once set, and is the file system's birth time (or
// the modification time where there is none) before that.
OSErr FSpGetFileDates(const FSSpec& spec, UInt32* creation, UInt32* modification);
OSErr FSpSetFileDates(const FSSpec& spec, UInt32 creation, UInt32 modification);

// Logical sizes of a file's data and resource forks; either pointer may be null.
OSErr FSGetForkSizes(const FSRef& ref, UInt64* dataSize, UInt64* resourceSize);
