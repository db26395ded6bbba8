// The drag of a custom track piece: its cell's id as flavor 'ctkV', and its outline.
#include "windows/CCustomTrackItem.h"

#include "platform/Endian.h"
#include "platform/ui/DragManager.h"
#include "platform/ui/LPane.h"

namespace {

// The largest rectangle of width x height's proportions inside the frame, centred; the
// sides are 32-bit, as a piece of 999 cells spans more pixels than a Rect holds.
Rect FitExtent(SInt64 width, SInt64 height, const Rect& frame) {
    const SInt64 frameWidth = frame.right - frame.left;
    const SInt64 frameHeight = frame.bottom - frame.top;
    SInt64 fitWidth = 0;
    SInt64 fitHeight = 0;
    // When any side is zero, as for a piece with neither preview nor extent, the result is an
    // empty rectangle at the frame's centre.
    if (width > 0 && height > 0 && frameWidth > 0 && frameHeight > 0) {
        // Compares the two proportions by cross-multiplying. For 160 x 80 in a 60 x 60 frame, 9600
        // >= 4800, so the width fills the frame and the height is 80 * 60 / 160 = 30, placed 15
        // below the top. Division rounds down, so the result never exceeds the frame.
        if (width * frameHeight >= height * frameWidth) {
            fitWidth = frameWidth;
            fitHeight = height * frameWidth / width;
        } else {
            fitHeight = frameHeight;
            fitWidth = width * frameHeight / height;
        }
    }
    const SInt16 left = SInt16(frame.left + (frameWidth - fitWidth) / 2);
    const SInt16 top = SInt16(frame.top + (frameHeight - fitHeight) / 2);
    return Rect{top, left, SInt16(top + fitHeight), SInt16(left + fitWidth)};
}

} // namespace

void CCustomTrackItemDDTask::RegisterFlavor() {
    UDragFlavors::RegisterIDFlavor(kPieceFlavor,
                                   [](UInt32 id) { return Boolean(CCustomTrackItem::FindCCustomTrackItem(id) != nullptr); });
}

CCustomTrackItem* CCustomTrackItemDDTask::GetPieceFlavor(DragReference drag, ItemReference item) {
    unsigned char bytes[sizeof(UInt32)];
    Size size = sizeof bytes;
    // The size comes back as the flavor's real length, and anything other than four bytes is
    // refused before an id is read from it.
    if (GetFlavorData(drag, item, kPieceFlavor, bytes, &size, 0) != noErr || size != Size(sizeof bytes)) return nullptr;
    return CCustomTrackItem::FindCCustomTrackItem(endian::Load32(bytes));
}

void CCustomTrackItemDDTask::AddFlavors(DragReference drag) {
    auto* cell = dynamic_cast<CCustomTrackItem*>(GetDraggedPane());
    if (cell == nullptr) return;
    unsigned char bytes[sizeof(UInt32)];
    // The byte order is fixed so that GetPieceFlavor, which reads the id with Load32, gets the
    // same number back.
    endian::StoreBig(bytes, cell->GetId());
    AddDragItemFlavor(drag, 1, kPieceFlavor, bytes, sizeof bytes, 0);
}

void CCustomTrackItemDDTask::GetDragFrame(Rect& frame) {
    // The inherited frame is the area that the outline is fitted into below, and it is also the
    // result when the dragged pane is not a piece cell.
    CMainItemDDTask::GetDragFrame(frame);
    auto* cell = dynamic_cast<CCustomTrackItem*>(GetDraggedPane());
    if (cell == nullptr) return;
    Rect preview;
    if (cell->GetImageRect(preview)) {
        frame = FitExtent(preview.right - preview.left, preview.bottom - preview.top, frame);
        return;
    }
    TrackCell extent;
    cell->GetTrackCell(extent);
    frame = FitExtent(SInt64(extent.column) * TrackCell::kCellPixels, SInt64(extent.row) * TrackCell::kCellPixels,
                      frame);
}
