// The layout editor window's Open Recent menu: one item per recent layout, newest first,
// each a command that opens it again.
#include "app/CMainWindow.h"

#include "platform/ui/LMenuBar.h"
#include "util/FSpUtil.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"

namespace {

constexpr SInt16 kStringList = 1000;
constexpr SInt32 kRevertString = 28;
constexpr ResIDT kAskLayout = 2004;

} // namespace

bool CMainWindow::IsRecentFileCommand(CommandT command) {
    return command > cmd_RecentFileBase && command <= cmd_RecentFileBase + CommandT(kRecentFilesMax);
}

void CMainWindow::ShowRecentFilesMenu() {
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar == nullptr) return;
    std::vector<FSSpec> files;
    mRecentFiles.GetHistory(files);
    std::vector<LMenuBar::SItem> items;
    for (size_t entry = files.size(); entry-- > 0;) {
        items.push_back(LMenuBar::SItem{files[entry].name, cmd_RecentFileBase + CommandT(entry) + 1});
    }
    bar->SetMenuItems(kRecentFilesMenu, items);
    bar->UpdateMenus();
}

void CMainWindow::LoadHistory(CommandT command) {
    FSSpec spec;
    if (!IsRecentFileCommand(command) || !mRecentFiles.GetHistory(SInt32(command - cmd_RecentFileBase - 1), spec)) {
        return;
    }
    if (isEqualFSSpec(&spec, &mCurrentFile)) {
        // The open layout again: its changes are dropped only when the user says so.
        if (IsModified()) {
            std::string question;
            Misc::LoadResorceCString(kStringList, kRevertString, question);
            if (CWindowUtil::ShowPpobMessageAskDlg(question.c_str(), kAskLayout) != msg_OK) return;
        }
    } else if (!CheckSaveFile()) {
        return;
    }
    LoadFile(spec);
    AddOpenHistory(spec);
}
