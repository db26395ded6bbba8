// The thumbnail grid of an item browser and its cells. The grid lists a folder tree's
// item files; each cell shows the item's icon with its vehicle label and control mark, and
// a drag from it carries the palette entry the grid keeps for drags.
#pragma once

#include "items3d/C3DItemObjectRecords.h"
#include "util/ui/CImageView.h"
#include "util/ui/CImageViewPane.h"

#include <memory>
#include <string>
#include <vector>

class CTrackTypeItem;
class CTrainTypeItem;

class C3DItemView : public CImageView {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dIV");

    explicit C3DItemView(LStream* stream);
    // A grid made by code, outside any layout.
    C3DItemView();
    ~C3DItemView() override;

    // The item files of the folder tree; their headers, read by the same walk, go to the
    // cells made next.
    void createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool unused,
                                 bool visibleOnly) override;
    void addImagePreviewSubPane(const FSSpec& item, SInt32 paneID, SInt32 row, SInt32 col, SInt32 width,
                                SInt32 height) override;

    // The palette entries the grid's drags carry, reloaded from the dragged file.
    CTrackTypeItem*& GetDummyCTrackTypeItem() { return mTrackType; }
    CTrainTypeItem*& GetDummyCTrainTypeItem() { return mTrainType; }
    virtual void initDummyTypeItem();

private:
    CTrackTypeItem* mTrackType = nullptr;
    CTrainTypeItem* mTrainType = nullptr;
    // The headers of the listed files, in listing order (the order cells are made in).
    std::vector<C3DItemObjectHeader_0200> mHeaders;
};

class C3DItemItem : public CImageViewPane {
public:
    // A cell of the item file with its header (zero for an empty cell).
    C3DItemItem(const SPaneInfo& info, const FSSpec& item, const C3DItemObjectHeader_0200& header, int row, int col,
                int number);

    // Selects the cell (a double click on the selected one opens it); moving the pressed
    // mouse drags the item.
    void ClickSelf(const SMouseDownEvent& event) override;

    void DrawSelf() override;
    void drawSelectFrame(bool selected) override;
    void drawFileName() override;

    // The file name; false for an empty cell.
    virtual bool GetName(std::string& name) const;
    // The vehicle label ("SL", "EL", "auto", "monorail") in red at the top left.
    virtual void drawTrainType();
    // The control mark (a blue square or a green dot) at the corner of the icon's frame.
    virtual void drawControl(const Rect& icon);

    const std::string& GetLabel() const { return mLabel; }
    UInt32 GetRailFlags() const { return mRailFlags; }
    UInt32 GetControlFlags() const { return mControlFlags; }

private:
    std::string mLabel;
    SInt32 mKind = 0;
    UInt32 mRailFlags = 0;
    UInt32 mControlFlags = 0;
};
