// CTrainItem: construction, the registry of live vehicles by id, deferred deletion and the
// camera vehicle.
#include "model/CTrainItem.h"

#include "items3d/C3DItemObject.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainItemWheel.h"
#include "model/CTrainControler.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Holding addresses lets a doubtful pointer be tested without reading through it. The local static
// is made on first use, whatever order static objects are built in.
std::unordered_set<const CTrainItem*>& LiveSet() {
    static std::unordered_set<const CTrainItem*> sLive;
    return sLive;
}

// Ids, not pointers: a vehicle deleted while queued is simply not found later.
std::vector<CTrainItem::Id>& AutoReleaseQueue() {
    static std::vector<CTrainItem::Id> sQueue;
    return sQueue;
}

CTrainItem::Id sCameraTrain = 0;

} // namespace

std::vector<CTrainItem*>& CTrainItemRegistry::Slots() {
    static std::vector<CTrainItem*> sSlots;
    return sSlots;
}

CTrainItem::CTrainItem(CTrackItem* item, eTrainType type, char const* name)
    : mType(type), mWheel(std::make_unique<CTrainItemWheel>()) {
    // Registering comes first, so the id exists before the placing and the controller see the
    // vehicle. Without an item the vehicle stays unlisted; the archive reader adds it itself once
    // its record is read.
    Register();
    if (item != nullptr) SetLineItem(item, false);
    Set3DItemObjectName(name);
    if (item != nullptr) {
        if (CTrainControler* controler = CTrainControler::GetCTrainControler())
            controler->AddCTrainItem(this);
    }
}

void CTrainItem::Register() {
    std::vector<CTrainItem*>& slots = CTrainItemRegistry::Slots();
    slots.push_back(this);
    // The id is the slot position plus one: the first vehicle gets 1, leaving 0 for none. Slots
    // are emptied but not removed here, so a deleted vehicle's id is not given out again.
    mId = static_cast<Id>(slots.size());
    LiveSet().insert(this);
}

CTrainItem::~CTrainItem() {
    // The controller drops the vehicle before its links are cut and its slot emptied, so the list
    // and index do not keep a dying vehicle.
    if (CTrainControler* controler = CTrainControler::GetCTrainControler())
        controler->RemoveCTrainItem(this);
    if (mPane != nullptr) CPaneControlerHook::Get().DisposeTrainItemPane(mPane);
    mPane = nullptr;
    CutOffTrain(true);
    CutOffTrain(false);
    if (sCameraTrain == mId) SetCameraTrain(nullptr);
    CTrainItemRegistry::Slots()[mId - 1] = nullptr;
    LiveSet().erase(this);
}

// Compares addresses only, so a new vehicle at a deleted one's address is found as well. Keep the
// id where it must be the same vehicle.
CTrainItem* CTrainItem::FindCTrainItem(const CTrainItem* vehicle) {
    if (vehicle == nullptr || LiveSet().count(vehicle) == 0) return nullptr;
    return const_cast<CTrainItem*>(vehicle);
}

CTrainItem* CTrainItem::FindCTrainItem(Id id) {
    const std::vector<CTrainItem*>& slots = CTrainItemRegistry::Slots();
    // With three slots, id 3 reads slot 2 and id 4 gives nullptr, as does the id of a deleted
    // vehicle.
    return id == 0 || id > slots.size() ? nullptr : slots[id - 1];
}

SInt32 CTrainItem::GetCTrainItemCount() {
    // Counts unlisted vehicles too, so it bounds the length of any chain; PlaceTrains limits its
    // walk with it.
    return static_cast<SInt32>(LiveSet().size());
}

void CTrainItem::AddAutoReleaseCTrainItem(CTrainItem* vehicle) {
    if (FindCTrainItem(vehicle) == nullptr) return;
    std::vector<Id>& queue = AutoReleaseQueue();
    if (std::find(queue.begin(), queue.end(), vehicle->mId) == queue.end())
        queue.push_back(vehicle->mId);
}

SInt32 CTrainItem::GetAutoReleaseCount() {
    return static_cast<SInt32>(AutoReleaseQueue().size());
}

bool CTrainItem::ExecuteAutoReleaseCTrainItem() {
    std::vector<Id> queue;
    // The queue is swapped out first, so a vehicle queued by a destructor waits for the next call
    // and cannot disturb this loop.
    queue.swap(AutoReleaseQueue());
    bool deleted = false;
    for (Id id : queue) {
        if (CTrainItem* vehicle = FindCTrainItem(id)) {
            delete vehicle;
            deleted = true;
        }
    }
    return deleted;
}

void CTrainItem::DeleteCTrainItemRelatedCTrackItem(CTrackItem* item) {
    const LiveRef<CTrackItem> cell = CTrackItem::RefTrackCell(item);
    if (cell.serial == 0) return;
    // Ids are gathered before anything is deleted, since deleting changes the registry being
    // walked. A vehicle that is gone by its turn gives nullptr, which delete ignores.
    std::vector<Id> standing;
    ForEachCTrainItem([&](CTrainItem* vehicle) {
        if (vehicle->mCurrentTrackItem == cell) standing.push_back(vehicle->mId);
    });
    for (Id id : standing) delete FindCTrainItem(id);
}

CTrainItem* CTrainItem::GetCameraTrain() {
    if (CTrainItem* camera = FindCTrainItem(sCameraTrain)) return camera;
    sCameraTrain = 0;
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr) return nullptr;
    // When the remembered camera is gone, the first listed vehicle that is not an automobile
    // supplies a new one.
    for (CTrainItem* vehicle : controler->GetCTrainItemList()) {
        if (FindCTrainItem(vehicle) == nullptr || vehicle->IsAutomobile()) continue;
        SetCameraTrain(vehicle);
        return FindCTrainItem(sCameraTrain);
    }
    return nullptr;
}

void CTrainItem::SetCameraTrain(CTrainItem* vehicle) {
    if (vehicle == nullptr) {
        sCameraTrain = 0;
        return;
    }
    // An automobile leaves the present camera as it is, whereas nullptr clears it.
    if (vehicle->IsAutomobile()) return;
    CTrainItem* camera = vehicle->GetFirstLocomotiveTrain();
    if (camera == nullptr) camera = vehicle->GetForwardTrain();
    sCameraTrain = camera != nullptr ? camera->mId : 0;
}

void CTrainItem::Set3DItemObjectName(char const* name) {
    // A null name keeps the one already set.
    if (name != nullptr) mName = name;
}

C3DItemObject* CTrainItem::GetC3DItemObject() const {
    return C3DItemObject::FindC3DItemObjectName(mName.c_str());
}

void CTrainItem::Refresh() {
    if (mPane != nullptr) CPaneControlerHook::Get().RefreshTrainItemPane(mPane);
}
