// CLandscapeItemPane: plane images from pictures and back, depth lists from picture bytes,
// and the model's hook to them and to the panes.
#include "app/CLandscapeItemPane.h"

#include "app/CPaneControler.h"
#include "items3d/CImageUtil.h"
#include "model/CLandscapeItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/LandscapeRecords.h"
#include "platform/Errors.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LView.h"
#include "util/CMisc.h"
#include "util/Misc.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/GraphicFiles.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace landscaperecords;

namespace {

// Converts between pictures and the forms the landscape model keeps. Picture bytes pass through
// ReadPicture, which goes by way of a temporary file, and become a depth list or a grey plane
// image: an image head followed by 128 by 128 bytes. planeImage2Gworld turns a plane image back
// into a picture. The model reaches these functions and the panes through ConversionsHook, once
// RegisterWithModel has registered it. Plane images made here are C heap blocks, to be released
// with free.
constexpr SInt32 kPlaneSide = 128;
// The head plus 128 * 128 = 16384 bytes, one for each pixel.
constexpr std::size_t kPlaneImageSize = ImageHead::kSize + kPlaneSide * kPlaneSide;
constexpr double kChannelMax = 65535.0;
constexpr double kGreyLevels = 255.0;
constexpr SInt32 kChannels = 3;
constexpr SInt16 kGreyDepth = 32;
constexpr UInt32 kGreyRed = 0x10000, kGreyGreen = 0x100;
// A read picture that does not reach this far into the view is dropped.
constexpr SInt16 kOutsideInset = 4;

class ConversionsHook : public CLandscapeItemPaneHook {
public:
    bool gworld2PlaneImage(GWorldPtr picture, char*& image) override {
        return CLandscapeItemPane::gworld2PlaneImage(picture, image);
    }
    void jpeg2DepthList(CLandscapeItem* item, std::string const& jpeg, DepthList& list) override {
        CLandscapeItemPane::jpeg2DepthList(item, jpeg, list);
    }
    bool jpeg2PlaneImage(std::string const& jpeg, char*& image) override {
        return CLandscapeItemPane::jpeg2PlaneImage(jpeg, image);
    }
    bool CreateTemporaryCLandscapeItemPaneByPlaneimage(CLandscapeItem* item, CLandscapeItemPane*& pane,
                                                      char const* image, SInt32 length, bool keepFrame, SInt32 dx,
                                                      SInt32 dy) override {
        return CLandscapeItemPane::CreateTemporaryCLandscapeItemPaneByPlaneimage(item, pane, image, length,
                                                                                 keepFrame, dx, dy);
    }
    bool CreateTemporaryCLandscapeItemPaneByJpegimage(CLandscapeItem* item, CLandscapeItemPane*& pane,
                                                     char const* jpeg, SInt32 length, bool keepFrame, SInt32 dx,
                                                     SInt32 dy) override {
        return CLandscapeItemPane::CreateTemporaryCLandscapeItemPaneByJpegimage(item, pane, jpeg, length, keepFrame,
                                                                                dx, dy);
    }
    bool GetPaneFrame(CLandscapeItemPane* pane, Rect& frame) override {
        frame = pane->GetLayoutFrame();
        return true;
    }
    GWorldPtr GetPanePicture(CLandscapeItemPane* pane) override { return pane->GetOrgPhotoGWorld(); }
    void Refresh(CLandscapeItemPane* pane) override { pane->Refresh(); }
    void DisposePane(CLandscapeItemPane* pane) override {
        // The view is refreshed first, because the pane is the way to it and is gone after the
        // delete.
        if (LView* view = pane->GetSuperView()) view->Refresh();
        delete pane;
    }
    bool IsOutsideView(CLandscapeItemPane* pane) override {
        LView* view = pane->GetSuperView();
        // A pane that is in no view is not reported as outside.
        if (view == nullptr) return false;
        SDimension32 image;
        view->GetImageSize(image);
        // Rect holds 16-bit coordinates, so a view 40000 wide is cut to 32767 here; a plain cast
        // would turn it negative.
        Rect inside{0, 0, SInt16(std::min<SInt32>(image.height, INT16_MAX)), SInt16(std::min<SInt32>(image.width, INT16_MAX))};
        InsetRect(&inside, kOutsideInset, kOutsideInset);
        const Rect frame = pane->GetLayoutFrame();
        Rect common;
        // In a view 1000 wide the inner area runs from 4 to 996, so a pane starting at 998 counts
        // as outside although it still touches the view.
        return !SectRect(&frame, &inside, &common);
    }
};

// The picture of picture bytes, read through a temporary file as the image readers want;
// null when they are no picture.
UniqueOP ReadPicture(std::string const& bytes) {
    if (bytes.empty()) return nullptr;
    std::string path;
    CMisc::GetNewTempFilePath(path);
    if (path.empty()) return nullptr;
    path += ".temp";
    FSSpec file;
    const OSErr specErr = FSPathMakeFSSpec(path, &file);
    // The file does not exist yet, so fnfErr is the expected answer and the spec can still be
    // used.
    if (specErr != noErr && specErr != fnfErr) return nullptr;
    std::string copy = bytes;
    GWorldPtr image = nullptr;
    // The read is tried only after a successful write. If it fails, whatever image it left is
    // disposed, so the caller gets a whole picture or null.
    if (Misc::writePtrFSSpec(file, copy.data(), SInt32(copy.size())) == noErr &&
        ReadGraphicFile(file, &image, kGreyDepth) != noErr) {
        DisposeOP(image);
        image = nullptr;
    }
    // The temporary file is removed whether or not the picture could be read.
    FSpDelete(file);
    return UniqueOP(image);
}

} // namespace

