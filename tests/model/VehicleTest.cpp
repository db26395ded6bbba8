// Vehicles: ids and the registry, placement on lines, the coupling chain and its mends,
// the speed model, the wheels and the controller's step rate.
#include "items3d/CItemLibraryHook.h"
#include "model/CTrainItemWheel.h"
#include "platform/time/ManualClock.h"
#include "tests/model/TrainFixture.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

class VehicleTest : public TrainFixture {};

TEST_F(VehicleTest, IdsAreNeverReusedAndFindTheLiveVehicle) {
    Row(0, 0, 0);
    CTrainItem* a = Vehicle(At(0, 0), CTrainItem::kLocomotive);
    const CTrainItem::Id first = a->GetId();
    delete a;
    EXPECT_EQ(CTrainItem::FindCTrainItem(first), nullptr);
    CTrainItem* b = Vehicle(At(0, 0), CTrainItem::kCar);
    CTrainItem* c = Vehicle(At(0, 0), CTrainItem::kCar);
    EXPECT_GT(b->GetId(), first) << "a deleted vehicle's id is not given again";
    EXPECT_EQ(CTrainItem::FindCTrainItem(b->GetId()), b);
    EXPECT_EQ(CTrainItem::FindCTrainItem(b), b);
    EXPECT_EQ(CTrainItem::FindCTrainItem(CTrainItem::Id(0)), nullptr);
    std::vector<CTrainItem*> order;
    CTrainItem::ForEachCTrainItem([&](CTrainItem* v) { order.push_back(v); });
    EXPECT_EQ(order, (std::vector<CTrainItem*>{b, c}));
    EXPECT_EQ(CTrainControler::GetCTrainControler()->GetCTrainItemList(), order);

    CTrainItem::AddAutoReleaseCTrainItem(b);
    CTrainItem::AddAutoReleaseCTrainItem(b);
    EXPECT_TRUE(CTrainItem::ExecuteAutoReleaseCTrainItem());
    EXPECT_FALSE(CTrainItem::ExecuteAutoReleaseCTrainItem());
    EXPECT_EQ(CTrainControler::GetCTrainControler()->GetTrainCount(), 1);
    auto* palette = new CTrainItem(nullptr, CTrainItem::kCar, "Car.vn3");
    EXPECT_EQ(CTrainControler::GetCTrainControler()->GetTrainCount(), 1)
        << "a vehicle on no cell is not listed";
    delete palette;
}

TEST_F(VehicleTest, PlacementTakesTheMiddleOfTheFirstLineOfTheRightKind) {
    Row(0, 0, 0);
    Row(1, 1, 0, LineItem::kLineRoad);
    CTrackItem* empty = Cell(0, 2, 0);
    CTrainItem* loco = Vehicle(At(0, 0), CTrainItem::kLocomotive);
    const LineItem* line = At(0, 0)->GetLineItem(0, LineItem::kLineNone);
    EXPECT_EQ(loco->GetPlacement().offset, double(line->GetPtList().size() / 2));
    EXPECT_EQ(loco->GetCTrackItem(), At(0, 0));
    SPoint32 p;
    EXPECT_TRUE(loco->GetPoint(p));
    EXPECT_EQ(p.v, 20);

    CTrainItem* onRoad = Vehicle(At(1, 0), CTrainItem::kLocomotive);
    CTrainItem* carOnRail = Vehicle(At(0, 0), CTrainItem::kAutomobile);
    CTrainItem* nowhere = Vehicle(empty, CTrainItem::kCar);
    for (CTrainItem* v : {onRoad, carOnRail, nowhere}) {
        EXPECT_EQ(v->GetCTrackItem(), nullptr);
        EXPECT_FALSE(v->GetPoint(p));
    }
    EXPECT_TRUE(Vehicle(At(1, 0), CTrainItem::kAutomobile)->IsOnRoad());
}

