// CTrainItem: the coupling chain (head, tail, locomotives, cutting) and the predicates that
// look at a vehicle's train.
#include "model/CTrainItem.h"

namespace {

UInt64 sLinkEpoch = 0;

} // namespace

UInt64 CTrainItem::GetLinkEpoch() {
    return sLinkEpoch;
}

void CTrainItem::SetLink(Id& link, CTrainItem* vehicle) {
    link = vehicle != nullptr ? vehicle->mId : 0;
    ++sLinkEpoch;
}

// Walks along one kind of link to the end of the train. A ring is cut where it closes
// (both halves of that link); a link to a vehicle that has gone uncouples this vehicle,
// which is then its own end.
CTrainItem* CTrainItem::WalkToEnd(bool towardHead) {
    CTrainItem* at = this;
    for (SInt32 steps = 0; steps <= GetCTrainItemCount(); ++steps) {
        const Id link = towardHead ? at->mBeginLink : at->mEndLink;
        CTrainItem* following = FindCTrainItem(link);
        if (link != 0 && following == nullptr) {
            CutOffTrain(false);
            CutOffTrain(true);
            return this;
        }
        if (following == nullptr) return at;
        if (following == this) {
            at->CutOffTrain(!towardHead);
            return at;
        }
        at = following;
    }
    return at;
}

CTrainItem* CTrainItem::GetHeadTrain() {
    return WalkToEnd(true);
}

CTrainItem* CTrainItem::GetTailTrain() {
    return WalkToEnd(false);
}

void CTrainItem::CutOffTrain(bool end) {
    Id& link = end ? mEndLink : mBeginLink;
    if (CTrainItem* neighbour = FindCTrainItem(link)) {
        Id& back = end ? neighbour->mBeginLink : neighbour->mEndLink;
        if (back == mId) back = 0;
    }
    link = 0;
    ++sLinkEpoch;
}

SInt32 CTrainItem::GetLocomotiveTrainList(std::vector<CTrainItem*>& list) {
    list.clear();
    ForEachInTrain([&list](CTrainItem* v) {
        if (v->IsLocomotive() || v->IsMonorail()) list.push_back(v);
    });
    return static_cast<SInt32>(list.size());
}

CTrainItem* CTrainItem::GetFirstLocomotiveTrain() {
    CTrainItem* first = nullptr;
    ForEachInTrain([&first](CTrainItem* v) {
        if (first == nullptr && (v->IsLocomotive() || v->IsMonorail())) first = v;
    });
    return first;
}

bool CTrainItem::IsSameTrain(const CTrainItem* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    bool found = false;
    ForEachCoupled([&](const CTrainItem* v) { found = found || v == other; });
    return found;
}

bool CTrainItem::IsCanDrive() const {
    return IsLocomotive() || IsAutomobile() || (IsMonorail() && IsHeadTrain());
}

bool CTrainItem::IsCanJoin(const CTrainItem* other) const {
    if (other == nullptr) return false;
    return (IsTrain() && other->IsTrain()) ||
           (IsStraddleMonorail() && other->IsStraddleMonorail()) ||
           (IsSuspendedMonorail() && other->IsSuspendedMonorail());
}

bool CTrainItem::IsRunning() const {
    auto drives = [](const CTrainItem* v) { return v->IsCanDrive() && v->mCanStep; };
    if (drives(this)) return true;
    bool running = false;
    ForEachCoupled([&](const CTrainItem* v) { running = running || drives(v); });
    return running;
}
