// CTrackStructureItem: a structure on a cell, as data.
#include "model/CTrackStructureItem.h"

CTrackStructureItem::CTrackStructureItem(eStructureType type, CTrackItem* owner,
                                         char const* name)
    : CTrackItemobject(owner), mType(type) {
    Set3DItemObjectName(name);
}

void CTrackStructureItem::Set3DItemObjectName(char const* name) {
    if (name != nullptr) mName = name;
}
