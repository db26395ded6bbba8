// CTrack: the 'trck' record of a cell's lines, one point list per line.
#include "model/CTrack.h"
#include "model/TrackRecords.h"

using namespace trackrecords;

namespace {

// A line needs two points to have a shape and a length.
constexpr SInt32 kMinPoints = 2;
// Point coordinates stay in the 16-bit range, as the editor makes them: the shape rules,
// mirroring and routing then compute without overflow.
constexpr SInt32 kMaxCoordinate = 32767;

bool InCoordinateRange(SInt32 c) {
    return c >= -kMaxCoordinate && c <= kMaxCoordinate;
}

// Whether a point list read from outside can become a line.
bool IsUsablePtList(std::vector<Pt> const& list) {
    if (list.size() < kMinPoints) return false;
    for (const Pt& p : list)
        if (!InCoordinateRange(p.x) || !InCoordinateRange(p.y)) return false;
    return true;
}

} // namespace

void CTrack::Archive_PtList(std::vector<Pt> const& list, ByteWriter& writer,
                            LineItem::eLineItemType kind) {
    PointListHead head;
    head.count = static_cast<SInt32>(list.size());
    head.type = kind;
    WriteRecord(writer, head);
    for (const Pt& p : list) WriteRecord(writer, PointRecord{p.x, p.y});
}

bool CTrack::UnArchive_PtList(ByteReader& reader, std::vector<Pt>& list, SInt32& kind) {
    list.clear();
    PointListHead head;
    if (!ReadRecord(reader, head) || head.count < 0) return false;
    kind = head.type;
    // The count is believed only as far as the record holds points.
    if (static_cast<std::size_t>(head.count) > reader.Remaining() / PointRecord::kSize)
        return false;
    list.reserve(static_cast<std::size_t>(head.count));
    for (SInt32 i = 0; i < head.count; ++i) {
        PointRecord point;
        ReadRecord(reader, point);
        list.emplace_back(point.x, point.y);
    }
    return true;
}

void CTrack::Archive(ByteWriter& writer) const {
    const std::size_t start = writer.Size();
    LinesHead head;
    head.count = GetLineCount();
    WriteRecord(writer, head);
    for (const LineItem* line : lines)
        Archive_PtList(line->GetPtList(), writer, line->GetLineItemType());
    writer.PatchU32(start + sizeof(FourCharCode), static_cast<UInt32>(writer.Size() - start));
}

std::size_t CTrack::GetArchiveSize() const {
    std::size_t size = LinesHead::kSize;
    for (const LineItem* line : lines)
        size += PointListHead::kSize + line->GetPtList().size() * PointRecord::kSize;
    return size;
}

void CTrack::Archive(std::string& bytes) const {
    bytes.clear();
    ByteWriter writer(bytes);
    Archive(writer);
}

bool CTrack::UnArchive(std::string const& bytes) {
    ClearLineItemList();
    ByteReader reader(bytes);
    LinesHead head;
    if (!ReadRecord(reader, head) || head.tag != kLinesTag) return false;
    bool complete = true;
    for (SInt32 i = 0; i < head.count; ++i) {
        std::vector<Pt> list;
        SInt32 kind = 0;
        if (!UnArchive_PtList(reader, list, kind)) return false;
        if (!IsUsablePtList(list)) {
            complete = false;
            continue;
        }
        const auto type = kind == LineItem::kLineNone ? LineItem::kLineRail
                                                      : static_cast<LineItem::eLineItemType>(kind);
        AppnedPtList(list, type);
    }
    return complete;
}
