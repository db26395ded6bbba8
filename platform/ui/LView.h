// A view is a pane that holds sub panes, drawn in list order (the last on top), over an
// image that may be larger than its frame and scrolls in steps of its scroll unit. Views
// own their sub panes. Hit tests and drawing of many sub panes go through a spatial
// index, so their cost follows the panes that matter, not the panes that exist.
#pragma once

#include "platform/ui/LPane.h"

#include <memory>
#include <vector>

class ContentHost;
class PaneIndex;
class QWidget;

class LView : public LPane {
public:
    LView();
    // Reads "image" [width, height] (the frame size when missing), "scrollPos" [h, v]
    // and "scrollUnit" [h, v].
    explicit LView(LStream* stream);
    // Deletes the sub panes.
    ~LView() override;

    // --- Sub panes -----------------------------------------------------------------------
    const std::vector<LPane*>& GetSubPanes() const { return SubPanes(); }
    // Searches this view, then its sub panes depth first in list order.
    LPane* FindPaneByID(PaneIDT id) override;
    // The direct sub pane on top at the port point, or null.
    LPane* FindSubPaneHitBy(SInt32 hPort, SInt32 vPort) const;
    // The deepest pane at the port point below this view, or null.
    LPane* FindDeepSubPaneContaining(SInt32 hPort, SInt32 vPort) const;
    // Moves a sub pane within the list: to a 1-based index, to the end (top) or front.
    void MoveSubPane(LPane* pane, size_t toIndex);
    void SwapSubPanes(size_t first, size_t second);
    void OrderSubPaneTopBottom(LPane* pane, Boolean top);
    // The 1-based index of a direct sub pane, 0 when it is none.
    size_t IndexOfSubPane(const LPane* pane) const;
    // Deletes every sub pane.
    void DeleteAllSubPanes();
    void WindowChanged() override;

    // --- Image and scrolling -----------------------------------------------------------
    void GetImageSize(SDimension32& size) const { size = mImageSize; }
    void ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh);
    void GetScrollPosition(SPoint32& position) const { position = mScrollPosition; }
    void GetScrollUnit(SPoint32& unit) const { unit = mScrollUnit; }
    void SetScrollUnit(const SPoint32& unit) { mScrollUnit = unit; }
    // Scrolls the image by pixels: the port's pixels move and only the exposed strip is
    // drawn.
    virtual void ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh);
    void ScrollPinnedImageBy(SInt32 dh, SInt32 dv, Boolean refresh);
    void ScrollImageTo(SInt32 h, SInt32 v, Boolean refresh);
    // The port point of the image's origin.
    SPoint32 PortImageOrigin() const;
    void ImageToPortPoint(const SPoint32& image, SPoint32& port) const;
    void PortToImagePoint(const SPoint32& port, SPoint32& image) const;

    // --- Pane overrides ------------------------------------------------------------------
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;
    void AdaptToSuperScroll() override;
    void Click(SMouseDownEvent& event) override;
    void DrawInPort(const Rect& portArea) override;
    void StateChanged() override;

    // A sub pane's place or size changed (the index is rebuilt on next use).
    void SubPaneMoved();
    // Counts the changes of any sub pane's place, size or membership, in every view.
    static UInt64 FrameGeneration() { return sFrameGeneration; }
    // Whether real widgets stand below this view (they follow scrolling).
    Boolean HoldsWidgets() const { return mHoldsWidgets; }
    void NoteWidgetInside();

    // --- Own host ----------------------------------------------------------------------
    // Whether the view scrolls its image: larger than its frame, or moved.
    Boolean ScrollsContent() const;
    // A view inside a window that scrolls its content is its own host: the widget that
    // carries the real widgets inside it, made on first use; null for other views.
    QWidget* ContentHostWidget();
    Boolean HasContentHost() const { return mContentHost != nullptr; }

protected:
    SDimension32 mImageSize;
    SPoint32 mScrollPosition;
    SPoint32 mScrollUnit{1, 1};

private:
    friend class LPane;
    void AddSubPane(LPane* pane);
    void RemoveSubPane(LPane* pane);
    // The sub panes in list order, the holes that removals left closed first.
    const std::vector<LPane*>& SubPanes() const;
    const PaneIndex& Index() const;
    // Puts the own host over the frame on its own host, clipped like a pane's widget.
    void PlaceContentHost();

    // Sub panes that a search for a non-zero id may find: those with an id and the views
    // (in list order), so that thousands of unnamed panes cost a search nothing.
    void NoteNamedPaneChanged() { mNamedValid = false; }
    const std::vector<LPane*>& NamedPanes();

    static inline UInt64 sFrameGeneration = 0;
    // A removed pane leaves a hole (null) that the next read of the list closes, so that
    // removing many panes costs each a constant, not a shift of the whole list. The last
    // entry is never a hole.
    mutable std::vector<LPane*> mSubPanes;
    mutable size_t mHoles = 0;
    std::vector<LPane*> mNamedPanes;
    bool mNamedValid = true;
    mutable std::unique_ptr<PaneIndex> mIndex;
    bool mHoldsWidgets = false;
    ContentHost* mContentHost = nullptr;
};
