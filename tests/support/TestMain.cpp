// The main of every test program, and the sanitizer defaults that every test program
// runs with, so that a test behaves the same run from CTest or by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" {

// The sanitizer runtimes call these before main. The leak suppressions (for Mesa and Qt
// only) are listed, with the reasons, in tests/sanitizer/lsan.supp.
const char* __lsan_default_options() {
    return "suppressions=" VANTOREL_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"

namespace {

// Qt warns on standard error when the session names no runtime folder (XDG_RUNTIME_DIR), at
// its first start in a process, which lands in whatever case starts Qt first: a test that
// checks standard error would pass or fail by the order of the cases and by the machine.
// A run without one gets a private folder (made owner-only, as Qt requires) for its
// lifetime.
class StPrivateRuntimeFolder {
public:
    StPrivateRuntimeFolder() {
        const char* given = std::getenv("XDG_RUNTIME_DIR");
        if (given != nullptr && *given != '\0') return;
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-runtime-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        mFolder = pattern;
        setenv("XDG_RUNTIME_DIR", mFolder.c_str(), 1);
    }
    ~StPrivateRuntimeFolder() {
        if (mFolder.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    StPrivateRuntimeFolder(const StPrivateRuntimeFolder&) = delete;
    StPrivateRuntimeFolder& operator=(const StPrivateRuntimeFolder&) = delete;

private:
    std::string mFolder;
};

} // namespace

int main(int argc, char** argv) {
    // Tests never need a display: Qt draws offscreen unless a test run chooses otherwise
    // (window tests run under xvfb-run with the xcb platform).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Mesa writes compiled shaders to its disk cache on a thread of its own that may still
    // be at work when the program ends, where the leak checker's final stop of all threads
    // can fall over it: tests compile their shaders afresh.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    const StPrivateRuntimeFolder runtime;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
