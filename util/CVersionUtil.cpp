// CVersionUtil: the application's version resource and the stamps of saved files.
#include "util/CVersionUtil.h"

#include "platform/ByteReader.h"
#include "platform/Endian.h"
#include "platform/Errors.h"
#include "platform/files/FinderInfo.h"
#include "platform/resources/ResourceManager.h"
#include "platform/resources/VersionResource.h"
#include "util/ResourceForkAccess.h"

#include <cstring>

namespace {

constexpr std::size_t kVersionNumberSize = 2;
constexpr std::size_t kShortVersionOffset = 6;

std::size_t SizeOf(Handle h) {
    return static_cast<std::size_t>(GetHandleSize(h));
}

} // namespace

void CVersionUtil::getShortVersion(const char* bytes, std::size_t length, UInt16& version) {
    if (bytes != nullptr && length >= kVersionNumberSize) version = endian::Load16(bytes);
}

Handle CVersionUtil::getCurrentAppVersionHandle() {
    const SInt16 saved = CurResFile();
    UseResFile(AppResFile());
    Handle copy = Get1Resource(kVersionType, kApplicationVersionID);
    if (copy != nullptr) {
        Handle resource = copy;
        if (HandToHand(&copy) != noErr) copy = nullptr;
        ReleaseResource(resource);
    }
    UseResFile(saved);
    return copy;
}

void CVersionUtil::getCurrentAppVersion(UInt16& version) {
    version = 0;
    if (Handle resource = getCurrentAppVersionHandle(); resource != nullptr) {
        getShortVersion(*resource, SizeOf(resource), version);
        DisposeHandle(resource);
    }
}

OSErr CVersionUtil::getAppVersion(const FSSpec& file, UInt16& version) {
    version = 0;
    FSSpec checked;
    if (OSErr err = FSMakeFSSpec(file, {}, &checked); err != noErr) return err;
    Handle resource = nullptr;
    if (OSErr err = Load1Resorce(file, kVersionType, kApplicationVersionID, &resource);
        err != noErr)
        return err;
    const bool complete = SizeOf(resource) >= kVersionNumberSize;
    getShortVersion(*resource, SizeOf(resource), version);
    DisposeHandle(resource);
    return complete ? noErr : eofErr;
}

OSErr CVersionUtil::getCurrentAppVersionStr(unsigned char* text) {
    return GetDocumentVersionStr(text);
}

OSErr GetDocumentVersionStr(unsigned char* text) {
    Handle resource = CVersionUtil::getCurrentAppVersionHandle();
    if (resource == nullptr) return resNotFound;
    ByteReader reader(*resource, SizeOf(resource));
    UInt8 length = 0;
    OSErr err = eofErr;
    if (reader.Seek(kShortVersionOffset) && reader.ReadU8(length) && reader.Remaining() >= length) {
        if (text != nullptr) {
            text[0] = length;
            std::memcpy(text + 1, reader.Current(), length);
        }
        err = noErr;
    }
    DisposeHandle(resource);
    return err;
}

namespace {

// Writes the application's 'vers' 1 into the file, its number replaced when one is given.
OSErr StampVersion(const FSSpec& file, const UInt16* version) {
    FInfo info;
    if (OSErr err = FSpGetFInfo(file, &info); err != noErr) return err;
    Handle stamp = CVersionUtil::getCurrentAppVersionHandle();
    if (stamp == nullptr) return noErr;
    if (version != nullptr && SizeOf(stamp) >= kVersionNumberSize) endian::Store16(*stamp, *version);
    const OSErr err = SaveResorce(file, kVersionType, info.fdCreator, info.fdType,
                                  kApplicationVersionID, stamp, nullptr);
    DisposeHandle(stamp);
    return err;
}

} // namespace

OSErr SaveDocumentVersion(const FSSpec& file) {
    return StampVersion(file, nullptr);
}

OSErr SaveDocumentVersion(const FSSpec& file, UInt16 version) {
    return StampVersion(file, &version);
}
