// CLandscapeItemPane: the picture of one landscape item on the landscape layer: its height
// picture shown as a contour map through a mask that hides the flat parts, selected,
// moved and resized with handles (CResizeLandscapeAttachment), turned and mirrored. Every
// change of its frame or picture goes back into the item. Its statics convert between
// pictures, 'PImg' plane images, JPEG bytes and depth lists (CLandscapeItemPane.cpp).
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"
#include "util/ui/CPhotoPict.h"

#include <string>
#include <vector>

class CLandscapeItem;
class LListener;

class CLandscapeItemPane : public CPhotoPict {
public:
    using DepthList = std::vector<std::vector<double>>;

    static constexpr SInt16 kNewPaneSide = 100;
    static constexpr SInt16 kPictureSide = 256;
    static constexpr SInt16 kDefaultPaneSide = 200;
    static constexpr double kReferenceHeight = static_cast<double>(0.35f);
    static constexpr double kMaskThreshold = 0.025;
    static constexpr SInt32 kBandCount = 5;

    CLandscapeItemPane(CLandscapeItem* item, const SPaneInfo& info, const SViewInfo& viewInfo);
    ~CLandscapeItemPane() override;

    // --- Conversions (CLandscapeItemPane.cpp) ---------------------------------------------
    // Frees the block held and makes a 128 x 128 'PImg' plane image (malloc) of the
    // picture's brightness with a zero border; true when one was made.
    static bool gworld2PlaneImage(GWorldPtr const& picture, char*& planeImage);
    // Disposes of the image held and makes a 32-bit grey image of a plane image whose
    // pixels fit in its length; true when one was made.
    static bool planeImage2Gworld(char const* data, SInt32 length, GWorldPtr& image);
    // The item's depth list at its mesh size from picture bytes (JPEG, or any format the
    // image readers know).
    static void jpeg2DepthList(CLandscapeItem* item, std::string const& jpeg, DepthList& heights);
    // Frees the block held and makes the plane image of picture bytes (JPEG, or any format
    // the image readers know); true when one was made.
    static bool jpeg2PlaneImage(std::string const& jpeg, char*& planeImage);
    // The item's own depth list from a plane image (the list argument stays as it is).
    static void planeImage2DepthList(CLandscapeItem* item, char const* data, SInt32 length, DepthList& heights);

    // Lets the layout model reach the conversions and the panes.
    static void RegisterWithModel();

    // --- Making panes (CLandscapeItemPaneMaking.cpp) --------------------------------------
    // The item's pane at where (image coordinates of the landscape view), with its handle
    // attachment; the picture file read when named, its error (noErr when none was named)
    // given in readError when asked. Null for a null item or without the editor's
    // landscape layer.
    static CLandscapeItemPane* CreateCLandscapeItemPane(CLandscapeItem* item, Point where,
                                                        LListener* listener, const FSSpec& file,
                                                        OSErr* readError = nullptr);
    // Gives a read item its picture from a plane image, creating its pane when pane is null
    // (true only then, and only when a pane was made); unless keepFrame the pane lies on
    // the item's frame moved by (dx, dy). False, nothing touched, for bytes that make no
    // picture.
    static bool CreateTemporaryCLandscapeItemPaneByPlaneimage(CLandscapeItem* item, CLandscapeItemPane*& pane,
                                                              char const* data, SInt32 length, bool keepFrame,
                                                              SInt32 dx, SInt32 dy);
    // The same from the JPEG data of older records, read through a private temporary file
    // that is removed on every path.
    static bool CreateTemporaryCLandscapeItemPaneByJpegimage(CLandscapeItem* item, CLandscapeItemPane*& pane,
                                                             char const* data, SInt32 length, bool keepFrame,
                                                             SInt32 dx, SInt32 dy);

    // --- The pane (CLandscapeItemPaneEdits.cpp) -------------------------------------------
    // The selected landscape picture, or null.
    static CLandscapeItemPane* GetSelected();
    // Its item, or null.
    static CLandscapeItem* GetSelectedItem();
    CLandscapeItem* GetCLandscapeItem() const;
    // The pane's frame in the landscape view's image: layout pixels.
    Rect GetLayoutFrame() const;
    // Hands the frame to the item.
    virtual void SetFrameRect();
    // Moves and resizes the pane to a rectangle of layout pixels.
    void PlaceOnLayoutFrame(const Rect& frame);
    // A quarter turn clockwise, kept inside the grid; a left-to-right mirror. Both save
    // undo first.
    virtual void Rotate();
    virtual void Reverse();
    // Greys the photo, remakes the mask and the display images, and synchronises the item.
    virtual void initPhotoPictGWorld();
    // The land or water colour band of each pixel's height.
    virtual void updateSrcPhotoGWorldColor(GWorldPtr& image);
    // White where the height is at most the threshold, half grey elsewhere.
    virtual void convertMaskGWorld(GWorldPtr& image);

    OSErr SetPhotoPictFile(const FSSpec& file) override;
    OSErr SetPhotoPictGWorld(GWorldPtr* image, UInt8 dispose) override;
    void updateSrcPhotoGWorld() override;
    Rect getDefaultPaneRect(Rect r) override;

    void PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh) override;
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;
    Boolean IsHitBy(SInt32 hPort, SInt32 vPort) const override;
    void DrawSelf() override;

private:
    // Runs a change of the frame between the item's leaving and rejoining its cells.
    template <class Change> void ChangeFrame(bool resize, Change change);

    UInt64 mItem = 0;
    // No synchronisation while the pane is made or takes a new picture.
    bool mQuiet = true;
};
