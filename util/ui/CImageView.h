// The file preview grid: a scrolling view showing the items of one folder as equal cells
// (CImageViewPane), scrolling vertically with fixed columns (portrait) or horizontally
// with fixed rows (landscape), one cell per scroll unit. A double click on the selected
// cell is passed on as 'ImgD'; a click on an item cell as the view's own pane id.
// Browsers subclass it to list folders and make cells of their own.
#pragma once

#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LView.h"
#include "util/ui/CImageViewPane.h"

#include <vector>

class CImageView : public LView, public LListener, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("ImgV");
    // The space left around the cells inside the super view's frame.
    static constexpr SInt16 kGridInset = 10;

    CImageView();
    explicit CImageView(LStream* stream);
    ~CImageView() override;
    static CImageView* CreateCImageViewStream(LStream* stream);

    void ListenToMessage(MessageT message, void* param) override;
    virtual void Clear();
    // Lists the folder and builds the grid; nothing when rows and cols are both below 1,
    // and one of them below 1 counts as 1.
    virtual void SetupCImageView(const FSSpec& folder, SInt32 rows, SInt32 cols, bool portrait);
    virtual bool GetSelectPreview(FSSpec& out);
    virtual bool SetSelectPreview(const FSSpec& item);
    virtual bool SetSelectPreview(SInt32 number);
    virtual bool IsScrollPortrait() const { return mPortrait != 0; }
    virtual SInt32 GetPreviewCnt() const { return mPreviewCount; }
    virtual SInt32 GetPreviewRow() const { return mRows; }
    virtual SInt32 GetPreviewCol() const { return mCols; }
    // Every item directly inside the folder, in the file system's order; with visibleOnly
    // without those the Finder flags hide. Stops where a failure happens.
    virtual void createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool unused,
                                         bool visibleOnly);
    virtual void addImagePreviewSubPane(const FSSpec& item, SInt32 paneID, SInt32 row, SInt32 col, SInt32 width,
                                        SInt32 height);
    virtual void disposePreviewSubPane();

    void DrawSelf() override;

    // Printing a folder's grid was never finished: nothing is printed and 0 is returned.
    using PreviewDrawer = void (*)(const FSSpec&, GWorldPtr, SInt32, Rect&);
    static SInt32 PrintCImageView(const FSSpec& folder, SInt32 rows, SInt32 cols, bool portrait,
                                  PreviewDrawer drawer, const char* title);
    // Draws the item's picture, black on white, into r of dest inset by a tenth of r's width
    // and height on each side, with the item's name under it; nothing when the picture
    // cannot be read or dest is null.
    static void drawImagePreview(const FSSpec& item, GWorldPtr dest, SInt32 unused, Rect& r);

protected:
    // The pane information of the cell at (row, col) of cells width x height in this grid.
    SPaneInfo CellPaneInfo(SInt32 paneID, SInt32 row, SInt32 col, SInt32 width, SInt32 height);

    FSSpec mFolder;
    SInt32 mRows = 0;
    SInt32 mCols = 0;
    SInt32 mPreviewCount = 0;
    SInt32 mPortrait = 0;
};
