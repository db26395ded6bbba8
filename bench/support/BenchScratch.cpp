// The benchmark program's private folder under the system's temporary folder.
#include "bench/support/BenchScratch.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the benchmark's files");
        mPath = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace

const std::filesystem::path& BenchScratchFolder() {
    static const Folder folder;
    return folder.Path();
}
