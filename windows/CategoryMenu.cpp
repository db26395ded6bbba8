// The category popup's items, their folders and the count text.
#include "windows/CategoryMenu.h"

#include "platform/EqualString.h"
#include "platform/ui/LBevelButton.h"
#include "util/CMiscUtil.h"
#include "util/Misc.h"

#include <algorithm>

namespace category_menu {

namespace {

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kCountString = 72;

} // namespace

void Append(const std::vector<FSSpec>& folders, LPopupButton* popup, NameMap& nameToShown, NameMap& shownToName) {
    // Without a popup the maps are left untouched as well.
    if (popup == nullptr) return;
    for (const FSSpec& folder : folders) {
        std::string shown;
        CMiscUtil::LocalizedString(folder.name.c_str(), nullptr, shown);
        // Folders that share a localized name share one entry here, which holds the last folder's
        // name.
        shownToName[shown] = folder.name;
        nameToShown[folder.name] = shown;
        popup->AppendMenuItem(shown);
    }
}

const FSSpec* FolderOfItem(const std::string& text, const std::vector<FSSpec>& folders,
                           const NameMap& shownToName) {
    std::string name = text;
    // Lookup leaves its output alone on a miss, so an unmapped text is itself taken as the folder
    // name.
    Lookup(shownToName, text, name);
    const auto folder = std::find_if(folders.begin(), folders.end(),
                                     [&](const FSSpec& entry) { return EqualString(entry.name, name, false, false); });
    // The pointer leads into the caller's vector and is valid only until that vector changes or
    // goes away.
    return folder != folders.end() ? &*folder : nullptr;
}

bool Lookup(const NameMap& map, const std::string& key, std::string& value) {
    const auto found = map.find(key);
    if (found == map.end()) return false;
    value = found->second;
    return true;
}

std::string CountText(SInt32 count) {
    std::string format;
    Misc::LoadResorceCString(kStringList, kCountString, format);
    const size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    // Only the first "%d" is replaced, by hand: "%d items" with 12 becomes "12 items". A marker at
    // the very end is fine, since substr at the string's length gives an empty string.
    return format.substr(0, at) + std::to_string(count) + format.substr(at + 2);
}

} // namespace category_menu
