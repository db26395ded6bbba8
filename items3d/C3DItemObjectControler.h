// C3DItemObjectControler: the item library: the item files under the folder "data"
// beside the program (its subfolders "Structure", "Train" and "Track" and their category
// folders), a map from file name to full path, and reading an item file's header and icon
// without loading it.
#pragma once

#include "items3d/C3DItemObjectRecords.h"
#include "platform/MacTypes.h"
#include "platform/Memory.h"
#include "platform/files/FSTypes.h"

#include <map>
#include <string>
#include <vector>

class C3DItemObject;

class C3DItemObjectControler {
public:
    C3DItemObjectControler() = delete;

    // The folder kinds, named by the item browsers' window codes, in indexing order.
    static constexpr UInt32 kStructureFolder = FOUR_CHAR_CODE("3dSW");
    static constexpr UInt32 kTrainFolder = FOUR_CHAR_CODE("3dTW");
    static constexpr UInt32 kTrackFolder = FOUR_CHAR_CODE("3dRW");
    static constexpr char const* kLibraryFolderName = "data";

    using NameMap = std::map<std::string, std::string, std::less<>>;

    // The folder of the kind inside "data" beside the program ("data" itself for any
    // other code).
    static bool FindC3DItemObjectFolder(UInt32 kind, FSSpec& out);
    // The visible entries of a folder (links resolved), with the category folders
    // "Monorail", "Road", "Automobile", "Others" and "User Items" moved to the end.
    static void CollectFolderFileFSSpec(const FSSpec& folder, std::vector<FSSpec>& out);
    // Appends the item files of a folder tree, depth first; each folder is visited once.
    static void CollectC3DItemObjectFSSpec(const FSSpec& folder, std::vector<FSSpec>& out);
    // An item file of a walk with the header its check read, each file opened once (zero,
    // code 0, when the file is shorter than a header).
    struct ItemFile {
        FSSpec spec;
        C3DItemObjectHeader_0200 header;
    };
    // The same walk giving each file with its header.
    static void CollectC3DItemObjectFiles(const FSSpec& folder, std::vector<ItemFile>& out);
    // Builds the name map when never built or when forced; returns its size.
    static SInt32 InitC3DItemObjectFullPath(bool force);
    // Rebuilds the map inside the critical section and refreshes what shows the library.
    static void UpdateC3DItemObjectMap();
    // The full path of a file name, empty when it is not in the library. The result lives
    // in a string of the function that the next call overwrites.
    static const std::string& GetC3DItemObjectFullPath(std::string_view name);
    static NameMap& GetC3DItemObjectNameFileFullPathMap();
    static C3DItemObject* FindC3DItemObjectMapItem(const FSSpec& file);

    // Header peek: the first 548 bytes of an item file. False unless 548 bytes came; a
    // file of another code leaves the header zero (code 0) and still gives true.
    static bool LoadArchiveC3DItemObjectHeader(const char* path, C3DItemObjectHeader_0200& header);
    static bool LoadArchiveC3DItemObjectHeader(const FSSpec& file,
                                               C3DItemObjectHeader_0200& header);
    // The icon bytes of an item file; true when there are some.
    static bool LoadArchiveIconData(const char* path, std::string& out);
    static bool LoadArchiveIconDataByName(std::string_view name, std::string& out);
    // The icon of an item file (or of a library name) as a new picture that the caller
    // disposes of: picture bytes copied, PNG bytes converted; null for anything else.
    static Handle LoadArchiveIconDataH(const FSSpec& file);
    static Handle LoadArchiveIconDataH(std::string_view name);
    // Fits the item's icon picture into the frame, keeping its proportions, at (0, 0).
    static void resizeIconData(C3DItemObject* item, Rect& frame);
};
