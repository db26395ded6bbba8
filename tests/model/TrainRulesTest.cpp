// The rules that hold and join trains: hold timers, stations that stop a train until it is
// restarted, the automatic train stop, coupling and uncoupling.
#include "model/CTrackControlItem.h"
#include "model/CTrackControlItemManager.h"
#include "platform/time/ManualClock.h"
#include "tests/model/TrainFixture.h"

#include <optional>

namespace {

// Drives the train controller and the track control manager by hand on short rows of straight
// track and checks when trains are held, freed, coupled or cut. Time comes from a manual clock in
// microseconds: tests that run trains advance it by a sixtieth of a second and then call Update,
// with a limit on the frames so that a failure still ends the loop. The manager is set up after
// the base fixture and disposed of before it, once the trains are stopped.
constexpr UInt64 kSecond = 1'000'000;

class TrainRulesTest : public TrainFixture {
protected:
    void SetUp() override {
        TrainFixture::SetUp();
        CTrackControlItemManager::InitCTrackControlItemManager();
    }
    void TearDown() override {
        CTrainControler::GetCTrainControler()->Stop(true);
        CTrackControlItemManager::DisposeCTrackControlItemManager();
        TrainFixture::TearDown();
    }
    CTrainControler& Trains() { return *CTrainControler::GetCTrainControler(); }
    static CTrainItem* StandingCars(CTrackItem* item, int count) {
        CTrainItem* first = Vehicle(item, CTrainItem::kCar);
        CTrainItem* last = first;
        for (int i = 1; i < count; ++i) {
            CTrainItem* car = Vehicle(item, CTrainItem::kCar);
            last->AdjustTrain(car, true);
            last->SetJoinEndTrain(car);
            car->SetJoinBeginTrain(last);
            last = car;
        }
        return first;
    }

