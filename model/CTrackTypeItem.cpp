// CTrackTypeItem: palette entries made from item file headers: built-in track kinds, the
// rail and control info flags, and the entry's picture.
#include "model/CTrackTypeItem.h"

#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackStructureItem.h"
#include "util/CFileUtil.h"

namespace {

using Line = LineItem::eLineItemType;
using Control = CTrackControlItem::eControlType;

// What a rail info bit lays: the shape and line kind, with the cell turned before (and
// after) laying it.
struct RailBit {
    UInt32 bit;
    eTrackType shape;
    Line kind;
    bool rotateBefore;
    bool rotateAfter;
};
// Rows are applied in this order, and a turn affects what is laid before it as well as the cell
// for later rows. With 0x140 a diagonal is laid, the cell turned and a second diagonal laid across
// the first.
constexpr RailBit kRailBits[] = {
    {0x1, kTrackStraight, LineItem::kLineRail, false, false},
    {0x2, kTrackQuarterCurve, LineItem::kLineRail, false, false},
    {0x4, kTrackLongCurve, LineItem::kLineRail, false, false},
    {0x8, kTrackCornerArc, LineItem::kLineRail, false, false},
    {0x10, kTrackSideCurve, LineItem::kLineRail, false, false},
    {0x20, kTrackStraight, LineItem::kLineRail, true, false}, // a plus-shaped crossing
    {0x40, kTrackDiagonal, LineItem::kLineRail, false, false},
    {0x80, kTrackStraight, LineItem::kLineRoad, true, true}, // a road across the rails
    {0x100, kTrackDiagonal, LineItem::kLineRail, true, false},
};

// What a control info bit adds; bridge stands go through their own adder.
struct ControlBit {
    UInt32 bit;
    Control type;
    bool bridgeStand;
};
// A bit without a row here, such as 0x8, adds nothing.
constexpr ControlBit kControlBits[] = {
    {0x1, CTrackControlItem::kSwitch, false},
    {0x2, CTrackControlItem::kSignal, false},
    {0x4, CTrackControlItem::kStopper, false},
    {0x10, CTrackControlItem::kElevatedTrackBridge, false},
    {0x20, CTrackControlItem::kCrossing, false},
    {0x40, CTrackControlItem::kStation1, false},
    {0x80, CTrackControlItem::kStation2, false},
    {0x100, CTrackControlItem::kStation3, false},
    {0x200, Control(310), true},
    {0x400, Control(311), true},
    {0x800, Control(312), true},
    {0x1000, Control(313), true},
    {0x2000, Control(314), true},
};

// How a built-in road or monorail kind lays its pieces.
enum class Lay { kStraight, kCurve, kBoth, kFork, kCrossing };
struct BuiltinTrack {
    SInt32 kind;
    Line line;
    Lay lay;
};
constexpr BuiltinTrack kBuiltinTracks[] = {
    {-125, LineItem::kLineRoad, Lay::kStraight},
    {-124, LineItem::kLineRoad, Lay::kCurve},
    {-123, LineItem::kLineRoad, Lay::kBoth},
    {-122, LineItem::kLineRoad, Lay::kFork},
    {-121, LineItem::kLineRoad, Lay::kCrossing},
    {-90, LineItem::kLineMonorailStraddle, Lay::kStraight},
    {-89, LineItem::kLineMonorailStraddle, Lay::kCurve},
    {-88, LineItem::kLineMonorailStraddle, Lay::kBoth},
    {-87, LineItem::kLineMonorailSuspended, Lay::kStraight},
    {-86, LineItem::kLineMonorailSuspended, Lay::kCurve},
    {-85, LineItem::kLineMonorailSuspended, Lay::kBoth},
};
// The built-in structure kinds -128 to -126 give structure types 200 to 202.
constexpr SInt32 kFirstBuiltinStructureKind = -128;
constexpr SInt32 kLastBuiltinStructureKind = -126;
// Rail info bits of straights and of quarter curves.
constexpr UInt32 kStraightBits = 0x1;
// These bits only tell LoadCTrackTypeItem that a built-in kind laid track; they are not passed to
// ApplyRailInfo.
constexpr UInt32 kCurveBits = 0x2;
// Kinds above this are no track-type items.
constexpr SInt32 kLastTrackKind = C3DItemObject::kTrackStructureBufferStop;
constexpr SInt32 kLastSubTypeShape = kTrackDiagonal;

// Takes a plain integer because both track types and sub types are tested with it; shapes share
// their numbers in the two enums.
bool IsShape(SInt32 type) {
    return type >= kTrackStraight && type <= kLastSubTypeShape;
}

} // namespace

