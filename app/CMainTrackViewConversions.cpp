// CMainTrackView: the track conversions of layouts written by older versions, run right
// after such a layout is loaded. They change the open layout only, never the file.
#include "app/CMainTrackView.h"

#include "app/EditorGeometry.h"
#include "model/CImageItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "util/CPng.h"
#include "platform/quicktime/PngCodec.h"
#include "util/image/RectFunctions.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The typed bridge stands that replace a plain one, by the cell's track.
constexpr auto kRailStand = CTrackControlItem::kBridgeStand1;
constexpr auto kRoadStand = CTrackControlItem::eControlType(CTrackControlItem::kBridgeStand1 + 1);
constexpr auto kMonorailStand = CTrackControlItem::eControlType(CTrackControlItem::kBridgeStand1 + 2);
constexpr SInt32 kRgb = 3;
constexpr SInt32 kRgba = 4;
constexpr unsigned kOpaque = 255;

// The non-empty track items of every level, each level in cell order.
std::vector<CTrackItem*> NonEmptyCells() {
    std::vector<CTrackItem*> cells = CTrackItem::GetTrackCellsInOrder(0, CTrackItem::kLevelCount - 1);
    std::erase_if(cells, [](const CTrackItem* item) { return item == nullptr || item->IsEmpty(); });
    return cells;
}

// The picture scaled into width x height RGBA pixels: each pixel the average of the source
// pixels under it, weighted by their alpha so transparent pixels lend no colour.
std::vector<unsigned char> ScaledPixels(const PngPixels& source, SInt32 width, SInt32 height) {
    std::vector<unsigned char> out(size_t(width) * size_t(height) * kRgba);
    const SInt32 channels = source.bytesPerPixel;
    unsigned char* to = out.data();
    for (SInt32 y = 0; y < height; ++y) {
        const SInt32 top = y * source.height / height;
        const SInt32 bottom = std::max(top + 1, (y + 1) * source.height / height);
        for (SInt32 x = 0; x < width; ++x, to += kRgba) {
            const SInt32 left = x * source.width / width;
            const SInt32 right = std::max(left + 1, (x + 1) * source.width / width);
            UInt64 colour[kRgb] = {};
            UInt64 alpha = 0;
            for (SInt32 v = top; v < bottom; ++v) {
                const auto* row = reinterpret_cast<const unsigned char*>(source.pixels) + size_t(v) * source.rowBytes;
                for (SInt32 h = left; h < right; ++h) {
                    const unsigned char* pixel = row + size_t(h) * size_t(channels);
                    const unsigned weight = channels == kRgba ? pixel[kRgb] : kOpaque;
                    for (SInt32 c = 0; c < kRgb; ++c) colour[c] += UInt64(pixel[c]) * weight;
                    alpha += weight;
                }
            }
            const UInt64 count = UInt64(bottom - top) * UInt64(right - left);
            for (SInt32 c = 0; c < kRgb; ++c) to[c] = alpha == 0 ? 0 : (unsigned char)(colour[c] / alpha);
            to[kRgb] = (unsigned char)(alpha / count);
        }
    }
    return out;
}

// The cell's picture redrawn into the largest rectangle of its proportions in a cell.
void FitPictureToCell(CTrackItem* item) {
    CImageItem* picture = item->GetCImageItem();
    if (picture == nullptr || picture->GetImage() == nullptr) return;
    std::string png;
    picture->GetPNGData(png);
    PngPixels source;
    if (!DecodePng(png.data(), png.size(), PngSamples::kRgb8, source)) return;
    const Rect bounds{0, 0, SInt16(source.height), SInt16(source.width)};
    const Rect cell{0, 0, SInt16(editor::kCellSize), SInt16(editor::kCellSize)};
    const Rect fit = GetFitRect(bounds, cell);
    const SInt32 width = fit.right - fit.left;
    const SInt32 height = fit.bottom - fit.top;
    const bool scales = width > 0 && height > 0 && (width != source.width || height != source.height);
    std::string scaled;
    if (scales && (source.bytesPerPixel == kRgb || source.bytesPerPixel == kRgba)) {
        const std::vector<unsigned char> pixels = ScaledPixels(source, width, height);
        CPng::WritePng(scaled, pixels.data(), width, height, kRgba);
    }
    std::free(source.pixels);
    if (!scaled.empty()) item->SetImage(scaled);
}

} // namespace

void CMainTrackView::convertDocument_earlier_1_02() {
    for (CTrackItem* item : NonEmptyCells()) FitPictureToCell(item);
}

void CMainTrackView::convertDocument_earlier_1_30() {
    for (CTrackItem* item : NonEmptyCells()) {
        if (item->HasControl(CTrackControlItem::kBridgeStand) == nullptr) continue;
        // Rail is asked first: a cell with rail and road takes the rail stand.
        if (item->HasRailTrack()) {
            item->AddControlItemBridgeStand(kRailStand);
        } else if (item->HasRoadTrack()) {
            item->AddControlItemBridgeStand(kRoadStand);
        } else if (item->HasMonorailStraddleTrack() || item->HasMonorailSuspendedTrack()) {
            item->AddControlItemBridgeStand(kMonorailStand);
        }
    }
}
