// CImageUtil: depth lists of pictures, sampled from the picture scaled to the grid.
#include "items3d/CImageUtil.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/GraphicFiles.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"

#include <algorithm>

namespace {

// Turns a picture into rows of heights by copying it into an offscreen image of the grid's size
// and averaging the three colour channels of each inner cell. The file version reads the picture
// first, hands it to the picture version and then disposes of it.
constexpr double kWideChannel = 65535.0;
constexpr SInt16 kDepthFileDepth = 32;

} // namespace

void CImageUtil::convertImage2DepthList(GWorldPtr const& picture, SInt32 columns, SInt32 rows,
                                        DepthList& grid) {
    grid.clear();
    if (picture == nullptr || columns <= 0 || rows <= 0 || columns > MAX_GWORLD_WIDTH ||
        rows > MAX_GWORLD_WIDTH)
        return;
    Rect bounds;
    GetPortBounds(picture, &bounds);
    // A Rect lists top, left, bottom, right, so rows come before columns.
    Rect scaled{0, 0, SInt16(rows), SInt16(columns)};
    UniqueOP image(NewOP(&scaled, nullptr, 0));
    if (image == nullptr) return;
    CGWorldUtil::CopyImage(picture, image.get(), bounds, scaled, srcCopy);
    const ImagePixels pixels(image.get());
    // The grid never exceeds the pixels there are, so it may come out smaller than asked.
    columns = std::min(columns, pixels.Width());
    rows = std::min(rows, pixels.Height());
    for (SInt32 y = 0; y < rows; ++y) {
        std::vector<double> row(std::size_t(columns), 0.0);
        // Border cells keep the 0.0 they were made with: a 4 x 3 grid has just two sampled cells,
        // x 1 and 2 in row 1.
        if (y != 0 && y != rows - 1) {
            for (SInt32 x = 1; x < columns - 1; ++x) {
                const RGBColor c = pixels.LoadColor(SInt32(SInt64(x) * pixels.Width() / columns),
                                                    SInt32(SInt64(y) * pixels.Height() / rows));
                // Widened first, because three 16-bit channels can add up to 196605. Pure red
                // gives 65535 / 3 = 21845, a height of one third.
                const SInt32 grey = (SInt32(c.red) + c.green + c.blue) / 3;
                row[std::size_t(x)] = grey / kWideChannel;
            }
        }
        grid.push_back(std::move(row));
    }
}

void CImageUtil::convertImage2DepthList(const FSSpec& file, SInt32 columns, SInt32 rows,
                                        DepthList& grid) {
    GWorldPtr picture = nullptr;
    if (CGraphicUtil::ReadGraphicFile(file, &picture, kDepthFileDepth) != noErr ||
        picture == nullptr)
        return;
    convertImage2DepthList(picture, columns, rows, grid);
    // The picture is ours once read; the grid holds plain numbers, so nothing refers to it any
    // more.
    DisposeOP(picture);
}
