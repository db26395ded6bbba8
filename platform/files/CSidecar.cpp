// Sidecar files beside their files.
#include "platform/files/CSidecar.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/PathUtil.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr std::string_view kSidecarPrefix = "._";

OSErr IgnoreMissing(OSErr err) {
    return err == fnfErr ? OSErr(noErr) : err;
}

} // namespace

bool CSidecar::IsSidecarName(std::string_view name) {
    return name.starts_with(kSidecarPrefix);
}

std::string_view CSidecar::OwnerName(std::string_view sidecarName) {
    return IsSidecarName(sidecarName) ? sidecarName.substr(kSidecarPrefix.size()) : sidecarName;
}

OSErr CSidecar::PathFor(const FSSpec& spec, std::string& path) {
    if (spec.parent.empty() || spec.name.empty()) return bdNamErr;
    path = pathutil::Join(spec.parent, std::string(kSidecarPrefix) + spec.name);
    return noErr;
}

OSErr CSidecar::PathsFor(const FSSpec& from, const FSSpec& to, std::string& source,
                         std::string& destination) {
    const OSErr err = PathFor(from, source);
    return err != noErr ? err : PathFor(to, destination);
}

OSErr CSidecar::Read(const FSSpec& spec, CAppleDouble& container) {
    container = CAppleDouble();
    std::string path;
    if (OSErr err = PathFor(spec, path); err != noErr) return err;
    std::string bytes;
    if (OSErr err = CDataFork::ReadWhole(path, kMaxSize, bytes); err != noErr)
        return IgnoreMissing(err);
    return container.Parse(bytes);
}

OSErr CSidecar::Write(const FSSpec& spec, const CAppleDouble& container) {
    std::string path;
    if (OSErr err = PathFor(spec, path); err != noErr) return err;
    if (container.CarriesNothing()) return Remove(spec);
    // A sidecar too big for Read would take the file's Finder information and resources
    // with it; the old one stays instead.
    const std::string bytes = container.Serialize();
    if (SInt64(bytes.size()) > kMaxSize) return fsDataTooBigErr;
    return CSafeSave::SaveWhole(FSSpec{spec.parent, std::string(kSidecarPrefix) + spec.name},
                                bytes);
}

OSErr CSidecar::SetEntry(const FSSpec& spec, UInt32 id, std::string bytes) {
    CAppleDouble container;
    if (OSErr err = Read(spec, container); err != noErr) return err;
    container.Set(id, std::move(bytes));
    return Write(spec, container);
}

OSErr CSidecar::Remove(const FSSpec& spec) {
    std::string path;
    if (OSErr err = PathFor(spec, path); err != noErr) return err;
    return unlink(path.c_str()) == 0 ? OSErr(noErr) : IgnoreMissing(pathutil::LastError());
}

OSErr CSidecar::Move(const FSSpec& from, const FSSpec& to) {
    std::string source;
    std::string destination;
    if (OSErr err = PathsFor(from, to, source, destination); err != noErr) return err;
    if (rename(source.c_str(), destination.c_str()) == 0) return noErr;
    return errno == ENOENT ? Remove(to) : pathutil::LastError();
}

OSErr CSidecar::Copy(const FSSpec& from, const FSSpec& to) {
    std::string source;
    std::string destination;
    if (OSErr err = PathsFor(from, to, source, destination); err != noErr) return err;
    std::error_code error;
    if (!std::filesystem::exists(source, error))
        return error ? OSErrFromErrno(error.value()) : Remove(to);
    std::filesystem::copy_file(source, destination,
                               std::filesystem::copy_options::overwrite_existing, error);
    return error ? OSErrFromErrno(error.value()) : OSErr(noErr);
}

bool CSidecar::IsWritable(const FSSpec& spec) {
    return !spec.parent.empty() && access(spec.parent.c_str(), W_OK) == 0;
}
