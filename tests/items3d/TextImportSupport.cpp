// Helpers of the text model reader tests.
#include "tests/items3d/TextImportSupport.h"

namespace textimport {

FilePtr TextStream(std::string_view text) {
    FilePtr file(std::tmpfile());
    if (!file) return file;
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    return file;
}

FilePtr FileStream(const std::string& path) {
    return FilePtr(std::fopen(path.c_str(), "rb"));
}

} // namespace textimport
