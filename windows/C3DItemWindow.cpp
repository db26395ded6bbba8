// The item browser base: the kind map, the category popup over the library folder's
// subfolders, filling the grid for the window's size, and the selected item.
#include "windows/C3DItemWindow.h"

#include "items3d/C3DItemObjectControler.h"
#include "items3d/CItemLibraryHook.h"
#include "platform/EqualString.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UReanimator.h"
#include "util/CMiscUtil.h"
#include "util/FSpUtil.h"
#include "util/Misc.h"
#include "util/ui/DialogBackground.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/C3DItemView.h"
#include "windows/C3DViewWindow.h"
#include "windows/CategoryMenu.h"
#include "windows/CPreferenceWindow.h"

#include <algorithm>

namespace {

// Runs the item browser windows: a map finds the window for a kind, a popup picks the folder, and
// the grid is rebuilt for that folder and the window's size. Opening fills the popup and then
// shows the whole folder; a popup choice, a new window size or a library scan leads back to
// InitC3DItemView, which fills the grid. The selection is shared by the application rather than
// kept per window, so the selection calls are static and serve any browser.
constexpr SInt16 kPlainFile = 3;

// The map is built at the first call, so its use does not depend on the start-up order of other
// statics. It holds plain pointers and does not own the windows.
std::map<UInt32, C3DItemWindow*>& KindMap() {
    static std::map<UInt32, C3DItemWindow*> sC3DItemWindowMap;
    return sC3DItemWindowMap;
}

// The menus show which browsers are open.
void UpdateMenus() {
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
}

// Refreshes the browsers after a library scan and passes the rest to the hook before it.
class BrowserLibraryHook : public CItemLibraryHook {
public:
    // The next hook is held by reference, so it must live as long as this one.
    explicit BrowserLibraryHook(CItemLibraryHook& next) : mNext(next) {}
    void EnsureTrainControler() override { mNext.EnsureTrainControler(); }
    void InitTrainIcon() override { mNext.InitTrainIcon(); }
    void RefreshItemBrowser(UInt32 kind, const FSSpec& folder) override {
        // The earlier hook gets the refresh first; a kind without a registered browser needs
        // nothing more.
        mNext.RefreshItemBrowser(kind, folder);
        if (C3DItemWindow* browser = C3DItemWindow::GetC3DItemWindow(kind)) browser->InitC3DItemView(folder);
    }

private:
    CItemLibraryHook& mNext;
};

} // namespace

void C3DItemWindow::RegisterWithItemLibrary() {
    // The static is built once, so the previous hook is taken at the first call only. A second
    // call registers the same object again and cannot make it its own next hook.
    static BrowserLibraryHook sHook(CItemLibraryHook::Get());
    CItemLibraryHook::Register(&sHook);
}

C3DItemWindow::C3DItemWindow(LStream* stream) : LWindow(stream) {}

C3DItemWindow::~C3DItemWindow() = default;

C3DItemWindow* C3DItemWindow::CreateC3DItemWindow(ResIDT layoutID, LCommander* superCommander) {
    auto* window = UReanimator::ReadWindowAs<C3DItemWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    // The popup and grid are filled before the window is shown. The window is not entered in the
    // kind map here; that takes InsertC3DItemWindow.
    window->FinishCreateSelf();
    window->Show();
    return window;
}

C3DItemWindow* C3DItemWindow::GetC3DItemWindow(UInt32 kind) {
    const auto found = KindMap().find(kind);
    return found != KindMap().end() ? found->second : nullptr;
}

void C3DItemWindow::InsertC3DItemWindow(UInt32 kind, C3DItemWindow* window) {
    KindMap().emplace(kind, window);
    UpdateMenus();
}

void C3DItemWindow::RemoveC3DItemWindow(UInt32 kind, C3DItemWindow*) {
    KindMap().erase(kind);
    UpdateMenus();
}

bool C3DItemWindow::GetSelectC3DItemObject(FSSpec& file) {
    // The one selected cell of the application counts when it is a thumbnail of any
    // browser (a cell of another grid is no item).
    auto* thumbnail = dynamic_cast<C3DItemItem*>(CImageViewPane::GetSelectCImageViewPane());
    if (thumbnail == nullptr) return false;
    FSSpec selected;
    thumbnail->GetFSSpec(selected);
    if (selected.name.empty()) return false;
    // The caller's file is written only on success.
    file = selected;
    return true;
}

C3DItemObject* C3DItemWindow::GetSelectC3DItemObject() {
    FSSpec file;
    if (!GetSelectC3DItemObject(file)) return nullptr;
    return C3DItemObjectControler::FindC3DItemObjectMapItem(file);
}

