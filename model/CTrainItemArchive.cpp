// CTrainItem: the 'TrnP' record of one vehicle, written with its line's point list and its
// item name, and read back onto the line and point where the vehicle stood.
#include "model/CTrainItem.h"

#include "items3d/C3DItemObject.h"
#include "model/CTrack.h"
#include "model/CTrackItem.h"
#include "model/TrackRecords.h"
#include "model/TrainRecords.h"

#include <algorithm>
#include <cmath>

using trainrecords::VehicleHead;

namespace {

constexpr SInt32 kCell = TrackCell::kCellPixels;

// The stored speed ratio when it is a share of the full rate, else the full rate.
double ReadSpeedRatio(float stored) {
    return std::isfinite(stored) && stored > 0.0f && stored <= 1.0f ? double(stored) : 1.0;
}

// The cell the record names, moved by the offset; false when it leaves the grid's range.
bool MovedCell(VehicleHead const& head, TrackCell const* offset, TrackCell& cell) {
    const SInt32 column = SInt32(head.column) + (offset != nullptr ? offset->column : 0);
    const SInt32 row = SInt32(head.row) + (offset != nullptr ? offset->row : 0);
    if (column < 0 || row < 0 || column > INT16_MAX || row > INT16_MAX) return false;
    cell.column = static_cast<SInt16>(column);
    cell.row = static_cast<SInt16>(row);
    return true;
}

} // namespace

void CTrainItem::Archive(ByteWriter& writer, Neighbours const& neighbours) {
    const bool placed = HasPlacement();
    const bool pointOrder = mReverse != (mPlacement.direction == 1);
    // The line's own list, or a reversed copy in a list kept between calls.
    static thread_local std::vector<Pt> reversed;
    const std::vector<Pt>* list = nullptr;
    if (placed) {
        list = &mPlacement.line->GetPtList();
        if (pointOrder) {
            reversed.assign(list->rbegin(), list->rend());
            list = &reversed;
        }
    }
    const std::size_t listSize =
        placed ? trackrecords::PointListHead::kSize + list->size() * trackrecords::PointRecord::kSize
               : 0;

    VehicleHead head;
    head.length = static_cast<UInt32>(VehicleHead::kSize + listSize + mName.size());
    head.type = mType;
    head.reverse = mReverse ? 1 : 0;
    head.endNeighbour = neighbours.end;
    head.beginNeighbour = neighbours.begin;
    if (const CTrackItem* item = GetCTrackItem()) {
        head.column = item->GetTrackCell().column;
        head.row = item->GetTrackCell().row;
        head.level = item->GetLevel();
    }
    // The record holds 16 bits; the reader takes the cell off modulo 2^16, which gives back
    // the point within its cell however far right or down the cell lies.
    head.pointV = static_cast<SInt16>(mCurrentPoint.v);
    head.pointH = static_cast<SInt16>(mCurrentPoint.h);
    head.pointOrder = pointOrder ? 1 : 0;
    head.direction = static_cast<UInt8>(mPlacement.direction & 0xFF);
    head.wasForward = IsForwardTrain() ? 1 : 0;
    head.wasBackward = IsBackwardTrain() ? 1 : 0;
    head.nameOffset = static_cast<UInt32>(VehicleHead::kSize + listSize);
    head.speedRatio = static_cast<float>(mSpeedMax);
    WriteRecord(writer, head);
    if (placed) CTrack::Archive_PtList(*list, writer, mPlacement.line->GetLineItemType());
    writer.WriteBytes(mName);
}

void CTrainItem::Archive(std::string& bytes, Neighbours const& neighbours) {
    bytes.clear();
    ByteWriter writer(bytes);
    Archive(writer, neighbours);
}

bool CTrainItem::UnArchive(char const* bytes, SInt32 length, TrackCell const* offset) {
    if (bytes == nullptr || length <= SInt32(VehicleHead::kSize)) return false;
    // Only the bytes the record claims, and that are there, are read.
    ByteReader all(bytes, static_cast<std::size_t>(length));
    VehicleHead head;
    if (!ReadRecord(all, head) || head.tag != trainrecords::kVehicleTag) return false;
    const std::size_t end = std::min<std::size_t>(head.length, std::size_t(length));
    const std::string_view record(bytes, end);

    mType = static_cast<eTrainType>(head.type);
    mReverse = head.reverse != 0;
    mTurn = false;
    mSpeedMax = ReadSpeedRatio(head.speedRatio);
    mName.clear();
    if (head.nameOffset >= VehicleHead::kSize && head.nameOffset < end) {
        mName.assign(record.substr(head.nameOffset));
        const char* current = C3DItemObject::ConvertNameJP2US(mName.c_str());
        if (current != nullptr && *current != '\0') mName = current;
    }

    TrackCell cell;
    if (!MovedCell(head, offset, cell) || !CTrackItem::IsLevel(head.level)) return false;
    CTrackItem* item = CTrackItem::FindTrackCell(head.level, cell);
    if (item == nullptr) return false;

    std::vector<Pt> list;
    SInt32 kind = 0;
    if (head.pointListOffset >= VehicleHead::kSize && head.pointListOffset < end) {
        ByteReader points(record.substr(head.pointListOffset));
        if (!CTrack::UnArchive_PtList(points, list, kind)) list.clear();
    }
    if (head.pointOrder != 0) std::reverse(list.begin(), list.end());
    // The stored point lies in the stored cell; the line's points are the cell's own.
    Point point;
    point.h = static_cast<SInt16>(head.pointH - kCell * head.column);
    point.v = static_cast<SInt16>(head.pointV - kCell * head.row);
    mPlacedAsStored = RestoreStoredPlacement(item, list, point, head.direction);
    if (!mPlacedAsStored && !PlaceOnFirstFittingLine(item, head.direction)) return false;

    mStored.end = head.endNeighbour;
    mStored.begin = head.beginNeighbour;
    mWasForward = head.wasForward != 0;
    mWasBackward = head.wasBackward != 0;
    return true;
}

bool CTrainItem::RestoreStoredPlacement(CTrackItem* item, std::vector<Pt> const& list,
                                        Point point, SInt32 direction) {
    if (list.empty()) return false;
    auto samePoint = [](Pt const& a, Pt const& b) { return a.x == b.x && a.y == b.y; };
    for (LineItem* line : *item->GetLineItemList()) {
        if (line == nullptr || !IsCanPutLineItem(line)) continue;
        const std::vector<Pt>& points = line->GetPtList();
        if (!std::equal(points.begin(), points.end(), list.begin(), list.end(), samePoint))
            continue;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].x != point.h || points[i].y != point.v) continue;
            LineItem::StepInfo position;
            position.line = line;
            position.offset = static_cast<double>(i);
            position.direction = direction != 0 ? 1 : 0;
            return SetLineItem(position);
        }
    }
    return false;
}

bool CTrainItem::PlaceOnFirstFittingLine(CTrackItem* item, SInt32 direction) {
    for (LineItem* line : *item->GetLineItemList()) {
        if (line == nullptr || !IsCanPutLineItem(line)) continue;
        LineItem::StepInfo position;
        position.line = line;
        position.offset = static_cast<double>(line->GetPtList().size() / 2);
        position.direction = direction != 0 ? 1 : 0;
        return SetLineItem(position);
    }
    return false;
}
