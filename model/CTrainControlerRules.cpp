// CTrainControler: signals and stations that hold a train, the index of vehicles by the
// cell item they stand on that the automatic train stop and coupling search, and coupling.
#include "model/CTrainControler.h"

#include "model/CPaneControlerHook.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"

#include <algorithm>
#include <cmath>

namespace {

// Coupled vehicles drifted further apart than this are uncoupled.
constexpr double kUncoupleDistance = 80.0;
// A running train couples standing vehicles closer than this.
constexpr double kCoupleDistance = 40.0;

// Coordinates are widened to double before subtracting, so neither the differences nor their
// squares can overflow. Points 30 and 40 apart on the two axes give 50: too far to couple (under
// 40), too near to uncouple (over 80).
double Distance(const CTrainItem* a, const CTrainItem* b) {
    const SPoint32 pa = a->GetPoint();
    const SPoint32 pb = b->GetPoint();
    const double dh = double(pa.h) - double(pb.h);
    const double dv = double(pa.v) - double(pb.v);
    return std::sqrt(dh * dh + dv * dv);
}

// The order of every bucket. It is strict, as the binary search in IndexAdd needs.
bool ByListOrder(const CTrainItem* a, const CTrainItem* b) {
    return a->GetListOrder() < b->GetListOrder();
}

} // namespace

// --- Index ---------------------------------------------------------------------------------

CTrainControler::Bucket* CTrainControler::BucketOf(CTrackItem* item) {
    // Serial 0 means no cell item. The lookup uses find, so asking about an item never makes a
    // bucket for it; callers must take nullptr as nobody standing there.
    const UInt64 serial = CTrackItem::RefTrackCell(item).serial;
    auto at = serial != 0 ? mByCell.find(serial) : mByCell.end();
    return at != mByCell.end() ? &at->second : nullptr;
}

void CTrainControler::IndexAdd(CTrainItem* vehicle, LiveRef<CTrackItem> const& item) {
    if (item.serial == 0) return;
    Bucket& bucket = mByCell[item.serial];
    // Inserting at the upper bound keeps the bucket sorted whatever order vehicles arrive in.
    // CoupleOne relies on this to end its scan early.
    bucket.insert(std::upper_bound(bucket.begin(), bucket.end(), vehicle, ByListOrder), vehicle);
}

void CTrainControler::IndexRemove(CTrainItem* vehicle, LiveRef<CTrackItem> const& item) {
    auto found = mByCell.find(item.serial);
    if (found == mByCell.end()) return;
    Bucket& bucket = found->second;
    auto at = std::find(bucket.begin(), bucket.end(), vehicle);
    if (at != bucket.end()) bucket.erase(at);
    // This must stay the last step, since erasing the map entry also destroys the bucket the
    // reference names.
    if (bucket.empty() && CTrackItem::FindTrackCell(item) == nullptr) mByCell.erase(found);
}

void CTrainControler::MoveVehicle(CTrainItem* vehicle, LiveRef<CTrackItem> const& from,
                                  LiveRef<CTrackItem> const& to) {
    // List order 0 marks an unlisted vehicle, which must stay out of the index, or a bucket could
    // keep a pointer to it after its deletion.
    if (vehicle->GetListOrder() == 0 || from == to) return;
    IndexRemove(vehicle, from);
    IndexAdd(vehicle, to);
}

void CTrainControler::RefreshTrainCache() {
    // The cache holds for one state of the links. The epoch starts at the largest value, so the
    // first call does the full rebuild.
    if (mCacheEpoch == CTrainItem::GetLinkEpoch()) return;
    auto drives = [](const CTrainItem* v) { return v->IsLocomotive() || v->IsMonorail(); };
    // Each vehicle first counts as its own head without a locomotive, so one that no head reaches
    // below still has defined values instead of those of an earlier train.
    for (CTrainItem* vehicle : mTrains) {
        vehicle->GetTrainCache().head = vehicle;
        vehicle->GetTrainCache().hasLocomotive = false;
    }
    for (CTrainItem* head : mTrains) {
        if (!head->IsHeadTrain()) continue;
        bool hasLocomotive = drives(head);
        head->ForEachCoupled([&](CTrainItem* v) {
            v->GetTrainCache().head = head;
            hasLocomotive = hasLocomotive || drives(v);
        });
        head->GetTrainCache().hasLocomotive = hasLocomotive;
        // Whether the train has a driving vehicle is known only after the whole chain has been
        // walked, so a second walk hands the answer to each car. Monorail cars count as driving
        // too.
        head->ForEachCoupled([&](CTrainItem* v) { v->GetTrainCache().hasLocomotive = hasLocomotive; });
    }
    mCacheEpoch = CTrainItem::GetLinkEpoch();
}

// Only the vehicle's own train and standing cars without a locomotive let it pass, which is what
// allows a train to run up to loose cars and couple them. As soon as either side is an automobile,
// any other vehicle on the item holds it.
bool CTrainControler::IsHeldBy(CTrainItem* vehicle, CTrackItem* item) {
    const Bucket* bucket = BucketOf(item);
    if (bucket == nullptr) return false;
    RefreshTrainCache();
    const CTrainItem::TrainCache& own = vehicle->GetTrainCache();
    for (CTrainItem* other : *bucket) {
        if (other == vehicle) continue;
        if (vehicle->IsAutomobile() || other->IsAutomobile()) return true;
        const CTrainItem::TrainCache& theirs = other->GetTrainCache();
        if (theirs.head != own.head && theirs.hasLocomotive) return true;
    }
    return false;
}

// --- Signals and stations -------------------------------------------------------------------

