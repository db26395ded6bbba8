// The benchmark program's own folder for the files it makes: private to this process, so
// that runs side by side never write the same file, and removed when the program ends.
#pragma once

#include <filesystem>

const std::filesystem::path& BenchScratchFolder();
