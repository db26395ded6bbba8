// A fresh temporary folder that stands in for the application's resource folder while it
// lives, with a helper to put files into it.
#pragma once

#include "tests/support/ScratchFolder.h"

#include <string>

class ScopedResourceFolder {
public:
    ScopedResourceFolder();
    ~ScopedResourceFolder(); // restores the default resource folder

    ScopedResourceFolder(const ScopedResourceFolder&) = delete;
    ScopedResourceFolder& operator=(const ScopedResourceFolder&) = delete;

    // The folder's canonical path, without a trailing slash.
    const std::string& Path() const { return mPath; }
    // Writes bytes to the file at relativePath, making its folders.
    void Add(const std::string& relativePath, const std::string& bytes) const;

private:
    ScratchFolder mFolder;
    std::string mPath;
};