CTrackTypeItem::CTrackTypeItem(TrackCell const& cell, eTrackType type, eTrackSubType subType,
                               char const* name)
    : CTrackItem(cell, kPaletteLevel), mTrackType(kTrackTypeNone), mSubType(subType) {
    // A shape wins over the sub type passed in, which is replaced by the shape's number so that
    // IsRailType recognises the entry.
    if (IsShape(type)) {
        mTrackType = type;
        mSubType = eTrackSubType(type);
        InitTrackRail(type);
    } else if (IsStructureType()) {
        // The cast relies on 200, 201 and 9000 meaning the same in the sub type and structure type
        // enums.
        SetTrackStructureItem(
            new CTrackStructureItem(CTrackStructureItem::eStructureType(mSubType), this, name));
    } else if (IsControlType()) {
        AddTrackControlItem(new CTrackControlItem(Control(mSubType), this));
    }
}

C3DItemObject* CTrackTypeItem::NamedItem() const {
    const CTrackStructureItem* structure = GetCTrackStructureItem();
    return structure != nullptr
               ? C3DItemObject::FindC3DItemObjectName(structure->Get3DItemObjectName())
               : nullptr;
}

bool CTrackTypeItem::IsControlType() const {
    return mSubType >= kSubTypeSwitch && mSubType <= kSubTypeStation2;
}

// An item entry counts as a structure while it has none yet, which lets the constructor create
// one, and also when its 3D item cannot be found. Only a found item that is empty makes it false.
bool CTrackTypeItem::IsStructureType() const {
    if (mSubType == kSubTypeStructure1 || mSubType == kSubTypeStructure2) return true;
    if (mSubType != kSubTypeItemStructure) return false;
    if (!HasStructure()) return true;
    C3DItemObject* item = NamedItem();
    return item == nullptr || !item->IsEmpty();
}

// For an item entry with a structure, this needs a found but empty 3D item plus at least one line,
// so it excludes IsStructureType. Without a structure, lines alone suffice and both can answer
// true, so the order in which a caller asks matters.
bool CTrackTypeItem::IsRailType() const {
    if (IsShape(mSubType)) return true;
    if (mSubType != kSubTypeItemStructure) return false;
    const bool hasLine = GetLineCount() > 0;
    if (!HasStructure()) return hasLine;
    C3DItemObject* item = NamedItem();
    return item != nullptr && item->IsEmpty() && hasLine;
}

CTrackTypeItem* CTrackTypeItem::CreateCTrackTypeItem(char const* path) {
    auto* item = new CTrackTypeItem(TrackCell{}, kTrackTypeNone, kSubTypeItemStructure, "");
    item->SetImage(kDefaultPictureID);
    // A null path skips loading and returns the entry with its default picture. On failure the
    // entry is deleted here; on success the caller receives the new object.
    if (path != nullptr && !LoadCTrackTypeItem(path, item)) {
        delete item;
        return nullptr;
    }
    return item;
}

bool CTrackTypeItem::LoadCTrackTypeItem(char const* path, CTrackTypeItem*& item) {
    if (path == nullptr || item == nullptr) return false;
    std::string name;
    CFileUtil::GetFileName(path, name, '/');
    C3DItemObject::C3DItemObjectHeader_0200 header;
    C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path, header);
    // Happens before the kind is checked, so a rejected file still leaves the entry cleared.
    item->ClearTrack();
    if (header.kind > kLastTrackKind) return false;
    if (!item->HasStructure())
        item->SetTrackStructureItem(
            new CTrackStructureItem(CTrackStructureItem::kStructureNone, item, nullptr));
    // The block above guarantees a structure to refer to. Do not use this reference after
    // RemoveStructureItem at the end.
    CTrackStructureItem& structure = *item->GetCTrackStructureItem();
    C3DItemObject* object = C3DItemObject::FindC3DItemObjectName(name.c_str());
    // A file whose name matches no 3D item still counts as loaded, but gets no lines, controls or
    // new picture.
    if (object == nullptr) return true;
    UInt32 railFlags = header.railInfoFlg;
    if (header.kind < 0) {
        // The header's own rail bits are not laid for built-in kinds. They and the returned bits
        // only decide below whether the structure may go: kind -125 returns 0x1, so its structure
        // is removed if the item is empty, even when the header has no rail bits.
        railFlags |= item->ApplyBuiltinKind(header.kind, structure);
        structure.Set3DItemObjectName("");
    } else {
        structure.SetStructureType(CTrackStructureItem::kStructure3DItem);
        structure.Set3DItemObjectName(name.c_str());
        // Every non-negative kind except kStructure starts with a straight, whatever its rail
        // bits. It has to precede ApplyRailInfo, whose turns carry it along: bit 0x20 turns this
        // straight and lays another across it, making the plus.
        if (header.kind != C3DItemObject::kStructure) item->InitTrackRail(kTrackStraight);
        if (header.kind == C3DItemObject::kTrackStructureBufferStop)
            item->AddTrackControlItem(new CTrackControlItem(CTrackControlItem::kStopper, item));
        item->ApplyRailInfo(railFlags);
    }
    // Runs for both branches and after the rail steps, so these controls are added once the cell
    // has had its last turn.
    item->ApplyControlInfo(header.controlInfoFlg);
    item->SetEntryPicture(*object);
    // A pure track piece: no structure stands on it.
    if (railFlags != 0 && object->IsEmpty()) item->RemoveStructureItem();
    return true;
}

