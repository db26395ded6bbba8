// The table of tool windows and what the application and the editor do over it.
#include "app/CToolWindowTable.h"

std::vector<ToolWindowRow>& CToolWindowTable::Rows() {
    // Each tool window's own change adds its row here.
    static std::vector<ToolWindowRow> sRows;
    return sRows;
}

const ToolWindowRow* CToolWindowTable::FindCommand(CommandT command) {
    for (const ToolWindowRow& row : Rows()) {
        if (row.command == command) return &row;
    }
    return nullptr;
}

UInt32 CToolWindowTable::FlagsOfOpenWindows() {
    UInt32 flags = kFlagsValid;
    for (const ToolWindowRow& row : Rows()) {
        if (row.getter() != nullptr) flags |= row.flagsBit;
    }
    return flags;
}

void CToolWindowTable::OpenFromFlags(UInt32 flags, LCommander* superCommander) {
    const bool stored = (flags & kFlagsValid) != 0;
    for (const ToolWindowRow& row : Rows()) {
        const bool wanted = stored ? row.reopened && (flags & row.flagsBit) != 0 : row.inDefaultSet;
        if (wanted && row.getter() == nullptr) row.creator(row.layoutID, superCommander);
    }
}

void CToolWindowTable::CloseAll() {
    for (const ToolWindowRow& row : Rows()) {
        if (LWindow* window = row.getter()) window->DoClose();
    }
}
