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

// Whether reading a record reaches state beyond its own item: switch numbers (its controls)
// or the pictures shared between items.
bool ReadsSharedState(const CellHead& record) {
    const UInt32 pictureEnd = record.structureOffset != 0 ? record.structureOffset : record.length;
    const bool picture = record.pictureOffset < pictureEnd;
    const bool controls =
        record.controlsOffset != 0 && record.controlsOffset + ControlsHead::kSize < record.length;
    return picture || controls;
}

// The cells of a block's source area while it is placed: temporary items by their offset
// in the area. A record that reaches shared state, or whose offset is given more than once,
// is read when the block is (in the block's order, the later non-empty record for an offset
// winning); any other is read only when its cell is placed, so that a large block is placed
// cell by cell while each cell's data is fresh in the cache, not after reading every cell.
class SourceCells {
public:
    SourceCells(std::string const& block, SInt32 level, bool tiled)
        : mBlock(block), mLevel(level), mTiled(tiled) {}
    ~SourceCells() {
        for (auto& entry : mCells) delete entry.second.item;
    }
    // Reads the records of the block in the area of the size; false when a record was
    // damaged or lay outside the area.
    bool Read(const BlockHead& head, SInt32 width, SInt32 height);
    // The item for the offset, read now if it waits; null for none or an empty one.
    // disposable tells whether it serves only this cell and goes once it was placed.
    CTrackItem* At(SInt32 dx, SInt32 dy, bool& disposable);
    // After the cell of the offset was placed: an item read on demand for that one cell goes.
    void Placed(SInt32 dx, SInt32 dy);
    // Reads the records whose cells were never placed; false when one was damaged.
    bool ReadUnplaced();

private:
    struct Source {
        CTrackItem* item = nullptr;
        std::size_t position = 0;
        UInt32 length = 0;
        // Read when its cell is placed: waiting until then.
        bool onDemand = false;
        bool waiting = false;
    };
    struct Record {
        UInt32 key = 0;
        std::size_t position = 0;
        UInt32 length = 0;
        bool shared = false;
    };
    static UInt32 Key(SInt32 dx, SInt32 dy) { return MakeCell(dx, dy).Key(); }
    // A temporary item of the record for the offset's key, null when it holds nothing.
    CTrackItem* ReadItem(std::size_t position, UInt32 length, UInt32 key);

    std::string const& mBlock;
    SInt32 mLevel;
    // Whether a source serves more than one destination cell (the block repeats).
    bool mTiled;
    bool mComplete = true;
    absl::flat_hash_map<UInt32, Source> mCells;
};

CTrackItem* SourceCells::ReadItem(std::size_t position, UInt32 length, UInt32 key) {
    const TrackCell offset = TrackCell::FromKey(key);
    auto item = std::make_unique<CTrackItem>(
        MakeCell(offset.column + kOffGrid, offset.row + kOffGrid), mLevel);
    if (!item->UnArchive(mBlock.data() + position, static_cast<SInt32>(length))) mComplete = false;
    return item->IsEmpty() ? nullptr : item.release();
}

bool SourceCells::Read(const BlockHead& head, SInt32 width, SInt32 height) {
    std::vector<Record> records;
    absl::flat_hash_map<UInt32, SInt32> counts;
    std::size_t position = BlockHead::kSize;
    ByteReader reader(mBlock);
    bool walked = true;
    while (position < mBlock.size()) {
        reader.Seek(position);
        CellHead record;
        if (!ReadRecord(reader, record) || record.tag != kCellTag ||
            record.length < CellHead::kSize || record.length > mBlock.size() - position) {
            walked = false;
            break;
        }
        const SInt32 dx = record.column - head.firstColumn;
        const SInt32 dy = record.row - head.firstRow;
        if (dx >= 0 && dx < width && dy >= 0 && dy < height) {
            records.push_back(Record{Key(dx, dy), position, record.length, ReadsSharedState(record)});
            ++counts[Key(dx, dy)];
        } else {
            walked = false;
        }
        position += record.length;
    }
    for (const Record& record : records) {
        Source& source = mCells[record.key];
        if (counts[record.key] == 1 && !record.shared) {
            source = Source{nullptr, record.position, record.length, true, true};
        } else if (CTrackItem* item = ReadItem(record.position, record.length, record.key)) {
            delete source.item;
            source.item = item;
        }
    }
    return walked;
}

CTrackItem* SourceCells::At(SInt32 dx, SInt32 dy, bool& disposable) {
    disposable = false;
    const auto found = mCells.find(Key(dx, dy));
    if (found == mCells.end()) return nullptr;
    Source& source = found->second;
    disposable = source.onDemand && !mTiled;
    if (source.waiting) {
        source.waiting = false;
        source.item = ReadItem(source.position, source.length, found->first);
    }
    return source.item;
}

void SourceCells::Placed(SInt32 dx, SInt32 dy) {
    if (mTiled) return;
    const auto found = mCells.find(Key(dx, dy));
    if (found == mCells.end() || !found->second.onDemand) return;
    delete found->second.item;
    found->second.item = nullptr;
}

bool SourceCells::ReadUnplaced() {
    for (auto& [key, source] : mCells) {
        if (!source.waiting) continue;
        source.waiting = false;
        delete ReadItem(source.position, source.length, key);
    }
    return mComplete;
}

// Places one source cell (or none) over the destination cell; a disposable source gives
// its lines up instead of having them copied.
void PlaceCell(CTrackItem* source, bool disposable, SInt32 level, TrackCell const& at, bool keep,
               bool append) {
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
    } else if (disposable) {
        destination->TakeTrack(source);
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
    // Only destination cells inside the layout are visited; the tiles count from the
    // given first cell.
    const SInt32 top = std::max<SInt32>(first.row, 0);
    const SInt32 bottom = std::min<SInt32>(last.row, rows - 1);
    const SInt32 left = std::max<SInt32>(first.column, 0);
    const SInt32 right = std::min<SInt32>(last.column, columns - 1);
    SourceCells sources(block, level, bottom - top >= height || right - left >= width);
    const bool walked = sources.Read(head, width, height);
    for (SInt32 y = top; y <= bottom; ++y) {
        const SInt32 dy = (y - first.row) % height;
        for (SInt32 x = left; x <= right; ++x) {
            const SInt32 dx = (x - first.column) % width;
            bool disposable = false;
            CTrackItem* source = sources.At(dx, dy, disposable);
            PlaceCell(source, disposable, level, MakeCell(x, y), keep, append);
            sources.Placed(dx, dy);
        }
    }
    return sources.ReadUnplaced() && walked;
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
