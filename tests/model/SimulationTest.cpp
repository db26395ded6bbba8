// The simulation under a hand-driven clock: trains run round loops, turn at buffer stops,
// wait at held signals, dwell at stations, and come back after saving and reading.
#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/time/ManualClock.h"
#include "tests/model/TrainFixture.h"

#include <algorithm>

namespace {

// One frame of the event loop, in microseconds.
constexpr UInt64 kFrame = 16'667;
// 60 frames of 16'667 microseconds make 1.00002 seconds, so n * kFramesPerSecond frames run for
// just over n simulated seconds.
constexpr int kFramesPerSecond = 60;

// Simulated time passes only inside Run(), so trains move, and a gentle stop completes, only while
// a test runs frames. Conditions that come and go, such as a wait at a signal, have to be caught
// by a watch function during the run.
class SimulationTest : public TrainFixture {
protected:
    void SetUp() override {
        TrainFixture::SetUp();
        CTrackControlItemManager::InitCTrackControlItemManager();
    }
    void TearDown() override {
        // The trains are stopped outright, with no frames run, before the control manager and the
        // layout they work on are disposed.
        CTrainControler::GetCTrainControler()->Stop(true);
        CTrackControlItemManager::DisposeCTrackControlItemManager();
        TrainFixture::TearDown();
    }
    CTrainControler& Trains() { return *CTrainControler::GetCTrainControler(); }
    // Runs the event loop for the frames; calls watch before each.
    template <class F> void Run(int frames, F&& watch) {
        for (int i = 0; i < frames; ++i) {
            // watch sees the state the previous frame left, so the state after the last frame is
            // not watched. The clock moves before the round so that the round works with the new
            // time.
            watch();
            mClock.Advance(kFrame);
            ThreadScheduler::RunRound();
        }
    }
    void Run(int frames) {
        Run(frames, [] {});
    }
    static bool AnyClash() {
        for (CTrainItem* v : CTrainControler::GetCTrainControler()->GetCTrainItemList())
            if (v->IsClash()) return true;
        return false;
    }
    static void Control(CTrackItem* item, CTrackControlItem::eControlType type, SInt32 hold) {
        item->AppnedTrackControl(type);
        // HasControl returns the control itself, here the one just added; hold is in seconds.
        item->HasControl(type)->SetControlTimeSeconds(hold);
    }

    // As a member the clock is built before SetUp and destroyed after TearDown, so it covers the
    // whole life of the simulation. It starts at one second.
    ManualClock mClock{1'000'000};
};

TEST_F(SimulationTest, ATrainRunsRoundALoopWithItsCarsCoupled) {
    std::vector<CTrackItem*> loop = Loop(0, 0, 6, 4);
    // The leading vehicle comes first and the two cars after it, so train[2] is the last car.
    std::vector<CTrainItem*> train = Train(loop[3], 2);
    const SPoint32 start = train[0]->GetPoint();
    Trains().Start();
    ASSERT_TRUE(Trains().IsRunning());
    Run(20 * kFramesPerSecond);
    const SPoint32 now = train[0]->GetPoint();
    EXPECT_TRUE(now.h != start.h || now.v != start.v);
    EXPECT_GT(train[0]->GetSpeed(), 0.0);
    EXPECT_FALSE(AnyClash());
    EXPECT_EQ(train[2]->GetHeadTrain(), train[0]) << "the cars stay coupled";

    // Stop(false) is only a request: the train slows down over the following frames, so the end of
    // the thread can be checked only after running some.
    Trains().Stop(false);
    Run(30 * kFramesPerSecond);
    EXPECT_FALSE(Trains().IsRunning()) << "a gentle stop ends the thread";
    EXPECT_EQ(train[0]->GetSpeed(), 0.0);
}

TEST_F(SimulationTest, ADeadEndHaltsTheTrainAsAClash) {
    Row(0, 3, 0);
    std::vector<CTrainItem*> train = Train(At(2, 0), 1);
    Trains().Start();
    // Unlike the row in the buffer stop test, this one has no kStopper at its ends, so the train
    // runs out of line instead of turning. Both vehicles must be halted, not just the one in
    // front.
    Run(30 * kFramesPerSecond);
    EXPECT_TRUE(AnyClash());
    EXPECT_FALSE(train[0]->IsCanStep());
    EXPECT_FALSE(train[1]->IsCanStep());
}

TEST_F(SimulationTest, ATrainTurnsAtABufferStopAfterItsHoldTime) {
    Row(0, 7, 0);
    Control(At(0, 0), CTrackControlItem::kStopper, 3);
    Control(At(7, 0), CTrackControlItem::kStopper, 3);
    std::vector<CTrainItem*> train = Train(At(4, 0), 1);
    Trains().Start();
    int turns = 0;
    bool wasBackward = train[0]->IsStepBackward();
    // A turn shows as a change of IsStepBackward between two frames. With holds of 3 seconds, 60
    // seconds leave time for a turn at each end.
    Run(60 * kFramesPerSecond, [&] {
        if (train[0]->IsStepBackward() != wasBackward) ++turns;
        wasBackward = train[0]->IsStepBackward();
    });
    EXPECT_GE(turns, 2) << "it turns at both ends";
    EXPECT_FALSE(AnyClash());
}

TEST_F(SimulationTest, FiveMinutesOfTrafficAndTheLayoutComesBack) {
    std::vector<CTrackItem*> loop = Loop(0, 0, 9, 5);
    // A signal just before a station of two cells on the bottom row.
    Control(loop[12], CTrackControlItem::kSignal, 0);
    Control(loop[13], CTrackControlItem::kStation1, 4);
    Control(loop[14], CTrackControlItem::kStation1, 4);
    std::vector<CTrainItem*> first = Train(loop[3], 2);
    std::vector<CTrainItem*> second = Train(loop[9], 2);
    // A branch line between buffer stops and a road loop with two automobiles.
    Row(0, 6, 8);
    Control(At(0, 8), CTrackControlItem::kStopper, 2);
    Control(At(6, 8), CTrackControlItem::kStopper, 2);
    std::vector<CTrainItem*> shuttle = Train(At(3, 8), 1);
    std::vector<CTrackItem*> road = Loop(10, 0, 5, 4, LineItem::kLineRoad);
    Vehicle(road[1], CTrainItem::kAutomobile);
    Vehicle(road[7], CTrainItem::kAutomobile);

    Trains().Start();
    bool heldAtSignal = false, dwelt = false;
    int turns = 0;
    bool wasBackward = false;
    std::vector<SPoint32> starts;
    for (CTrainItem* v : Trains().GetCTrainItemList()) starts.push_back(v->GetPoint());
    // The run is 18,000 frames. As read here, both checks give 0 while they hold the train and 1
    // when they do not, so 0 from the signal with 1 from the station is a wait at the signal
    // alone. Only the leading vehicles are asked, and a flag once set stays set.
    Run(5 * 60 * kFramesPerSecond, [&] {
        for (CTrainItem* v : {first[0], second[0]}) {
            if (Trains().CheckTrackSignal(v) == 0 && Trains().CheckTrackStation(v) == 1)
                heldAtSignal = true;
            if (Trains().CheckTrackStation(v) == 0) dwelt = true;
        }
        if (shuttle[0]->IsStepBackward() != wasBackward) ++turns;
        wasBackward = shuttle[0]->IsStepBackward();
    });
    EXPECT_FALSE(AnyClash());
    EXPECT_TRUE(heldAtSignal);
    EXPECT_TRUE(dwelt);
    EXPECT_GE(turns, 1);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The starts were taken in list order, so index i must still mean the same vehicle: the
        // run may not reorder the list.
        const SPoint32 now = Trains().GetCTrainItemList()[i]->GetPoint();
        EXPECT_TRUE(now.h != starts[i].h || now.v != starts[i].v) << "vehicle " << i << " moved";
    }

