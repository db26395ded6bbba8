// make_sample_layout: writes the layouts that the program installs beside itself, made with
// the layout model's own code: the sample layout the tests open, or with --demo the demo
// layout whose trains run.
// Usage: make_sample_layout [--demo] <layout file>
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "tools/sample/DemoLayout.h"
#include "tools/sample/SampleCells.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace samplecells;

constexpr SInt32 kColumns = 14;
constexpr SInt32 kRows = 10;
constexpr SInt32 kTrackHalfWidth = 4;
constexpr SInt32 kSwitchNumber = 12;
// Item heights: the hill's top stays under the level-2 track crossing it.
constexpr double kHillHeight = 0.15;
constexpr double kPondDepth = 0.1;
// The bridge stand drawn as a stone arch.
constexpr auto kStoneArch = CTrackControlItem::eControlType(CTrackControlItem::kBridgeStand1 + 4);
// The starter library's items the sample shows.
constexpr const char* kWaterTower = "WaterTower01.vn3";
constexpr const char* kSteamLocomotive = "SteamLocomotive01.vn3";
constexpr const char* kBoxCar = "BoxCar01.vn3";

// A band of track rising from the lower left corner to the upper right one.
std::string DiagonalPicture(Colour colour) {
    return CellPicture(colour, [](SInt32 x, SInt32 y) { return std::abs(x - (kPicture - 1 - y)) < kTrackHalfWidth; });
}

// The sample: track with pictures on levels 0 to 2, a switch, signals, a station, a level
// crossing, a buffer stop, raised track on piers, arches and a truss bridge, a hill with
// a straight and a diagonal tunnel, a hollow, built-in houses and trees, a water tower of
// the library and a steam train.
int WriteSampleLayout(const char* path) {
    CTrainControler::InitCTrainControler();
    CVantorelDocument document(kColumns, kRows);
    LayRow(0, 2, 1, 10, kRailColour, 0);
    LayRow(1, 5, 3, 8, Colour{0x80, 0x30, 0x10}, 1);
    LayRow(2, 7, 6, 11, Colour{0x10, 0x60, 0x20}, 0);

    // A switch where a curve leaves the straight, numbered; a signal further on.
    CTrackItem* junction = CTrackItem::FindTrackCell(0, TrackCell{4, 2});
    junction->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    junction->GenerateTrackRailControl();
    junction->SetSwitchControlIndexNumber(kSwitchNumber);
    CTrackItem* signalCell = CTrackItem::FindTrackCell(0, TrackCell{8, 2});
    signalCell->AppnedTrackControl(CTrackControlItem::kSignal);
    signalCell->HasControl(CTrackControlItem::kSignal)->SetFrame(Rect{4, 28, 12, 36});
    // A second signal, a station with its name board, a level crossing and a buffer stop
    // at the end of the line.
    AddControl(0, 2, 2, CTrackControlItem::kSignal)->SetFrame(Rect{4, 28, 12, 36});
    AddControl(0, 6, 2, CTrackControlItem::kStation1);
    AddControl(0, 9, 2, CTrackControlItem::kCrossing);
    AddControl(0, 10, 2, CTrackControlItem::kStopper);
    // The raised track rests on stone piers, then on stone arches, and crosses a gap on a
    // truss bridge.
    for (SInt16 column : {3, 4, 5})
        CTrackItem::FindTrackCell(1, TrackCell{column, 5})->AddControlItemBridgeStand(CTrackControlItem::kBridgeStand1);
    for (SInt16 column : {7, 8})
        CTrackItem::FindTrackCell(1, TrackCell{column, 5})->AddControlItemBridgeStand(kStoneArch);
    AddControl(1, 6, 5, CTrackControlItem::kElevatedTrackBridge);

    // A hill in the lower right corner with a straight tunnel along row 8 and a diagonal
    // one rising from (8, 7) to (13, 2) under the raised track; a pond in the lower left.
    Landscape(9, 3, 13, 9, kHillHeight, false);
    Landscape(0, 7, 2, 9, kPondDepth, true);
    LayRow(0, 8, 8, 13, kRailColour, 0);
    std::string diagonal = DiagonalPicture(kRailColour);
    for (SInt16 k = 0; k < 6; ++k) {
        CTrackItem* item = CTrackItem::CreateCTrackItem(TrackCell{SInt16(8 + k), SInt16(7 - k)}, 0);
        item->InitTrackRail(kTrackDiagonal);
        item->SetImage(diagonal);
    }
    CTrackItem::RecalcTrackTunnelInfo();

    // Along the top row, away from the track: built-in trees and houses and the library's
    // water tower.
    const std::string house = HousePicture();
    const std::string tree = TreePicture();
    Stand(0, 0, CTrackStructureItem::kStructureBuiltin1, nullptr, tree);
    Stand(1, 0, CTrackStructureItem::kStructureBuiltin2, nullptr, house);
    Stand(2, 0, CTrackStructureItem::kStructureBuiltin3, nullptr, tree);
    Stand(3, 0, CTrackStructureItem::kStructureBuiltin2, nullptr, house);
    Stand(6, 0, CTrackStructureItem::kStructure3DItem, kWaterTower, house);
    // A steam locomotive with a box car on the main line between the station and the signal.
    if (!Train(CTrackItem::FindTrackCell(0, TrackCell{7, 2}), CTrainItem::kSteamLocomotive,
               kSteamLocomotive, {kBoxCar})) {
        std::cerr << path << ": the steam train does not fit on its track\n";
        return 1;
    }

    if (!document.SaveFile(path)) {
        std::cerr << path << ": cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2) return WriteSampleLayout(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--demo") return demolayout::WriteDemoLayout(argv[2]);
    std::cerr << "usage: make_sample_layout [--demo] <layout file>\n";
    return 2;
}
