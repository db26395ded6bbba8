// Resource fork access, one resource per call.
#include "util/ResourceForkAccess.h"

#include "platform/Errors.h"
#include "platform/resources/ResourceManager.h"

#include <limits>
#include <utility>

namespace {

constexpr SInt16 kNotOpen = -1;

// A file's resource fork opened for one call: closed (and so written out) at the end,
// and the caller's current resource file made current again.
class StResourceFileAccess {
public:
    explicit StResourceFileAccess(const FSSpec& file)
        : mSaved(CurResFile()), mRefNum(FSpOpenResFile(file, fsCurPerm)),
          mError(mRefNum == kNotOpen ? ResError() : OSErr(noErr)) {}
    ~StResourceFileAccess() { Close(); }
    StResourceFileAccess(const StResourceFileAccess&) = delete;
    StResourceFileAccess& operator=(const StResourceFileAccess&) = delete;

    // The error of the opening.
    OSErr Error() const { return mError; }
    // Closes the fork; the error of writing it out.
    OSErr Close() {
        OSErr err = noErr;
        if (mRefNum != kNotOpen) {
            CloseResFile(mRefNum);
            err = ResError();
            mRefNum = kNotOpen;
        }
        UseResFile(mSaved);
        return err;
    }

private:
    SInt16 mSaved;
    SInt16 mRefNum;
    OSErr mError;
};

// A copy of the resource that find() gets from the opened file.
template <typename Finder> OSErr LoadCopy(const FSSpec& file, Handle* out, Finder find) {
    if (out == nullptr || *out != nullptr) return paramErr;
    StResourceFileAccess access(file);
    if (access.Error() != noErr) return access.Error();
    Handle resource = find();
    if (resource == nullptr) return ResError() != noErr ? ResError() : OSErr(resNotFound);
    Handle copy = resource;
    const OSErr err = HandToHand(&copy);
    ReleaseResource(resource);
    if (err == noErr) *out = copy;
    return err;
}

// Takes a resource out of the current file and disposes of it.
OSErr RemoveAndDispose(Handle resource) {
    RemoveResource(resource);
    const OSErr err = ResError();
    if (err == noErr) DisposeHandle(resource);
    return err;
}

// Removes the resource that find() gets from the file, writing the fork out.
template <typename Finder> OSErr RemoveFound(const FSSpec& file, Finder find) {
    StResourceFileAccess access(file);
    if (access.Error() != noErr) return access.Error();
    Handle resource = find();
    const OSErr err = resource != nullptr ? RemoveAndDispose(resource) : ResError();
    const OSErr closeErr = access.Close();
    return err != noErr ? err : closeErr;
}

// Removes every copy of the resource of that type and id from the current file: forks
// written by other tools, and older ones of ours, can hold more than one.
OSErr RemoveEveryCopy(UInt32 type, SInt16 id) {
    Handle old = Get1Resource(type, id);
    if (old == nullptr) return ResError();
    for (; old != nullptr; old = Get1Resource(type, id))
        if (OSErr err = RemoveAndDispose(old); err != noErr) return err;
    return noErr;
}

// A copy of data, made before the fork is touched so that running out of memory changes
// nothing; null data gives a null copy.
OSErr CopyOf(Handle data, Handle& copy) {
    copy = data;
    return data != nullptr ? HandToHand(&copy) : OSErr(noErr);
}

void DisposeCopy(Handle copy) {
    if (copy != nullptr) DisposeHandle(copy);
}

// Adds copy (which the file then owns) to the current file and writes it.
OSErr AddCopy(Handle copy, UInt32 type, SInt16 id, ConstStr255Param name) {
    AddResource(copy, type, id, name);
    if (OSErr err = ResError(); err != noErr) {
        DisposeHandle(copy);
        return err;
    }
    WriteResource(copy);
    const OSErr err = ResError();
    ReleaseResource(copy);
    return err;
}

// Gives the file a resource fork when it has none.
OSErr EnsureFork(const FSSpec& file, UInt32 creator, UInt32 fileType) {
    FSpCreateResFile(file, creator, fileType, smRoman);
    const OSErr err = ResError();
    return err == dupFNErr ? OSErr(noErr) : err;
}

// The first id from preferred up that no file of the chain uses for the type.
SInt16 FirstFreeID(UInt32 type, SInt16 preferred) {
    for (SInt32 id = preferred; id <= std::numeric_limits<SInt16>::max(); ++id)
        if (GetResource(type, SInt16(id)) == nullptr) return SInt16(id);
    return 0;
}

} // namespace

OSErr LoadResorce(const FSSpec& file, UInt32 type, SInt16 id, Handle* out) {
    return LoadCopy(file, out, [&] { return Get1Resource(type, id); });
}