UInt32 CTrackTypeItem::ApplyBuiltinKind(SInt32 kind, CTrackStructureItem& structure) {
    if (kind >= kFirstBuiltinStructureKind && kind <= kLastBuiltinStructureKind) {
        // The offset from the first kind carries over to the structure type: kind -127 gives 200 +
        // (-127 + 128) = 201.
        structure.SetStructureType(CTrackStructureItem::eStructureType(
            CTrackStructureItem::kStructureBuiltin1 + (kind - kFirstBuiltinStructureKind)));
        // No track was laid, so no rail bits are reported.
        return 0;
    }
    for (const BuiltinTrack& track : kBuiltinTracks) {
        if (track.kind != kind) continue;
        switch (track.lay) {
        case Lay::kStraight:
            AppnedTrackRail(kTrackStraight, track.line);
            return kStraightBits;
        case Lay::kCurve:
            AppnedTrackRail(kTrackQuarterCurve, track.line);
            return kCurveBits;
        case Lay::kBoth:
            AppnedTrackRail(kTrackStraight, track.line);
            AppnedTrackRail(kTrackQuarterCurve, track.line);
            return kStraightBits | kCurveBits;
        case Lay::kFork:
            AppnedTrackRail(kTrackQuarterCurve, track.line);
            // Mirrors the curve already laid, so the same shape laid again forms the other branch
            // of the fork.
            Reverse_H();
            AppnedTrackRail(kTrackQuarterCurve, track.line);
            return kCurveBits;
        case Lay::kCrossing:
            AppnedTrackRail(kTrackStraight, track.line);
            // Turns the first straight, so the second one crosses it.
            Rotate();
            AppnedTrackRail(kTrackStraight, track.line);
            return kStraightBits;
        }
    }
    // An unlisted negative kind lays nothing and leaves the structure's type as it was.
    return 0;
}

void CTrackTypeItem::ApplyRailInfo(UInt32 flags) {
    for (const RailBit& rail : kRailBits) {
        if ((flags & rail.bit) == 0) continue;
        // Turns add up over the loop. For flags 0x81 the rail is laid, the cell turned, the road
        // laid across it and the cell turned again, which puts the rail back on its first axis
        // with the road crossing it.
        if (rail.rotateBefore) Rotate();
        AppnedTrackRail(rail.shape, rail.kind);
        if (rail.rotateAfter) Rotate();
    }
}

void CTrackTypeItem::ApplyControlInfo(UInt32 flags) {
    // Controls are added in table order, not in an order taken from the flags: 0x3 adds the
    // switch, then the signal.
    for (const ControlBit& control : kControlBits) {
        if ((flags & control.bit) == 0) continue;
        if (control.bridgeStand)
            AddControlItemBridgeStand(control.type);
        else
            AppnedTrackControl(control.type);
    }
}

void CTrackTypeItem::SetEntryPicture(C3DItemObject& item) {
    std::string png;
    // PNG data is preferred. The icon handle and then the default picture are used only while the
    // entry has no image, so a source that yields none falls through to the next.
    if (item.GetIconPngData(png)) SetImage(png);
    if (GetCImageItem() == nullptr && item.GetIconDataHandle() != nullptr)
        SetImage(item.GetIconDataHandle());
    if (GetCImageItem() == nullptr) SetImage(kDefaultPictureID);
}
