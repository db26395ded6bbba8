// Makes a pane selectable, movable and resizable with the mouse, as in a drawing program:
// the selected pane is covered by a frame with handles (CResizePaneAttachmentFrame) that
// drags a new rectangle for it. A double click on the selected pane broadcasts 'rszQ'
// with the pane. Every bound attachment stands in one registry, in creation order, so
// that any window can find, select and deselect the selected pane.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LAttachment.h"
#include "platform/ui/LBroadcaster.h"

#include <vector>

class CResizePaneAttachmentFrame;
class LPane;
class LStream;

constexpr MessageT msg_ResizePaneDoubleClick = FOUR_CHAR_CODE("rszQ");

class CResizePaneAttachment : public LAttachment, public LBroadcaster {
public:
    // Binds to the pane at once (the caller adds the attachment to it).
    CResizePaneAttachment(LPane* pane, bool resizable, MessageT message = msg_AnyMessage,
                          unsigned char executeHost = true);
    // Unbound and resizable; bound by the finish-create message.
    explicit CResizePaneAttachment(LStream* stream);
    // Deletes the frame and leaves the registry; the pane stays.
    ~CResizePaneAttachment() override;

    // --- The registry ----------------------------------------------------------------
    static CResizePaneAttachment* FindCResizePaneAttachment(LPane* pane);
    // The first attachment of this kind in the pane's own list.
    static CResizePaneAttachment* HasCResizePaneAttachment(LPane* pane);
    // Selects a registered pane after deselecting every other one.
    static void SelectCResizePane(LPane* pane);
    // Deselects the pane; null deselects every registered pane.
    static void UnSelectCResizePane(LPane* pane);
    // The first visible selected pane in registry order, or null.
    static LPane* FindSelectCResizePane();
    static void FindSelectCResizePane(std::vector<LPane*>& panes);
    // The XOR outline in the system's dark grey pattern (drawing it twice removes it).
    static void drawMarqueeFrame(Rect& rect, short phase);
    // Four 5 x 5 squares inside the rectangle's corners.
    static void drawSelectHandleRect(Rect& rect);

    // --- One attachment --------------------------------------------------------------
    virtual Boolean IsSelected() const { return mSelected; }
    virtual void Select();
    virtual void UnSelect();
    // Brings the pane one step forward among the resizable panes of its super view.
    virtual void Swap();
    // Deletes the frame, the pane and the attachment itself.
    virtual void Delete();
    virtual LPane* GetLPane() const { return mPane; }
    virtual Boolean GetResizable() const { return mResizable; }
    virtual void Refresh();
    virtual void doClick(void* mouseDown);
    virtual void doAdjustCursor(void*) {}
    virtual void doDraw(void* frameRect);
    virtual void doFinishCreate(void* pane);
    virtual void doSelectedDoubleClick();
    virtual void createCResizePaneAttachmentFrame();

    CResizePaneAttachmentFrame* GetFrame() const { return mFrame; }
    // The frame tells its attachment that it goes.
    void FrameDeleted(const CResizePaneAttachmentFrame* frame);

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

    LPane* mPane = nullptr;
    bool mResizable = true;
    bool mSelected = false;
    CResizePaneAttachmentFrame* mFrame = nullptr;
};
