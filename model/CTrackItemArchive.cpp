// CTrackItem: the 'TrkD' chunk of the layout file and the 'TrkP' record of one cell: a
// 52-byte head with the offsets of four parts (lines, picture, structure, controls).
// Readers take only what lies within each record and report damage.
#include "model/CImageItem.h"
#include "model/CTrackItemRegistry.h"
#include "model/CTrackStructureItem.h"
#include "model/TrackRecords.h"

#include <bit>
#include <cassert>

using namespace trackrecords;

namespace {

// A typical record (head, one line of nine points), to reserve the chunk in one go.
constexpr std::size_t kTypicalCellSize = 172;

// The bytes of one part, when 52 <= begin <= end <= length; false otherwise.
bool Part(char const* record, UInt32 length, UInt32 begin, UInt32 end, std::string& part) {
    if (begin < CellHead::kSize || begin > end || end > length) return false;
    part.assign(record + begin, end - begin);
    return true;
}

// Where a part ends: at the next part's offset, or at the record's end when that is 0.
UInt32 PartEnd(UInt32 next, UInt32 length) {
    return next != 0 ? next : length;
}

} // namespace

void CTrackItem::AppendRecord(ByteWriter& writer, RecordParts& parts) const {
    // The sizes of the parts first, so that the head is written once with their offsets
    // (which count from the record's start) and the parts follow it straight.
    parts.picture.clear();
    if (mImage != nullptr) mImage->Archive(parts.picture);
    parts.structure.clear();
    if (mStructure != nullptr) mStructure->Archive(parts.structure);
    CellHead head;
    head.level = mLevel;
    head.column = mCell.column;
    head.row = mCell.row;
    head.elevatedDepth = mElevatedDepth;
    head.pictureOffset = static_cast<UInt32>(CellHead::kSize + mTrack.GetArchiveSize());
    head.structureOffset = static_cast<UInt32>(head.pictureOffset + parts.picture.size());
    head.controlsOffset = static_cast<UInt32>(head.structureOffset + parts.structure.size());
    head.length = head.controlsOffset;
    if (!mControls.empty())
        head.length += static_cast<UInt32>(ControlsHead::kSize +
                                           mControls.size() * ControlRecord::kSize);
    [[maybe_unused]] const std::size_t start = writer.Size();
    WriteRecord(writer, head);
    mTrack.Archive(writer);
    writer.WriteBytes(parts.picture);
    writer.WriteBytes(parts.structure);
    if (!mControls.empty()) {
        WriteRecord(writer, ControlsHead{static_cast<SInt32>(mControls.size()),
                                         static_cast<SInt32>(ControlRecord::kSize)});
        for (const auto& entry : mControls) {
            entry.second->Archive(parts.control);
            assert(parts.control.size() == ControlRecord::kSize);
            writer.WriteBytes(parts.control);
        }
    }
    assert(writer.Size() - start == head.length);
}

void CTrackItem::Archive(std::string& bytes) const {
    bytes.clear();
    RecordParts parts;
    ByteWriter writer(bytes);
    AppendRecord(writer, parts);
}

void CTrackItem::ArchiveAll(std::string& chunk) {
    chunk.clear();
    std::size_t cells = 0;
    for (const CellMap& map : CTrackItemRegistry::Get().cells) cells += map.size();
    // A writer doubles its string's size as it goes: room up to the power of two above
    // the typical size lets it grow without moving what it wrote.
    chunk.reserve(std::bit_ceil(ChunkHead::kSize + cells * kTypicalCellSize));
    // One writer for the whole chunk: a writer grows its string geometrically only while
    // it lives, so a writer per record would fill the chunk's spare room every time.
    ByteWriter writer(chunk);
    WriteRecord(writer, ChunkHead{});
    RecordParts parts;
    ForEachFetchingAhead(GetTrackCellsInOrder(0, kLevelCount - 1), [&](const CTrackItem* item) {
        if (!item->IsEmpty()) item->AppendRecord(writer, parts);
    });
    writer.PatchU32(sizeof(FourCharCode), static_cast<UInt32>(writer.Size()));
}

