// TrainFixture: the controller, known vehicle items and rows of track.
#include "tests/model/TrainFixture.h"

#include "items3d/C3DItemObject.h"
#include "model/TrackLoops.h"

// Builds and tears down the world that vehicle tests run in, on top of the track fixture, and lays
// out track and trains for them. Set-up registers an empty item object under each known name, and
// Vehicle picks one of these names by type. Tear-down disposes of the controller first, then of
// stray vehicles, then of the item objects, and leaves the track until last.
void TrainFixture::SetUp() {
    TrackFixture::SetUp();
    CTrainControler::InitCTrainControler();
    for (const char* name : {kLocoName, kCarName, kAutoName})
        C3DItemObject::GetC3DItemObjectNameMap()[name] = new C3DItemObject();
}

void TrainFixture::TearDown() {
    CTrainControler::DisposeCTrainControler();
    std::vector<CTrainItem*> left;
    // The strays are collected first and deleted after the walk, so no vehicle is destroyed while
    // ForEachCTrainItem is still running.
    CTrainItem::ForEachCTrainItem([&](CTrainItem* v) { left.push_back(v); });
    EXPECT_TRUE(left.empty()) << "vehicles outside the controller's list";
    for (CTrainItem* v : left) delete v;
    C3DItemObject::DisposeAllC3DItemObject();
    TrackFixture::TearDown();
}

void TrainFixture::Row(SInt16 first, SInt16 last, SInt16 row, LineItem::eLineItemType kind) {
    for (SInt16 column = first; column <= last; ++column) {
        std::vector<Pt> list;
        InitPtList(kTrackStraight, list);
        Cell(0, column, row)->GetCTrack()->AppnedPtList(list, kind);
    }
}

CTrainItem* TrainFixture::Vehicle(CTrackItem* item, CTrainItem::eTrainType type) {
    const char* name = type == CTrainItem::kAutomobile ? kAutoName
                       : type == CTrainItem::kCar      ? kCarName
                                                       : kLocoName;
    return new CTrainItem(item, type, name);
}

std::vector<CTrainItem*> TrainFixture::Train(CTrackItem* item, int cars) {
    std::vector<CTrainItem*> train{Vehicle(item, CTrainItem::kLocomotive)};
    for (int i = 0; i < cars; ++i) {
        CTrainItem* car = Vehicle(item, CTrainItem::kCar);
        CTrainItem* last = train.back();
        // The car was created on the same cell as the locomotive, so it is moved behind the last
        // vehicle before the two are linked from both sides.
        last->AdjustTrain(car, true);
        last->SetJoinEndTrain(car);
        car->SetJoinBeginTrain(last);
        train.push_back(car);
    }
    return train;
}

std::vector<CTrackItem*> TrainFixture::Loop(SInt16 column, SInt16 row, SInt16 columns,
                                            SInt16 rows, LineItem::eLineItemType kind) {
    std::vector<CTrackItem*> cells = trackloops::Loop(column, row, columns, rows, kind);
    for (CTrackItem* cell : cells) EXPECT_NE(cell, nullptr) << "no turn of a shape fits";
    return cells;
}
