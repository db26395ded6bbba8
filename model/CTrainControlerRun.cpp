// CTrainControler: starting and stopping the trains, and the simulation thread whose every
// step moves each driving vehicle by the time elapsed since the previous step.
#include "model/CTrainControler.h"

#include "model/CPaneControlerHook.h"
#include "model/CTrackControlItem.h"
#include "model/CTrainItem.h"
#include "platform/threads/Threads.h"
#include "util/CMisc.h"
#include "util/StThreadCritical.h"

// Safe to call while the trains run: the vehicles are set going again, but an existing thread is
// kept, so there are never two stepping the same list.
void CTrainControler::Start() {
    InitSpeed();
    for (CTrainItem* vehicle : mTrains) {
        vehicle->SetClash(false);
        if (vehicle->IsAutomobile())
            vehicle->Start();
        else if (vehicle->IsCanStep() && vehicle->GetForwardTrain() != nullptr)
            vehicle->CheckStartTrain();
    }
    CTrackControlItem::ResetAllSignal();
    if (mThread != nullptr) return;
    mThread = new CTrainControlerThread();
    mThread->Resume();
    YieldToAnyThread();
}

// Without the immediate flag this only starts the braking; the thread goes on stepping and ends
// itself once all vehicles rest. GetStopFlg is also false without a thread, so vehicles are braked
// then too.
void CTrainControler::Stop(bool immediately) {
    if (!GetStopFlg())
        for (CTrainItem* vehicle : mTrains) vehicle->SlowDown(immediately);
    if (immediately && mThread != nullptr) {
        delete mThread; // its destructor clears the field
        mThread = nullptr;
    }
}

bool CTrainControler::GetStopFlg() const {
    return mThread != nullptr && mThread->GetStopFlg() != 0;
}

void CTrainControler::Update() {
    // The result is dropped: a step run from here never ends the thread, whose own next step finds
    // the trains at rest.
    if (sControler != nullptr && sControler->mThread != nullptr) sControler->mThread->Update();
}

CTrainControlerThread::CTrainControlerThread()
    : mNow(CMisc::ClockTimeSecond()), mLast(mNow) {}

CTrainControlerThread::~CTrainControlerThread() {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    // The field is cleared before the button update, so IsRunning is already false when the window
    // hook runs. The comparison spares a different thread.
    if (controler != nullptr && controler->mThread == this) controler->mThread = nullptr;
    CPaneControlerHook::Get().UpdateCControlWindowButton();
}

bool CTrainControlerThread::Step() {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr) return false;
    // Update also returns 1 once Stop has set the flag, so a stopped thread resets the
    // accelerators as well.
    if (Update() != 1) return true;
    for (CTrainItem* vehicle : controler->mTrains) vehicle->ResetAccelerator();
    return false;
}

SInt32 CTrainControlerThread::Update() {
    StThreadCritical critical;
    if (mStopFlag != 0) return mStopFlag;
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    mNow = CMisc::ClockTimeSecond();
    const double seconds = mNow - mLast;
    // The last time moves on only when a step is taken, so short intervals add up instead of being
    // lost: after two of 0.00006 s, the second call sees 0.00012 s and moves the trains.
    if (controler != nullptr && seconds > kMinimumStepSeconds) {
        mLast = mNow;
        CPaneControlerHook& windows = CPaneControlerHook::Get();
        std::vector<CTrainItem*>& locomotives = controler->mLocomotives;
        CTrainControler::GetLocomotiveTrainList(locomotives);
        const double rate = CTrainControler::GetStepPixelPerSeconds();
        // Indexing with the size read anew each round leaves no iterator to go stale if stepping a
        // vehicle changes the list.
        for (std::size_t i = 0; i < controler->mTrains.size(); ++i) {
            CTrainItem* vehicle = controler->mTrains[i];
            if (!vehicle->IsCanDrive()) continue;
            // The order matters: CheckTrackStation can pause a train, so it is asked only once the
            // signal is clear.
            const bool free = controler->CheckTrackSignal(vehicle) == 1 &&
                              controler->CheckTrackStation(vehicle) == 1 &&
                              vehicle->CheckATS(locomotives) == 1;
            if (free) {
                // The distance is time times rate: 0.025 s at 160 pixels per second is 4 pixels.
                vehicle->Step(true, seconds * rate, rate, seconds);
                windows.ChangeDocument();
            } else {
                vehicle->SetSpeed(0.0);
            }
        }
        // Coupling waits until all vehicles have moved, so distances are measured between
        // positions of the same step.
        if (controler->CheckJoinTrain() != 0) windows.UpdateCManagementWindow();
        CMisc::RefreshDocumentRenderer();
        if (!windows.IsRecordingMovie()) windows.IdleSound();
    }
    if (controler == nullptr) return 1;
    // Reached even when the interval was too short to move anything. An empty list gives 1, which
    // ends the thread.
    for (CTrainItem* vehicle : controler->mTrains)
        if (!vehicle->IsSlowDownStop()) return 0;
    return 1;
}
