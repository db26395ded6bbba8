// Listing folder trees: entries, links and the once-per-folder walk.
#include "util/FolderTree.h"

#include "platform/EqualString.h"
#include "platform/Errors.h"
#include "platform/files/Aliases.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/PathUtil.h"

#include <algorithm>
#include <unordered_set>

namespace folder_tree {

namespace {

bool IsHiddenName(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

void Walk(const std::string& folder, const std::vector<std::string_view>& lastNames,
          const std::function<void(FolderEntry&)>& file, std::unordered_set<std::string>& visited) {
    // Linked folders can loop: each folder is visited once.
    if (folder.empty() || !visited.insert(folder).second) return;
    std::vector<FolderEntry> entries;
    ListEntries(folder, entries, lastNames);
    for (FolderEntry& entry : entries) {
        if (entry.isFolder) {
            Walk(entry.path, lastNames, file, visited);
        } else {
            file(entry);
        }
    }
}

} // namespace

std::string CanonicalFolder(const FSSpec& folder) {
    FSRef ref;
    Boolean isFolder = false;
    if (FSMakeFSRef(folder, &ref) != noErr || FSResolveAliasFile(&ref, true, &isFolder, nullptr) != noErr ||
        !isFolder)
        return {};
    return ref.path;
}

void ListEntries(const std::string& folder, std::vector<FolderEntry>& out,
                 const std::vector<std::string_view>& lastNames) {
    out.clear();
    if (folder.empty()) return;
    std::vector<DirectoryEntry> items;
    FSGetDirectoryEntries(FSRef{folder}, items);
    // The file system gives no order of its own: list by name, so that listings and
    // first-found-wins are the same on every machine.
    std::sort(items.begin(), items.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.ref.path < b.ref.path; });
    out.reserve(items.size());
    for (DirectoryEntry& item : items) {
        // Only links need resolving; the listing tells plain files from folders.
        Boolean isFolder = item.isFolder;
        if (item.isLink && FSResolveAliasFile(&item.ref, true, &isFolder, nullptr) != noErr) continue;
        FolderEntry entry{FSSpec{}, std::move(item.ref.path), bool(isFolder), item.hasSidecar || item.isLink};
        // The folder is canonical already; a link's target is canonical as resolved.
        pathutil::Split(entry.path, entry.spec.parent, entry.spec.name);
        if (IsHiddenName(entry.spec.name)) continue;
        // Only a sidecar can mark an entry invisible (a link's target may have one anywhere).
        FInfo info;
        if (entry.hasSidecar && FSpGetFInfo(entry.spec, &info) == noErr) {
            if ((info.fdFlags & kIsInvisible) != 0) continue;
            entry.type = info.fdType;
        }
        out.push_back(std::move(entry));
    }
    for (std::string_view name : lastNames) {
        auto found = std::find_if(out.begin(), out.end(), [name](const FolderEntry& entry) {
            return EqualString(entry.spec.name, name, false, false);
        });
        if (found == out.end()) continue;
        FolderEntry moved = std::move(*found);
        out.erase(found);
        out.push_back(std::move(moved));
    }
}

void WalkFiles(const FSSpec& folder, const std::vector<std::string_view>& lastNames,
               const std::function<void(FolderEntry&)>& file) {
    std::unordered_set<std::string> visited;
    Walk(CanonicalFolder(folder), lastNames, file, visited);
}

} // namespace folder_tree
