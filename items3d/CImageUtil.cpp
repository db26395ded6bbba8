// CImageUtil: the depth list of a picture.
#include "items3d/CImageUtil.h"

#include "platform/quickdraw/GWorlds.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"

#include <algorithm>

namespace {

constexpr double kChannelMax = 65535.0;
constexpr SInt32 kChannels = 3;

} // namespace

void CImageUtil::convertImage2DepthList(GWorldPtr const& picture, SInt32 columns, SInt32 rows,
                                        std::vector<std::vector<double>>& grid) {
    grid.clear();
    if (picture == nullptr || columns <= 0 || rows <= 0 || columns > MAX_GWORLD_WIDTH ||
        rows > MAX_GWORLD_WIDTH)
        return;
    Rect bounds = {0, 0, static_cast<SInt16>(rows), static_cast<SInt16>(columns)};
    UniqueOP scaled(NewOP(&bounds, nullptr, 0));
    if (scaled == nullptr) return;
    Rect source;
    GetPortBounds(picture, &source);
    CopyImage(picture, scaled.get(), source, bounds);
    PixMapHandle pixels = GetGWorldPixMap(scaled.get());
    Rect scaledBounds;
    GetPixBounds(pixels, &scaledBounds);
    const SInt32 width = scaledBounds.right - scaledBounds.left;
    const SInt32 height = scaledBounds.bottom - scaledBounds.top;
    columns = std::min(columns, width);
    rows = std::min(rows, height);
    const SInt32 bytes = GetPixDepth(pixels) / 8;
    const SInt32 rowBytes = GetPixRowBytes(pixels);
    char* base = GetPixBaseAddr(pixels);
    grid.assign(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(columns), 0.0));
    for (SInt32 y = 1; y < rows - 1; ++y) {
        const SInt32 v = y * height / rows;
        for (SInt32 x = 1; x < columns - 1; ++x) {
            const SInt32 h = x * width / columns;
            RGBColor color{};
            CGWorldUtil::getPixel2RGB(base + v * rowBytes + h * bytes, bytes, &color);
            const SInt32 grey = (SInt32(color.red) + color.green + color.blue) / kChannels;
            grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = grey / kChannelMax;
        }
    }
}
