// The custom track palette's grid: listing the pieces of a folder tree and making their
// cells.
#include "windows/CCustomTrackView.h"

#include "util/FolderTree.h"
#include "util/Misc.h"
#include "windows/CCustomTrackItem.h"

namespace {

constexpr SInt16 kStringList = 1000;
// The space between a cell's frame and its grid position, on each side.
constexpr SInt32 kCellInset = 2;

// The names listed last in every folder, in the order they are moved.
std::vector<std::string_view> LastNames(std::string& lastButOne, std::string& last) {
    // The returned views point into the caller's two strings, which must stay alive and unchanged
    // until the listing that uses the names is done.
    Misc::LoadResorceCString(kStringList, CCustomTrackView::kLastButOneCategoryString, lastButOne);
    Misc::LoadResorceCString(kStringList, CCustomTrackView::kLastCategoryString, last);
    return {lastButOne, last};
}

} // namespace

CCustomTrackView::CCustomTrackView(LStream* stream) : CImageView(stream) {}

CCustomTrackView::CCustomTrackView() = default;

void CCustomTrackView::createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool, bool) {
    // Cleared here because CollectCCustomTrackItemFSSpec appends; without this a second listing
    // would repeat the pieces of the first.
    out.clear();
    CollectCCustomTrackItemFSSpec(folder, out);
}

void CCustomTrackView::addImagePreviewSubPane(const FSSpec& file, SInt32 paneID, SInt32 row, SInt32 col,
                                              SInt32 width, SInt32 height) {
    SPaneInfo info = CellPaneInfo(paneID, row, col, width, height);
    // A 64-wide position leaves a 60-wide cell; one narrower than 4 would go negative and is held
    // at 0.
    info.width = SInt16(std::max<SInt32>(0, width - 2 * kCellInset));
    info.height = SInt16(std::max<SInt32>(0, height - 2 * kCellInset));
    info.left += kCellInset;
    info.top += kCellInset;
    auto* cell = new CCustomTrackItem(info, file, int(row), int(col), int(mPreviewCount + 1));
    // The constructor only registers the cell's id; this call reads the piece's header and so
    // gives the cell its extent.
    cell->FinishCreateSelf();
    cell->AddListener(this);
    // Only cells with a piece are counted, so an empty cell uses up no number and the next cell is
    // given the same one.
    if (cell->HasItem()) ++mPreviewCount;
}

void CCustomTrackView::CollectFolderFileFSSpec(const FSSpec& folder, std::vector<FSSpec>& out) {
    out.clear();
    std::string lastButOne;
    std::string last;
    std::vector<FolderEntry> entries;
    folder_tree::ListEntries(folder_tree::CanonicalFolder(folder), entries, LastNames(lastButOne, last));
    out.reserve(entries.size());
    for (FolderEntry& entry : entries) out.push_back(std::move(entry.spec));
}

SInt32 CCustomTrackView::CollectCCustomTrackItemFSSpec(const FSSpec& folder, std::vector<FSSpec>& out) {
    std::string lastButOne;
    std::string last;
    folder_tree::WalkFiles(folder, LastNames(lastButOne, last), [&out](FolderEntry& entry) {
        // Pieces are told by their Finder type, not by name; other files in the tree are passed
        // over.
        if (entry.type == kPieceFileType) out.push_back(std::move(entry.spec));
    });
    // This is the length of the whole list, including what it held before: two old entries and
    // three new pieces give 5.
    return SInt32(out.size());
}
