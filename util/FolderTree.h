// Listing folder trees of the libraries beside the program: a folder's visible entries
// with links resolved, in name order with chosen names moved last, and a depth-first walk
// that visits each folder once by its canonical path, so linked folders cannot loop.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct FolderEntry {
    FSSpec spec;      // the entry, or a link's target
    std::string path; // its canonical path
    bool isFolder = false;
    bool hasSidecar = false; // Finder information may stand beside it
    OSType type = 0;         // its Finder type, read with its flags (0 without a sidecar)
};

namespace folder_tree {

// The canonical path of an existing folder (a link to one resolved), empty otherwise.
std::string CanonicalFolder(const FSSpec& folder);
// The visible entries of a canonical folder, sorted by name; then, for each of lastNames
// in turn, the first entry of that name (case and diacritics ignored) moved to the end.
void ListEntries(const std::string& folder, std::vector<FolderEntry>& out,
                 const std::vector<std::string_view>& lastNames);
// Calls file for every file of the tree, depth first in listing order.
void WalkFiles(const FSSpec& folder, const std::vector<std::string_view>& lastNames,
               const std::function<void(FolderEntry&)>& file);

} // namespace folder_tree
