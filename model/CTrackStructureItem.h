// CTrackStructureItem: a structure standing on a cell: a built-in kind or a 3D item named
// by the structure, with its frame.
#pragma once

#include "geometry/vertex.h"
#include "items3d/C3DObject.h"
#include "model/CTrackItemobject.h"

#include <string>

class C3DItemObject;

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
    // True when the structure has no box at cell size 1.
    virtual bool IsEmpty();
    // The structure's box at a cell size, about the cell's centre on the ground (before
    // its frame's turn); false, min and max untouched, when none is known.
    virtual bool GetBoundingBox(double size, vertex& min, vertex& max);
    virtual bool GetBoundingBox(double size, C3DObject::MinMaxVertex& box);
    // The boxes of a 3D item's scene levels; the built-in kinds add none but report true.
    virtual bool GetBoundingMinMaxVertexMap(double size, C3DObject::MinMaxVertexMap& boxes);
    // The 3D item of a type-9000 structure, null for the others or when it is not found.
    virtual C3DItemObject* GetC3DItemObject();
    // The 'tkSt' record.
    virtual void Archive(std::string& bytes) const;
    // Type 0 and no name, then what a 'tkSt' record gives; false when it is not one.
    virtual bool UnArchive(std::string const& bytes);

private:
    eStructureType mType;
    std::string mName;
};
