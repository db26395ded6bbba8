// The thumbnail grid of an item browser: the item files of a folder tree, one cell each,
// drawn from the library's icons with the vehicle label and the control mark.
#include "windows/C3DItemView.h"

#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackTypeItem.h"
#include "model/CTrainTypeItem.h"
#include "platform/Memory.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Text.h"
#include "platform/ui/UHiliteColor.h"
#include "platform/ui/UMouseTracking.h"
#include "windows/C3DItemDDTask.h"
#include "windows/DragOnFirstMove.h"
#include "util/image/PictImages.h"
#include "util/image/RectFunctions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Lists the item files of a folder tree and draws a thumbnail cell for each. The listing step
// fills the file list and a parallel list of headers, and the cells made afterwards take their
// header by position, so listing must come first and its order must hold. A cell copies what it
// needs from its header and keeps its icon once loaded. Clicking a filled cell also arms a drag,
// and the grid owns the two palette entries such drags carry.
constexpr SInt16 kPictureInset = 2;
constexpr SInt16 kFramePen = 2;
constexpr SInt16 kIconSide = 40;
constexpr SInt16 kMarkSide = 8;
constexpr SInt16 kIconDepth = 32;
constexpr SInt16 kLabelTextSize = 10;
constexpr SInt16 kLabelLeft = 3;
constexpr SInt16 kLabelBaseline = 10;
constexpr SInt16 kNameTextSize = 9;
constexpr SInt16 kNameLeft = 1;
constexpr SInt16 kNameAboveBottom = 5;
constexpr UInt32 kControlSquareBit = 0x1;
constexpr UInt32 kControlDotBit = 0x2;
constexpr RGBColor kLabelColor{0xFFFF, 0, 0};
constexpr RGBColor kSquareColor{0, 0, 0xFFFF};
constexpr RGBColor kDotColor{0, 0xFFFF, 0x8000};

// Items whose icons show a wider piece than one cell: only their middle is shown.
constexpr std::array<std::string_view, 2> kWideIcons{"Track_2DiagonalLine1.vn3", "Track_3DiagonalCrossing.vn3"};

// The label of a vehicle kind; one space for anything else, so it is worked out once.
std::string VehicleLabel(SInt32 kind) {
    switch (kind) {
    case 100: return "SL";
    case 101: return "EL";
    case 103: return "auto";
    case 104:
    case 105: return "monorail";
    default: return " ";
    }
}

void DrawCString(const std::string& text, SInt16 size, SInt16 h, SInt16 v) {
    TextSize(size);
    MoveTo(h, v);
    DrawText(text.data(), 0, SInt16(std::min<size_t>(text.size(), 255)));
}

} // namespace

// --- The grid ---------------------------------------------------------------------------------

C3DItemView::C3DItemView(LStream* stream) : CImageView(stream) {
    // Both entry pointers are already null here from their member initialisers, so this call makes
    // them. Inside a constructor it runs this class's version, even for a derived grid.
    initDummyTypeItem();
}

C3DItemView::C3DItemView() {
    initDummyTypeItem();
}

C3DItemView::~C3DItemView() {
    // The drags of this grid carry its entries; they end with the grid.
    delete mTrackType;
    delete mTrainType;
}

void C3DItemView::initDummyTypeItem() {
    if (mTrackType == nullptr) mTrackType = CTrackTypeItem::CreateCTrackTypeItem(nullptr);
    if (mTrainType == nullptr) mTrainType = CTrainTypeItem::CreateCTrainTypeItem(nullptr);
}

// Both lists are emptied and refilled in step, so index i means the same file in out and in
// mHeaders. The two flags have no effect here.
void C3DItemView::createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool, bool) {
    out.clear();
    mHeaders.clear();
    std::vector<C3DItemObjectControler::ItemFile> files;
    C3DItemObjectControler::CollectC3DItemObjectFiles(folder, files);
    out.reserve(files.size());
    mHeaders.reserve(files.size());
    for (C3DItemObjectControler::ItemFile& file : files) {
        out.push_back(std::move(file.spec));
        mHeaders.push_back(file.header);
    }
}

void C3DItemView::addImagePreviewSubPane(const FSSpec& item, SInt32 paneID, SInt32 row, SInt32 col, SInt32 width,
                                         SInt32 height) {
    const SPaneInfo info = CellPaneInfo(paneID, row, col, width, height);
    // The listed files come first and in order, each one cell with an item: the count of
    // such cells made so far is the file's place in the list.
    const auto listed = std::size_t(mPreviewCount);
    // For the third file mPreviewCount is 2, so it takes mHeaders[2] and gets number 3. An empty
    // name, or a place past the end of the list, gives a zeroed header instead.
    const C3DItemObjectHeader_0200 header =
        !item.name.empty() && listed < mHeaders.size() ? mHeaders[listed] : C3DItemObjectHeader_0200{};
    auto* cell = new C3DItemItem(info, item, header, int(row), int(col), int(mPreviewCount + 1));
    cell->AddListener(this);
    // Empty cells must not advance the count, or the files after them would take the wrong
    // headers.
    if (cell->HasItem()) ++mPreviewCount;
}

// --- A cell -------------------------------------------------------------------------------------

