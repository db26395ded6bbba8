// The grid views of the layout editor: one CMainTrackView per track level ('Trk1' + level),
// stacked in the container CMainTrackViewBase ('base') with the selection backdrop
// CMainTrackViewBaseItem under them and the coupling overlay CMainTrainItemInfoView in each.
// Each grid view is a visible area over an image of the whole grid (columns x 40 by
// rows x 40 pixels, 32-bit); the container scrolls them together.
#pragma once

#include "model/TrackCell.h"
#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LView.h"

#include <string>

class CCustomTrackItem;
class CMainTrainItemInfoView;
class CTrackItem;

class CMainTrackView : public LView, public LDragAndDrop {
public:
    static constexpr PaneIDT kFirstID = FOUR_CHAR_CODE("Trk1");
    static constexpr PaneIDT kOverlayID = FOUR_CHAR_CODE("TrIV");

    explicit CMainTrackView(LStream* stream);

    // The grid view of a layer in the editor window, or null.
    static CMainTrackView* GetCMainTrackView(SInt32 layer);
    // Makes a layer current: its view enabled and on top, the others below, disabled.
    static void SwitchCMainTrackView(SInt32 layer);
    static CTrackItem* CreateCTrackItem(SInt32 level, TrackCell cell);
    // The estimated polygons of one cell (CMainTrackViewPolygons.cpp); 0 for null.
    static SInt32 GetPolygonCount(CTrackItem* item);

    SInt32 GetLevel() const { return mLevel; }
    SInt32 GetColumns() const { return mColumns; }
    SInt32 GetRows() const { return mRows; }
    const SRect32& GetGridRect() const { return mGridRect; }

    // The size of the preferences, or what fits the view when they give none.
    virtual void InitTrackView();
    // Empties the view and sizes it for a new layout.
    virtual void InitTrackView(SInt32 columns, SInt32 rows);
    virtual void Clear();
    // Resizes the view of an existing layout (CMainTrackViewSize.cpp): vehicles on cells
    // outside the new size and this level's track there go; the rest stays in place.
    virtual void ChangeSize(SInt32 columns, SInt32 rows);
    virtual CTrackItem* createCTrackItem(SInt32 column, SInt32 row);
    // Keeps vehicle icons above track pieces and the overlay.
    virtual void UpdateLayerHierarchy();
    void DrawSelf() override;
    virtual void FinishCreateSelf();

    // --- Editing on the grid (CMainTrackViewEditing.cpp) ----------------------------------
    // The cell under the pointer (columns and rows truncate toward zero).
    virtual void CaclDragColRow(SInt32& column, SInt32& row);
    virtual void CellOfPortPoint(Point port, SInt32& column, SInt32& row) const;
    void Click(SMouseDownEvent& event) override;
    // Selects the clicked cell; with shift extends the selection, or drags a rubber band.
    void ClickSelf(const SMouseDownEvent& event) override;
    // Selects the cell alone, or with extend grows the selection to hold it.
    virtual void SelectCell(TrackCell cell, bool extend);
    // Frames the cells between a and b in the drag hilite colour (the rubber band, a drop's
    // target) until UnhiliteTrackArea.
    virtual void HiliteTrackArea(TrackCell a, TrackCell b);
    virtual void UnhiliteTrackArea(TrackCell a, TrackCell b);
    virtual void UpdateTrackArea(TrackCell a, TrackCell b);
    static void UpdateSelectedTrackArea();
    // The framed cells, when a frame is shown.
    bool GetHilitedTrackArea(TrackCell& a, TrackCell& b) const;
    // Scrolls the layers toward a local point outside the view; true when they moved.
    bool ScrollTowards(Point local);

    // Track blocks of this level's cells ('TrkV').
    virtual void ArchiveTrackArea(TrackCell first, TrackCell last, std::string& block);
    virtual void ArchiveTrackArea(CTrackItem* item, std::string& block);
    virtual bool UnArchiveTrackArea(std::string const& block);
    virtual bool UnArchiveTrackArea(std::string const& block, TrackCell first, TrackCell last, bool keep,
                                    bool unused, bool merge);

