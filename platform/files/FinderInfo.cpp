// Finder information, dates and fork sizes over sidecars.
#include "platform/files/FinderInfo.h"

#include "platform/Errors.h"
#include "platform/RecordFields.h"
#include "platform/files/CSidecar.h"
#include "platform/files/PathUtil.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

static_assert(RecordSize<FInfo>() == FInfo::kSize);
// Seconds from 1904 to 1970, and from 1904 to 2000 (the AppleDouble dates' origin).
constexpr SInt64 kUnixToMac = 2082844800;
constexpr SInt64 kAppleDoubleToMac = 3029529600;
// An AppleDouble date that is not known.
constexpr UInt32 kUnknownDate = 0x80000000;

// The FSSpec's object must exist; its stat is returned.
OSErr StatOf(const FSSpec& spec, struct statx& info) {
    std::string path;
    if (OSErr err = FSMakePath(spec, path); err != noErr) return err;
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return pathutil::LastError();
    return noErr;
}

OSErr ReadSidecarOf(const FSSpec& spec, CAppleDouble& container) {
    struct statx info {};
    if (OSErr err = StatOf(spec, info); err != noErr) return err;
    return CSidecar::Read(spec, container);
}

// The 32 bytes of Finder information, zero when there are none.
OSErr FinderInfoBytes(const CAppleDouble& container, std::string& bytes) {
    const std::string* entry = container.Find(CAppleDouble::kFinderInfoEntry);
    bytes = entry != nullptr ? *entry : std::string(CAppleDouble::kFinderInfoSize, '\0');
    if (bytes.size() < CAppleDouble::kFinderInfoSize) return eofErr;
    bytes.resize(CAppleDouble::kFinderInfoSize);
    return noErr;
}

UInt32 ToMacDate(SInt64 unixSeconds) {
    return UInt32(unixSeconds + kUnixToMac);
}

} // namespace

OSErr FSpGetFInfo(const FSSpec& spec, FInfo* info) {
    if (info == nullptr) return paramErr;
    CAppleDouble container;
    std::string bytes;
    if (OSErr err = ReadSidecarOf(spec, container); err != noErr) return err;
    if (OSErr err = FinderInfoBytes(container, bytes); err != noErr) return err;
    ByteReader reader(bytes);
    FInfo result;
    ReadRecord(reader, result);
    if (spec.name.starts_with('.')) result.fdFlags |= kIsInvisible;
    *info = result;
    return noErr;
}

OSErr FSpSetFInfo(const FSSpec& spec, const FInfo* info) {
    if (info == nullptr) return paramErr;
    CAppleDouble container;
    std::string bytes;
    if (OSErr err = ReadSidecarOf(spec, container); err != noErr) return err;
    if (OSErr err = FinderInfoBytes(container, bytes); err != noErr) return err;
    std::string fields;
    {
        ByteWriter writer(fields);
        WriteRecord(writer, *info);
    }
    bytes.replace(0, FInfo::kSize, fields);
    container.Set(CAppleDouble::kFinderInfoEntry, bytes);
    return CSidecar::Write(spec, container);
}

OSErr FSpGetFileDates(const FSSpec& spec, UInt32* creation, UInt32* modification) {
    struct statx info {};
    if (OSErr err = StatOf(spec, info); err != noErr) return err;
    CAppleDouble container;
    if (OSErr err = CSidecar::Read(spec, container); err != noErr) return err;
    UInt32 created = ToMacDate((info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec
                                                                  : info.stx_mtime.tv_sec);
    if (const std::string* dates = container.Find(CAppleDouble::kFileDatesEntry)) {
        ByteReader reader(*dates);
        UInt32 stored = 0;
        if (!reader.ReadU32(stored)) return eofErr;
        if (stored != kUnknownDate) created = UInt32(SInt64(SInt32(stored)) + kAppleDoubleToMac);
    }
    if (creation != nullptr) *creation = created;
    if (modification != nullptr) *modification = ToMacDate(info.stx_mtime.tv_sec);
    return noErr;
}

OSErr FSpSetFileDates(const FSSpec& spec, UInt32 creation, UInt32 modification) {
    struct statx info {};
    if (OSErr err = StatOf(spec, info); err != noErr) return err;
    CAppleDouble container;
    if (OSErr err = CSidecar::Read(spec, container); err != noErr) return err;
    // Creation, modification, backup and access; the last two stay as they were, or
    // unknown in a new entry.
    std::string dates;
    {
        ByteWriter writer(dates);
        for (std::size_t i = 0; i < CAppleDouble::kFileDatesSize / sizeof(UInt32); ++i)
            writer.WriteU32(kUnknownDate);
    }
    if (const std::string* old = container.Find(CAppleDouble::kFileDatesEntry))
        dates.replace(0, old->size(), *old);
    std::string fields;
    {
        ByteWriter writer(fields);
        writer.WriteS32(SInt32(SInt64(creation) - kAppleDoubleToMac));
        writer.WriteS32(SInt32(SInt64(modification) - kAppleDoubleToMac));
    }
    dates.replace(0, fields.size(), fields);
    container.Set(CAppleDouble::kFileDatesEntry, dates);
    if (OSErr err = CSidecar::Write(spec, container); err != noErr) return err;
    std::string path;
    FSMakePath(spec, path);
    const timespec times[2] = {{0, UTIME_OMIT}, {SInt64(modification) - kUnixToMac, 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? OSErr(noErr) : pathutil::LastError();
}

OSErr FSGetForkSizes(const FSRef& ref, UInt64* dataSize, UInt64* resourceSize) {
    FSSpec spec;
    if (OSErr err = FSRefMakeFSSpec(ref, &spec); err != noErr) return err;
    struct statx info {};
    if (OSErr err = StatOf(spec, info); err != noErr) return err;
    CAppleDouble container;
    if (OSErr err = CSidecar::Read(spec, container); err != noErr) return err;
    const std::string* fork = container.Find(CAppleDouble::kResourceForkEntry);
    if (dataSize != nullptr) *dataSize = S_ISREG(info.stx_mode) ? info.stx_size : 0;
    if (resourceSize != nullptr) *resourceSize = fork != nullptr ? fork->size() : 0;
    return noErr;
}
