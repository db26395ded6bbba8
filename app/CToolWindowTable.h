// The tool windows that the editor toggles, hides as a group and the application reopens at
// start-up: one row per window, added by the issue that builds the window.
#pragma once

#include "platform/ui/LWindow.h"

#include <vector>

struct ToolWindowRow {
    UInt32 hideNumber;            // its bit in the editor's tool-window hide mask (1 to 11)
    CommandT command;             // the command that toggles it
    UInt32 flagsBit;              // its bit in the window flags word 'wind' 0
    ResIDT layoutID;              // the layout it is made from
    bool panel;                   // an operation panel (hidden by the hide-panels command)
    bool reopened;                // reopened at start-up when its flags bit is set
    bool inDefaultSet;            // opened at first start
    LWindow* (*getter)();         // the open window, or null
    LWindow* (*creator)(ResIDT layoutID, LCommander* superCommander);
};

class CToolWindowTable {
public:
    CToolWindowTable() = delete;

    // The rows in start-up order.
    static std::vector<ToolWindowRow>& Rows();
    // The row of a command, or null.
    static const ToolWindowRow* FindCommand(CommandT command);

    // The window flags word of the windows open now: bit 0 and each open window's bit.
    static UInt32 FlagsOfOpenWindows();
    // Opens the windows of a flags word (the default set when bit 0 is clear; a first-start
    // editor is narrowed first where the screen lacks room for the set beside it).
    static void OpenFromFlags(UInt32 flags, LCommander* superCommander);
    // Closes every open tool window, in table order.
    static void CloseAll();

    static constexpr UInt32 kFlagsValid = 0x1;
};
