// The file preview grid: listing the folder and laying out its cells.
#include "util/ui/CImageView.h"

#include "platform/files/FileCatalog.h"
#include "platform/quickdraw/Rects.h"
#include "util/FSpUtil.h"

#include <algorithm>

namespace {

// Names that the desktop hides, like the Finder's invisible flag.
bool IsHiddenName(const std::string& name) {
    // The empty test comes first because front() must not be called on an empty string.
    return !name.empty() && name.front() == '.';
}

std::string LeafName(const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is returned.
    // "a/b.png" gives "b.png".
    return path.substr(path.rfind('/') + 1);
}

} // namespace

CImageView::CImageView() = default;

CImageView::CImageView(LStream* stream) : LView(stream) {}

CImageView::~CImageView() = default;

CImageView* CImageView::CreateCImageViewStream(LStream* stream) {
    return new CImageView(stream);
}

void CImageView::ListenToMessage(MessageT message, void* param) {
    // Item cells come first in the grid and have the pane ids right after the view's own. With
    // view id 100 and 5 items, messages 101 to 105 go out as 100, while 106, an empty cell, is
    // ignored.
    if (message == CImageViewPane::msg_ImageDoubleClick) {
        BroadcastMessage(message, param);
    } else if (message > MessageT(GetPaneID()) && message <= MessageT(GetPaneID()) + mPreviewCount) {
        BroadcastMessage(MessageT(GetPaneID()), nullptr);
    }
}

void CImageView::Clear() {
    // Only the cells and their count go. The folder, rows, columns and direction keep their last
    // values.
    disposePreviewSubPane();
    Refresh();
}

void CImageView::SetupCImageView(const FSSpec& folder, SInt32 rows, SInt32 cols, bool portrait) {
    // Returns before anything is disposed, so an earlier grid stays as it is.
    if (rows < 1 && cols < 1) return;
    // One of them below 1 counts as one row or column.
    rows = std::max(rows, SInt32(1));
    cols = std::max(cols, SInt32(1));
    // Must come before the new cells are added: it also sets mPreviewCount to 0, from which the
    // new cells take their numbers.
    disposePreviewSubPane();
    DontRefresh();
    mFolder = folder;
    mRows = rows;
    mCols = cols;
    mPortrait = portrait ? 1 : 0;

    std::vector<FSSpec> items;
    createDirFileFSSpecList(folder, items, true, true);
    // With nothing to list, the old cells are already gone and the view keeps its earlier image
    // and frame sizes.
    if (!items.empty()) {
        Rect area{};
        if (GetSuperView() != nullptr) GetSuperView()->CalcLocalFrameRect(area);
        InsetRect(&area, kGridInset, kGridInset);
        // The division drops the remainder, and the frame is later sized from whole cells. A super
        // view 420 wide leaves 400 after the insets; 3 columns give cells 133 wide and a frame of
        // 399.
        const SInt32 cellWidth = (area.right - area.left) / cols;
        const SInt32 cellHeight = (area.bottom - area.top) / rows;
        const SInt32 count = SInt32(items.size());
        // The line count is count / perLine + 1, so at least one empty cell follows the items. In
        // landscape with 2 rows, 5 items give 3 columns with one empty cell, and 6 items give 4
        // columns, the last one empty.
        const SInt32 imageCols = portrait ? cols : (count + rows) / rows;
        const SInt32 imageRows = portrait ? (count + cols) / cols : rows;
        ResizeImageTo(imageCols * cellWidth, imageRows * cellHeight, false);
        ResizeFrameTo(SInt16(cols * cellWidth), SInt16(rows * cellHeight), false);
        // One scroll unit is one cell. CImageViewPane::ScrollIntoView multiplies rows and columns
        // by it, so the two must stay in step.
        SetScrollUnit(SPoint32{cellWidth, cellHeight});
        SInt32 k = 0;
        // The outer loop follows the scrolling direction, so items fill row by row in portrait and
        // column by column in landscape.
        const SInt32 outer = portrait ? imageRows : imageCols;
        const SInt32 inner = portrait ? imageCols : imageRows;
        for (SInt32 i = 0; i < outer; ++i) {
            for (SInt32 j = 0; j < inner; ++j, ++k) {
                // Cells past the last item get an FSSpec with an empty name, which makes HasItem
                // false for them.
                const FSSpec item = k < count ? items[size_t(k)] : FSSpec{};
                const SInt32 row = portrait ? i : j;
                const SInt32 col = portrait ? j : i;
                addImagePreviewSubPane(item, GetPaneID() + 1 + k, row, col, cellWidth, cellHeight);
            }
        }
    }
    Refresh();
}