bool CTrackItem::UnArchiveAll(char const* bytes, SInt32 length, SInt32 columns, SInt32 rows) {
    if (bytes == nullptr || length < 0) return false;
    ByteReader reader(bytes, static_cast<std::size_t>(length));
    ChunkHead chunk;
    if (!ReadRecord(reader, chunk) || chunk.tag != kChunkTag ||
        chunk.length != static_cast<UInt32>(length))
        return false;
    bool complete = true;
    std::size_t position = ChunkHead::kSize;
    const auto end = static_cast<std::size_t>(length);
    while (position < end) {
        reader.Seek(position);
        CellHead head;
        // A record that is not one, or runs past the chunk, ends the reading.
        if (!ReadRecord(reader, head) || head.tag != kCellTag || head.length < CellHead::kSize ||
            head.length > end - position)
            return false;
        TrackCell cell;
        cell.column = head.column;
        cell.row = head.row;
        // A cell off the levels or off the layout's grid would stand where no view shows
        // it and nothing could delete it: left out.
        if (IsLevel(head.level) && cell.IsWithin(columns, rows)) {
            CTrackItem* item = CreateCTrackItem(cell, head.level);
            item->CreateLPane();
            if (!item->UnArchive(bytes + position, static_cast<SInt32>(head.length)))
                complete = false;
        } else {
            complete = false;
        }
        position += head.length;
    }
    return complete;
}

bool CTrackItem::UnArchive(char const* bytes, SInt32 length) {
    if (bytes == nullptr || length < static_cast<SInt32>(CellHead::kSize)) return false;
    ByteReader reader(bytes, static_cast<std::size_t>(length));
    CellHead head;
    if (!ReadRecord(reader, head) || head.tag != kCellTag) return false;
    const auto size = static_cast<UInt32>(length);
    bool complete = true;
    if (head.level > 0) mElevatedDepth = head.elevatedDepth;

    std::string part;
    if (!Part(bytes, size, head.linesOffset, head.pictureOffset, part))
        complete = false;
    else if (!part.empty() && !mTrack.UnArchive(part))
        complete = false;

    ClearImage();
    if (!Part(bytes, size, head.pictureOffset, PartEnd(head.structureOffset, size), part)) {
        complete = false;
    } else if (!part.empty()) {
        mImage = new CImageItem;
        mImage->UnArchive(part);
    }

    if (head.structureOffset != 0) {
        SetTrackStructureItem(nullptr);
        if (!Part(bytes, size, head.structureOffset, PartEnd(head.controlsOffset, size), part)) {
            complete = false;
        } else if (!part.empty()) {
            auto* structure =
                new CTrackStructureItem(CTrackStructureItem::kStructureNone, this, nullptr);
            if (!structure->UnArchive(part)) complete = false;
            if (structure->GetStructureType() == CTrackStructureItem::kStructureNone)
                delete structure;
            else
                SetTrackStructureItem(structure);
        }
    }

    if (head.controlsOffset != 0 && head.controlsOffset + ControlsHead::kSize < size) {
        if (!Part(bytes, size, head.controlsOffset, size, part) || !UnArchiveControls(part))
            complete = false;
    }
    return complete;
}

bool CTrackItem::UnArchiveControls(std::string const& part) {
    DeleteControls();
    ByteReader reader(part);
    ControlsHead head;
    ReadRecord(reader, head);
    if (head.recordSize != static_cast<SInt32>(ControlRecord::kSize) || head.count <= 0)
        return false;
    // The count is believed only as far as the part holds records.
    const std::size_t fitting = reader.Remaining() / ControlRecord::kSize;
    const bool complete = static_cast<std::size_t>(head.count) <= fitting;
    const std::size_t count = complete ? static_cast<std::size_t>(head.count) : fitting;
    std::string record;
    for (std::size_t i = 0; i < count; ++i) {
        reader.ReadBytes(record, ControlRecord::kSize);
        auto* control = new CTrackControlItem(CTrackControlItem::kControlAny, this);
        control->UnArchive(record);
        AddTrackControlItem(control);
    }
    return complete;
}
