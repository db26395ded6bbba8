// CCustomTrackWindow: the custom track palette, a floating window showing the saved track
// pieces as a grid of previews, all of them or one category folder's, with their count.
// A cell dragged onto the editor's grid lays the piece there. One at most.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LWindow.h"
#include "windows/CategoryMenu.h"

#include <string>
#include <vector>

class CCustomTrackWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CTkW");
    static constexpr ResIDT kLayoutID = 11906;
    static constexpr PaneIDT kCategoryPane = FOUR_CHAR_CODE("cate");
    static constexpr PaneIDT kGridPane = FOUR_CHAR_CODE("CTkV");
    static constexpr PaneIDT kCountPane = FOUR_CHAR_CODE("coun");
    // The popup's own items: all pieces, then one that selects nothing.
    static constexpr SInt16 kAllPiecesItem = 1;
    static constexpr SInt16 kFirstCategoryItem = 3;
    // The side of a grid cell the window's size is divided by.
    static constexpr SInt32 kCellSide = 74;

    explicit CCustomTrackWindow(LStream* stream);
    ~CCustomTrackWindow() override;

    static CCustomTrackWindow* GetCCustomTrackWindow();
    // Builds the palette under the super commander (made the default commander) and shows
    // it, or returns the open one; null when the layout gives no palette.
    static CCustomTrackWindow* CreateCCustomTrackWindow(ResIDT layoutID, LCommander* superCommander);

    void ListenToMessage(MessageT message, void* param) override;
    // The grid's columns and rows for its frame (each at least 1); 0, 0 without the grid.
    virtual void calcCustomTrackViewColRow(SInt32& columns, SInt32& rows);
    // Shows the pieces of the folder tree.
    virtual void InitCustomTrackView(const FSSpec& folder);
    // The category folders into the list and the popup.
    virtual void InitCategoryPopupmenu(std::vector<FSSpec>& folders);
    // Shows what the popup's item names.
    virtual void doSelectCategoryPopupmenu();
    virtual bool getNameFromLocalizedName(const std::string& shown, std::string& name);
    virtual bool getLocalizedNameFromName(const std::string& name, std::string& shown);
    // Applies the stored bounds, listens to the popup and shows all pieces.
    virtual void FinishCreateSelf();
    // A size that changes the number of columns shows all pieces anew.
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;

    const std::vector<FSSpec>& GetCategoryFolders() const { return mCategoryFolders; }

private:
    // Shows every piece, the popup back on its first item.
    void ShowAllPieces();

    std::vector<FSSpec> mCategoryFolders;
    SInt32 mColumns = 0;
    SInt32 mRows = 0;
    category_menu::NameMap mNameToShown;
    category_menu::NameMap mShownToName;
};
