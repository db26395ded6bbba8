// The custom track palette's cells: reading a piece's header and preview, drawing it with
// its size label, and the ids that name cells in drags.
#include "windows/CCustomTrackItem.h"

#include "platform/Endian.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Text.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LWindow.h"
#include "util/ResourceForkAccess.h"
#include "util/image/PictImages.h"
#include "util/image/RectFunctions.h"
#include "windows/CCustomTrackView.h"
#include "windows/CEditorHook.h"
#include "windows/DragOnFirstMove.h"

#include <cstdlib>
#include <map>

namespace {

constexpr SInt32 kWholeFork = -1;
constexpr SInt16 kPreviewDepth = 32;
// Pieces larger than this each way always carry their size label.
constexpr SInt32 kLabelFreeSide = 3;
constexpr SInt16 kLabelTextSize = 9;
constexpr SInt16 kLabelLeft = 1;
constexpr SInt16 kLabelAboveBottom = 5;

// The live cells by id; ids are never reused, 0 names none.
std::map<UInt32, CCustomTrackItem*>& Cells() {
    static std::map<UInt32, CCustomTrackItem*> cells;
    return cells;
}
UInt32 sLastId = 0;

SInt32 Side(SInt16 first, SInt16 last) {
    // Both ends count and either may come first: 5 and 2 give 3 + 1 = 4. The sum is done in 32
    // bits because cells -32768 to 32767 span 65536, which a 16-bit value cannot hold.
    return std::abs(SInt32(last) - SInt32(first)) + 1;
}

} // namespace

// --- Ids -----------------------------------------------------------------------------------

CCustomTrackItem::CCustomTrackItem(const SPaneInfo& info, const FSSpec& file, int row, int col, int number)
    : CImageViewPane(info, file, row, col, number), mId(++sLastId) {
    // The id is raised before use, so the first cell gets 1 and 0 stays free to mean no cell.
    Cells().emplace(mId, this);
}

CCustomTrackItem::~CCustomTrackItem() {
    // A drag carries the id and not a pointer, so once the entry is gone a late drop finds null
    // instead of a destroyed cell.
    Cells().erase(mId);
}

CCustomTrackItem* CCustomTrackItem::FindCCustomTrackItem(UInt32 id) {
    const auto found = Cells().find(id);
    return found != Cells().end() ? found->second : nullptr;
}

// --- The piece file --------------------------------------------------------------------------

TrackCell CCustomTrackItem::ExtentOfHeader(std::string_view header) {
    // The size check comes before any load; the addresses take up bytes 12 to 19, well within the
    // 152 required.
    if (header.size() < kHeaderSize) return TrackCell{0, 0};
    const auto at = [&header](std::size_t offset) { return SInt16(endian::Load16(header.data() + offset)); };
    const SInt32 columns = Side(at(kFirstCellOffset), at(kLastCellOffset));
    const SInt32 rows = Side(at(kFirstCellOffset + 2), at(kLastCellOffset + 2));
    // This must precede the casts below: a span of 65536 cut to 16 bits would pass for 0, and one
    // of 65540 for 4.
    if (columns > TrackCell::kMaxCell || rows > TrackCell::kMaxCell) return TrackCell{0, 0};
    return TrackCell{SInt16(columns), SInt16(rows)};
}

void CCustomTrackItem::FinishCreateSelf() {
    if (HasItem()) SetCCustomTrackItem(mItem);
}

void CCustomTrackItem::SetCCustomTrackItem(const FSSpec& file) {
    mItem = file;
    std::string header;
    LoadHeader(header);
    // A file that cannot be read leaves the header empty, which becomes an extent of 0 x 0 and so
    // a cell without a size label.
    mExtent = ExtentOfHeader(header);
    mPicture.reset();
    // The picture and this flag are reset together. If the flag stayed set, EnsurePreview would
    // return at once and the new piece would show no preview.
    mPreviewRead = false;
}

void CCustomTrackItem::LoadHeader(std::string& header) {
    // LoadCCustomTrack takes its file by non-const reference, so it is given a copy and the cell's
    // own mItem cannot change.
    FSSpec file = mItem;
    CCustomTrackView::LoadCCustomTrack(file, header, SInt32(kHeaderSize));
}

