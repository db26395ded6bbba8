// The demo layout, from the starter item library: a loop on the ground with a passing
// siding, a station and a signal, running through a hill in a tunnel; a second loop raised
// to level 1 on bridge piers; a road loop with a car; houses and trees; a train on each loop.
#include "tools/sample/DemoLayout.h"

#include "model/CTrackStructureItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "model/TrackLoops.h"
#include "tools/sample/SampleCells.h"

#include <iostream>
#include <vector>

namespace demolayout {
namespace {

using namespace samplecells;
using trackloops::kBottom;
using trackloops::kLeft;
using trackloops::kRight;
using trackloops::kTop;

constexpr Colour kRaisedColour{0x80, 0x30, 0x10};
constexpr Colour kRoadColour{0x30, 0x30, 0x38};
constexpr double kHillHeight = 0.2;
constexpr SInt32 kRaisedDepth = 1;
constexpr SInt32 kSignalSeconds = 4;
constexpr SInt32 kStationSeconds = 8;
constexpr SInt32 kFirstSwitchNumber = 1;

// The starter library's items.
constexpr const char* kLocomotive = "Locomotive01.vn3";
constexpr const char* kSteamLocomotive = "SteamLocomotive01.vn3";
constexpr const char* kPassengerCar = "PassengerCar01.vn3";
constexpr const char* kBoxCar = "BoxCar01.vn3";
constexpr const char* kAutomobile = "Car01.vn3";
constexpr const char* kHouses[] = {"House01.vn3", "House02.vn3", "House03.vn3"};
constexpr const char* kTrees[] = {"Tree01.vn3", "Tree02.vn3"};

void Picture(const std::vector<CTrackItem*>& cells, Colour colour) {
    for (CTrackItem* cell : cells) PictureOfLines(cell, colour);
}

void Stand(SInt16 column, SInt16 row, const char* name, const std::string& picture) {
    samplecells::Stand(column, row, CTrackStructureItem::kStructure3DItem, name, picture);
}

} // namespace

int WriteDemoLayout(const char* path) {
    CTrainControler::InitCTrainControler();
    CVantorelDocument document(kColumns, kRows);

    // The main loop on the ground, columns 1-16 and rows 1-9, with a passing siding on row
    // 0 between the switches at (5, 1) and (10, 1).
    std::vector<CTrackItem*> main = trackloops::Loop(1, 1, 16, 9, LineItem::kLineRail);
    CTrackItem* west = CTrackItem::FindTrackCell(0, TrackCell{5, 1});
    west->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail); // left to top
    west->SetSwitchControlIndexNumber(kFirstSwitchNumber);
    std::vector<CTrackItem*> siding{trackloops::Piece(5, 0, kTrackQuarterCurve, kBottom, kRight, LineItem::kLineRail)};
    for (SInt16 column = 6; column < 10; ++column)
        siding.push_back(trackloops::Piece(column, 0, kTrackStraight, kLeft, kRight, LineItem::kLineRail));
    siding.push_back(trackloops::Piece(10, 0, kTrackQuarterCurve, kLeft, kBottom, LineItem::kLineRail));
    // The east switch: its curve from the top to the right turned into place first, then
    // the straight added.
    CTrackItem* east = CTrackItem::FindTrackCell(0, TrackCell{10, 1});
    east->InitTrackRail(kTrackQuarterCurve);
    if (!trackloops::Turn(east, kTop, kRight)) return 1;
    east->AppnedTrackRail(kTrackStraight, LineItem::kLineRail);
    east->SetSwitchControlIndexNumber(kFirstSwitchNumber + 1);
    Picture(main, kRailColour);
    Picture(siding, kRailColour);
    // A station of two cells on the bottom row where trains stop a while, a signal before it.
    for (SInt16 column : {7, 8}) AddControl(0, column, 9, CTrackControlItem::kStation1)->SetControlTimeSeconds(kStationSeconds);
    AddControl(0, 12, 9, CTrackControlItem::kSignal)->SetControlTimeSeconds(kSignalSeconds);

    // The raised loop on level 1 inside it, on bridge piers along its long sides.
    std::vector<CTrackItem*> raised = trackloops::Loop(4, 3, 10, 5, LineItem::kLineRail, 1);
    Picture(raised, kRaisedColour);
    for (CTrackItem* cell : raised) cell->SetElevatedTrackDepth(kRaisedDepth);
    for (SInt16 column = 5; column < 13; column += 2) {
        for (SInt16 row : {3, 7})
            CTrackItem::FindTrackCell(1, TrackCell{column, row})->AddControlItemBridgeStand(CTrackControlItem::kBridgeStand1);
    }

    // The hill over the loop's east side: the track runs through it in a tunnel.
    Landscape(14, 3, 18, 8, kHillHeight, false);
    CTrackItem::RecalcTrackTunnelInfo();

    // A road loop below with a car.
    std::vector<CTrackItem*> road = trackloops::Loop(2, 10, 8, 4, LineItem::kLineRoad);
    Picture(road, kRoadColour);

    // Houses by the road and trees around: a roof square and a crown disc in the editor.
    const std::string house = HousePicture();
    const std::string tree = TreePicture();
    for (SInt16 k = 0; k < 3; ++k) Stand(SInt16(11 + 2 * k), 11, kHouses[k], house);
    for (SInt16 k = 0; k < 3; ++k) Stand(SInt16(12 + 2 * k), 12, kHouses[2 - k], house);
    const std::pair<SInt16, SInt16> trees[] = {{18, 1}, {19, 2}, {0, 4}, {0, 6}, {4, 12}, {6, 11}, {18, 10}, {19, 12}};
    for (size_t k = 0; k < std::size(trees); ++k) Stand(trees[k].first, trees[k].second, kTrees[k % std::size(kTrees)], tree);

    // A train on each loop and the car on the road.
    if (!Train(main[4], CTrainItem::kLocomotive, kLocomotive, {kPassengerCar, kPassengerCar}) ||
        !Train(raised[3], CTrainItem::kSteamLocomotive, kSteamLocomotive, {kBoxCar}) ||
        !Train(road[3], CTrainItem::kAutomobile, kAutomobile, {})) {
        std::cerr << path << ": the trains do not fit on their track\n";
        return 1;
    }

    if (!document.SaveFile(path)) {
        std::cerr << path << ": cannot be written\n";
        return 1;
    }
    return 0;
}

} // namespace demolayout
