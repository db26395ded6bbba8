// CTrainItem: the automatic train stop, coupling a vehicle to a train and halting a train
// that ran into the end of the track.
#include "model/CTrainItem.h"

#include "model/CPaneControlerHook.h"
#include "model/CTrainControler.h"

namespace {

// How many lines ahead the automatic train stop looks.
constexpr SInt32 kAtsLines = 4;

} // namespace

SInt32 CTrainItem::CheckATS(std::vector<CTrainItem*>& /*locomotives*/) {
    const bool applies = IsAutomobile() || !CPaneControlerHook::Get().GetDontUseATS();
    if (!applies || !mCanStep) return 1;
    CTrainItem* forward = GetForwardTrain();
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (forward == nullptr || controler == nullptr) return 1;
    const bool flag = !mStepBackward;
    // With the flag every probe reaches the same next line: one probe tells all.
    const SInt32 probes = flag ? 1 : kAtsLines;
    for (SInt32 n = 1; n <= probes; ++n) {
        CTrackItem* ahead = nullptr;
        if (!forward->GetNextCTrackItem(ahead, flag, n)) continue;
        if (controler->IsHeldBy(this, ahead)) return 0;
    }
    return 1;
}

bool CTrainItem::JoinTrain(CTrainItem* other, bool atEnd) {
    CTrainItem* p = atEnd ? GetBackwardTrain() : GetForwardTrain();
    if (p == nullptr || other == nullptr || !HasPlacement() || !p->HasPlacement() ||
        IsAutomobile() || other->IsAutomobile() || p->mPlacement.line->GetPtList().empty())
        return false;
    // p's end link takes other when it leads at the tail side of p's travel.
    const bool pEnd = p->mStepBackward != atEnd;
    auto otherSide = [other, pEnd] {
        return pEnd ? other->GetJoinBeginTrain() : other->GetJoinEndTrain();
    };
    if (otherSide() != nullptr) other->SwitchBeginEnd();
    const CTrainItem* pSide = pEnd ? p->GetJoinEndTrain() : p->GetJoinBeginTrain();
    if (otherSide() != nullptr || pSide != nullptr || !p->AdjustTrain(other, atEnd)) return false;
    if (pEnd) {
        p->SetJoinEndTrain(other);
        other->SetJoinBeginTrain(p);
    } else {
        p->SetJoinBeginTrain(other);
        other->SetJoinEndTrain(p);
    }
    other->mReverse = mReverse;
    other->mTurn = mTurn;
    other->mStepBackward = mStepBackward;
    return true;
}

void CTrainItem::ClashTrain() {
    mCanStep = false;
    mClash = true;
    ForEachCoupled([](CTrainItem* v) { v->mCanStep = false; });
}