    Trains().Stop(false);
    Run(30 * kFramesPerSecond);
    // The comparison below needs standing vehicles, because look() and Archive() must see the same
    // positions.
    ASSERT_FALSE(Trains().IsRunning());

    // Read back: the same vehicles, in the same order, where they stood.
    struct Seen {
        SInt32 type;
        std::string name;
        TrackCell cell;
        SInt32 direction;
        bool reverse;
        SInt32 h, v;
        // Indexes into the vehicle list rather than pointers, because reading back makes new
        // vehicles at other addresses.
        std::vector<std::size_t> neighbours;
        bool operator==(const Seen&) const = default;
    };
    auto look = [this] {
        const std::vector<CTrainItem*>& list = Trains().GetCTrainItemList();
        auto index = [&list](const CTrainItem* v) {
            // A pointer that is not in the list, null included, gives the list's size: 10 for ten
            // vehicles.
            return std::size_t(std::find(list.begin(), list.end(), v) - list.begin());
        };
        std::vector<Seen> seen;
        for (CTrainItem* v : list) {
            std::vector<std::size_t> neighbours = {index(v->GetJoinBeginTrain()),
                                                   index(v->GetJoinEndTrain())};
            // Sorted so that a vehicle whose begin and end joins have traded places still compares
            // equal.
            std::sort(neighbours.begin(), neighbours.end());
            seen.push_back({v->GetTrainType(), v->Get3DItemObjectName(),
                            v->GetCTrackItem()->GetTrackCell(), v->GetPlacement().direction,
                            v->IsReverse(), v->GetPoint().h, v->GetPoint().v, neighbours});
        }
        return seen;
    };
    const std::vector<Seen> before = look();
    bool tailFirst = false;
    for (CTrainItem* v : Trains().GetCTrainItemList()) tailFirst = tailFirst || v->IsStepBackward();
    std::string block;
    Trains().Archive(block);
    // Only the vehicles are disposed. The track stays, so the block is read back onto the same
    // cells.
    CTrainControler::DisposeAllCTrainItem();
    ASSERT_TRUE(Trains().UnArchive(block, nullptr));
    EXPECT_EQ(look(), before);
    // The bytes are compared only if no vehicle was stepping backward; otherwise the equality of
    // look() is the whole check.
    if (!tailFirst) {
        std::string again;
        Trains().Archive(again);
        EXPECT_EQ(again, block);
    }
}

} // namespace