OSErr Load1Resorce(const FSSpec& file, UInt32 type, SInt16 id, Handle* out) {
    return LoadResorce(file, type, id, out);
}

OSErr LoadNamedResorce(const FSSpec& file, UInt32 type, ConstStr255Param name, Handle* out) {
    return LoadCopy(file, out, [&] { return Get1NamedResource(type, name); });
}

OSErr LoadResorceBuffer(const FSSpec& file, UInt32 type, SInt16 id, std::string& out) {
    out.clear();
    Handle handle = nullptr;
    const OSErr err = LoadResorce(file, type, id, &handle);
    if (handle != nullptr) {
        out.assign(*handle, std::size_t(GetHandleSize(handle)));
        DisposeHandle(handle);
    }
    return err;
}

OSErr SaveResorce(const FSSpec& file, UInt32 type, UInt32 creator, UInt32 fileType, SInt16 id,
                  Handle data, ConstStr255Param name) {
    if (OSErr err = EnsureFork(file, creator, fileType); err != noErr) return err;
    Handle copy = nullptr;
    if (OSErr err = CopyOf(data, copy); err != noErr) return err;
    StResourceFileAccess access(file);
    if (access.Error() != noErr) {
        DisposeCopy(copy);
        return access.Error();
    }
    // Every copy is replaced, so that adding the new one cannot meet an old one.
    OSErr err = RemoveEveryCopy(type, id);
    if (copy != nullptr && (err == noErr || err == resNotFound))
        err = AddCopy(std::exchange(copy, nullptr), type, id, name);
    DisposeCopy(copy);
    const OSErr closeErr = access.Close();
    return err != noErr ? err : closeErr;
}

OSErr SaveResorceBuffer(const FSSpec& file, UInt32 type, UInt32 creator, UInt32 fileType, SInt16 id,
                        const char* bytes, SInt32 length, ConstStr255Param name) {
    if (bytes == nullptr && length > 0) return paramErr;
    Handle data = nullptr;
    if (OSErr err = PtrToHand(bytes, &data, length); err != noErr) return err;
    const OSErr err = SaveResorce(file, type, creator, fileType, id, data, name);
    DisposeHandle(data);
    return err;
}

OSErr SaveNamedResorce(const FSSpec& file, UInt32 type, UInt32 creator, UInt32 fileType,
                       ConstStr255Param name, SInt16 preferredID, Handle data) {
    if (OSErr err = EnsureFork(file, creator, fileType); err != noErr) return err;
    Handle copy = nullptr;
    if (OSErr err = CopyOf(data, copy); err != noErr) return err;
    StResourceFileAccess access(file);
    if (access.Error() != noErr) {
        DisposeCopy(copy);
        return access.Error();
    }
    Handle old = Get1NamedResource(type, name);
    OSErr err = ResError();
    SInt16 oldID = 0;
    if (old != nullptr) {
        GetResInfo(old, &oldID, nullptr, nullptr);
        err = RemoveAndDispose(old);
    }
    if (copy != nullptr && (err == noErr || err == resNotFound)) {
        const SInt16 id = oldID != 0         ? oldID
                          : preferredID == 0 ? Unique1ID(type)
                                             : FirstFreeID(type, preferredID);
        err = id != 0 ? AddCopy(std::exchange(copy, nullptr), type, id, name) : OSErr(addResFailed);
    }
    DisposeCopy(copy);
    const OSErr closeErr = access.Close();
    return err != noErr ? err : closeErr;
}

OSErr RemoveResorce(const FSSpec& file, UInt32 type, SInt16 id) {
    return RemoveFound(file, [&] { return Get1Resource(type, id); });
}

OSErr RemoveNamedResorce(const FSSpec& file, UInt32 type, ConstStr255Param name) {
    return RemoveFound(file, [&] { return Get1NamedResource(type, name); });
}

OSErr RemoveAllResorce(const FSSpec& file, UInt32 type) {
    StResourceFileAccess access(file);
    if (access.Error() != noErr) return access.Error();
    OSErr err = noErr;
    for (SInt16 index = Count1Resources(type); index >= 1; --index) {
        Handle resource = Get1IndResource(type, index);
        err = resource != nullptr ? RemoveAndDispose(resource) : ResError();
    }
    const OSErr closeErr = access.Close();
    return err != noErr ? err : closeErr;
}

bool GetResourceName(const FSSpec& file, SInt16 id, UInt32 type, StringPtr name) {
    StResourceFileAccess access(file);
    if (access.Error() != noErr) return false;
    Handle resource = GetResource(type, id);
    if (resource == nullptr) return false;
    GetResInfo(resource, nullptr, nullptr, name);
    ReleaseResource(resource);
    return true;
}