// A vehicle keeps its line and cell with their serials: a line or cell made later at a
// deleted one's address (in storage the test keeps, so the address is the same for
// certain) is not taken for its own.
TEST_F(VehicleTest, AVehicleWhoseLineWasDeletedIgnoresALaterLineAtItsAddress) {
    Row(0, 1, 0);
    std::vector<Pt> straight;
    InitPtList(kTrackStraight, straight);
    std::optional<LineItem> line(std::in_place, straight, At(0, 0));
    line->SetLineItemType(LineItem::kLineRail);
    CTrainItem* loco = Vehicle(At(1, 0), CTrainItem::kLocomotive);
    ASSERT_TRUE(loco->SetLineItem(LineItem::StepInfo{&*line, 1.0, 0}));
    SPoint32 p;
    ASSERT_TRUE(loco->GetPoint(p));
    ASSERT_TRUE(loco->GetNextPoint(p));

    line.reset();
    line.emplace(straight, At(1, 0));
    line->SetLineItemType(LineItem::kLineRail);
    ASSERT_EQ(LineItem::FindLineItem(&*line), &*line);
    EXPECT_FALSE(loco->GetPoint(p));
    EXPECT_FALSE(loco->GetNextPoint(p));
    EXPECT_FALSE(loco->IsOnRail());
    EXPECT_FALSE(loco->IsCanPutLineItem());
    EXPECT_EQ(loco->GetPlacement().line, nullptr);
    loco->Step(false, 10.0, 0.0, 0.0);
    EXPECT_FALSE(loco->GetPoint(p)) << "it does not drive on along the new line";
    line.reset();
}

TEST_F(VehicleTest, AVehicleWhoseCellWasDeletedIgnoresALaterCellAtItsAddress) {
    const TrackCell at{0, 0};
    std::optional<CTrackItem> cell(std::in_place, at, 0);
    cell->InitTrackRail(kTrackStraight);
    CTrainItem* loco = Vehicle(&*cell, CTrainItem::kLocomotive);
    ASSERT_EQ(loco->GetCTrackItem(), &*cell);

    cell.reset();
    cell.emplace(at, 0);
    cell->InitTrackRail(kTrackStraight);
    EXPECT_EQ(loco->GetCTrackItem(), nullptr);
    CTrainItem::DeleteCTrainItemRelatedCTrackItem(&*cell);
    EXPECT_EQ(CTrainItem::FindCTrainItem(loco), loco) << "it stood on the deleted cell";
    CTrainItem* newcomer = Vehicle(&*cell, CTrainItem::kLocomotive);
    CTrainItem::DeleteCTrainItemRelatedCTrackItem(&*cell);
    EXPECT_EQ(CTrainItem::FindCTrainItem(newcomer), nullptr);
    cell.reset();
}

TEST_F(VehicleTest, ASingleVehicleIsItsOwnTrainAndRingsAreCutBothWays) {
    Row(0, 3, 0);
    CTrainItem* solo = Vehicle(At(3, 0), CTrainItem::kLocomotive);
    EXPECT_EQ(solo->GetHeadTrain(), solo);
    EXPECT_EQ(solo->GetTailTrain(), solo);
    EXPECT_EQ(solo->GetForwardTrain(), solo);
    EXPECT_EQ(solo->GetBackwardTrain(), solo);

    std::vector<CTrainItem*> ring = Train(At(2, 0), 2);
    ring.back()->SetJoinEndTrain(ring.front());
    ring.front()->SetJoinBeginTrain(ring.back());
    EXPECT_EQ(ring.back()->GetHeadTrain(), ring.front()) << "cut where the walk closes";
    EXPECT_EQ(ring.back()->GetJoinEndTrain(), nullptr) << "both halves of the link go";
    EXPECT_EQ(ring.front()->GetJoinBeginTrain(), nullptr);
    EXPECT_EQ(ring.front()->GetTailTrain(), ring.back());
    EXPECT_TRUE(ring.front()->IsSameTrain(ring.back()));
    EXPECT_FALSE(ring.front()->IsSameTrain(solo));

    // A link its neighbour does not return, to a vehicle that then goes, uncouples.
    CTrainItem* car = Vehicle(At(3, 0), CTrainItem::kCar);
    CTrainItem* gone = Vehicle(At(3, 0), CTrainItem::kCar);
    car->SetJoinBeginTrain(gone);
    delete gone;
    EXPECT_EQ(car->GetHeadTrain(), car);
    EXPECT_TRUE(car->IsHeadTrain());
}

