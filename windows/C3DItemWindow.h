// The item browsers: modeless windows that show the item files of one library folder
// ("Track", "Train" or "Structure") as a grid of thumbnails, the whole folder or one of
// its category subfolders at a time. Found by their kind; one window per kind.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LWindow.h"

#include <map>
#include <string>
#include <vector>

class C3DItemObject;

class C3DItemWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dIW");
    static constexpr PaneIDT kCategoryPane = FOUR_CHAR_CODE("cate");
    static constexpr PaneIDT kGridPane = FOUR_CHAR_CODE("3dIV");
    static constexpr PaneIDT kCountPane = FOUR_CHAR_CODE("coun");
    static constexpr MessageT msg_Category = FOUR_CHAR_CODE("cate");
    // A double click on the selected thumbnail: the item opens in the item editor.
    static constexpr MessageT msg_OpenItem = FOUR_CHAR_CODE("ImgD");
    // The category popup's own items: the whole folder, then a divider.
    static constexpr SInt16 kWholeFolderItem = 1;
    static constexpr SInt16 kFirstCategoryItem = 3;
    // A thumbnail cell's side, in pixels.
    static constexpr SInt16 kCellSide = 50;

    explicit C3DItemWindow(LStream* stream);
    ~C3DItemWindow() override;

    // Builds the browser of the layout under the super commander and shows it; null when
    // the layout gives no item browser.
    static C3DItemWindow* CreateC3DItemWindow(ResIDT layoutID, LCommander* superCommander);
    static C3DItemWindow* GetC3DItemWindow(UInt32 kind);
    // Registers the window unless one of the kind is registered already.
    static void InsertC3DItemWindow(UInt32 kind, C3DItemWindow* window);
    static void RemoveC3DItemWindow(UInt32 kind, C3DItemWindow* window);
    // The file of the selected thumbnail of any browser grid; false without one.
    static bool GetSelectC3DItemObject(FSSpec& file);
    // The library item of that file, or null.
    static C3DItemObject* GetSelectC3DItemObject();

    // Lets every scan of the item library show the open browsers' folders anew; the hook
    // registered before keeps its other calls.
    static void RegisterWithItemLibrary();

    UInt32 GetItemKind() const { return mItemKind; }
    void ListenToMessage(MessageT message, void* param) override;
    virtual void doSelectCategoryPopupmenu();
    virtual void InitCategoryPopupmenu(std::vector<FSSpec>& folders);
    virtual void InitC3DItemView(const FSSpec& folder);
    virtual void saveC3DItemWindowFrame(SInt16 layoutID);
    virtual bool GetRootFolder(FSSpec& folder);
    virtual bool getNameFromLocalizedName(const std::string& localized, std::string& name);
    virtual bool getLocalizedNameFromName(const std::string& name, std::string& localized);
    // Listens to the popup, fills it and shows the whole folder.
    virtual void FinishCreateSelf();

    // A new size rebuilds the grid for it.
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;

protected:
    UInt32 mItemKind = class_ID;

private:
    std::vector<FSSpec> mCategoryFolders;
    std::map<std::string, std::string> mNameToLocalized;
    std::map<std::string, std::string> mLocalizedToName;
};