C3DItemItem::C3DItemItem(const SPaneInfo& info, const FSSpec& item, const C3DItemObjectHeader_0200& header, int row,
                         int col, int number)
    : CImageViewPane(info, item, row, col, number) {
    mKind = header.kind;
    mRailFlags = header.railInfoFlg;
    mControlFlags = header.controlInfoFlg;
}

void C3DItemItem::ClickSelf(const SMouseDownEvent& event) {
    if (!HasItem()) return;
    CImageViewPane::ClickSelf(event);
    // The press goes to the base class first; tracking then waits for the mouse to move before a
    // drag starts. A cell outside a window gets no tracking.
    if (LWindow* window = GetWindow()) UMouseTracking::Begin(window, std::make_unique<DragOnFirstMove<C3DItemDDTask, C3DItemItem>>(this, event.macEvent));
}

bool C3DItemItem::GetName(std::string& name) const {
    name = mItem.name;
    return !name.empty();
}

void C3DItemItem::DrawSelf() {
    if (!FocusDraw()) return;
    Rect frame;
    if (!CalcLocalFrameRect(frame)) return;
    Rect inner = frame;
    InsetRect(&inner, kPictureInset, kPictureInset);
    // The icon is loaded at the first draw and kept in mPicture. If loading fails the pointer
    // stays null, the name is drawn instead, and the next draw tries again.
    if (mPicture == nullptr && HasItem()) {
        if (Handle icon = C3DItemObjectControler::LoadArchiveIconDataH(std::string_view(mItem.name))) {
            GWorldPtr picture = nullptr;
            pictH2GWorld(reinterpret_cast<PicHandle>(icon), &picture, nullptr, kIconDepth);
            mPicture.reset(picture);
            DisposeHandle(icon);
        }
    }
    if (mPicture != nullptr) {
        CGrafPtr port = nullptr;
        GetGWorld(&port, nullptr);
        // CopyBits tints the copy with the port's foreground and background colours, so black and
        // white are set to keep the icon's own colours.
        ForeColor(blackColor);
        BackColor(whiteColor);
        Rect source;
        GetPortBounds(mPicture.get(), &source);
        if (std::find(kWideIcons.begin(), kWideIcons.end(), mItem.name) != kWideIcons.end())
            source = GetCenterRect(Rect{0, 0, kIconSide, kIconSide}, source);
        // In a 50-pixel cell the inset leaves 46 pixels, and the 40-pixel box is centred in them
        // with 3 to spare on each side.
        const Rect dest = GetFitRect(source, GetCenterRect(Rect{0, 0, kIconSide, kIconSide}, inner));
        // The white frame wipes an earlier selection frame; it goes before the icon so that it
        // cannot cover it.
        if (HasItem()) drawSelectFrame(false);
        CopyBits(GetPortBitMapForCopyBits(mPicture.get()), GetPortBitMapForCopyBits(port), &source, &dest,
                 srcCopy, nullptr);
        drawControl(dest);
        drawTrainType();
    } else {
        drawTrainType();
        drawFileName();
    }
    if (GetSelectCImageViewPane() == this) drawSelectFrame(true);
}

void C3DItemItem::drawSelectFrame(bool selected) {
    if (!FocusDraw()) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    frame.top += 1;
    frame.left += 1;
    // White is the unselected case, which paints over an old highlight; selection replaces it with
    // the window's highlight colour.
    RGBColor color{0xFFFF, 0xFFFF, 0xFFFF};
    if (selected) GetDragHiliteColor(GetWindow(), &color);
    PenNormal();
    PenSize(kFramePen, kFramePen);
    RGBForeColor(&color);
    FrameRect(&frame);
    ForeColor(blackColor);
    PenNormal();
}

// Both flag words must be non-zero for a mark. The square bit wins over the dot bit: control flags
// of 3 give the square, 2 the dot, and 4 nothing.
void C3DItemItem::drawControl(const Rect& icon) {
    if (mRailFlags == 0 || mControlFlags == 0) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    const Rect centred = GetCenterRect(icon, frame);
    const Rect mark{centred.top, centred.left, SInt16(centred.top + kMarkSide), SInt16(centred.left + kMarkSide)};
    if ((mControlFlags & kControlSquareBit) != 0) {
        RGBForeColor(&kSquareColor);
        PaintRect(&mark);
    } else if ((mControlFlags & kControlDotBit) != 0) {
        RGBForeColor(&kDotColor);
        PaintOval(&mark);
        ForeColor(blackColor);
        FrameOval(&mark);
    }
    ForeColor(blackColor);
}

void C3DItemItem::drawTrainType() {
    if (!HasItem()) return;
    // The label is worked out at the first draw, so GetLabel returns an empty string until then.
    if (mLabel.empty()) mLabel = VehicleLabel(mKind);
    Rect frame;
    CalcLocalFrameRect(frame);
    RGBForeColor(&kLabelColor);
    DrawCString(mLabel, kLabelTextSize, SInt16(frame.left + kLabelLeft), SInt16(frame.top + kLabelBaseline));
    ForeColor(blackColor);
}

void C3DItemItem::drawFileName() {
    if (!FocusDraw()) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    const std::string& name = mItem.name;
    // Only the last extension is cut: "a.b.vn3" gives "a.b". Without a dot rfind returns npos and
    // substr keeps the whole name.
    DrawCString(name.substr(0, name.rfind('.')), kNameTextSize, SInt16(frame.left + kNameLeft),
                SInt16(frame.bottom - kNameAboveBottom));
}
