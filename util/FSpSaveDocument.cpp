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

// The temporary file starts with the sidecar of the file it replaces and that file's Finder
// information, read under its own name (the hidden temporary name would make it
// invisible), with the new type and creator. A sidecar that cannot be read is left behind.
OSErr TakeOldSidecar(const FSSpec& file, const FSSpec& temporary, OSType type, OSType creator) {
    FInfo info;
    if (FSpGetFInfo(file, &info) == noErr) {
        if (OSErr err = CSidecar::Copy(file, temporary); err != noErr) return err;
    }
    info.fdType = type;
    info.fdCreator = creator;
    return FSpSetFInfo(temporary, &info);
}

} // namespace

OSErr SaveDocumentFile(const FSSpec& file, std::string_view bytes, OSType type, OSType creator,
                       const SidecarWriter& addToSidecar) {
    if (bytes.size() > std::size_t(std::numeric_limits<SInt32>::max())) return fsDataTooBigErr;
    const auto writeBytes = [bytes](SInt16 refNum) {
        SInt32 count = SInt32(bytes.size());
        return FSWrite(refNum, &count, bytes.data());
    };
    return SaveDocumentFile(file, writeBytes, type, creator, addToSidecar);
}

OSErr SaveDocumentFile(const FSSpec& file, const DataWriter& writeData, OSType type, OSType creator,
                       const SidecarWriter& addToSidecar) {
    CSafeSave save(file, CSafeSave::Sidecar::kOfTemporary);
    SInt16 refNum = 0;
    if (OSErr err = save.Begin(&refNum); err != noErr) return err;
    if (OSErr err = writeData(refNum); err != noErr) return err;
    const FSSpec temporary = save.Temporary();
    if (OSErr err = TakeOldSidecar(file, temporary, type, creator); err != noErr) return err;
    if (addToSidecar) {
        if (OSErr err = addToSidecar(temporary); err != noErr) return err;
    }
    return save.Commit();
}