void CCustomTrackItem::LoadData(std::string& block) {
    FSSpec file = mItem;
    CCustomTrackView::LoadCCustomTrack(file, block, kWholeFork);
}

void CCustomTrackItem::SaveData(std::string& block) {
    if (!HasItem()) return;
    FSSpec file = mItem;
    CCustomTrackView::SaveCCustomTrack(file, block, nullptr);
}

void CCustomTrackItem::EnsurePreview() {
    if (mPreviewRead || !HasItem()) return;
    // Set before the attempt, so that a piece with a missing or unreadable picture is tried once
    // and not at every draw. Only SetCCustomTrackItem clears it.
    mPreviewRead = true;
    Handle picture = nullptr;
    if (LoadResorce(mItem, CCustomTrackView::kPreviewType, CCustomTrackView::kPreviewID, &picture) != noErr ||
        picture == nullptr)
        return;
    GWorldPtr image = nullptr;
    pictH2GWorld(reinterpret_cast<PicHandle>(picture), &image, nullptr, kPreviewDepth);
    // The cell takes over the decoded image, while the picture handle is needed only for decoding
    // and is disposed of here. If decoding gives no image, mPicture stays null and GetImageRect
    // returns false.
    mPicture.reset(image);
    DisposeHandle(picture);
}

bool CCustomTrackItem::GetImageRect(Rect& rect) {
    EnsurePreview();
    if (mPicture == nullptr) return false;
    GetPortBounds(mPicture.get(), &rect);
    return true;
}

// --- Drawing -----------------------------------------------------------------------------------

bool CCustomTrackItem::GetDrawnRect(Rect& drawn) {
    Rect bounds;
    Rect frame;
    if (!GetImageRect(bounds) || !CalcLocalFrameRect(frame)) return false;
    // A preview larger than the cell shrinks to fit; a smaller one keeps its size.
    const bool larger = bounds.right - bounds.left > frame.right - frame.left ||
                        bounds.bottom - bounds.top > frame.bottom - frame.top;
    drawn = larger ? GetFitRect(bounds, frame) : GetCenterRect(bounds, frame);
    return true;
}

std::string CCustomTrackItem::SizeLabel(const Rect& drawn) const {
    const SInt32 columns = mExtent.column;
    const SInt32 rows = mExtent.row;
    if (columns <= 0 || rows <= 0) return {};
    const SInt64 width = drawn.right - drawn.left;
    const SInt64 height = drawn.bottom - drawn.top;
    // Proportions differ when the piece's would make the drawn height more than a pixel
    // other than it is (a fitted rectangle rounds its sides).
    const bool otherProportions = std::llabs(width * rows - height * columns) > columns;
    if (!otherProportions && columns <= kLabelFreeSide && rows <= kLabelFreeSide) return {};
    return std::to_string(columns) + "x" + std::to_string(rows);
}

void CCustomTrackItem::DrawSelf() {
    Rect drawn;
    // A cell without a preview leaves here too, so it gets no label even when its extent is known.
    if (!FocusDraw() || !GetDrawnRect(drawn)) return;
    CopyPictureTo(drawn);
    const std::string label = SizeLabel(drawn);
    if (label.empty()) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    PenNormal();
    TextSize(kLabelTextSize);
    MoveTo(SInt16(frame.left + kLabelLeft), SInt16(frame.bottom - kLabelAboveBottom));
    DrawText(label.data(), 0, SInt16(label.size()));
}

void CCustomTrackItem::ClickSelf(const SMouseDownEvent& event) {
    if (!HasItem()) return;
    // The editor's grid takes the drop, so the editor becomes the target of commands.
    if (LWindow* editor = CEditorHook::Get().GetEditorWindow()) LCommander::SwitchTarget(editor);
    FocusDraw();
    if (LWindow* window = GetWindow())
        UMouseTracking::Begin(window,
                              std::make_unique<DragOnFirstMove<CCustomTrackItemDDTask, CCustomTrackItem>>(this,
                                                                                                          event.macEvent));
}
