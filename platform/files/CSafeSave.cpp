// Save by rename.
#include "platform/files/CSafeSave.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "platform/files/CForkTable.h"
#include "platform/files/CSidecar.h"
#include "platform/files/ForkIO.h"
#include "platform/files/PathUtil.h"
#include "platform/files/SymbolicLinks.h"

#include <cerrno>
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

// Puts a temporary file's sidecar in place of its destination's just before the file
// itself takes its place: the old sidecar steps aside under a hidden name and comes back
// when the file's rename fails, so that the destination is whole either way.
class SidecarSwap {
public:
    OSErr Begin(const FSSpec& temporary, const FSSpec& destination, const std::string& tempPath) {
        if (OSErr err = CSidecar::PathFor(temporary, mNew); err != noErr) return err;
        if (OSErr err = CSidecar::PathFor(destination, mOld); err != noErr) return err;
        struct stat old {};
        if (lstat(mOld.c_str(), &old) == 0) {
            // Only a sidecar that is a file can be set aside and brought back.
            if (S_ISLNK(old.st_mode)) return CSidecar::kPlaceLinkedErr;
            if (!S_ISREG(old.st_mode)) return CSidecar::kPlaceTakenErr;
            mAside = tempPath + kAsideSuffix;
            if (rename(mOld.c_str(), mAside.c_str()) != 0) {
                mAside.clear();
                return pathutil::LastError();
            }
        }
        mStarted = true;
        if (rename(mNew.c_str(), mOld.c_str()) == 0 || errno == ENOENT) return noErr;
        const OSErr err = pathutil::LastError();
        Undo();
        return err;
    }
    // The file did not follow: the old sidecar comes back over the new one, or the new one
    // goes when there was none. An old sidecar that cannot come back stays aside, not lost.
    void Undo() {
        if (!mStarted) return;
        if (mAside.empty())
            unlink(mOld.c_str());
        else if (rename(mAside.c_str(), mOld.c_str()) == 0)
            mAside.clear();
        mStarted = false;
    }
    // The file followed: the old sidecar is no longer needed.
    void Finish() {
        if (!mAside.empty()) unlink(mAside.c_str());
        mAside.clear();
        mStarted = false;
    }

private:
    static constexpr const char* kAsideSuffix = ".sidecar";
    std::string mNew;
    std::string mOld;
    std::string mAside;
    bool mStarted = false;
};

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
    // Through a symbolic link the file it leads to is replaced, never the link.
    if (OSErr err = FollowLinks(mDestination, destination); err != noErr) return err;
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
    SidecarSwap swap;
    if (err == noErr && mSidecar == Sidecar::kOfTemporary)
        err = swap.Begin(Temporary(), mDestination, TempPath());
    if (err == noErr && rename(TempPath().c_str(), destination.c_str()) != 0)
        err = pathutil::LastError();
    if (err != noErr) {
        swap.Undo();
        Discard();
        return err;
    }
    mTempName.clear();
    swap.Finish();
    // A new file must not take on the sidecar of one removed behind our back. The save
    // itself is done; a sidecar that cannot be removed only keeps stale information.
    if (mSidecar == Sidecar::kKeep && !mReplacing && !CSidecar::IsSidecarName(mDestination.name))
        CSidecar::Remove(mDestination);
    SyncFolder(mDestination.parent);
    return noErr;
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
