// Why a file cannot be written: each cause told apart by what a save there meets, and the
// place left as it was.
#include "platform/Errors.h"
#include "platform/files/Writability.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr UInt64 kFileBytes = 4096;
constexpr const char* kSmallDisk = "size=64k";

// Runs check in a child process with mounts of its own; nullopt when this process may not
// mount (an ordinary user), else whether check passed.
std::optional<bool> WithOwnMounts(const std::function<bool()>& check) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const bool mayMount = unshare(CLONE_NEWNS) == 0 &&
                              mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        const char answer = !mayMount ? 's' : check() ? 'y' : 'n';
        (void)!write(pipeFds[1], &answer, 1);
        _exit(0);
    }
    close(pipeFds[1]);
    char answer = 'n';
    const bool heard = child > 0 && read(pipeFds[0], &answer, 1) == 1;
    close(pipeFds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (heard && answer == 's') return std::nullopt;
    return heard && answer == 'y';
}

// Fills the disk that holds folder with one file until it takes no more.
void Fill(const std::string& folder) {
    const int fd = open((folder + "/filler").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    const std::string block(kFileBytes, 'x');
    while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) close(fd);
}

TEST(Writability, EachCauseIsToldApart) {
    ScratchFolder scratch;
    scratch.Write("plain", "");
    scratch.Write("kept", "old");
    ASSERT_EQ(mkdir(scratch.PathOf("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scratch.PathOf("locked").c_str(), 0555), 0);
    ASSERT_EQ(symlink(scratch.PathOf("gone/prefs.ini").c_str(), scratch.PathOf("stale").c_str()), 0);
    ASSERT_EQ(symlink("back", scratch.PathOf("loop").c_str()), 0);
    ASSERT_EQ(symlink("loop", scratch.PathOf("back").c_str()), 0);
    ASSERT_EQ(symlink("folder", scratch.PathOf("to-folder").c_str()), 0);
    const std::vector<std::string> names = scratch.Names();
    const struct {
        std::string path;
        OSErr why;
    } cases[] = {
        {scratch.PathOf("kept"), noErr},
        {scratch.PathOf("new.ini"), noErr},
        {scratch.PathOf("gone/prefs.ini"), dirNFErr},
        {scratch.PathOf("plain/prefs.ini"), dirNFErr},
        {scratch.PathOf("stale"), dirNFErr},
        {scratch.PathOf("loop"), linkLoopErr},
        {scratch.PathOf("loop/prefs.ini"), linkLoopErr},
        {scratch.PathOf("folder"), notAFileErr},
        {scratch.PathOf("to-folder"), notAFileErr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WhyNotWritable(c.path, kFileBytes), c.why) << c.path;
    EXPECT_TRUE(RunUnprivileged([&] { return WhyNotWritable(scratch.PathOf("locked/prefs.ini"), kFileBytes) == permErr; }));
    {
        StFileSizeLimit limit(kFileBytes / 2);
        EXPECT_EQ(WhyNotWritable(scratch.PathOf("new.ini"), kFileBytes), fsDataTooBigErr);
    }
    // Nothing was written or left behind.
    EXPECT_EQ(scratch.Names(), names);
    EXPECT_EQ(scratch.Read("kept"), "old");
}

TEST(Writability, AFullDiskAndAReadOnlyDiskAreToldApart) {
    ScratchFolder scratch;
    ASSERT_EQ(mkdir(scratch.PathOf("full").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scratch.PathOf("read-only").c_str(), 0755), 0);
    const std::optional<bool> passed = WithOwnMounts([&] {
        const std::string full = scratch.PathOf("full");
        const std::string readOnly = scratch.PathOf("read-only");
        if (mount("tmpfs", full.c_str(), "tmpfs", 0, kSmallDisk) != 0 ||
            mount("tmpfs", readOnly.c_str(), "tmpfs", MS_RDONLY, kSmallDisk) != 0)
            return false;
        Fill(full);
        return WhyNotWritable(full + "/prefs.ini", kFileBytes) == dskFulErr &&
               WhyNotWritable(readOnly + "/prefs.ini", kFileBytes) == wPrErr;
    });
    if (!passed) GTEST_SKIP() << "this user may not mount a disk of its own";
    EXPECT_TRUE(*passed);
}

} // namespace
