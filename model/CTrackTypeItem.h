// CTrackTypeItem: an entry of the rail items palette: a cell item on no level, filled from
// an item file's header with the lines, structure and controls a dropped cell receives,
// and shown with the item's icon.
#pragma once

#include "model/CTrackItem.h"

class C3DItemObject;

class CTrackTypeItem : public CTrackItem {
public:
    enum eTrackSubType : SInt32 {
        kSubTypeNone = 0,
        kSubTypeStructure1 = 200,
        kSubTypeStructure2 = 201,
        kSubTypeSwitch = 301,
        kSubTypeStation2 = 308,
        kSubTypeItemStructure = 9000,
    };
    // The picture of an entry whose item has no icon.
    static constexpr SInt16 kDefaultPictureID = 11998;
    // Entries live on no level.
    static constexpr SInt32 kPaletteLevel = -1;

    // A type 1 to 6 lays that palette shape as a rail; otherwise the sub type makes a
    // structure (with the 3D item name) or a control.
    CTrackTypeItem(TrackCell const& cell, eTrackType type, eTrackSubType subType, char const* name);

    virtual eTrackType GetTrackType() const { return mTrackType; }
    virtual eTrackSubType GetSubType() const { return mSubType; }
    virtual bool IsRailType() const;
    virtual bool IsStructureType() const;
    virtual bool IsControlType() const;

    // A new empty entry with the default picture, filled from the item file when a path
    // is given; null when that fails.
    static CTrackTypeItem* CreateCTrackTypeItem(char const* path);
    // Refills the entry from the item file's header; false for a null path or entry and
    // for kinds above 2 (vehicles).
    static bool LoadCTrackTypeItem(char const* path, CTrackTypeItem*& item);

private:
    // The 3D item the structure names; null without a structure or when not found.
    C3DItemObject* NamedItem() const;
    // Lays the built-in track kind; returns the rail info bits it stands for.
    UInt32 ApplyBuiltinKind(SInt32 kind, CTrackStructureItem& structure);
    void ApplyRailInfo(UInt32 flags);
    void ApplyControlInfo(UInt32 flags);
    void SetEntryPicture(C3DItemObject& item);

    eTrackType mTrackType;
    eTrackSubType mSubType;
};