TEST_F(VehicleTest, LocomotivesDriveAndSwitchingEndsReversesTheOrder) {
    Row(0, 3, 0);
    std::vector<CTrainItem*> train = Train(At(3, 0), 2);
    EXPECT_TRUE(train[0]->IsCanDrive());
    EXPECT_FALSE(train[1]->IsCanDrive());
    EXPECT_EQ(train[2]->GetFirstLocomotiveTrain(), train[0]);
    std::vector<CTrainItem*> locos;
    EXPECT_EQ(CTrainControler::GetLocomotiveTrainList(locos), 1);
    EXPECT_TRUE(train[2]->IsRunning());
    train[2]->SwitchBeginEnd();
    EXPECT_EQ(train[0]->GetHeadTrain(), train[2]);
    EXPECT_EQ(train[2]->GetJoinEndTrain(), train[1]);
    EXPECT_EQ(train[1]->GetJoinEndTrain(), train[0]);
}

TEST_F(VehicleTest, TheCameraFollowsTheFirstTrainsLocomotiveUntilItGoes) {
    Row(0, 3, 0);
    Row(0, 1, 1, LineItem::kLineRoad);
    Vehicle(At(1, 1), CTrainItem::kAutomobile);
    CTrainItem* cars = Vehicle(At(0, 0), CTrainItem::kCar);
    std::vector<CTrainItem*> train = Train(At(3, 0), 1);
    EXPECT_EQ(CTrainItem::GetCameraTrain(), cars) << "the first train, its forward vehicle";
    CTrainItem::SetCameraTrain(train[1]);
    EXPECT_EQ(CTrainItem::GetCameraTrain(), train[0]) << "a train's locomotive leads the view";
    EXPECT_TRUE(train[1]->IsCameraTrain());
    delete train[0];
    EXPECT_EQ(CTrainItem::GetCameraTrain(), cars);
}

TEST_F(VehicleTest, CarsWithoutItemBoxStand44PixelsApartAndReverseTwiceIsNoChange) {
    Row(0, 3, 0);
    std::vector<CTrainItem*> train = Train(At(3, 0), 1);
    // Points stand on the line's points, 5 pixels apart.
    EXPECT_NEAR(train[0]->GetPoint().h - train[1]->GetPoint().h, 44, 2.5);
    const LineItem::StepInfo before = train[1]->GetPlacement();
    train[0]->Reverse(true, false);
    EXPECT_TRUE(train[1]->IsStepBackward());
    EXPECT_EQ(train[0]->GetForwardTrain(), train[1]);
    train[0]->Reverse(true, false);
    EXPECT_FALSE(train[1]->IsStepBackward());
    EXPECT_EQ(train[1]->GetPlacement().direction, before.direction);
    EXPECT_EQ(train[1]->GetPlacement().offset, before.offset);
}

TEST_F(VehicleTest, WheelsTurnWithTheLocomotiveAndStandWhenTheTrainStops) {
    ManualClock clock;
    Row(0, 3, 0);
    std::vector<CTrainItem*> train = Train(At(3, 0), 1);
    CTrainItem* loco = train[0];
    CTrainItem* car = train[1];
    loco->Start();
    loco->SetSpeed(80.0);
    CTrainItemWheel* carWheels = car->GetCTrainItemWheel();
    ASSERT_NE(carWheels, nullptr);
    const double before = carWheels->GetAngle();
    clock.Advance(50000); // ten turns of the wheel animator
    car->Step(false, 1.0, 0.0, 0.0);
    EXPECT_EQ(std::abs(carWheels->GetAddAngle()), 7.5) << "the car's wheels follow the locomotive";
    EXPECT_NE(carWheels->GetAngle(), before);

    loco->Stop();
    CTrainItemWheel* locoWheels = loco->GetCTrainItemWheel();
    const double halted = locoWheels->GetAngle();
    clock.Advance(50000);
    locoWheels->Step(false);
    EXPECT_EQ(locoWheels->GetAngle(), halted) << "a halted locomotive's wheels stand";
}

