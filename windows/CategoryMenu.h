// What the palettes with a category popup share: the popup's items for category folders
// (each shown by its localized name, with maps both ways), finding the folder an item
// names, and the count text under the grid.
#pragma once

#include "platform/files/FSTypes.h"

#include <map>
#include <string>
#include <vector>

class LPopupButton;

namespace category_menu {

using NameMap = std::map<std::string, std::string>;

// Appends each folder's localized name to the popup (when there is one) and records
// folder name -> shown and shown -> folder name.
void Append(const std::vector<FSSpec>& folders, LPopupButton* popup, NameMap& nameToShown, NameMap& shownToName);
// The first folder whose name (case and diacritics ignored) is the item's text mapped back
// to its folder name (the text itself when unmapped); null when none.
const FSSpec* FolderOfItem(const std::string& text, const std::vector<FSSpec>& folders,
                           const NameMap& shownToName);
// The value of key; false when the map lacks it.
bool Lookup(const NameMap& map, const std::string& key, std::string& value);
// String 72, a format with one "%d", for the count.
std::string CountText(SInt32 count);

} // namespace category_menu
