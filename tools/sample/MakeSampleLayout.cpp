// make_sample_layout: writes the sample layout that the program installs beside itself and
// the tests open: track with pictures on levels 0 to 2, a switch, signals, a station, a
// level crossing, a buffer stop, and raised track on piers, arches and a truss bridge, made
// with the layout model's own code.
// Usage: make_sample_layout <layout file>
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "util/CPng.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr SInt32 kColumns = 14;
constexpr SInt32 kRows = 10;
constexpr SInt32 kPicture = 40;
constexpr SInt32 kRGBA = 4;
constexpr SInt32 kTrackHalfWidth = 4;
constexpr SInt32 kSwitchNumber = 12;
// The bridge stand drawn as a stone arch.
constexpr auto kStoneArch = CTrackControlItem::eControlType(CTrackControlItem::kBridgeStand1 + 4);

struct Colour {
    unsigned char red, green, blue;
};

// A cell picture: a horizontal band of track in the colour, on a transparent ground.
std::string TrackPicture(Colour colour) {
    std::vector<unsigned char> pixels(kPicture * kPicture * kRGBA, 0);
    for (SInt32 y = kPicture / 2 - kTrackHalfWidth; y < kPicture / 2 + kTrackHalfWidth; ++y) {
        for (SInt32 x = 0; x < kPicture; ++x) {
            unsigned char* at = &pixels[(y * kPicture + x) * kRGBA];
            at[0] = colour.red;
            at[1] = colour.green;
            at[2] = colour.blue;
            at[3] = 0xFF;
        }
    }
    std::string png;
    CPng::WritePng(png, pixels.data(), kPicture, kPicture, kRGBA);
    return png;
}

// A row of straight track with its picture on a level, from one column to another.
void LayRow(SInt32 level, SInt16 row, SInt16 first, SInt16 last, Colour colour, SInt32 depth) {
    std::string picture = TrackPicture(colour);
    for (SInt16 column = first; column <= last; ++column) {
        CTrackItem* item = CTrackItem::CreateCTrackItem(TrackCell{column, row}, level);
        item->InitTrackRail(kTrackStraight);
        item->SetImage(picture);
        if (depth > 0) item->SetElevatedTrackDepth(depth);
    }
}

// The new control of the type on the cell of the level.
CTrackControlItem* AddControl(SInt32 level, SInt16 column, SInt16 row,
                              CTrackControlItem::eControlType type) {
    CTrackItem* item = CTrackItem::FindTrackCell(level, TrackCell{column, row});
    item->AppnedTrackControl(type);
    return item->HasControl(type);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_layout <layout file>\n";
        return 2;
    }
    CVantorelDocument document(kColumns, kRows);
    LayRow(0, 2, 1, 10, Colour{0x40, 0x40, 0x40}, 0);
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

    if (!document.SaveFile(argv[1])) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