TEST_F(VehicleTest, SpeedsRiseAndFallInTiers) {
    Row(0, 0, 0);
    Row(1, 1, 0, LineItem::kLineRoad);
    CTrainItem* car = Vehicle(At(1, 0), CTrainItem::kAutomobile);
    car->SetSpeed(100.0);
    EXPECT_EQ(car->GetSpeed(), 40.0);
    CTrainItem* loco = Vehicle(At(0, 0), CTrainItem::kLocomotive);
    loco->SetSpeed(100.0);
    EXPECT_EQ(loco->GetSpeed(), 100.0);

    // Each 0.25 s step passes the 0.2 s wait, so every other step changes the speed.
    loco->ResetAccelerator();
    std::vector<double> speeds;
    for (int i = 0; i < 8; ++i) {
        loco->UpdateAccelerateSpeed(160.0, 0.25);
        speeds.push_back(loco->GetSpeed());
    }
    EXPECT_EQ(speeds[1], 1.0);
    EXPECT_DOUBLE_EQ(speeds[3], 1.3);
    EXPECT_DOUBLE_EQ(speeds[5], 1.69);

    loco->SetSpeed(100.0);
    loco->SlowDown(false);
    std::vector<double> braking;
    for (int i = 0; i < 20 && loco->GetSpeed() > 0.0; ++i) {
        loco->UpdateAccelerateSpeed(160.0, 0.25);
        loco->UpdateAccelerateSpeed(160.0, 0.25);
        braking.push_back(loco->GetSpeed());
    }
    const std::vector<double> expected = {80, 64, 51.2, 40.96, 32.768, 26.2144, 20.97152,
                                          16.777216, 0};
    ASSERT_EQ(braking.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(braking[i], expected[i], 1e-9);
    EXPECT_TRUE(loco->IsSlowDownStop());

    // A speed far below a pixel per second stops at the next change instead of lingering.
    loco->SetSpeed(0.0005);
    loco->SlowDown(false);
    loco->UpdateAccelerateSpeed(160.0, 0.25);
    loco->UpdateAccelerateSpeed(160.0, 0.25);
    EXPECT_EQ(loco->GetSpeed(), 0.0);
}

TEST_F(VehicleTest, TheStepRateFallsPerNotchAndStopsAtNothing) {
    CTrainControler& controler = *CTrainControler::GetCTrainControler();
    struct Case {
        SInt32 speed, maximum;
        double rate;
    };
    const Case cases[] = {{10, 10, 160.0}, {9, 10, 120.0}, {5, 10, 20.0},
                          {0, 10, 0.625}, {11, 10, 160.0},
                          {std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max(), 0.0}};
    for (const Case& c : cases) {
        controler.SetSpeed(c.speed, c.maximum);
        EXPECT_DOUBLE_EQ(controler.GetSpeed(), c.rate) << c.speed << " of " << c.maximum;
    }
    CTrainControler::DisposeCTrainControler();
    EXPECT_EQ(CTrainControler::GetStepPixelPerSeconds(), 40.0);

    // The end of a library scan makes the controller again.
    CTrainControler::RegisterWithItemLibrary();
    CItemLibraryHook::Get().EnsureTrainControler();
    CItemLibraryHook::Register(nullptr);
    EXPECT_NE(CTrainControler::GetCTrainControler(), nullptr);
}

} // namespace
