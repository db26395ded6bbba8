// A cell of the custom track palette: one piece file, its extent read from the track
// block's header when the cell is made, and its preview picture decoded when first drawn
// or outlined. A press drags the piece onto a grid view ('ctkV', the cell's id, which
// names it only while it lives).
#pragma once

#include "model/TrackCell.h"
#include "util/ui/CImageViewPane.h"
#include "windows/CMainItemDDTask.h"

#include <string>
#include <string_view>

class CCustomTrackItem : public CImageViewPane {
public:
    // The bytes of the track block's header that a cell reads, and where the first and the
    // last cell's addresses (16-bit column, then row, big-endian) stand in it.
    static constexpr std::size_t kHeaderSize = 152;
    static constexpr std::size_t kFirstCellOffset = 12;
    static constexpr std::size_t kLastCellOffset = 16;

    CCustomTrackItem(const SPaneInfo& info, const FSSpec& file, int row, int col, int number);
    ~CCustomTrackItem() override;

    // The live cell of an id, or null.
    static CCustomTrackItem* FindCCustomTrackItem(UInt32 id);
    UInt32 GetId() const { return mId; }

    // The extent (columns, rows) a header gives: 0 x 0 for fewer than 152 bytes or for
    // more than 999 columns or rows.
    static TrackCell ExtentOfHeader(std::string_view header);

    // Reads the piece's header; the preview is decoded anew when next needed.
    virtual void SetCCustomTrackItem(const FSSpec& file);
    virtual void GetCCustomTrackItem(FSSpec& file) const { file = mItem; }
    // Writes the block as the piece's data fork (no preview); nothing for an empty cell.
    virtual void SaveData(std::string& block);
    // The piece's whole data fork, and its first 152 bytes; empty when unreadable.
    virtual void LoadData(std::string& block);
    virtual void LoadHeader(std::string& header);
    virtual void GetTrackCell(TrackCell& extent) const { extent = mExtent; }
    // The preview's bounds; false (rect untouched) without a preview.
    virtual bool GetImageRect(Rect& rect);
    // The size label ("4x2") drawn over a preview shown at the drawn rectangle, or empty
    // when the preview shows the piece's proportions and at most 3 x 3 cells.
    std::string SizeLabel(const Rect& drawn) const;
    // Where the preview is drawn inside the cell's frame.
    bool GetDrawnRect(Rect& drawn);

    // Makes the editor the target and drags the piece at the first move; never selects.
    void ClickSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override;
    virtual void FinishCreateSelf();

private:
    // Decodes 'PICT' 128 once.
    void EnsurePreview();

    TrackCell mExtent{0, 0};
    bool mPreviewRead = false;
    UInt32 mId;
};

// The drag of a piece cell.
class CCustomTrackItemDDTask : public CMainItemDDTask {
public:
    static constexpr FlavorType kPieceFlavor = FOUR_CHAR_CODE("ctkV");

    using CMainItemDDTask::CMainItemDDTask;

    // Lets drops check the flavor's ids (at start-up).
    static void RegisterFlavor();
    // The live piece cell the item's flavor names, or null.
    static CCustomTrackItem* GetPieceFlavor(DragReference drag, ItemReference item);

protected:
    void AddFlavors(DragReference drag) override;
    // The preview's bounds (or the piece's cells, 40 pixels each) fitted into the cell.
    void GetDragFrame(Rect& frame) override;
};
