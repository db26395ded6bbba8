// Vehicles for the renderer tests.
#include "tests/render/TrainScene.h"

#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CTrainControler.h"

namespace trainscene {

namespace {

// Start registers the box under this key, and Item and Vehicle refer to it by the same one, so
// Start has to run before them.
constexpr const char* kItemName = "Box.vn3";

} // namespace

void Start() {
    CTrainControler::InitCTrainControler();
    auto* item = new C3DItemObject();
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
    // Length, height, width: the height goes second, along y. Centred on its origin, the box spans
    // -0.25 to 0.25 until the shift of 0.25 below puts its foot at 0.
    param.SetBoxSize(kLength, kHeight, kWidth);
    C3DObject* root = item->GetC3DObject();
    root->AddCPrimitive(param);
    // The box stands on the track instead of sinking half into it.
    root->SetTranslation({0.0, kHeight / 2.0, 0.0});
    C3DItemObject::GetC3DItemObjectNameMap()[kItemName] = item;
}

void Stop() {
    // Vehicles refer to both a cell and an item, so they go before either.
    CTrainControler::DisposeCTrainControler();
    C3DItemObject::DisposeAllC3DItemObject();
    CTrackItem::DisposeAllCTrackItem();
}

C3DItemObject* Item() {
    return C3DItemObject::FindC3DItemObjectName(kItemName);
}

CTrackItem* Rail(SInt16 column, SInt16 row, SInt32 level) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    CTrackItem* item = CTrackItem::CreateCTrackItem(cell, level);
    item->AppnedTrackRail(kTrackStraight, LineItem::kLineRail);
    return item;
}

CTrainItem* Vehicle(CTrackItem* cell, CTrainItem::eTrainType type) {
    // The caller need not delete the vehicle; Stop does.
    return new CTrainItem(cell, type, kItemName);
}

} // namespace trainscene
