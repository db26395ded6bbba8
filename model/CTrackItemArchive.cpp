// CTrackItem: the 'TrkD' chunk of the layout file and the 'TrkP' record of one cell: a
// 52-byte head with the offsets of four parts (lines, picture, structure, controls).
// Readers take only what lies within each record and report damage.
#include "model/CImageItem.h"
#include "model/CTrackItemRegistry.h"
#include "model/CTrackStructureItem.h"
#include "model/TrackRecords.h"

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

void CTrackItem::AppendRecord(std::string& out) const {
    const std::size_t start = out.size();
    ByteWriter writer(out);
    CellHead head;
    WriteRecord(writer, head); // rewritten once the parts are in place
    mTrack.Archive(writer);
    head.pictureOffset = static_cast<UInt32>(out.size() - start);
    std::string part;
    if (mImage != nullptr) {
        mImage->Archive(part);
        writer.WriteBytes(part);
    }
    head.structureOffset = static_cast<UInt32>(out.size() - start);
    if (mStructure != nullptr) {
        mStructure->Archive(part);
        writer.WriteBytes(part);
    }
    head.controlsOffset = static_cast<UInt32>(out.size() - start);
    if (!mControls.empty()) {
        WriteRecord(writer, ControlsHead{static_cast<SInt32>(mControls.size()),
                                         static_cast<SInt32>(ControlRecord::kSize)});
        for (const auto& entry : mControls) {
            entry.second->Archive(part);
            writer.WriteBytes(part);
        }
    }
    head.length = static_cast<UInt32>(out.size() - start);
    head.level = mLevel;
    head.column = mCell.column;
    head.row = mCell.row;
    head.elevatedDepth = mElevatedDepth;
    std::string headBytes;
    ByteWriter headWriter(headBytes);
    WriteRecord(headWriter, head);
    out.replace(start, CellHead::kSize, headBytes);
}

void CTrackItem::Archive(std::string& bytes) const {
    bytes.clear();
    AppendRecord(bytes);
}

void CTrackItem::ArchiveAll(std::string& chunk) {
    chunk.clear();
    std::size_t cells = 0;
    for (const CellMap& map : CTrackItemRegistry::Get().cells) cells += map.size();
    chunk.reserve(ChunkHead::kSize + cells * kTypicalCellSize);
    ByteWriter writer(chunk);
    WriteRecord(writer, ChunkHead{});
    for (const CellMap& map : CTrackItemRegistry::Get().cells)
        for (const auto& entry : map)
            if (!entry.second->IsEmpty()) entry.second->AppendRecord(chunk);
    writer.PatchU32(sizeof(FourCharCode), static_cast<UInt32>(chunk.size()));
}

bool CTrackItem::UnArchiveAll(char const* bytes, SInt32 length) {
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
        // A cell off the levels or off the grid would stand in no cell map: left out.
        if (IsLevel(head.level) && cell.IsOnGrid()) {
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
