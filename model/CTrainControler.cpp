// CTrainControler: the singleton, its list of vehicles and the speed setting.
#include "model/CTrainControler.h"

#include "model/CPaneControlerHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"

#include <algorithm>
#include <iterator>

namespace {

// The step rate drops by these steps per notch below the maximum: 40 down to 100, 20
// down to 40, then it halves.
constexpr double kHighRate = 100.0;
constexpr double kHighDrop = 40.0;
constexpr double kLowRate = 40.0;
constexpr double kLowDrop = 20.0;

} // namespace

CTrainControler* CTrainControler::sControler = nullptr;

CTrainControler::CTrainControler() {
    if (sControler == nullptr) sControler = this;
    InitSpeed();
    CPaneControlerHook::Get().InitTrainIcon();
}

CTrainControler::~CTrainControler() {
    Stop(true);
    DisposeListed();
    CPaneControlerHook::Get().disposeTrainIcon();
    if (sControler == this) sControler = nullptr;
}

void CTrainControler::InitCTrainControler() {
    if (sControler == nullptr) new CTrainControler();
}

void CTrainControler::DisposeCTrainControler() {
    delete sControler;
}

double CTrainControler::GetStepPixelPerSeconds() {
    return sControler != nullptr ? sControler->mStepRate : kNoControlerStepRate;
}

void CTrainControler::AddCTrainItem(CTrainItem* vehicle) {
    if (vehicle == nullptr || vehicle->GetListOrder() != 0) return;
    mTrains.push_back(vehicle);
    vehicle->SetListOrder(mNextListOrder++);
    IndexAdd(vehicle, vehicle->GetRawCTrackItem());
    mCacheEpoch = ~UInt64(0);
}

void CTrainControler::RemoveCTrainItem(CTrainItem* vehicle) {
    if (vehicle == nullptr || vehicle->GetListOrder() == 0) return;
    // Searched from the back: disposal takes the last vehicles first.
    auto at = std::find(mTrains.rbegin(), mTrains.rend(), vehicle);
    if (at != mTrains.rend()) mTrains.erase(std::next(at).base());
    Unlist(vehicle);
}

void CTrainControler::Unlist(CTrainItem* vehicle) {
    IndexRemove(vehicle, vehicle->GetRawCTrackItem());
    vehicle->SetListOrder(0);
    mCacheEpoch = ~UInt64(0);
}

void CTrainControler::DeleteCTrainItems(std::vector<CTrainItem::Id> const& ids) {
    // All leave the list in one pass before any is deleted: taking them out one by one
    // would move the rest of the list for each.
    std::vector<CTrainItem*> doomed;
    doomed.reserve(ids.size());
    for (CTrainItem::Id id : ids) {
        CTrainItem* vehicle = CTrainItem::FindCTrainItem(id);
        if (vehicle == nullptr || vehicle->GetListOrder() == 0) continue;
        Unlist(vehicle);
        doomed.push_back(vehicle);
    }
    if (doomed.empty()) return;
    std::erase_if(mTrains, [](const CTrainItem* vehicle) { return vehicle->GetListOrder() == 0; });
    for (CTrainItem* vehicle : doomed) delete vehicle;
}

SInt32 CTrainControler::FindHasCTrackItem(CTrackItem* item, std::vector<CTrainItem*>& list) const {
    list.clear();
    if (item == nullptr) return 0;
    const TrackCell cell = item->GetTrackCell();
    for (CTrainItem* vehicle : mTrains) {
        const CTrackItem* at = vehicle->GetCTrackItem();
        if (at != nullptr && at->GetTrackCell() == cell) list.push_back(vehicle);
    }
    return static_cast<SInt32>(list.size());
}

CTrainItem* CTrainControler::GetCTrainItem() {
    if (sControler == nullptr) return nullptr;
    for (CTrainItem* vehicle : sControler->mTrains)
        if (vehicle->IsTrain() || vehicle->IsMonorail()) return vehicle;
    return nullptr;
}

bool CTrainControler::GetCTrainItem(CTrackItem* item, std::vector<CTrainItem*>& list) {
    list.clear();
    if (sControler == nullptr) return false;
    for (CTrainItem* vehicle : sControler->mTrains)
        if (vehicle->GetCTrackItem() == item && item != nullptr) list.push_back(vehicle);
    return !list.empty();
}

void CTrainControler::DisposeAllCTrainItem() {
    if (sControler != nullptr) sControler->DisposeListed();
}

void CTrainControler::DisposeListed() {
    // Each vehicle takes itself out of the list as it goes; the last go first.
    const std::vector<CTrainItem*> vehicles = mTrains;
    for (auto at = vehicles.rbegin(); at != vehicles.rend(); ++at)
        if (CTrainItem::FindCTrainItem(*at) != nullptr) delete *at;
    mTrains.clear();
}

void CTrainControler::LoadC3DItemObjects() {
    if (sControler == nullptr) return;
    for (CTrainItem* vehicle : sControler->mTrains)
        if (*vehicle->Get3DItemObjectName() != '\0') vehicle->GetC3DItemObject();
}

SInt32 CTrainControler::GetLocomotiveTrainList(std::vector<CTrainItem*>& list) {
    list.clear();
    if (sControler == nullptr) return 0;
    for (CTrainItem* vehicle : sControler->mTrains) {
        if (!vehicle->IsHeadTrain()) continue;
        if (CTrainItem* locomotive = vehicle->GetFirstLocomotiveTrain()) list.push_back(locomotive);
    }
    return static_cast<SInt32>(list.size());
}

void CTrainControler::InitSpeed() {
    SInt32 speed = 0, maximum = 0;
    CPaneControlerHook::Get().GetCMainWindowTrainSpeed(speed, maximum);
    SetSpeed(speed, maximum);
}

void CTrainControler::GetSpeed(SInt32& speed, SInt32& maximum) const {
    speed = mSpeed;
    maximum = mMaximum;
}

void CTrainControler::SetSpeed(SInt32 speed, SInt32 maximum) {
    mSpeed = speed;
    mMaximum = maximum;
    mStepRate = kFullStepRate;
    // Counted in 64 bits: stored settings may lie far apart; once the rate has halved to
    // nothing further notches change nothing.
    for (SInt64 notches = SInt64(maximum) - SInt64(speed); notches >= 1 && mStepRate > 0.0;
         --notches) {
        if (mStepRate > kHighRate)
            mStepRate -= kHighDrop;
        else if (mStepRate > kLowRate)
            mStepRate -= kLowDrop;
        else
            mStepRate *= 0.5;
    }
}
