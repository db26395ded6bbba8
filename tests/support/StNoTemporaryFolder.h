// Takes the process's private temporary folder away for a scope and points TMPDIR where no
// folder can be made, as on a system whose temporary disk is gone or read-only; both are
// put back afterwards.
#pragma once

#include "platform/files/CPrivateTempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

class StNoTemporaryFolder {
public:
    // No folder can be made below a file, not even by root.
    static constexpr const char* kUnusableRoot = "/dev/null";

    StNoTemporaryFolder() {
        if (CPrivateTempFolder::GetPath(mFolder) == noErr)
            std::rename(mFolder.c_str(), Aside().c_str());
        if (const char* root = std::getenv("TMPDIR")) mOldRoot = root;
        setenv("TMPDIR", kUnusableRoot, 1);
    }
    ~StNoTemporaryFolder() {
        if (mOldRoot)
            setenv("TMPDIR", mOldRoot->c_str(), 1);
        else
            unsetenv("TMPDIR");
        if (!mFolder.empty()) std::rename(Aside().c_str(), mFolder.c_str());
    }
    StNoTemporaryFolder(const StNoTemporaryFolder&) = delete;
    StNoTemporaryFolder& operator=(const StNoTemporaryFolder&) = delete;

private:
    std::string Aside() const { return mFolder + "-aside"; }

    std::string mFolder;
    std::optional<std::string> mOldRoot;
};
