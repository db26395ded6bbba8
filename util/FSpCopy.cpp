// Whole-file copies with both forks and the Finder attributes.
#include "util/FSpUtil.h"

#include "platform/Errors.h"
#include "platform/Memory.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"

#include <algorithm>
#include <limits>

namespace {

constexpr SInt32 kCopyBufferSize = 102400;

using OpenFork = OSErr (*)(const FSSpec&, SInt8, SInt16*);

// The length of a fork, which must fit the 32-bit counts of the fork calls.
OSErr ForkLength(UInt64 size, SInt32& length) {
    if (size > UInt64(std::numeric_limits<SInt32>::max())) return fsDataTooBigErr;
    length = SInt32(size);
    return noErr;
}

// Makes one fork of the destination exactly the source's.
OSErr CopyFork(OpenFork open, const FSSpec& source, const FSSpec& destination, SInt32 length) {
    SInt16 from = 0;
    SInt16 to = 0;
    if (OSErr err = open(source, fsRdPerm, &from); err != noErr) return err;
    if (OSErr err = open(destination, fsWrPerm, &to); err != noErr) {
        FSClose(from);
        return err;
    }
    OSErr err = CopyBody(from, to, length);
    FSClose(from);
    const OSErr closeErr = FSClose(to); // the resource fork is stored when it closes
    return err != noErr ? err : closeErr;
}

// What a copy takes of its source besides the bytes: the forks' lengths and the attributes.
struct SourceFacts {
    SInt32 dataLength = 0;
    SInt32 resourceLength = 0;
    UInt32 type = 0, creator = 0, created = 0, modified = 0;
    UInt16 flags = 0;
};

OSErr ReadSourceFacts(const FSSpec& source, SourceFacts& facts) {
    FSRef ref;
    UInt64 dataSize = 0, resourceSize = 0;
    OSErr err = GetFileAttr(&source, &facts.type, &facts.creator, &facts.flags, &facts.created, &facts.modified);
    if (err == noErr) err = FSMakeFSRef(source, &ref);
    if (err == noErr) err = FSGetForkSizes(ref, &dataSize, &resourceSize);
    if (err == noErr) err = ForkLength(dataSize, facts.dataLength);
    if (err == noErr) err = ForkLength(resourceSize, facts.resourceLength);
    return err;
}

} // namespace

OSErr CopyBody(SInt16 sourceRefNum, SInt16 destinationRefNum, SInt32 count) {
    if (count < 0) return paramErr;
    Ptr buffer = NewPtr(kCopyBufferSize);
    if (buffer == nullptr) return MemError();
    OSErr err = noErr;
    for (SInt32 done = 0; err == noErr && done < count;) {
        SInt32 chunk = std::min(kCopyBufferSize, count - done);
        err = FSRead(sourceRefNum, &chunk, buffer);
        if (err == noErr) err = FSWrite(destinationRefNum, &chunk, buffer);
        done += chunk;
    }
    DisposePtr(buffer);
    return err != noErr ? err : SetEOF(destinationRefNum, count);
}

OSErr copyFileFSSpec(const FSSpec& source, const FSSpec& destination) {
    // Writing over the source itself would destroy it.
    if (isEqualFSSpec(&source, &destination) || FSpIsSameFile(source, destination)) return paramErr;
    SInt16 from = 0;
    if (OSErr err = FSpOpenDF(source, fsRdPerm, &from); err != noErr) return err;
    SourceFacts facts;
    OSErr err = ReadSourceFacts(source, facts);
    // The whole copy is made beside the destination and only then takes its place, so a
    // copy that fails leaves an existing destination as it was.
    CSafeSave save(destination, CSafeSave::Sidecar::kOfTemporary);
    SInt16 to = 0;
    if (err == noErr) err = save.Begin(&to);
    if (err == noErr) err = CopyBody(from, to, facts.dataLength);
    FSClose(from);
    const FSSpec copy = save.Temporary();
    if (err == noErr) err = CopyFork(FSpOpenRF, source, copy, facts.resourceLength);
    if (err == noErr)
        err = SetFileAttr(&copy, facts.type, facts.creator, facts.flags & ~kIsInvisible, facts.created, facts.modified);
    return err == noErr ? save.Commit() : err;
}
