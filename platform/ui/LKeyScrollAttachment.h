// Scrolls a view with the navigation keys: the arrows by one scroll unit, Page Up and
// Page Down by the frame less one unit, Home and End to the image's start and end.
// Attached to a commander (a window) that receives the keys; the view is the host itself
// or, from a layout, the view of pane id "view" inside the host.
#pragma once

#include "platform/ui/LAttachment.h"

class LStream;
class LView;

class LKeyScrollAttachment : public LAttachment {
public:
    explicit LKeyScrollAttachment(LView* view = nullptr);
    explicit LKeyScrollAttachment(LStream* stream);

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    LView* ScrolledView() const;
    // Scrolls for the character code; false when the key is no navigation key.
    static Boolean ScrollFor(LView& view, UInt8 charCode);

    LView* mView = nullptr;
    PaneIDT mViewID = 0;
};
