// CTrackStructureItem: a structure standing on a cell: a built-in kind or a 3D item named
// by the structure, with its frame.
#pragma once

#include "model/CTrackItemobject.h"

#include <string>

class CTrackStructureItem : public CTrackItemobject {
public:
    enum eStructureType : SInt32 {
        kStructureNone = 0,
        kStructureBuiltin1 = 200,
        kStructureBuiltin2 = 201,
        kStructureBuiltin3 = 202,
        kStructure3DItem = 9000,
    };

    // A null name leaves the 3D item name empty.
    CTrackStructureItem(eStructureType type, CTrackItem* owner, char const* name);

    virtual eStructureType GetStructureType() const { return mType; }
    virtual void SetStructureType(eStructureType type) { mType = type; }
    virtual char const* Get3DItemObjectName() const { return mName.c_str(); }
    // Null changes nothing.
    virtual void Set3DItemObjectName(char const* name);
    // The 'tkSt' record.
    virtual void Archive(std::string& bytes) const;
    // Type 0 and no name, then what a 'tkSt' record gives; false when it is not one.
    virtual bool UnArchive(std::string const& bytes);

private:
    eStructureType mType;
    std::string mName;
};
