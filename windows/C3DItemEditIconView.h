// C3DItemEditIconView: one of the item editor's two views of the item's icon: the icon at
// its own size in the middle (scaled down when the view is smaller), in a grey frame.
#pragma once

#include "platform/ui/LView.h"

class C3DItemObject;

class C3DItemEditIconView : public LView {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dIc");

    explicit C3DItemEditIconView(LStream* stream);

    virtual void SetC3DItemObject(C3DItemObject* item) { mItem = item; }
    C3DItemObject* GetC3DItemObject() const { return mItem; }
    void DrawSelf() override;
    // Where the icon of that frame goes in a view of that frame: centred at its own size
    // when it is narrower and lower than the view, else fitted.
    static Rect IconRect(const Rect& picture, const Rect& view);

private:
    C3DItemObject* mItem = nullptr;
    SInt32 mReserved = 0;
};
