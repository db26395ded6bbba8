// CTrackItemArchive: the picture of the selection that previews a custom track piece: each
// selected cell's outline in light grey with its cell picture drawn centred.
#include "model/CImageItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemArchive.h"
#include "platform/Memory.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/PortState.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictureRecording.h"

#include <limits>

namespace {

constexpr SInt32 kCell = TrackCell::kCellPixels;
constexpr RGBColor kOutline = {0xA000, 0xA000, 0xA000};
constexpr RGBColor kBlack = {0, 0, 0};
constexpr UInt32 kPictureDpi = 72;
constexpr SInt16 kDepth = 32;

} // namespace

void CTrackItemArchive::ArchiveSelectedTrackImage(std::string& picture) {
    picture.clear();
    SInt32 level = 0;
    Rect cells;
    if (CTrackItem::GetSelectTrackRange(level, cells) == 0) return;
    const SInt32 columns = cells.right - cells.left + 1;
    const SInt32 rows = cells.bottom - cells.top + 1;
    // A picture's frame is 16 bits: past 819 cells a side there is no picture.
    constexpr SInt32 kMaxPixels = std::numeric_limits<SInt16>::max();
    if (columns * kCell > kMaxPixels || rows * kCell > kMaxPixels) return;
    Rect bounds = {0, 0, static_cast<SInt16>(rows * kCell), static_cast<SInt16>(columns * kCell)};
    UniqueOP image(NewOP(&bounds, nullptr, kDepth));
    if (image == nullptr) return;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    for (SInt32 row = 0; row < rows; ++row) {
        for (SInt32 column = 0; column < columns; ++column) {
            Rect square;
            square.left = static_cast<SInt16>(column * kCell);
            square.top = static_cast<SInt16>(row * kCell);
            square.right = static_cast<SInt16>(square.left + kCell + (column < columns - 1 ? 1 : 0));
            square.bottom = static_cast<SInt16>(square.top + kCell + (row < rows - 1 ? 1 : 0));
            SetGWorld(image.get(), nullptr);
            RGBForeColor(&kOutline);
            FrameRect(&square);
            // Pictures are copied in black, which would colour them otherwise.
            RGBForeColor(&kBlack);
            TrackCell cell;
            cell.column = static_cast<SInt16>(cells.left + column);
            cell.row = static_cast<SInt16>(cells.top + row);
            const CTrackItem* item = CTrackItem::FindTrackCell(level, cell);
            if (item == nullptr || item->IsEmpty() || item->GetCImageItem() == nullptr) continue;
            square.right = static_cast<SInt16>(square.left + kCell);
            square.bottom = static_cast<SInt16>(square.top + kCell);
            item->GetCImageItem()->Draw(image.get(), square);
        }
    }
    SetGWorld(savedPort, savedDevice);
    PicHandle recorded = GWorld2PictH(image.get(), nullptr, nullptr, kPictureDpi);
    if (recorded == nullptr) return;
    picture.assign(*recorded, static_cast<std::size_t>(GetHandleSize(recorded)));
    KillPicture(recorded);
}
