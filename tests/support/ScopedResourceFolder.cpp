// A private resource folder for the length of a test.
#include "tests/support/ScopedResourceFolder.h"

#include "platform/bundle/AppBundle.h"

#include <filesystem>
#include <fstream>

ScopedResourceFolder::ScopedResourceFolder()
    : mPath(std::filesystem::canonical(mFolder.Path()).string()) {
    AppBundle::SetResourceFolder(mPath);
}

ScopedResourceFolder::~ScopedResourceFolder() {
    AppBundle::SetResourceFolder({});
}

void ScopedResourceFolder::Add(const std::string& relativePath, const std::string& bytes) const {
    const std::filesystem::path path = std::filesystem::path(mPath) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