    // --- Drops (CMainTrackViewDrops.cpp) ---------------------------------------------------
    // Takes palette track pieces, custom track pieces and dragged cells of its level while
    // it is the current layer, and layout files.
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override;
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item, Rect& bounds) override;
    void EnterDropArea(DragReference drag, Boolean dragHasLeftSender) override;
    void InsideDropArea(DragReference drag) override;
    // Frames the drop cell (and the cells a larger block would cover).
    void HiliteDropArea(DragReference drag) override;
    void UnhiliteDropArea(DragReference drag) override;
    // Lays a palette piece on the cell, or on every selected cell when the cell is one of
    // them, after saving undo for them.
    virtual void DropTrackType(CTrackItem* type, TrackCell cell);
    // Copies (merges) or moves a dragged cell's track into the target cell, after saving
    // undo for what changes; a refused merge leaves its message in error.
    virtual void DropTrackItem(CTrackItem* target, CTrackItem* dropped, bool copy, std::string& error);
    // Lays a custom track piece's block over its cells from the cell on, after saving undo
    // for them; with merge the piece's track joins the track there.
    virtual void DropCustomTrack(CCustomTrackItem* piece, TrackCell cell, bool merge);
    // The cell under the drag's pointer, (-1, -1) outside the grid.
    void GetDropCell(SInt32& column, SInt32& row) const {
        column = mDropColumn;
        row = mDropRow;
    }

    // --- Layouts of older versions (CMainTrackViewConversions.cpp) -------------------------
    // They change the track items in memory only. The first has nothing left to do.
    virtual void convertDocument_01_to_02() {}
    // Cell pictures scaled to fit a cell.
    static void convertDocument_earlier_1_02();
    // Plain bridge stands replaced by the stand of the cell's track.
    static void convertDocument_earlier_1_30();

private:
    bool IsOnGrid(SInt32 column, SInt32 row) const {
        return column >= 0 && row >= 0 && column < mColumns && row < mRows;
    }
    // Draws the frame of HiliteTrackArea.
    void DrawHiliteFrame();
    // The pixels of the cells between a and b in local coordinates.
    Rect LocalCellsRect(TrackCell a, TrackCell b) const;

    // Stores the size and sizes the image and the container.
    void SetGridSize(SInt32 columns, SInt32 rows);

    SInt32 mColumns = 0;
    SInt32 mRows = 0;
    SRect32 mGridRect;
    SInt32 mLevel;
    SInt32 mDropColumn = -1;
    SInt32 mDropRow = -1;
    SInt32 mDropWidth = 1;
    SInt32 mDropHeight = 1;
    bool mHilited = false;
    TrackCell mHiliteFirst;
    TrackCell mHiliteLast;
    // The coupling overlay among the subpanes, kept so that finding it costs no walk; the
    // overlay clears it when deleted before the view.
    CMainTrainItemInfoView* mInfoView = nullptr;
    friend class CMainTrainItemInfoView;
};

// The container of the layers: scrolling it scrolls every layer and shows the cell at the
// visible top-left corner in the window's 'celL' text.
class CMainTrackViewBase : public LView {
public:
    static constexpr PaneIDT kID = FOUR_CHAR_CODE("base");
    static constexpr PaneIDT kCellTextID = FOUR_CHAR_CODE("celL");

    explicit CMainTrackViewBase(LStream* stream) : LView(stream) {}
    void ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) override;
    // Sizes every layer's image to the grid and scrolls back to the origin.
    void SetGridImage(SInt32 width, SInt32 height);
    // The layers' common scroll position.
    const SPoint32& GetLayerScroll() const { return mLayerScroll; }

private:
    SPoint32 mLayerScroll;
};

// The selection backdrop under the layers: the selected cells in the drag hilite colour.
class CMainTrackViewBaseItem : public LView {
public:
    static constexpr SInt32 kImageSize = 32;

    explicit CMainTrackViewBaseItem(LStream* stream);
    ~CMainTrackViewBaseItem() override;
    void DrawSelf() override;

private:
    GWorldPtr mHilite = nullptr;
    GWorldPtr mMask = nullptr;
};

// Draws the couplings of the trains standing on its grid view's level.
class CMainTrainItemInfoView : public LView {
public:
    explicit CMainTrainItemInfoView(LStream* stream) : LView(stream) {}
    CMainTrainItemInfoView();
    ~CMainTrainItemInfoView() override;

    static void CreateCMainTrainItemInfoView(CMainTrackView* view);
    static CMainTrainItemInfoView* GetCMainTrainItemInfoView(CMainTrackView* view);
    // The couplings of the trains on the current level: a line between the icons of each
    // pair of coupled vehicles that both show.
    void DrawSelf() override;
    // Clicks go through to the cells below.
    Boolean IsHitBy(SInt32, SInt32) const override { return false; }
};