SInt32 CTrainControler::CheckTrackSignal(CTrainItem* train) {
    CTrainItem* forward = train->GetForwardTrain();
    CTrackItem* ahead = nullptr;
    // With no forward vehicle or no next item there is no signal to obey, so the answer is 1. The
    // item ahead may be read only after this test.
    if (forward == nullptr || !forward->GetNextCTrackItem(ahead, false, 1)) return 1;
    const SInt32 holder = ahead->GetControlTrain();
    // A train is not held by an item it holds itself: with forward vehicle 7, holders 0 and 7 give
    // 1 and holder 9 gives 0.
    return holder == 0 || CTrainItem::Id(holder) == forward->GetId() ? 1 : 0;
}

SInt32 CTrainControler::CheckTrackStation(CTrainItem* train) {
    CTrainItem* forward = train->GetForwardTrain();
    CTrackItem* ahead = nullptr;
    if (forward == nullptr || !forward->GetNextCTrackItem(ahead, false, 1)) return 1;
    CTrackItem* at = forward->GetCTrackItem();
    CTrackControlItem* station = at != nullptr ? at->HasStation() : nullptr;
    // A train is held only on the last item of a station: while the next item has a station as
    // well, it rolls on.
    if (station == nullptr || ahead->HasStation() != nullptr) return 1;
    const SInt32 time = station->GetControlTimeSeconds();
    if (time == CTrackControlItem::kPassThrough) return 1;
    const SInt32 holder = at->GetControlTrain();
    if (holder == 0) return 1;
    CTrainItem* held = CTrainItem::FindCTrainItem(CTrainItem::Id(holder));
    // The holder is looked up by id and may be gone by now. The pause test keeps a holder that is
    // already paused from being stopped again by later steps. Timers and control values are
    // cleared along the whole run of station items, not just here.
    if (time == CTrackControlItem::kStopUntilRestarted && held != nullptr &&
        !held->GetPauseFlg() && held->IsRunning()) {
        held->SetPauseFlg(true);
        held->Stop();
        std::vector<CTrackControlItem*> run;
        at->GetSameStationList(run);
        for (CTrackControlItem* each : run) {
            each->StopTimer();
            each->SetControlValue(0);
        }
        CPaneControlerHook::Get().UpdateCManagementWindow();
    }
    return 0;
}

// --- Coupling ---------------------------------------------------------------------------------

SInt32 CTrainControler::CheckJoinTrain() {
    SInt32 result = 0;
    // Uncoupling comes first, so that coupling below works on links that still hold. A pair
    // exactly 80 apart stays coupled. The end link is read after the begin link was cut, as the
    // cut changes the links.
    for (CTrainItem* vehicle : mTrains) {
        CTrainItem* begin = vehicle->GetJoinBeginTrain();
        if (begin != nullptr && Distance(vehicle, begin) > kUncoupleDistance) {
            vehicle->CutOffTrain(false);
            result = 1;
        }
        CTrainItem* end = vehicle->GetJoinEndTrain();
        if (end != nullptr && Distance(vehicle, end) > kUncoupleDistance) {
            vehicle->CutOffTrain(true);
            result = 1;
        }
    }
    // Each vehicle is coupled at most once per call, so that two standing groups nose to
    // nose cannot hand a car back and forth for ever.
    const UInt64 call = ++mCouplingCalls;
    while (CoupleOne(call)) result = 1;
    return result;
}

// Makes at most one coupling and returns, because that changes the links and so outdates the
// cached heads; the next call refreshes them. The caller's loop ends because each success marks
// one more vehicle with this call's number, and marked vehicles are not chosen again.
bool CTrainControler::CoupleOne(UInt64 call) {
    RefreshTrainCache();
    for (CTrainItem* a : mTrains) {
        if (!a->IsTrain() || !a->IsForwardTrain()) continue;
        CTrackItem* own = a->GetCTrackItem();
        CTrackItem* first = nullptr;
        CTrackItem* second = nullptr;
        // All three items must exist before the search starts; a vehicle with fewer than two items
        // ahead is passed over.
        if (own == nullptr || !a->GetNextCTrackItem(first, false, 1) ||
            !a->GetNextCTrackItem(second, false, 2))
            continue;
        // Candidates stand on a's cell item or the two ahead, taken in list order.
        CTrainItem* chosen = nullptr;
        for (CTrackItem* item : {own, first, second}) {
            const Bucket* bucket = BucketOf(item);
            if (bucket == nullptr) continue;
            for (CTrainItem* b : *bucket) {
                // The bucket is sorted, so no later entry can come before the choice either. With
                // order 5 chosen, a bucket of 3, 6, 9 has 3 examined and ends at 6.
                if (chosen != nullptr && !ByListOrder(b, chosen)) break;
                if (b == a || !b->IsTrain() || b->GetTrainCache().coupledCall == call) continue;
                // The same head means the same train; joining the two would close the chain into a
                // ring.
                if (b->GetTrainCache().head == a->GetTrainCache().head) continue;
                if (Distance(a, b) >= kCoupleDistance) continue;
                if (!b->IsForwardTrain() && !b->IsBackwardTrain()) continue;
                if (b->IsRunning()) continue;
                chosen = b;
                break;
            }
        }
        if (chosen == nullptr) continue;
        chosen->GetTrainCache().coupledCall = call;
        // Both links are cut so that the chosen vehicle joins alone. The rest of its old train
        // stays behind and may be picked up by a later round.
        chosen->CutOffTrain(true);
        chosen->CutOffTrain(false);
        a->JoinTrain(chosen, false);
        return true;
    }
    return false;
}
