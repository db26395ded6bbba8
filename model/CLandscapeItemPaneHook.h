// CLandscapeItemPaneHook: how the layout model reaches the picture panes of its landscape
// items in the editor window above it, and the editor's conversions between pictures,
// plane images and depth lists. The editor registers its hook; until then no pane exists,
// every pane call does nothing and every conversion gives nothing.
#pragma once

#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>
#include <vector>

class CLandscapeItem;
class CLandscapeItemPane;

class CLandscapeItemPaneHook {
public:
    using DepthList = std::vector<std::vector<double>>;

    CLandscapeItemPaneHook() = default;
    virtual ~CLandscapeItemPaneHook() = default;
    CLandscapeItemPaneHook(const CLandscapeItemPaneHook&) = delete;
    CLandscapeItemPaneHook& operator=(const CLandscapeItemPaneHook&) = delete;

    // Gives the item its picture from a 'PImg' plane image, or from JPEG bytes, creating
    // its pane in the landscape view when pane is null (true then); unless keepFrame, the
    // pane is placed on the item's frame moved by (dx, dy).
    virtual bool CreateTemporaryCLandscapeItemPaneByPlaneimage(CLandscapeItem*,
                                                              CLandscapeItemPane*& /*pane*/,
                                                              char const* /*image*/,
                                                              SInt32 /*length*/,
                                                              bool /*keepFrame*/, SInt32 /*dx*/,
                                                              SInt32 /*dy*/) {
        return false;
    }
    virtual bool CreateTemporaryCLandscapeItemPaneByJpegimage(CLandscapeItem*,
                                                             CLandscapeItemPane*& /*pane*/,
                                                             char const* /*jpeg*/,
                                                             SInt32 /*length*/,
                                                             bool /*keepFrame*/, SInt32 /*dx*/,
                                                             SInt32 /*dy*/) {
        return false;
    }
    // Frees the block held and makes a new 128 x 128 'PImg' plane image (malloc) from the
    // picture; true when one was made.
    virtual bool gworld2PlaneImage(GWorldPtr /*picture*/, char*& image);
    // The item's depth list at its mesh size from JPEG bytes.
    virtual void jpeg2DepthList(CLandscapeItem*, std::string const& /*jpeg*/, DepthList&) {}
    // Frees the block held and makes a 128 x 128 'PImg' plane image (malloc) from JPEG
    // bytes, as from the picture a pane would show; true when one was made.
    virtual bool jpeg2PlaneImage(std::string const& jpeg, char*& image);

    // The pane's frame in layout pixels; false, frame untouched, without one.
    virtual bool GetPaneFrame(CLandscapeItemPane*, Rect& /*frame*/) { return false; }
    // The picture the pane shows (owned by the pane), or null.
    virtual GWorldPtr GetPanePicture(CLandscapeItemPane*) { return nullptr; }
    // Asks the pane to redraw.
    virtual void Refresh(CLandscapeItemPane*) {}
    // Takes the pane out of its view, redraws the view and deletes the pane.
    virtual void DisposePane(CLandscapeItemPane*) {}
    // Whether the pane lies wholly outside the frame of its view inset by 4 pixels.
    virtual bool IsOutsideView(CLandscapeItemPane*) { return false; }

    // The registered hook, or the one of no panes.
    static CLandscapeItemPaneHook& Get();
    // Registers the editor's hook; null goes back to no panes. The hook must outlive its
    // registration.
    static void Register(CLandscapeItemPaneHook* hook);
};
