// TrainFixture: the controller, known vehicle items and rows of track.
#include "tests/model/TrainFixture.h"

#include "items3d/C3DItemObject.h"

void TrainFixture::SetUp() {
    TrackFixture::SetUp();
    CTrainControler::InitCTrainControler();
    for (const char* name : {kLocoName, kCarName, kAutoName})
        C3DItemObject::GetC3DItemObjectNameMap()[name] = new C3DItemObject();
}

void TrainFixture::TearDown() {
    CTrainControler::DisposeCTrainControler();
    std::vector<CTrainItem*> left;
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
        last->AdjustTrain(car, true);
        last->SetJoinEndTrain(car);
        car->SetJoinBeginTrain(last);
        train.push_back(car);
    }
    return train;
}

const Pt TrainFixture::kLeft(0, 20);
const Pt TrainFixture::kTop(20, 0);
const Pt TrainFixture::kRight(40, 20);
const Pt TrainFixture::kBottom(20, 40);

CTrackItem* TrainFixture::Piece(SInt16 column, SInt16 row, eTrackType type, Pt a, Pt b,
                                LineItem::eLineItemType kind) {
    CTrackItem* item = Cell(0, column, row);
    std::vector<Pt> list;
    InitPtList(type, list);
    item->GetCTrack()->AppnedPtList(list, kind);
    auto same = [](Pt const& p, Pt const& q) { return p.x == q.x && p.y == q.y; };
    for (int turn = 0; turn < 4; ++turn) {
        const std::vector<Pt>& points = item->GetLineItem(0, LineItem::kLineNone)->GetPtList();
        const Pt& first = points.front();
        const Pt& last = points.back();
        if ((same(first, a) && same(last, b)) || (same(first, b) && same(last, a))) return item;
        item->Rotate();
    }
    ADD_FAILURE() << "no turn of the shape joins the sides";
    return item;
}

std::vector<CTrackItem*> TrainFixture::Loop(SInt16 column, SInt16 row, SInt16 columns,
                                            SInt16 rows, LineItem::eLineItemType kind) {
    const SInt16 right = SInt16(column + columns - 1);
    const SInt16 bottom = SInt16(row + rows - 1);
    std::vector<CTrackItem*> cells;
    cells.push_back(Piece(column, row, kTrackQuarterCurve, kBottom, kRight, kind));
    for (SInt16 c = SInt16(column + 1); c < right; ++c)
        cells.push_back(Piece(c, row, kTrackStraight, kLeft, kRight, kind));
    cells.push_back(Piece(right, row, kTrackQuarterCurve, kLeft, kBottom, kind));
    for (SInt16 r = SInt16(row + 1); r < bottom; ++r)
        cells.push_back(Piece(right, r, kTrackStraight, kTop, kBottom, kind));
    cells.push_back(Piece(right, bottom, kTrackQuarterCurve, kTop, kLeft, kind));
    for (SInt16 c = SInt16(right - 1); c > column; --c)
        cells.push_back(Piece(c, bottom, kTrackStraight, kLeft, kRight, kind));
    cells.push_back(Piece(column, bottom, kTrackQuarterCurve, kRight, kTop, kind));
    for (SInt16 r = SInt16(bottom - 1); r > row; --r)
        cells.push_back(Piece(column, r, kTrackStraight, kTop, kBottom, kind));
    return cells;
}
