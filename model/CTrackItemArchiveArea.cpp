// CTrackItemArchive: writing a rectangle of cells as a 'TrkV' block and placing a block
// over a destination area, repeating it like tiles. Records outside the block's own area
// and destination cells outside the layout are left out, so the work is bounded by the
// block's bytes and the layout.
#include "model/CTrackItemArchive.h"

#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "model/TrackRecords.h"

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <limits>
#include <memory>

using namespace trackrecords;

namespace {

// Temporary cells for pasting stand this far off the grid, where they enter no cell map.
constexpr SInt32 kOffGrid = TrackCell::kMaxCell + 1;
constexpr SInt32 kCell = TrackCell::kCellPixels;

TrackCell MakeCell(SInt32 column, SInt32 row) {
    TrackCell cell;
    cell.column = static_cast<SInt16>(column);
    cell.row = static_cast<SInt16>(row);
    return cell;
}

// The layout's columns and rows; 0 and 0 without a document.
void LayoutSize(SInt32& columns, SInt32& rows) {
    columns = rows = 0;
    if (const CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument())
        document->GetSize(columns, rows);
}

// The cells of a block's source area kept while it is placed: temporary items by their
// offset in the area.
class SourceCells {
public:
    ~SourceCells() {
        for (auto& entry : mCells) delete entry.second;
    }
    // Takes the item for the offset (replacing one read earlier for it).
    void Put(SInt32 dx, SInt32 dy, CTrackItem* item) {
        CTrackItem*& slot = mCells[Key(dx, dy)];
        delete slot;
        slot = item;
    }
    CTrackItem* At(SInt32 dx, SInt32 dy) const {
        const auto found = mCells.find(Key(dx, dy));
        return found != mCells.end() ? found->second : nullptr;
    }

private:
    static UInt32 Key(SInt32 dx, SInt32 dy) { return MakeCell(dx, dy).Key(); }
    absl::flat_hash_map<UInt32, CTrackItem*> mCells;
};

// Reads the records of the block into temporary items of the level; false when a record
// was damaged or lay outside the block's area.
bool ReadSourceCells(std::string const& block, SInt32 level, const BlockHead& head, SInt32 width,
                     SInt32 height, SourceCells& cells) {
    bool complete = true;
    std::size_t position = BlockHead::kSize;
    ByteReader reader(block);
    while (position < block.size()) {
        reader.Seek(position);
        CellHead record;
        if (!ReadRecord(reader, record) || record.tag != kCellTag ||
            record.length < CellHead::kSize || record.length > block.size() - position)
            return false;
        const SInt32 dx = record.column - head.firstColumn;
        const SInt32 dy = record.row - head.firstRow;
        if (dx >= 0 && dx < width && dy >= 0 && dy < height) {
            auto item = std::make_unique<CTrackItem>(MakeCell(dx + kOffGrid, dy + kOffGrid), level);
            if (!item->UnArchive(block.data() + position, static_cast<SInt32>(record.length)))
                complete = false;
            if (!item->IsEmpty()) cells.Put(dx, dy, item.release());
        } else {
            complete = false;
        }
        position += record.length;
    }
    return complete;
}

// Places one source cell (or none) over the destination cell.
void PlaceCell(CTrackItem* source, SInt32 level, TrackCell const& at, bool keep, bool append) {
    if (source == nullptr) {
        if (append) return;
        if (CTrackItem* destination = CTrackItem::FindTrackCell(level, at))
            destination->ClearTrack();
        return;
    }
    CTrackItem* destination = CTrackItem::CreateCTrackItem(at, level);
    destination->CreateLPane();
    if (keep && source->GetLineCount() == 0 && destination->GetLineCount() > 0) return;
    // The block's switch numbers are held by the temporary source items; they pass to the
    // first placed copy when no live switch holds them (an undone cut gets its numbers back).
    const SInt32 number = source->GetSwitchControlIndexNumber();
    source->SetSwitchControlIndexNumber(0);
    if (append && CTrackItem::CheckAppendTrackRail(destination, source)) {
        if (destination->HasStructure() && (source->HasControl() || source->GetLineCount() > 0))
            destination->ClearTrack();
        destination->AppendTrack(source);
    } else {
        destination->CopyTrack(source);
    }
    if (number > 0) destination->SetSwitchControlIndexNumber(number);
    if (level == 0 && destination->HasElevatedTrackBridgeStand() != nullptr)
        destination->RemoveControlItemBridgeStand();
}

// Writes a block of the area: its head, then the record of each non-empty item that
// eachItem hands to the writer it is given.
template <class EachItem>
void WriteBlock(TrackCell first, TrackCell last, std::string& block, EachItem eachItem) {
    block.clear();
    ByteWriter writer(block);
    BlockHead head;
    head.firstColumn = first.column;
    head.firstRow = first.row;
    head.lastColumn = last.column;
    head.lastRow = last.row;
    WriteRecord(writer, head);
    SInt32 count = 0;
    std::string record;
    eachItem([&](const CTrackItem* item) {
        if (item == nullptr || item->IsEmpty()) return;
        item->Archive(record);
        writer.WriteBytes(record);
        ++count;
    });
    writer.PatchU32(sizeof(FourCharCode), static_cast<UInt32>(writer.Size()));
    writer.PatchU32(2 * sizeof(UInt32), static_cast<UInt32>(count));
}

} // namespace

void CTrackItemArchive::ArchiveTrackArea(SInt32 level, TrackCell first, TrackCell last,
                                         std::string& block) {
    // Only cells of the grid hold items.
    const SInt32 top = std::max<SInt32>(first.row, 0);
    const SInt32 bottom = std::min<SInt32>(last.row, TrackCell::kMaxCell);
    const SInt32 left = std::max<SInt32>(first.column, 0);
    const SInt32 right = std::min<SInt32>(last.column, TrackCell::kMaxCell);
    WriteBlock(first, last, block, [&](auto write) {
        for (SInt32 row = top; row <= bottom; ++row) {
            for (SInt32 column = left; column <= right; ++column)
                write(CTrackItem::FindTrackCell(level, MakeCell(column, row)));
        }
    });
}