bool CLandscapeItemPane::gworld2PlaneImage(GWorldPtr const& picture, char*& planeImage) {
    // The pointer passed in must be null or a block from malloc or calloc. It is released before
    // anything is tried, so after a failure the caller holds null and not the old image.
    std::free(planeImage);
    planeImage = nullptr;
    if (picture == nullptr) return false;
    Rect bounds = {0, 0, kPlaneSide, kPlaneSide};
    UniqueOP scaled(NewOP(&bounds, nullptr, 0));
    if (scaled == nullptr) return false;
    Rect source;
    GetPortBounds(picture, &source);
    // The whole source is fitted to the square, so a picture that is not square loses its
    // proportions.
    CopyImage(picture, scaled.get(), source, bounds);
    auto* block = static_cast<char*>(std::calloc(kPlaneImageSize, 1));
    if (block == nullptr) return false;
    std::string head;
    {
        ByteWriter writer(head);
        WriteRecord(writer, GreyImageHead(kPlaneSide, kPlaneSide));
    }
    std::memcpy(block, head.data(), head.size());
    const ImagePixels pixels(scaled.get());
    // The loops run from 1 to 126, so the outermost rows and columns keep the zeros calloc gave
    // them and the plane has a black border.
    for (SInt32 y = 1; y < kPlaneSide - 1; ++y) {
        for (SInt32 x = 1; x < kPlaneSide - 1; ++x) {
            if (!pixels.Holds(x, y)) continue;
            const RGBColor color = pixels.LoadColor(x, y);
            const SInt32 grey = (SInt32(color.red) + color.green + color.blue) / kChannels;
            // The mean of the 16-bit channels is scaled to a byte and cut, not rounded: three
            // channels of 32768 have the mean 32768, which gives 127.5 and is stored as 127.
            block[ImageHead::kSize + y * kPlaneSide + x] =
                static_cast<char>(static_cast<UInt8>(grey / kChannelMax * kGreyLevels));
        }
    }
    planeImage = block;
    return true;
}

bool CLandscapeItemPane::planeImage2Gworld(char const* data, SInt32 length, GWorldPtr& image) {
    // The old image is disposed even if the data then proves unusable, so the argument must hold
    // null or a picture this function may dispose.
    DisposeOP(image);
    image = nullptr;
    ImageHead head;
    // A negative length is refused before the conversion to size_t, which would make it a huge
    // number.
    if (length < 0 || !ReadImageHead(data, std::size_t(length), head) ||
        head.width == 0 || head.height == 0 || head.width > UInt32(MAX_GWORLD_WIDTH) ||
        head.height > UInt32(MAX_GWORLD_WIDTH) || head.bytesPerPixel == 0)
        return false;
    Rect bounds = {0, 0, static_cast<SInt16>(head.height), static_cast<SInt16>(head.width)};
    image = NewOP(&bounds, nullptr, kGreyDepth);
    if (image == nullptr) return false;
    const ImagePixels pixels(image);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data) + ImageHead::kSize;
    for (UInt32 y = 0; y < head.height; ++y) {
        for (UInt32 x = 0; x < head.width; ++x) {
            // The first byte of a pixel is taken as its grey. With a width of 128 and 3 bytes per
            // pixel, the pixel at x 5, y 2 is number 261 and starts at byte 783 after the head.
            const UInt32 v = bytes[std::size_t(head.bytesPerPixel) * (std::size_t(y) * head.width + x)];
            // The grey is repeated in the three colour bytes, so 0x80 is stored as 0x808080.
            if (pixels.Holds(SInt32(x), SInt32(y)))
                pixels.Store(SInt32(x), SInt32(y), v * kGreyRed + v * kGreyGreen + v);
        }
    }
    return true;
}

void CLandscapeItemPane::jpeg2DepthList(CLandscapeItem* item, std::string const& jpeg,
                                        DepthList& heights) {
    if (item == nullptr) return;
    const UniqueOP image = ReadPicture(jpeg);
    // Bytes that are no picture leave the caller's heights as they were.
    if (image == nullptr) return;
    SInt32 columns = 0, rows = 0;
    // The item's mesh decides how many columns and rows are taken from the picture, whatever the
    // picture's own size.
    item->calcMeshCount(columns, rows);
    CImageUtil::convertImage2DepthList(image.get(), columns, rows, heights);
    // Display lists built from the earlier heights would no longer match the new ones, so they are
    // dropped.
    CPaneControler::disposeCLandscapeItemDisplayList();
}

bool CLandscapeItemPane::jpeg2PlaneImage(std::string const& jpeg, char*& planeImage) {
    const UniqueOP image = ReadPicture(jpeg);
    // A failed read passes null on, which still frees the old plane image and returns false.
    return gworld2PlaneImage(image.get(), planeImage);
}

void CLandscapeItemPane::planeImage2DepthList(CLandscapeItem* item, char const* data, SInt32 length,
                                              DepthList& heights) {
    CPaneControler::planeImage2DepthList(item, data, length, heights);
}

void CLandscapeItemPane::RegisterWithModel() {
    // The hook is registered by address, so it is static and outlives this call; calling again
    // registers the same object.
    static ConversionsHook sHook;
    CLandscapeItemPaneHook::Register(&sHook);
}
