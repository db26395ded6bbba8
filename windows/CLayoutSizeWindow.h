// CLayoutSizeWindow: the modal dialog that changes the number of columns and rows of the
// open layout around an anchor chosen on a 3 x 3 grid of arrow buttons, asking first when
// track or landscape pictures would be cut off, and the resize itself: the whole layout is
// written out, the editor cleared and resized, and everything read back moved by the
// anchor's offset.
#pragma once

#include "model/TrackCell.h"
#include "platform/ui/LDialogBox.h"
#include "platform/ui/LListener.h"

class CLayoutSizeWindow : public LDialogBox, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("LSzW");
    static constexpr ResIDT kLayoutID = 11109;
    static constexpr PaneIDT kColumnsPane = FOUR_CHAR_CODE("col ");
    static constexpr PaneIDT kRowsPane = FOUR_CHAR_CODE("row ");
    // Sizes the dialog accepts: those of a layout.
    static constexpr SInt32 kMinSize = 1;
    static constexpr SInt32 kMaxSize = TrackCell::kMaxCell;

    explicit CLayoutSizeWindow(LStream* stream);
    ~CLayoutSizeWindow() override;

    // Runs the dialog; on OK resizes the layout. 900 when a size was confirmed and the
    // layout took it, 901 when cancelled, 0 when the dialog or the resize could not run.
    static SInt32 CreateCLayoutSizeWindow();
    static CLayoutSizeWindow* GetCLayoutSizeWindow();
    // The resize; false, with nothing changed, when the layout's views are missing.
    static bool ResizeLayout(SInt32 columns, SInt32 rows, TrackCell const& offset, TrackCell const& end);

    // One axis of the size check: the offset by which old cells move and the new place of
    // the old far edge, for an anchor of -1 (left, top), 0 (centre) or 1 (right, bottom).
    static void CalcAxis(SInt32 oldSize, SInt32 newSize, SInt32 anchor, SInt16& offset, SInt16& end);
    // How many non-empty track cells (any level) and landscape pictures the change loses.
    static void CountCutOff(TrackCell oldSize, TrackCell newSize, TrackCell offset, TrackCell end,
                            SInt32& trackCells, SInt32& pictures);

    void FinishCreateSelf();
    void ListenToMessage(MessageT message, void* ioParam) override;

    virtual void SetSize(SInt32 columns, SInt32 rows);
    virtual void SetSaveSize(SInt32 columns, SInt32 rows);
    // Reads the fields (0 for text that is no number); sizes outside 1..999 are held to it
    // and shown so.
    virtual void GetSize(SInt32& columns, SInt32& rows);
    virtual void GetSaveSize(SInt32& columns, SInt32& rows) const;
    virtual void GetOriginCell(SInt32& column, SInt32& row) const;
    virtual void SelectArrowButton(SInt32 column, SInt32 row);
    // 900 with the outputs written when the size may be taken (after asking when something
    // would be cut off), else 0.
    virtual SInt32 CheckLayoutSize(SInt32& columns, SInt32& rows, TrackCell& offset, TrackCell& end);

private:
    SInt32 mColumns = 0;
    SInt32 mRows = 0;
    SInt32 mSavedColumns = 0;
    SInt32 mSavedRows = 0;
    SInt32 mAnchorColumn = 1;
    SInt32 mAnchorRow = 1;
};