void CTrackItemArchive::ArchiveTrackArea(CTrackItem* item, std::string& block) {
    block.clear();
    if (CTrackItem::FindTrackCell(item) == nullptr) return;
    // The item itself, also a palette entry, which lies in no cell map.
    WriteBlock(item->GetTrackCell(), item->GetTrackCell(), block, [&](auto write) { write(item); });
}

SInt32 CTrackItemArchive::ArchiveTrackData(Rect const& cells, std::string& block) {
    SInt32 level = 0;
    Rect selected;
    CTrackItem::GetSelectTrackRange(level, selected);
    ArchiveTrackArea(level, MakeCell(cells.left, cells.top), MakeCell(cells.right, cells.bottom),
                     block);
    return static_cast<SInt32>(block.size());
}

SInt32 CTrackItemArchive::ArchiveSelectedTrackData(std::string& block, bool nonEmptyOnly) {
    block.clear();
    SInt32 level = 0;
    Rect cells;
    if (CTrackItem::GetSelectTrackRange(level, cells) == 0) return 0;
    ArchiveTrackData(cells, block);
    ByteReader reader(block);
    BlockHead head;
    if (nonEmptyOnly && ReadRecord(reader, head) && head.count == 0) block.clear();
    return static_cast<SInt32>(block.size());
}

bool CTrackItemArchive::UnArchiveTrackArea(std::string const& block, SInt32 level, TrackCell first,
                                           TrackCell last, bool keep, bool, bool append) {
    SInt32 columns = 0, rows = 0;
    LayoutSize(columns, rows);
    ByteReader reader(block);
    BlockHead head;
    if (!CTrackItem::IsLevel(level) || columns < 1 || rows < 1 || !ReadRecord(reader, head) ||
        head.tag != kBlockTag)
        return false;
    // The block's size comes from its head: 1 to 999 cells a side, or it is refused.
    const SInt32 width = head.lastColumn - head.firstColumn + 1;
    const SInt32 height = head.lastRow - head.firstRow + 1;
    if (width < 1 || width > kMaxBlockSide || height < 1 || height > kMaxBlockSide) return false;
    SourceCells sources;
    const bool complete = ReadSourceCells(block, level, head, width, height, sources);
    // Only destination cells inside the layout are visited; the tiles count from the
    // given first cell.
    const SInt32 top = std::max<SInt32>(first.row, 0);
    const SInt32 bottom = std::min<SInt32>(last.row, rows - 1);
    const SInt32 left = std::max<SInt32>(first.column, 0);
    const SInt32 right = std::min<SInt32>(last.column, columns - 1);
    for (SInt32 y = top; y <= bottom; ++y) {
        const SInt32 dy = (y - first.row) % height;
        for (SInt32 x = left; x <= right; ++x) {
            const SInt32 dx = (x - first.column) % width;
            PlaceCell(sources.At(dx, dy), level, MakeCell(x, y), keep, append);
        }
    }
    return complete;
}

bool CTrackItemArchive::UnArchiveTrackArea(std::string const& block, SInt32 level) {
    ByteReader reader(block);
    BlockHead head;
    if (!ReadRecord(reader, head) || head.tag != kBlockTag) return false;
    return UnArchiveTrackArea(block, level, MakeCell(head.firstColumn, head.firstRow),
                              MakeCell(head.lastColumn, head.lastRow), false, false, false);
}

bool CTrackItemArchive::UnArchiveTrackData(Rect const& cells, std::string const& block) {
    if (block.empty()) return false;
    SInt32 level = 0;
    Rect selected;
    CTrackItem::GetSelectTrackRange(level, selected);
    return UnArchiveTrackArea(block, level, MakeCell(cells.left, cells.top),
                              MakeCell(cells.right, cells.bottom), true, true, false);
}

bool CTrackItemArchive::UnArchiveSelectedTrackData(std::string const& block) {
    SInt32 level = 0;
    Rect cells;
    if (CTrackItem::GetSelectTrackRange(level, cells) == 0) return false;
    return UnArchiveTrackData(cells, block);
}

void CTrackItemArchive::CaclTrackCellRect(TrackCell a, TrackCell b, Rect& rect) {
    SInt32 columns = 0, rows = 0;
    LayoutSize(columns, rows);
    const SInt32 left = std::max<SInt32>(std::min(a.column, b.column), 0);
    const SInt32 top = std::max<SInt32>(std::min(a.row, b.row), 0);
    const SInt32 right = std::min<SInt32>(std::max(a.column, b.column), columns - 1);
    const SInt32 bottom = std::min<SInt32>(std::max(a.row, b.row), rows - 1);
    // Pixels past the 16 bits of a Rect (cells beyond column or row 818) stop at its edge.
    const auto pixel = [](SInt32 value) {
        return static_cast<SInt16>(std::clamp<SInt32>(value, std::numeric_limits<SInt16>::min(),
                                                      std::numeric_limits<SInt16>::max()));
    };
    rect.left = pixel(left * kCell + 1);
    rect.top = pixel(top * kCell + 1);
    rect.right = pixel(right * kCell + kCell);
    rect.bottom = pixel(bottom * kCell + kCell);
}

void CTrackItemArchive::CaclTrackCellRect(Rect const& cells, Rect& rect) {
    CaclTrackCellRect(MakeCell(cells.left, cells.top), MakeCell(cells.right, cells.bottom), rect);
}
