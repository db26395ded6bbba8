// CLandscapeItemView ('LnIV'): the landscape layer of the editor. It draws the cell grid of
// layer 5 in the landscape colour and holds the landscape pictures, whose sub pane order is
// their stacking order.
#pragma once

#include "platform/ui/LView.h"

class CLandscapeItemView : public LView {
public:
    explicit CLandscapeItemView(LStream* stream) : LView(stream) {}

    SInt32 GetColumns() const { return mColumns; }
    SInt32 GetRows() const { return mRows; }

    // Sets the grid size: the image becomes columns x 40 + 1 by rows x 40 + 1 pixels.
    virtual void ChangeSize(SInt32 columns, SInt32 rows);
    // Hits only while the landscape layer is current.
    Boolean IsHitBy(SInt32 hPort, SInt32 vPort) const override;
    void DrawSelf() override;
    // The size of the preferences, or what fits the frame when they give none.
    virtual void FinishCreateSelf();

    // 1-based positions among the sub panes of the first and last landscape pictures, the
    // selected one and its neighbours below and above; 0 where there is none.
    virtual void FindCLandscapeItemIndex(SInt32& first, SInt32& last, SInt32& selected, SInt32& below,
                                         SInt32& above) const;
    // Restacks the selected picture: 'ldmT' on top, 'ldmB' at the bottom, 'ldmt' one up,
    // 'ldmb' one down.
    virtual void SwapCLandscapeItem(CommandT command);

private:
    SInt32 mColumns = 0;
    SInt32 mRows = 0;
};
