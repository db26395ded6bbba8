// The application's menus, read from resources/menus/<id>.json: a menu bar file lists its
// menus ({"menus": [ids]}); a menu file has a title with its mnemonic ("&File") and
// items, each a text with a command number, an optional shortcut (a standard key name
// such as "Copy", or keys such as "Ctrl+Shift+S") and an optional submenu id, or a
// divider ({"divider": true}, or the text "-"). There is one action per command, shared by the menu bar of every regular
// window. A command runs only when the target says it is enabled at that moment; under
// a tool window it goes to the front regular window, under a modal dialog nowhere.
#pragma once

#include "platform/ui/UITypes.h"

#include <memory>
#include <string>
#include <vector>

class WindowHost;

class LMenuBar {
public:
    // Reads the menu bar and its menus; null, with the reason on standard error and in
    // LastError(), when a file is missing or malformed. The new bar replaces the old one.
    static LMenuBar* Make(ResIDT menuBarID);
    static LMenuBar* GetCurrentMenuBar();
    static const std::string& LastError();
    ~LMenuBar();

    // Runs the command as its menu item would (for code and tests); true when obeyed.
    Boolean ChooseCommand(CommandT command);
    // Whether a menu item carries the command.
    Boolean HasCommand(CommandT command) const;
    // The item's text as it shows in the menu now (after a status update).
    std::string ItemText(CommandT command) const;
    // Asks the target chain for the status of every command, as opening a menu does, for
    // the texts and marks; the shortcuts stay live (a command is asked when chosen).
    void UpdateMenus();

    // An item of a menu filled at run time: its text, shown as it stands, and its command.
    struct SItem {
        std::string text;
        CommandT command = cmd_Nothing;
    };
    // Replaces the items of a menu that the bar holds (a list of recent files, say) in
    // every window's menus; its entry in the menu above is enabled only while it has
    // items. False when the bar holds no such menu.
    Boolean SetMenuItems(ResIDT menuID, const std::vector<SItem>& items);

    // Gives a regular window's host its menus (the framework calls it).
    void FillHost(WindowHost& host);

private:
    LMenuBar();
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
