// The layout editor's command table: one row per command or range of commands, with when
// it is enabled (its mark and menu text) and what it does.
#pragma once

#include "platform/ui/UITypes.h"

#include <vector>

class CMainWindow;

// What a status query answers; it starts disabled, unmarked and without a new name.
struct EditorCommandState {
    Boolean& enabled;
    Boolean& usesMark;
    UInt16& mark;
    unsigned char* name;
};

struct EditorCommandRow {
    CommandT first;
    CommandT last;
    // Null: always enabled without a mark.
    void (*status)(CMainWindow& window, CommandT command, EditorCommandState& state);
    // Null: nothing happens.
    void (*action)(CMainWindow& window, CommandT command, void* param);
};

class CMainWindowCommandTable {
public:
    CMainWindowCommandTable() = delete;

    static const std::vector<EditorCommandRow>& Rows();
    // The row of a command, or null.
    static const EditorCommandRow* Find(CommandT command);

    static constexpr UInt16 kCheckMark = 18;
    // The standard menu commands the table answers.
    static constexpr CommandT kNew = 2;
    static constexpr CommandT kOpen = 3;
    static constexpr CommandT kSave = 5;
    static constexpr CommandT kSaveAs = 6;
    static constexpr CommandT kUndo = 11;
    static constexpr CommandT kCut = 12;
    static constexpr CommandT kCopy = 13;
    static constexpr CommandT kPaste = 14;
    static constexpr CommandT kClear = 15;
    static constexpr CommandT kSelectAll = 16;
    static constexpr CommandT kPreferences = 27;
};
