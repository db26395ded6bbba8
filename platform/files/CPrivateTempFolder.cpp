// The private temporary folder of the process.
#include "platform/files/CPrivateTempFolder.h"

#include "platform/Errors.h"
#include "platform/files/PathUtil.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kNameTemplate = "vantorel-XXXXXX";
constexpr const char* kDefaultTempRoot = "/tmp";

struct State {
    std::string path;
    pid_t owner = 0; // a forked child must not remove its parent's folder
    bool removalRegistered = false;
};

State& TheState() {
    static State state;
    return state;
}

void RemoveAtExit() {
    State& state = TheState();
    if (state.path.empty() || state.owner != getpid()) return;
    std::error_code ignored;
    std::filesystem::remove_all(state.path, ignored);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string CPrivateTempFolder::ParentPath() {
    const char* root = std::getenv("TMPDIR");
    return root != nullptr && *root != '\0' ? root : kDefaultTempRoot;
}

OSErr CPrivateTempFolder::GetPath(std::string& path) {
    State& state = TheState();
    if (state.path.empty() || state.owner != getpid() || !IsFolder(state.path)) {
        std::string pattern = pathutil::Join(ParentPath(), kNameTemplate);
        if (mkdtemp(pattern.data()) == nullptr) return pathutil::LastError();
        state.path = pattern;
        state.owner = getpid();
        if (!state.removalRegistered && std::atexit(RemoveAtExit) == 0)
            state.removalRegistered = true;
    }
    path = state.path;
    return noErr;
}