void C3DItemWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    if (auto* popup = dynamic_cast<LBroadcaster*>(FindPaneByID(kCategoryPane))) popup->AddListener(this);
    InitCategoryPopupmenu(mCategoryFolders);
    FSSpec root;
    if (GetRootFolder(root)) InitC3DItemView(root);
}

void C3DItemWindow::ListenToMessage(MessageT message, void*) {
    if (message == msg_Category) doSelectCategoryPopupmenu();
    if (message == msg_OpenItem) {
        FSSpec file;
        if (!GetSelectC3DItemObject(file)) return;
        // The 3D view closes only when the editor opens on the item.
        if (C3DItemEditWindow::GetC3DItemEditWindow() == nullptr) {
            if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->DoClose();
        }
        C3DItemEditWindow::CreateC3DItemEditWindow(C3DItemEditWindow::kLayoutID, LApplication::GetApplication(), &file,
                                                   C3DObject::kItemFile);
    }
}

bool C3DItemWindow::GetRootFolder(FSSpec& folder) {
    return C3DItemObjectControler::FindC3DItemObjectFolder(mItemKind, folder);
}

void C3DItemWindow::InitCategoryPopupmenu(std::vector<FSSpec>& folders) {
    folders.clear();
    mNameToLocalized.clear();
    mLocalizedToName.clear();
    FSSpec root;
    // The folders and maps are already cleared, so a missing root leaves no stale categories in
    // them.
    if (!GetRootFolder(root)) return;
    std::vector<FSSpec> entries;
    C3DItemObjectControler::CollectFolderFileFSSpec(root, entries);
    for (const FSSpec& entry : entries) {
        if (isFileorDirFSSpec(entry) != kPlainFile) folders.push_back(entry);
    }
    category_menu::Append(folders, dynamic_cast<LPopupButton*>(FindPaneByID(kCategoryPane)), mNameToLocalized,
                          mLocalizedToName);
}

void C3DItemWindow::doSelectCategoryPopupmenu() {
    FSSpec root;
    if (!GetRootFolder(root)) return;
    auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kCategoryPane));
    // A layout without the popup counts as the whole folder, so that case returns before popup is
    // used below. Item 2 is the divider and is ignored.
    const SInt16 item = popup != nullptr ? popup->GetCurrentMenuItem() : kWholeFolderItem;
    if (item == kWholeFolderItem) {
        InitC3DItemView(root);
        return;
    }
    if (item < kFirstCategoryItem) return;
    // The menu shows localized names, so the text is turned back into a folder through the map
    // filled with the popup.
    if (const FSSpec* folder =
            category_menu::FolderOfItem(popup->GetMenuItemText(item), mCategoryFolders, mLocalizedToName))
        InitC3DItemView(*folder);
}

void C3DItemWindow::InitC3DItemView(const FSSpec& folder) {
    auto* grid = dynamic_cast<C3DItemView*>(FindPaneByID(kGridPane));
    if (grid == nullptr) return;
    SDimension16 size;
    GetFrameSize(size);
    // A window 320 pixels wide gives 320 / 50 = 6 columns. Widths under 50 would give 0, so at
    // least one column and one row are kept.
    const SInt32 columns = std::max(1, size.width / kCellSide);
    const SInt32 rows = std::max(1, size.height / kCellSide);
    grid->SetupCImageView(folder, rows, columns, true);
    grid->ScrollImageTo(0, 0, false);
    grid->AddListener(this);
    // The count is read after the set-up, when it stands for the new folder.
    Misc::SetDescriptor(this, kCountPane, category_menu::CountText(grid->GetPreviewCnt()));
}

void C3DItemWindow::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    // The old size is taken before the base call changes it. An unchanged size skips the rebuild,
    // which would list the folder's files again.
    SDimension16 before;
    GetFrameSize(before);
    LWindow::ResizeFrameTo(width, height, refresh);
    if (before.width == width && before.height == height) return;
    // Going through the popup choice keeps the current category on show at the new size.
    doSelectCategoryPopupmenu();
    Refresh();
}

void C3DItemWindow::saveC3DItemWindowFrame(SInt16 layoutID) {
    Rect bounds;
    GetGlobalBounds(bounds);
    CPreferenceWindow::SaveWindowBounds(layoutID, bounds);
}

bool C3DItemWindow::getNameFromLocalizedName(const std::string& localized, std::string& name) {
    return category_menu::Lookup(mLocalizedToName, localized, name);
}

bool C3DItemWindow::getLocalizedNameFromName(const std::string& name, std::string& localized) {
    return category_menu::Lookup(mNameToLocalized, name, localized);
}
