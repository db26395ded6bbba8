// The embedded model record 'glMF': the imported model's file, whole, inside a 3D object
// archive. A 300-byte big-endian header (tag, total length, model file type, the file's
// name, data offset and size) followed by the file's bytes.
#pragma once

#include "platform/RecordFields.h"

struct GLModelFileRecord {
    static constexpr std::size_t kSize = 300;
    static constexpr std::size_t kNameSize = 256;
    static constexpr std::size_t kReservedSize = 24;
    static constexpr FourCharCode kTag = FOUR_CHAR_CODE("glMF");

    FourCharCode tag = kTag;
    SInt32 totalLength = 0;
    SInt32 fileType = 0;
    char name[kNameSize] = {};
    SInt32 dataOffset = kSize;
    SInt32 dataSize = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(totalLength);
        io(fileType);
        io(name);
        io(dataOffset);
        io(dataSize);
        io.Reserved(kReservedSize);
    }
};
static_assert(RecordSize<GLModelFileRecord>() == GLModelFileRecord::kSize);
