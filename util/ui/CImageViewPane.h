// One cell of the file preview grid: a file's picture scaled to fit, read at the first
// drawing, with a selection frame. The selected cell is one for the whole program, so
// selecting a cell of one grid takes the selection from any other grid.
#pragma once

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/ui/LBroadcaster.h"
#include "platform/ui/PaneInfo.h"
#include "util/image/OffscreenImages.h"

class CImageViewPane : public LPane, public LBroadcaster {
public:
    // Broadcast (with the cell) by a double click on the selected cell.
    static constexpr MessageT msg_ImageDoubleClick = FOUR_CHAR_CODE("ImgD");

    // A cell with no picture yet; an empty item name marks an empty cell.
    CImageViewPane(const SPaneInfo& info, const FSSpec& item, int row, int col, int number);
    // A cell built from a window layout: no file and no place in a grid.
    explicit CImageViewPane(LStream* stream);
    ~CImageViewPane() override;

    static CImageViewPane* GetSelectCImageViewPane() { return sSelectCImageViewPane; }

    void ClickSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override;

    virtual void GetFSSpec(FSSpec& out) const { out = mItem; }
    virtual SInt32 GetNumber() const { return mNumber; }
    // Makes this the selected cell; with scroll, its grid scrolls to show it.
    virtual void Select(bool scroll);
    virtual void drawSelectFrame(bool selected);
    virtual void drawFileName();

    SInt32 GetRow() const { return mRow; }
    SInt32 GetCol() const { return mCol; }
    bool HasItem() const { return !mItem.name.empty(); }
    GWorldPtr GetPicture() const { return mPicture.get(); }

protected:
    // Copies the whole picture onto the rectangle of the current port, black on white.
    void CopyPictureTo(const Rect& dest);

    FSSpec mItem;
    UniqueOP mPicture;
    SInt32 mRow;
    SInt32 mCol;
    SInt32 mNumber;

private:
    // Scrolls the grid holding the cell so that the cell's row (or column) shows.
    void ScrollIntoView();

    static CImageViewPane* sSelectCImageViewPane;
};

// Draws the item's name at (left + 2, bottom - 5) of the rectangle in the current port,
// with a normal pen and the current font.
void DrawItemName(const FSSpec& item, const Rect& r);
