// The application's resources from the resources folder.
#include "platform/resources/CAppResources.h"

#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/CDataFork.h"
#include "platform/files/PathUtil.h"
#include "platform/resources/PictureResource.h"
#include "platform/resources/StringListResource.h"
#include "platform/resources/VersionResource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

namespace {

// Far beyond any picture or sound the application carries.
constexpr SInt64 kMaxSourceSize = 64 * 1024 * 1024;

struct TypeSource {
    std::string subfolder;
    std::string extension;
    CAppResources::Converter converter;
};

OSErr StringListFromSource(const std::string& source, std::string& resource) {
    std::vector<std::string> strings;
    std::size_t badLine = 0;
    if (OSErr err = StringListFromText(source, strings, badLine); err != noErr) {
        std::fprintf(stderr, "Vantorel: line %zu of a string list is malformed\n", badLine);
        return err;
    }
    resource = MakeStringListResource(strings);
    return noErr;
}

std::map<ResType, TypeSource>& Sources() {
    static std::map<ResType, TypeSource> sources{
        {kStringListType, {"strings", "txt", StringListFromSource}},
        {kPictureResourceType, {"pictures", "png", PictureFromPng}},
    };
    return sources;
}

// Resources made in code rather than read from files.
bool MakeBuiltIn(ResType type, SInt16 id, std::string& bytes) {
    if (type != kVersionType || id != kApplicationVersionID) return false;
    bytes = ApplicationVersionResource();
    return true;
}

std::string TypeFolderName(ResType type) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(type >> shift);
        if (std::isalnum(c) || c == '#' || c == '_' || c == '-') {
            name += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            name += escaped;
        }
    }
    return name;
}

// The first file, in name order, called "<id>" or "<id>.<anything>" in a folder.
std::string FindAnyExtension(const std::string& folder, const std::string& id) {
    std::error_code error;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == id || (name.starts_with(id) && name[id.size()] == '.'))
            matches.push_back(it->path().string());
    }
    return matches.empty() ? std::string() : *std::min_element(matches.begin(), matches.end());
}

OSErr ReadSource(const std::string& path, std::string& bytes) {
    const OSErr err = CDataFork::ReadWhole(path, kMaxSourceSize, bytes);
    return err == fnfErr ? OSErr(resNotFound) : err;
}

} // namespace

void CAppResources::RegisterType(ResType type, const std::string& subfolder,
                                 const std::string& extension, Converter converter) {
    Sources()[type] = TypeSource{subfolder, extension, std::move(converter)};
}

OSErr CAppResources::Load(ResType type, SInt16 id, std::string& bytes) {
    bytes.clear();
    if (MakeBuiltIn(type, id, bytes)) return noErr;
    const std::string folder = AppBundle::ResourceFolder();
    if (folder.empty()) return resNotFound;
    const std::string idName = std::to_string(id);
    const auto source = Sources().find(type);
    if (source == Sources().end()) {
        const std::string path =
            FindAnyExtension(pathutil::Join(folder, TypeFolderName(type)), idName);
        return path.empty() ? OSErr(resNotFound) : ReadSource(path, bytes);
    }
    const std::string path = pathutil::Join(pathutil::Join(folder, source->second.subfolder),
                                            idName + "." + source->second.extension);
    std::string sourceBytes;
    if (OSErr err = ReadSource(path, sourceBytes); err != noErr) return err;
    if (OSErr err = source->second.converter(sourceBytes, bytes); err != noErr) {
        std::fprintf(stderr, "Vantorel: cannot convert the resource file %s\n", path.c_str());
        bytes.clear();
        return err;
    }
    return noErr;
}
