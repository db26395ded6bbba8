// The custom track palette: its category popup, its grid sized by the window and its
// bounds.
#include "windows/CCustomTrackWindow.h"

#include "platform/quickdraw/Rects.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LCommander.h"
#include "util/FSpUtil.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/SoleWindow.h"
#include "windows/CCustomTrackView.h"
#include "windows/CPreferenceWindow.h"
#include "windows/ToolPanels.h"

#include <algorithm>

// Runs a palette window of which SoleWindow keeps one instance. Finishing the window restores its
// bounds, fills the category popup from the subfolders of the custom track folder and loads the
// grid; after that a popup choice or a changed column count loads it again. Each load goes through
// InitCustomTrackView, which records the columns and rows it used, and ResizeFrameTo compares the
// new columns with those. The folder list and the two name maps are rebuilt together, because
// turning a popup item into a folder needs both.
CCustomTrackWindow::CCustomTrackWindow(LStream* stream) : LWindow(stream) {
    SoleWindow<CCustomTrackWindow>::Enter(this);
}

CCustomTrackWindow::~CCustomTrackWindow() {
    SoleWindow<CCustomTrackWindow>::Leave(this);
    // The layout ID is the one FinishCreateSelf loads bounds with, so a new palette can open where
    // this one was closed.
    tool_panels::SaveBoundsAndUpdateMenus(this, kLayoutID);
}

CCustomTrackWindow* CCustomTrackWindow::GetCCustomTrackWindow() {
    return SoleWindow<CCustomTrackWindow>::Get();
}

CCustomTrackWindow* CCustomTrackWindow::CreateCCustomTrackWindow(ResIDT layoutID, LCommander* superCommander) {
    // An open palette is returned before the default commander is touched, so both arguments
    // matter only when a new one is built.
    if (CCustomTrackWindow* open = GetCCustomTrackWindow()) return open;
    LCommander::SetDefaultCommander(superCommander);
    auto* window = tool_panels::Build<CCustomTrackWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    window->Show();
    return window;
}

void CCustomTrackWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, stored);
    // Must come before the grid is filled: mColumns is still 0, so a resize caused here makes
    // ResizeFrameTo return early and the pieces load once, for the final size. An empty rectangle
    // counts as nothing stored.
    if (!EmptyRect(&stored)) CWindowUtil::DoSetBounds(this, stored);
    if (auto* popup = dynamic_cast<LBroadcaster*>(FindPaneByID(kCategoryPane))) popup->AddListener(this);
    InitCategoryPopupmenu(mCategoryFolders);
    FSSpec root;
    if (CCustomTrackView::GetCCustomTrackFolder(root)) InitCustomTrackView(root);
}

void CCustomTrackWindow::ListenToMessage(MessageT message, void*) {
    if (message == kCategoryPane) doSelectCategoryPopupmenu();
}

void CCustomTrackWindow::calcCustomTrackViewColRow(SInt32& columns, SInt32& rows) {
    columns = rows = 0;
    LPane* grid = FindPaneByID(kGridPane);
    if (grid == nullptr) return;
    SDimension16 size;
    grid->GetFrameSize(size);
    // The division drops a partial cell: a grid 300 wide gets 300 / 74 = 4 columns, and one 60
    // wide gets 0, raised to 1.
    columns = std::max<SInt32>(1, size.width / kCellSide);
    rows = std::max<SInt32>(1, size.height / kCellSide);
}

void CCustomTrackWindow::InitCustomTrackView(const FSSpec& folder) {
    auto* grid = dynamic_cast<CCustomTrackView*>(FindPaneByID(kGridPane));
    if (grid == nullptr) return;
    calcCustomTrackViewColRow(mColumns, mRows);
    grid->SetupCImageView(folder, mRows, mColumns, true);
    grid->ScrollImageTo(0, 0, true);
    Misc::SetDescriptor(this, kCountPane, category_menu::CountText(grid->GetPreviewCnt()));
}

void CCustomTrackWindow::InitCategoryPopupmenu(std::vector<FSSpec>& folders) {
    // Cleared before the folder is looked up, so a missing custom track folder leaves no stale
    // categories behind.
    folders.clear();
    mNameToShown.clear();
    mShownToName.clear();
    FSSpec root;
    if (CCustomTrackView::GetCCustomTrackFolder(root)) {
        std::vector<FSSpec> entries;
        CCustomTrackView::CollectFolderFileFSSpec(root, entries);
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(folders),
                     [](const FSSpec& entry) { return isFileorDirFSSpec(entry) == kFSSpecIsFolder; });
    }
    category_menu::Append(folders, dynamic_cast<LPopupButton*>(FindPaneByID(kCategoryPane)), mNameToShown,
                          mShownToName);
}

void CCustomTrackWindow::doSelectCategoryPopupmenu() {
    FSSpec root;
    if (!CCustomTrackView::GetCCustomTrackFolder(root)) return;
    auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kCategoryPane));
    // Without a popup the item becomes kAllPiecesItem and the method returns below, which is why
    // popup needs no further test when its item text is read.
    const SInt16 item = popup != nullptr ? popup->GetCurrentMenuItem() : kAllPiecesItem;
    if (item == kAllPiecesItem) {
        InitCustomTrackView(root);
        return;
    }
    if (item < kFirstCategoryItem) return;
    if (const FSSpec* folder = category_menu::FolderOfItem(popup->GetMenuItemText(item), mCategoryFolders,
                                                           mShownToName))
        InitCustomTrackView(*folder);
}

void CCustomTrackWindow::ShowAllPieces() {
    if (auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kCategoryPane))) {
        // A broadcast from setting the item would load the pieces through
        // doSelectCategoryPopupmenu as well as through the call below.
        StopListening();
        popup->SetCurrentMenuItem(kAllPiecesItem);
        StartListening();
    }
    FSSpec root;
    if (CCustomTrackView::GetCCustomTrackFolder(root)) InitCustomTrackView(root);
}

void CCustomTrackWindow::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    LWindow::ResizeFrameTo(width, height, refresh);
    // Only a change of the columns rebuilds the grid; more or fewer rows only scroll. A
    // grid never filled yet is filled once the window is finished.
    SInt32 columns = 0;
    SInt32 rows = 0;
    calcCustomTrackViewColRow(columns, rows);
    // Going from 300 to 360 wide keeps 4 columns and the grid; 380 gives 5 and reloads it, which
    // also drops a chosen category.
    if (mColumns == 0 || columns == mColumns) return;
    ShowAllPieces();
    Refresh();
}

bool CCustomTrackWindow::getNameFromLocalizedName(const std::string& shown, std::string& name) {
    return category_menu::Lookup(mShownToName, shown, name);
}

bool CCustomTrackWindow::getLocalizedNameFromName(const std::string& name, std::string& shown) {
    return category_menu::Lookup(mNameToShown, name, shown);
}
