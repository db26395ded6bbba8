// Panes are the lightweight parts of a window: a rectangle in its super view's image with
// a pane id, drawn into the window's port and hit-tested by the window's host. A pane
// frame's location is in its super view's image coordinates, which are also the pane's
// local (drawing) coordinates; the window's image coordinates are its port coordinates.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LAttachment.h"
#include "platform/ui/UITypes.h"

class LStream;
class LView;
class LWindow;

// Which of the frame's sides follow the super view's sides when it resizes.
struct SBooleanRect {
    Boolean left = false;
    Boolean top = false;
    Boolean right = false;
    Boolean bottom = false;
};

class LPane : public LAttachable {
public:
    LPane();
    // Reads "id", "frame" [left, top, width, height], "visible", "enabled", "bind"
    // [left, top, right, bottom] and "userCon".
    explicit LPane(LStream* stream);
    // Leaves its super view first.
    ~LPane() override;

    // The clicks of the current press in quick succession (2 for a double click).
    static SInt16 sClickCount;

    PaneIDT GetPaneID() const { return mPaneID; }
    void SetPaneID(PaneIDT id);
    SInt32 GetUserCon() const { return mUserCon; }
    void SetUserCon(SInt32 value) { mUserCon = value; }

    // --- The pane tree -----------------------------------------------------------------
    LView* GetSuperView() const { return mSuperView; }
    // Makes the pane the last (top) sub pane of view; null takes it out of any view.
    virtual void PutInside(LView* view);
    // The window the pane stands in, or null.
    LWindow* GetWindow() const;
    // This pane as a window (the root of a window's tree), else null: cheaper than a cast.
    virtual LWindow* AsWindow() { return nullptr; }
    // This pane when it has the id, else null (views search their sub panes too).
    virtual LPane* FindPaneByID(PaneIDT id);
    // Called when the pane enters or leaves a window, and for the sub panes of a view.
    virtual void WindowChanged() {}

    // --- Frame ---------------------------------------------------------------------------
    void GetFrameLocation(SPoint32& location) const { location = mFrameLocation; }
    void GetFrameSize(SDimension16& size) const { size = mFrameSize; }
    const SBooleanRect& GetFrameBinding() const { return mFrameBinding; }
    void SetFrameBinding(const SBooleanRect& binding) { mFrameBinding = binding; }
    virtual void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh);
    void ResizeFrameBy(SInt16 dWidth, SInt16 dHeight, Boolean refresh);
    virtual void PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh);
    void MoveBy(SInt32 dh, SInt32 dv, Boolean refresh);
    // The frame in local coordinates (its super view's image); false when it does not fit
    // 16-bit coordinates.
    Boolean CalcLocalFrameRect(Rect& frame) const;
    // The frame in port coordinates.
    Boolean CalcPortFrameRect(Rect& frame) const;
    // The part of the frame that the super views leave visible, in port coordinates.
    Boolean CalcRevealedRect(Rect& revealed) const;
    // The port point of the frame's top-left corner.
    SPoint32 PortFrameOrigin() const;
    // Between the pane's local coordinates and port coordinates.
    void LocalToPortPoint(Point& point) const;
    void PortToLocalPoint(Point& point) const;
    // Called after the super view's frame changed by the given amounts.
    virtual void AdaptToSuperFrameSize(SInt32 dWidth, SInt32 dHeight, Boolean refresh);
    // Called after the super view scrolled or moved (widgets follow).
    virtual void AdaptToSuperScroll() {}

    // --- States --------------------------------------------------------------------------
    // Shown, inside shown super views.
    Boolean IsVisible() const;
    Boolean IsShown() const { return mShown; }
    virtual void Show();
    virtual void Hide();
    void SetVisible(Boolean visible) { visible ? Show() : Hide(); }
    // Enabled, inside enabled super views.
    Boolean IsEnabled() const;
    virtual void Enable();
    virtual void Disable();
    Boolean IsActive() const;
    virtual void Activate();
    virtual void Deactivate();
    // Called on the pane and its sub panes after its visibility, enabling or activity
    // as seen on screen may have changed.
    virtual void StateChanged() {}

    // --- Value and text ------------------------------------------------------------------
    virtual SInt32 GetValue() const { return 0; }
    virtual void SetValue(SInt32) {}
    // A length-prefixed text of at most 255 bytes.
    virtual StringPtr GetDescriptor(Str255 outDescriptor) const;
    virtual void SetDescriptor(ConstStringPtr descriptor);

    // --- Hit testing and clicks --------------------------------------------------------
    // Whether a click at the port point hits the pane (it may answer on less than it draws).
    virtual Boolean IsHitBy(SInt32 hPort, SInt32 vPort) const;
    Boolean PointIsInFrame(SInt32 hPort, SInt32 vPort) const;
    // Attachments first, then ClickSelf when they let it.
    virtual void Click(SMouseDownEvent& event);
    virtual void ClickSelf(const SMouseDownEvent&) {}

    // --- Drawing -------------------------------------------------------------------------
    // Sets the window's port as current with the pane's local coordinates and its revealed
    // rectangle as clip (within the area being drawn, while one is); false when the pane
    // has no port to draw in.
    virtual Boolean FocusDraw();
    // The port area that DrawInPort is drawing now; false outside a drawing. A pane that
    // focuses again while drawing keeps to it, so nothing outside it is drawn twice.
    static Boolean GetDrawingPortArea(Rect& area);
    // Draws now what lies in portArea (the whole pane when null), then shows it.
    void Draw(const Rect* portArea = nullptr);
    // Draws into the port what lies in portArea, without showing it yet.
    virtual void DrawInPort(const Rect& portArea);
    virtual void DrawSelf() {}
    // Marks the pane (or a rectangle of it, local coordinates) to be drawn.
    void Refresh();
    void RefreshRect(const Rect& local);
    // Marks it as drawn already.
    void DontRefresh();

protected:
    // The frame's port rectangle; false when the pane shows nowhere.
    Boolean RevealedPortRect(Rect& revealed) const;

    PaneIDT mPaneID = 0;
    SInt32 mUserCon = 0;
    SPoint32 mFrameLocation;
    SDimension16 mFrameSize;
    SBooleanRect mFrameBinding;
    bool mShown = true;
    bool mEnabled = true;
    bool mActive = true;

private:
    friend class LView;
    LView* mSuperView = nullptr;
    // The place of this pane in its super view's list, holes included.
    size_t mSubPaneSlot = 0;
};
