// A contextual menu as data: commands with their texts, enabling and marks, dividers and
// submenus. The attachment that shows it fills it, asks the target about each command,
// then hands it to the presenter: a QMenu at the pointer, or a test's script.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/UITypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ContextMenu;

struct ContextMenuItem {
    // cmd_Nothing with no text and no submenu, or the text "-": a divider.
    CommandT command = cmd_Nothing;
    std::string text;
    Boolean enabled = true;
    // 0: no mark; any other value shows a check mark.
    UInt16 mark = 0;
    std::shared_ptr<ContextMenu> submenu;

    Boolean IsDivider() const {
        return (command == cmd_Nothing && text.empty() && submenu == nullptr) || IsMenuDividerText(text);
    }
};

class ContextMenu {
public:
    // A position after every item.
    static constexpr SInt16 kAtEnd = 32000;

    explicit ContextMenu(ResIDT menuID = 0) : mMenuID(menuID) {}

    ResIDT GetMenuID() const { return mMenuID; }
    SInt16 CountItems() const { return SInt16(mItems.size()); }
    // Inserts after the 1-based item afterItem (0: first; past the end: last); a command
    // of cmd_Nothing inserts a divider. Returns the new item's number.
    SInt16 AddCommand(CommandT command, const std::string& text, SInt16 afterItem = kAtEnd);
    SInt16 AddDivider(SInt16 afterItem = kAtEnd) { return AddCommand(cmd_Nothing, {}, afterItem); }
    // The item of the 1-based number; null outside 1 to the count.
    ContextMenuItem* Item(SInt16 number);
    const std::vector<ContextMenuItem>& Items() const { return mItems; }
    // The number of the first item with the command, 0 when none.
    SInt16 FindCommand(CommandT command) const;
    // Drops dividers at the start, at the end and after another divider.
    void RemoveExtraDividers();

private:
    ResIDT mMenuID;
    std::vector<ContextMenuItem> mItems;
};

using MenuRef = ContextMenu*;

// Shows the menu at the global point and answers the command chosen, cmd_Nothing when
// the user chose nothing.
using ContextMenuPresenter = std::function<CommandT(const ContextMenu& menu, Point globalPoint)>;

namespace UContextMenu {

CommandT Present(const ContextMenu& menu, Point globalPoint);
// The items of the menu resource resources/menus/<id>.json (texts and dividers, no
// commands: the caller gives them), as a menu of that id; null when the file is missing,
// malformed or holds no item.
std::shared_ptr<ContextMenu> LoadMenu(ResIDT id);
// Replaces the presenter (tests); null restores the QMenu.
void SetPresenter(ContextMenuPresenter presenter);

} // namespace UContextMenu
