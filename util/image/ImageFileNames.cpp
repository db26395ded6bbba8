// Formats known by their names: TGA and PCX extensions.
#include "util/image/GIFFile.h"

#include "platform/PascalString.h"
#include "util/FSpUtil.h"

#include <cctype>
#include <string>

namespace {

// Tells TGA and PCX files by name alone, without opening them. The checks pass their extension
// list to HasExtension, which compares the whole extension in upper case and answers false for a
// null name. A fork number brings no name with it, so isTGAFileRefNum answers false.
bool HasExtension(const unsigned char* name, std::initializer_list<const char*> extensions) {
    if (name == nullptr) return false;
    Str255 extension{};
    GetFileExtention(name, extension);
    std::string found = PascalToString(extension);
    // toupper takes unsigned char values; a plain char above 127 may be negative.
    for (char& c : found)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const char* e : extensions)
        if (found == e) return true;
    return false;
}

} // namespace

bool checkTGAExtention(const unsigned char* name) {
    return HasExtension(name, {"TGA", "TARG"});
}

bool checkPCXExtention(const unsigned char* name) {
    return HasExtension(name, {"PCX"});
}

bool isTGAFileRefNum(SInt16) {
    return false;
}

bool isTGAFileFSSpec(const FSSpec& file) {
    Str255 name;
    StringToPascal(file.name, name);
    return checkTGAExtention(name);
}

bool isTGAFilePath(const unsigned char* path) {
    return checkTGAExtention(path);
}