bool CImageView::GetSelectPreview(FSSpec& out) {
    // out is written only when a cell is selected, and the result is judged by the name in it, so
    // pass it in with an empty name. The selection is shared by all grids, so the cell may belong
    // to another one.
    if (CImageViewPane* selected = CImageViewPane::GetSelectCImageViewPane()) selected->GetFSSpec(out);
    return !out.name.empty();
}

bool CImageView::SetSelectPreview(SInt32 number) {
    // Selecting by number works in portrait only. Numbers start at 1, and the upper limit keeps
    // out the empty cells, which carry the number mPreviewCount + 1.
    if (!IsScrollPortrait() || number < 1 || number > mPreviewCount) return false;
    for (LPane* pane : GetSubPanes()) {
        auto* cell = dynamic_cast<CImageViewPane*>(pane);
        if (cell == nullptr || cell->GetNumber() != number) continue;
        cell->Select(true);
        cell->Refresh();
        return true;
    }
    return false;
}

bool CImageView::SetSelectPreview(const FSSpec& item) {
    for (LPane* pane : GetSubPanes()) {
        auto* cell = dynamic_cast<CImageViewPane*>(pane);
        if (cell == nullptr) continue;
        FSSpec shown;
        cell->GetFSSpec(shown);
        // The first cell showing an equal item wins. Unlike selection by number, this works in
        // both directions.
        if (!isEqualFSSpec(&shown, &item)) continue;
        cell->Select(true);
        return true;
    }
    return false;
}

void CImageView::createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool, bool visibleOnly) {
    // Cleared before anything can fail, so each early return leaves an empty list and not the
    // caller's old one.
    out.clear();
    FSRef ref;
    if (FSMakeFSRef(folder, &ref) != noErr) return;
    std::vector<DirectoryEntry> entries;
    if (FSGetDirectoryEntries(ref, entries) != noErr || entries.empty()) return;
    // Every item shares the folder, so one look at the first gives the folder of all.
    FSSpec first;
    if (FSRefMakeFSSpec(entries.front().ref, &first) != noErr) return;
    out.reserve(entries.size());
    for (const DirectoryEntry& entry : entries) {
        const FSSpec item{first.parent, LeafName(entry.ref.path)};
        if (visibleOnly) {
            if (IsHiddenName(item.name)) continue;
            unsigned char visible = 1;
            // The visible flag is looked up only for entries with a sidecar. When the lookup
            // fails, the item stays in the list.
            if (entry.hasSidecar && isVisibleFileFSSpec(item, &visible) == noErr && visible == 0) continue;
        }
        out.push_back(item);
    }
}

void CImageView::addImagePreviewSubPane(const FSSpec& item, SInt32 paneID, SInt32 row, SInt32 col, SInt32 width,
                                        SInt32 height) {
    const SPaneInfo info = CellPaneInfo(paneID, row, col, width, height);
    // The pointer is not kept here. The cell is tied to this view through info.superView, and
    // disposePreviewSubPane later finds it among the sub panes and deletes it.
    auto* cell = new CImageViewPane(info, item, int(row), int(col), int(mPreviewCount + 1));
    cell->AddListener(this);
    // Raised after the cell has taken its number, and for items only: three items get 1, 2 and 3,
    // and the empty cells after them all get 4.
    if (cell->HasItem()) ++mPreviewCount;
}

SPaneInfo CImageView::CellPaneInfo(SInt32 paneID, SInt32 row, SInt32 col, SInt32 width, SInt32 height) {
    SPaneInfo info;
    info.paneID = paneID;
    info.width = SInt16(width);
    info.height = SInt16(height);
    info.left = col * width;
    info.top = row * height;
    info.visible = true;
    info.enabled = true;
    info.superView = this;
    return info;
}

void CImageView::disposePreviewSubPane() {
    // Newest first, so each pane leaves the end of its view's and listener's lists.
    const std::vector<LPane*> panes = GetSubPanes();
    for (auto at = panes.rbegin(); at != panes.rend(); ++at) {
        // Sub panes of other kinds are left alone. Deleting the selected cell also clears the
        // selection, in its destructor.
        if (dynamic_cast<CImageViewPane*>(*at) != nullptr) delete *at;
    }
    mPreviewCount = 0;
}

void CImageView::DrawSelf() {
    FocusDraw();
}
