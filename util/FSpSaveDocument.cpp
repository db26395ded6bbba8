// A document saved whole with its sidecar: data, Finder information and resources are
// written beside the destination and take its place together.
#include "util/FSpUtil.h"

#include "platform/Errors.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/CSidecar.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"

#include <limits>

namespace {

// The type and creator the saved file gets: always, or only when it is new.
struct NewFinderInfo {
    OSType type;
    OSType creator;
    bool keepReplaced; // a file replaced keeps its own type and creator
};

// The temporary file starts with the sidecar of the file it replaces and that file's Finder
// information, read under its own name (the hidden temporary name would make it
// invisible), with the new type and creator unless the kind keeps the replaced file's. A
// sidecar that cannot be read is left behind, and the file counts as new.
OSErr TakeOldSidecar(const FSSpec& file, const FSSpec& temporary, const NewFinderInfo& kind) {
    FInfo info;
    const bool replacing = FSpGetFInfo(file, &info) == noErr;
    if (replacing) {
        if (OSErr err = CSidecar::Copy(file, temporary); err != noErr) return err;
    }
    if (!replacing || !kind.keepReplaced) {
        info.fdType = kind.type;
        info.fdCreator = kind.creator;
    }
    return FSpSetFInfo(temporary, &info);
}

DataWriter WriterOf(std::string_view bytes) {
    return [bytes](SInt16 refNum) {
        SInt32 count = SInt32(bytes.size());
        return FSWrite(refNum, &count, bytes.data());
    };
}

bool FitsOneWrite(std::string_view bytes) {
    return bytes.size() <= std::size_t(std::numeric_limits<SInt32>::max());
}

OSErr SaveWithSidecar(const FSSpec& file, const DataWriter& writeData, const NewFinderInfo& kind,
                      const SidecarWriter& addToSidecar) {
    CSafeSave save(file, CSafeSave::Sidecar::kOfTemporary);
    SInt16 refNum = 0;
    if (OSErr err = save.Begin(&refNum); err != noErr) return err;
    if (OSErr err = writeData(refNum); err != noErr) return err;
    const FSSpec temporary = save.Temporary();
    if (OSErr err = TakeOldSidecar(save.Destination(), temporary, kind); err != noErr) return err;
    if (addToSidecar) {
        if (OSErr err = addToSidecar(temporary); err != noErr) return err;
    }
    return save.Commit();
}

} // namespace

OSErr SaveDocumentFile(const FSSpec& file, std::string_view bytes, OSType type, OSType creator,
                       const SidecarWriter& addToSidecar) {
    if (!FitsOneWrite(bytes)) return fsDataTooBigErr;
    return SaveDocumentFile(file, WriterOf(bytes), type, creator, addToSidecar);
}

OSErr SaveDocumentFile(const FSSpec& file, const DataWriter& writeData, OSType type, OSType creator,
                       const SidecarWriter& addToSidecar) {
    return SaveWithSidecar(file, writeData, NewFinderInfo{type, creator, false}, addToSidecar);
}

OSErr SaveFileKeepingType(const FSSpec& file, std::string_view bytes, OSType newType,
                          OSType newCreator) {
    if (!FitsOneWrite(bytes)) return fsDataTooBigErr;
    return SaveWithSidecar(file, WriterOf(bytes), NewFinderInfo{newType, newCreator, true},
                           nullptr);
}