    // As a member, the clock is constructed before SetUp and destroyed after TearDown, so it is
    // there from the controller's creation to its disposal.
    ManualClock mClock{kSecond};
};

TEST_F(TrainRulesTest, AHoldTimerFreesItsControlAfterTheHoldTime) {
    Row(0, 1, 0);
    CTrackItem* cell = At(0, 0);
    cell->AppnedTrackControl(CTrackControlItem::kSignal);
    CTrackControlItem* signal = cell->HasControl(CTrackControlItem::kSignal);
    CTrainItem* train = Vehicle(At(1, 0), CTrainItem::kLocomotive);
    cell->SetControlTrain(train, true);
    EXPECT_EQ(cell->GetControlTrain(), SInt32(train->GetId()));
    cell->SetControlTrain(nullptr, true);
    EXPECT_EQ(cell->GetControlTrain(), SInt32(train->GetId())) << "a held control keeps it";

    cell->SetControlTrain(train, false); // the train has passed: the timer starts
    CTrackControlItemManager& manager = *CTrackControlItemManager::GetCTrackControlItemManager();
    ASSERT_TRUE(manager.FindCTrackControlItem(signal));
    // Counted from the first pass, these updates come at 0, 1 and 2 s and find the control still
    // held. The one after the loop comes at 3 s and frees it.
    for (int pass = 0; pass < 3; ++pass) {
        manager.Update(); // counts from the first pass; 2 s must have passed, not just reached
        EXPECT_NE(signal->GetControlValue(), 0) << pass;
        mClock.Advance(kSecond);
    }
    manager.Update();
    EXPECT_EQ(signal->GetControlValue(), 0);
    EXPECT_FALSE(manager.FindCTrackControlItem(signal)) << "it leaves the set at the pass's end";
}

TEST_F(TrainRulesTest, AStationThatStopsUntilRestartedPausesTheTrainAndIsFreed) {
    Row(0, 6, 0);
    CTrackItem* station = At(4, 0);
    station->AppnedTrackControl(CTrackControlItem::kStation1);
    // The value -2 makes the station hold the train until it is started again, instead of for a
    // number of seconds.
    station->HasControl(CTrackControlItem::kStation1)->SetControlTimeSeconds(-2);
    std::vector<CTrainItem*> train = Train(At(2, 0), 1);
    Trains().Start();
    // 600 frames give the train ten simulated seconds to get from column 2 to the station in
    // column 4.
    for (int frame = 0; frame < 600 && !train[0]->GetPauseFlg(); ++frame) {
        mClock.Advance(kSecond / 60);
        CTrainControler::Update();
    }
    EXPECT_TRUE(train[0]->GetPauseFlg());
    EXPECT_FALSE(train[0]->IsRunning());
    EXPECT_EQ(station->GetControlTrain(), 0);
    EXPECT_EQ(train[0]->GetCTrackItem(), station);
    train[0]->Start();
    EXPECT_FALSE(train[0]->GetPauseFlg());
}

TEST_F(TrainRulesTest, TheTrainStopHoldsBehindDrivingTrainsOnly) {
    Row(0, 9, 0);
    std::vector<CTrainItem*> follower = Train(At(3, 0), 0);
    std::vector<CTrainItem*> locos;
    // CheckATS returns 1 while the way is clear and 0 when the train must hold. No vehicle stands
    // ahead yet.
    EXPECT_EQ(follower[0]->CheckATS(locos), 1);
    CTrainItem* cars = StandingCars(At(4, 0), 1);
    EXPECT_EQ(follower[0]->CheckATS(locos), 1) << "cars without a locomotive are coupled instead";
    // The car goes before the locomotive takes the cell, so the 0 below can come only from the
    // locomotive.
    delete cars;
    Train(At(4, 0), 0);
    EXPECT_EQ(follower[0]->CheckATS(locos), 0);
}

// A train that stood on a deleted cell holds nothing on a later cell made at its address
// (in storage the test keeps, so the address is the same for certain).
TEST_F(TrainRulesTest, ATrainOnADeletedCellHoldsNoLaterCellAtItsAddress) {
    Row(0, 3, 0);
    // The row ends at column 3, so this cell is the next one in front of the follower.
    const TrackCell at{4, 0};
    std::optional<CTrackItem> cell(std::in_place, at, 0);
    cell->InitTrackRail(kTrackStraight);
    std::vector<CTrainItem*> follower = Train(At(3, 0), 0);
    Train(&*cell, 0);
    std::vector<CTrainItem*> locos;
    ASSERT_EQ(follower[0]->CheckATS(locos), 0);

    cell.reset();
    cell.emplace(at, 0);
    cell->InitTrackRail(kTrackStraight);
    EXPECT_EQ(follower[0]->CheckATS(locos), 1);
    cell.reset();
}

// A train remembers the lines it passed with their serials: a later line at a passed
// line's address, in another cell, is not passed.
TEST_F(TrainRulesTest, APassedLineThatWasDeletedLeavesALaterLineAtItsAddressAlone) {
    Row(0, 3, 0);
    Row(0, 0, 2);
    CTrackItem* elsewhere = At(0, 2);
    elsewhere->AppnedTrackControl(CTrackControlItem::kSignal);
    // The second cell's line lives in storage the test keeps.
    std::vector<LineItem*>& lines = *At(1, 0)->GetLineItemList();
    std::vector<Pt> straight = lines[0]->GetPtList();
    std::optional<LineItem> passed(std::in_place, straight, At(1, 0));
    passed->SetLineItemType(LineItem::kLineRail);
    delete lines[0];
    // The cell's list now points at a line that is not on the heap. It has to be emptied before
    // the line is destroyed, or the cell would keep a dangling pointer.
    lines[0] = &*passed;
    CTrainItem* loco = Vehicle(At(0, 0), CTrainItem::kLocomotive);
    // Forty pixels are one cell's width, so this step takes the locomotive from column 0 onto the
    // replaced line in column 1.
    loco->Step(false, 40.0, 0.0, 0.0);
    ASSERT_EQ(loco->GetCTrackItem(), At(1, 0));

    lines.clear();
    passed.reset();
    passed.emplace(straight, elsewhere);
    passed->SetLineItemType(LineItem::kLineRail);
    loco->SetPassageTrackControlTrain(loco, true);
    // If the address alone counted, the new line would be taken for the passed one and the signal
    // in its cell would be given to the train.
    EXPECT_EQ(elsewhere->GetControlTrain(), 0);
    passed.reset();
}

TEST_F(TrainRulesTest, ARunningTrainPicksUpStandingCarsAndDriftedCarsUncouple) {
    Row(0, 12, 0);
    std::vector<CTrainItem*> train = Train(At(2, 0), 0);
    CTrainItem* cars = StandingCars(At(9, 0), 2);
    Trains().Start();
    // The limit is thirty simulated seconds. The loop ends as soon as the first car has joined, so
    // the second must have joined by then too.
    for (int frame = 0; frame < 60 * 30 && !cars->IsSameTrain(train[0]); ++frame) {
        mClock.Advance(kSecond / 60);
        CTrainControler::Update();
    }
    EXPECT_TRUE(cars->IsSameTrain(train[0]));
    EXPECT_TRUE(cars->GetJoinEndTrain()->IsSameTrain(train[0])) << "both cars, one per pass";
    Trains().Stop(true);

    // Coupled vehicles far apart are cut.
    CTrainItem* a = Vehicle(At(0, 0), CTrainItem::kCar);
    CTrainItem* b = Vehicle(At(5, 0), CTrainItem::kCar);
    // The links are set without AdjustTrain, so the cars stay five columns, or 200 pixels, apart.
    a->SetJoinEndTrain(b);
    b->SetJoinBeginTrain(a);
    EXPECT_EQ(Trains().CheckJoinTrain(), 1);
    EXPECT_EQ(a->GetJoinEndTrain(), nullptr);
    EXPECT_EQ(b->GetJoinBeginTrain(), nullptr);
}

TEST_F(TrainRulesTest, ATrainStaysCoupledCrossingColumn820WherePixelsPass16Bits) {
    // Column 820 starts at pixel 32800: a 16-bit point wraps there and its cars seem far away.
    constexpr SInt16 kWrapColumn = 820;
    // In 16 bits, pixel 32800 becomes 32800 - 65536 = -32736. The train starts two columns before
    // that point, and the row runs on for eight columns after it.
    Row(kWrapColumn - 6, kWrapColumn + 8, 0);
    std::vector<CTrainItem*> train = Train(At(kWrapColumn - 2, 0), 2);
    Trains().Start();
    const bool eastward = train[0]->GetPoint().h > train[2]->GetPoint().h;
    ASSERT_TRUE(eastward) << "the row runs left to right";
    // The loop runs until the last car reaches pixel 40 * 822 = 32880. The coupling is checked
    // after each update, so a cut that is later mended is caught as well.
    for (int frame = 0; frame < 60 * 30 && train[2]->GetPoint().h < 40 * (kWrapColumn + 2); ++frame) {
        mClock.Advance(kSecond / 60);
        CTrainControler::Update();
        ASSERT_EQ(train[2]->GetHeadTrain(), train[0]) << "uncoupled at pixel " << train[0]->GetPoint().h;
    }
    EXPECT_GE(train[2]->GetPoint().h, 40 * (kWrapColumn + 2)) << "the whole train crossed";
}

TEST_F(TrainRulesTest, StandingGroupsNoseToNoseStopPassingCarsOnceEachHasMoved) {
    Row(0, 12, 0);
    CTrainItem* left = StandingCars(At(5, 0), 3);
    CTrainItem* right = StandingCars(At(6, 0), 3);
    // Reversing the right group puts the two nose to nose. A check that kept handing cars from one
    // group to the other would not return, so the count is reached only if each call ends, and it
    // must still find 3 + 3 vehicles.
    right->Reverse(true, true);
    for (int call = 0; call < 3; ++call) Trains().CheckJoinTrain(); // returns every time
    EXPECT_EQ(Trains().GetTrainCount(), 6);
    (void)left;
}

} // namespace
