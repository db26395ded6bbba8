// Save by rename.
#include "platform/files/CSafeSave.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "platform/files/CForkTable.h"
#include "platform/files/CSidecar.h"
#include "platform/files/ForkIO.h"
#include "platform/files/PathUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A hidden name that differs on every try, so that a name taken meanwhile is skipped.
constexpr const char* kTempPrefix = ".vantorel-save-";
constexpr int kTempNameTries = 100;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

std::string RandomSuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kDigits) - 2);
    constexpr int kLength = 10;
    std::string suffix;
    for (int i = 0; i < kLength; ++i)
        suffix += kDigits[pick(generator)];
    return suffix;
}

// Makes the rename lasting; a failure here no longer endangers either copy.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Saving through a symbolic link replaces the file it points to and keeps the link.
void FollowLink(FSSpec& destination, std::string& path) {
    struct stat link {};
    char resolved[PATH_MAX];
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) ||
        realpath(path.c_str(), resolved) == nullptr)
        return;
    FSSpec target;
    if (FSPathMakeFSSpec(resolved, &target) == noErr) {
        destination = target;
        path = resolved;
    }
}

} // namespace

CSafeSave::~CSafeSave() {
    Discard();
}

std::string CSafeSave::TempPath() const {
    return pathutil::Join(mDestination.parent, mTempName);
}

FSSpec CSafeSave::Temporary() const {
    return FSSpec{mDestination.parent, mTempName};
}

OSErr CSafeSave::CreateTemporary(int& fd) {
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        mTempName = kTempPrefix + RandomSuffix();
        fd = open(TempPath().c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) return noErr;
        if (errno != EEXIST) {
            const OSErr err = errno == ENOENT ? OSErr(dirNFErr) : pathutil::LastError();
            mTempName.clear();
            return err;
        }
    }
    mTempName.clear();
    return dupFNErr;
}

OSErr CSafeSave::Begin(SInt16* refNum) {
    std::string destination;
    if (OSErr err = FSMakePath(mDestination, destination); err != noErr) return err;
    if (refNum == nullptr || mDestination.name.empty() || mOpen || !mTempName.empty())
        return paramErr;
    FollowLink(mDestination, destination);
    // A file the user may not write stays as it is, as a write in place would.
    if (access(destination.c_str(), F_OK) == 0 && access(destination.c_str(), W_OK) != 0)
        return pathutil::LastError();
    int fd = -1;
    if (OSErr err = CreateTemporary(fd); err != noErr) return err;
    struct stat old {};
    mReplacing = stat(destination.c_str(), &old) == 0;
    if (mReplacing)
        fchmod(fd, old.st_mode & kPermissionBits); // best effort: the data is what counts
    if (OSErr err = CForkTable::Add(std::make_unique<CDataFork>(fd, true), &mRefNum);
        err != noErr) {
        unlink(TempPath().c_str());
        mTempName.clear();
        return err;
    }
    mOpen = true;
    *refNum = mRefNum;
    return noErr;
}

OSErr CSafeSave::Commit() {
    COpenFork* fork = mOpen ? CForkTable::Find(mRefNum) : nullptr;
    if (fork == nullptr) {
        Discard();
        return rfNumErr;
    }
    OSErr err = fork->WriteError();
    if (err == noErr) err = fork->Flush();
    mOpen = false;
    const OSErr closeErr = FSClose(mRefNum);
    if (err == noErr) err = closeErr;
    std::string destination;
    if (err == noErr) err = FSMakePath(mDestination, destination);
    if (err == noErr && rename(TempPath().c_str(), destination.c_str()) != 0)
        err = pathutil::LastError();
    if (err != noErr) {
        Discard();
        return err;
    }
    const FSSpec temporary = Temporary();
    mTempName.clear();
    if (mSidecar == Sidecar::kOfTemporary) {
        // The file's new contents are in place; its sidecar follows them.
        err = CSidecar::Move(temporary, mDestination);
    } else if (!mReplacing && !CSidecar::IsSidecarName(mDestination.name)) {
        // A new file must not take on the sidecar of one removed behind our back. The save
        // itself is done; a sidecar that cannot be removed only keeps stale information.
        CSidecar::Remove(mDestination);
    }
    SyncFolder(mDestination.parent);
    return err;
}

void CSafeSave::Discard() {
    if (mOpen) {
        FSClose(mRefNum);
        mOpen = false;
    }
    if (!mTempName.empty()) {
        unlink(TempPath().c_str());
        if (mSidecar == Sidecar::kOfTemporary) CSidecar::Remove(Temporary());
        mTempName.clear();
    }
}

OSErr CSafeSave::SaveWhole(const FSSpec& destination, std::string_view bytes) {
    if (bytes.size() > std::size_t(std::numeric_limits<SInt32>::max())) return fsDataTooBigErr;
    CSafeSave save(destination);
    SInt16 refNum = 0;
    if (OSErr err = save.Begin(&refNum); err != noErr) return err;
    SInt32 count = SInt32(bytes.size());
    if (OSErr err = FSWrite(refNum, &count, bytes.data()); err != noErr) return err;
    return save.Commit();
}
