// Model packages: a KMZ file or zipped COLLADA is a zip archive with a "doc.kml" at its
// root whose first Link/href names the COLLADA file; a zipped COLLADA file (".zae") names
// it in "manifest.xml" (dae_root) or holds it alone at its root. KMZ unpacks the package into a folder,
// follows the link, reads the model and points its texture images at the unpacked files.
#pragma once

#include "items3d/import/XmlFile.h"
#include "platform/Errors.h"
#include "platform/MacTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GLModel;

// A KML document, read only as far as its first link.
class KML : public XmlFile {
public:
    // The text of the first "href" beneath the first "Link"; empty when there is none.
    std::string getLinkHref();
};

class KMZ : public XmlFile {
public:
    static bool isKmz(const char* path);
    // Reads the package at path into model, unpacking it into folder: 1 or 0. unpackError,
    // when given, receives GetUnpackError.
    static int KmzReadFile(const char* path, GLModel* model, const char* folder,
                           OSErr* unpackError = nullptr);
    int load(const std::string& path, GLModel* model, const char* folder);
    // Why the last load could not write all of the package's files into its folder (a full
    // disk, say); noErr when it could.
    OSErr GetUnpackError() const { return mUnpackError; }
    // folder + "/" + the first entry named exactly name; empty when there is none.
    std::string findEntryPath(const char* name) const;
    // The package's COLLADA file as a path inside it: the link of "doc.kml", else, for a
    // package at a ".zae" path, the root of "manifest.xml" or the first ".dae" entry at the
    // root; empty when none.
    std::string findColladaHref(const std::string& path);

    // Where an image reference of the COLLADA file at daePath points inside the package
    // folder: relative to the COLLADA file's folder, percent-decoded, "file:" allowed.
    // None for a reference that leaves the folder.
    static std::optional<std::string> ResolveInPackage(const std::string& folder,
                                                       const std::string& daeFolder,
                                                       const std::string& reference);

private:
    std::unique_ptr<KML> mKml;
    std::string mPath;
    std::string mFolder;
    std::vector<std::string> mEntries;
    std::string mLinkHref;
    OSErr mUnpackError = noErr;
};
