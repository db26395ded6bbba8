// Model packages: unpacking, the link in "doc.kml" (or a zipped COLLADA file's manifest),
// the COLLADA file and its textures.
#include "items3d/import/KMZ.h"

#include "items3d/import/Collada.h"
#include "items3d/import/GLModel.h"
#include "items3d/import/ImportText.h"
#include "items3d/import/ZipExtract.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Loads a zipped model package: load lists the archive's entries, unpacks them into the caller's
// folder, picks the COLLADA file, has Collada read it and gives the model the paths of its
// unpacked textures. mFolder and mEntries must be filled before findColladaHref runs, since
// findEntryPath joins the one to a name from the other. The link to the COLLADA file and the image
// references go through ResolveInPackage, which compares path text to keep the result beneath the
// folder. A step that fails ends the load with 0.
constexpr char kDocumentName[] = "doc.kml";
constexpr char kManifestName[] = "manifest.xml";
constexpr char kManifestRoot[] = "dae_root";
constexpr char kColladaSuffix[] = ".dae";
constexpr char kZippedColladaSuffix[] = ".zae";
constexpr char kFileScheme[] = "file:";
constexpr char kLocalHost[] = "//";
constexpr int kHexBase = 16;

bool EndsWith(const char* path, const char* suffix) {
    if (path == nullptr)
        return false;
    const std::size_t length = std::strlen(path), size = std::strlen(suffix);
    return length >= size && std::strcmp(path + length - size, suffix) == 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %XX escapes decoded; a malformed escape stays as written.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the sign, so "%2" at the end of the text is copied
        // unchanged. For "%20", high is 2 and low is 0, and 2 * 16 + 0 = 32 gives a space.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out.push_back(static_cast<char>(high * kHexBase + low));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The path inside folder that `relative` names from `base`, or none when it leaves folder.
std::optional<std::string> Inside(const std::string& folder, const std::string& base,
                                  const std::string& relative) {
    // An absolute path would replace base in the join below, and a NUL would cut the name short
    // once it is passed on as a C string.
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos)
        return std::nullopt;
    const fs::path root = fs::path(folder).lexically_normal();
    const fs::path target = (fs::path(base) / relative).lexically_normal();
    // With folder "/t/p" and base "/t/p/models", "../images/a.png" becomes "/t/p/images/a.png" and
    // leaves "images/a.png", which is accepted. "../../x" becomes "/t/x" and leaves "../x", which
    // is refused. A rest of "." is the folder itself, not a file in it.
    const fs::path rest = target.lexically_relative(root);
    if (rest.empty() || *rest.begin() == ".." || *rest.begin() == ".")
        return std::nullopt;
    return target.string();
}

} // namespace

std::string KML::getLinkHref() {
    XmlFile::Item* link = searchItem("Link");
    // The null check matters: searchItem takes a null start as the root and would then find an
    // "href" outside any "Link".
    XmlFile::Item* href = link != nullptr ? searchItem("href", link) : nullptr;
    return href != nullptr ? import_text::Trimmed(href->textRef()) : std::string();
}

bool KMZ::isKmz(const char* path) {
    return EndsWith(path, ".kmz");
}

int KMZ::KmzReadFile(const char* path, GLModel* model, const char* folder, OSErr* unpackError) {
    KMZ package;
    const int result = path != nullptr ? package.load(path, model, folder) : 0;
    if (unpackError != nullptr)
        *unpackError = package.GetUnpackError();
    return result;
}

std::string KMZ::findEntryPath(const char* name) const {
    for (const std::string& entry : mEntries)
        if (entry == name)
            return mFolder + "/" + entry;
    return {};
}

std::optional<std::string> KMZ::ResolveInPackage(const std::string& folder,
                                                 const std::string& daeFolder,
                                                 const std::string& reference) {
    // Decoding comes before the checks, so that an escaped ".." or "/" is judged as the character
    // it stands for.
    std::string path = PercentDecoded(reference);
    if (path.rfind(kFileScheme, 0) == 0) {
        path.erase(0, std::strlen(kFileScheme));
        if (path.rfind(kLocalHost, 0) == 0)
            return std::nullopt;  // an absolute or remote file
    }
    return Inside(folder, daeFolder, path);
}

// Needs mKml, which load creates after unpacking. A "doc.kml" that is present decides alone: if it
// cannot be read or has no link, the result is empty and the manifest is not tried.
std::string KMZ::findColladaHref(const std::string& path) {
    const std::string document = findEntryPath(kDocumentName);
    if (!document.empty())
        return mKml->load(document.c_str()) != 0 ? mKml->getLinkHref() : std::string();
    // Only a zipped COLLADA file may do without "doc.kml": its manifest names the root
    // file, or its only COLLADA file stands at the root.
    if (!EndsWith(path.c_str(), kZippedColladaSuffix)) return {};
    const std::string manifest = findEntryPath(kManifestName);
    if (!manifest.empty()) {
        XmlFile::Item* root = mKml->load(manifest.c_str()) != 0 ? mKml->searchItem(kManifestRoot) : nullptr;
        return root != nullptr ? import_text::Trimmed(root->textRef()) : std::string();
    }
    for (const std::string& entry : mEntries)
        if (entry.find('/') == std::string::npos && EndsWith(entry.c_str(), kColladaSuffix))
            return entry;
    return {};
}

int KMZ::load(const std::string& path, GLModel* model, const char* folder) {
    mKml.reset();
    mFolder.clear();
    mEntries.clear();
    mUnpackError = noErr;
    mPath = path;
    if (zipfile::get_list_zip(path.c_str(), mEntries) != 0 || folder == nullptr)
        return 0;
    mFolder = folder;
    // On failure mUnpackError keeps the reason for GetUnpackError, and no model is read from a
    // partly unpacked folder.
    if (zipfile::extract_zip(path.c_str(), folder, &mUnpackError) != 0)
        return 0;
    mKml = std::make_unique<KML>();
    mLinkHref = findColladaHref(path);
    if (mLinkHref.empty())
        return 0;
    // The link is a URL like the texture references: "./duck%20zae.dae" names "duck zae.dae".
    const std::optional<std::string> daePath = ResolveInPackage(mFolder, mFolder, mLinkHref);
    if (!daePath)
        return 0;
    std::unique_ptr<Collada> reader(Collada::ColladaReadFile(daePath->c_str(), model));
    if (!reader)
        return 0;
    // Image references are relative to the COLLADA file, which may lie in a subfolder of the
    // package. Those that do not resolve are skipped without failing the load.
    const std::string daeFolder = fs::path(*daePath).parent_path().string();
    for (const auto& [id, reference] : reader->imageMap())
        if (std::optional<std::string> image = ResolveInPackage(mFolder, daeFolder, reference))
            model->setTextureFilePath(id, *image);
    model->setFileName(path);
    return 1;
}
