// Helpers of the text model reader tests (DXF, RIB, VRML): streams over given text or
// files, and where Debian's test models and example files live.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace textimport {

inline const std::string kAssimpModels = "/usr/share/assimp/models";
inline const std::string kWhiteduneExamples = "/usr/share/doc/whitedune/examples";

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, CloseFile>;

// A stream at the start of a temporary file holding the text.
FilePtr TextStream(std::string_view text);
// A stream over the file at path (null when it cannot be opened).
FilePtr FileStream(const std::string& path);

} // namespace textimport
