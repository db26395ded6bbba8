// The records of the objects on a cell: 'tkOp' for a control item, 'tkSt' for a structure.
#include "items3d/C3DItemObject.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackStructureItem.h"
#include "model/TrackRecords.h"

using namespace trackrecords;

void CTrackControlItem::Archive(std::string& bytes) const {
    bytes.clear();
    ControlRecord record;
    record.type = mType;
    record.frame = mFrame;
    // A type that HoldsVehicle accepts is stored with value 0, and UnArchive sets 0 again whatever
    // the record says.
    record.value = HoldsVehicle(mType) ? 0 : mValue;
    record.indexNumber = mIndexNumber;
    record.holdTime = mHoldTime;
    ByteWriter writer(bytes);
    WriteRecord(writer, record);
}

bool CTrackControlItem::UnArchive(std::string const& bytes) {
    ByteReader reader(bytes);
    ControlRecord record;
    // Checked before any member is assigned, so a failed read leaves the control as it was.
    if (!ReadRecord(reader, record) || record.tag != kControlTag) return false;
    mType = static_cast<eControlType>(record.type);
    mFrame = record.frame;
    mValue = HoldsVehicle(mType) ? 0 : record.value;
    mHoldTime = record.holdTime;
    insertControlIndexNumber(record.indexNumber);
    return true;
}

void CTrackStructureItem::Archive(std::string& bytes) const {
    bytes.clear();
    StructureHead head;
    head.type = mType;
    head.frame = mFrame;
    // The length covers the head and the name's bytes without a terminator: a 5-byte name gives
    // kSize + 5. An empty name gives kSize alone and offset 0, which UnArchive reads as no name.
    head.length = static_cast<UInt32>(StructureHead::kSize + mName.size());
    head.nameOffset = mName.empty() ? 0 : StructureHead::kSize;
    ByteWriter writer(bytes);
    WriteRecord(writer, head);
    writer.WriteBytes(mName);
}

bool CTrackStructureItem::UnArchive(std::string const& bytes) {
    // Reset before reading, so a rejected record leaves type none and an empty name; the frame
    // keeps its old value.
    mType = kStructureNone;
    mName.clear();
    ByteReader reader(bytes);
    StructureHead head;
    if (!ReadRecord(reader, head) || head.tag != kStructureTag) return false;
    mType = static_cast<eStructureType>(head.type);
    mFrame = head.frame;
    // The first built-in kind always stands in its default frame.
    if (mType == kStructureBuiltin1 && head.frame.right != head.frame.left &&
        head.frame.bottom != head.frame.top)
        initDdefaultFrame(mFrame);
    // The offset must lie inside the bytes, as substr throws when it starts past the end. The name
    // runs from there to the last byte.
    if (head.nameOffset != 0 && bytes.size() > head.nameOffset) {
        mName = bytes.substr(head.nameOffset);
        const std::string english = C3DItemObject::ConvertNameJP2US(mName.c_str());
        // An empty conversion result keeps the name as stored.
        if (!english.empty()) mName = english;
    }
    return true;
}
