// CTrainTypeItem: vehicle palette entries read from item file headers.
#include "model/CTrainTypeItem.h"

#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "util/CFileUtil.h"

#include <string>

namespace {

// Item kinds of vehicles map to vehicle types by this offset.
constexpr SInt32 kKindToTrainType =
    SInt32{CTrainItem::kSteamLocomotive} - SInt32{C3DItemObject::kSteamLocomotive};

bool IsVehicleKind(SInt32 kind) {
    return kind >= C3DItemObject::kSteamLocomotive && kind <= C3DItemObject::kSuspendedMonorail;
}

} // namespace

CTrainTypeItem::CTrainTypeItem(eTrainType type, char const* name)
    : CTrainItem(nullptr, type, name) {}

CTrainTypeItem::~CTrainTypeItem() = default;

CTrainTypeItem* CTrainTypeItem::CreateCTrainTypeItem(char const* path) {
    auto* item = new CTrainTypeItem(kSteamLocomotive, "");
    if (path != nullptr && !LoadCTrainTypeItem(path, item)) {
        delete item;
        return nullptr;
    }
    return item;
}

bool CTrainTypeItem::LoadCTrainTypeItem(char const* path, CTrainTypeItem*& item) {
    if (path == nullptr || item == nullptr) return false;
    std::string name;
    CFileUtil::GetFileName(path, name, '/');
    C3DItemObject::C3DItemObjectHeader_0200 header;
    C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path, header);
    if (!IsVehicleKind(header.kind)) return false;
    const C3DItemObject* object = C3DItemObject::FindC3DItemObjectName(name.c_str());
    if (object == nullptr) return false;
    item->SetTrainType(static_cast<eTrainType>(object->GetItemObjectType() + kKindToTrainType));
    item->Set3DItemObjectName(name.c_str());
    return true;
}
