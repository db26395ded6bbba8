// CLayoutSizeArrowButton: one of the nine anchor buttons of the layout size dialog. Its pane
// id names its place ('00  ' to '22  ', column digit first); its icon shows the anchor, or
// where the layout grows from it or shrinks toward it.
#pragma once

#include "platform/ui/LBevelButton.h"

class CLayoutSizeArrowButton : public LBevelButton {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("LSzB");
    static constexpr ResIDT kAnchorIcon = 905;

    explicit CLayoutSizeArrowButton(LStream* stream);

    SInt32 col() const { return mColumn; }
    SInt32 row() const { return mRow; }
    // Shows the button for the anchor: value 1 and the anchor icon on it, else the arrow of
    // its place beside the anchor for the axes that grow (the typed size against the saved
    // one).
    virtual void update(SInt32 anchorColumn, SInt32 anchorRow);
    // The arrow icon of a place (dc, dr) beside the anchor; the anchor icon elsewhere.
    static ResIDT IconFor(SInt32 dc, SInt32 dr, bool columnsGrow, bool rowsGrow);

private:
    SInt32 mColumn = 0;
    SInt32 mRow = 0;
};
