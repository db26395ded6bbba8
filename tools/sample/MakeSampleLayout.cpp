// make_sample_layout: writes the sample layout that the program installs beside itself and
// the tests open: track with pictures on levels 0 to 2, a switch, signals, a station, a
// level crossing, a buffer stop, raised track on piers, arches and a truss bridge, a hill
// with a straight and a diagonal tunnel, and a hollow, made with the layout model's own code.
// Usage: make_sample_layout <layout file>
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "model/LandscapeRecords.h"
#include "platform/ByteWriter.h"
#include "util/CPng.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr SInt32 kColumns = 14;
constexpr SInt32 kRows = 10;
constexpr SInt32 kPicture = 40;
constexpr SInt32 kRGBA = 4;
constexpr SInt32 kTrackHalfWidth = 4;
constexpr SInt32 kSwitchNumber = 12;
constexpr double kGreyLevels = 255.0;
// Item heights: the hill's top stays under the level-2 track crossing it.
constexpr double kHillHeight = 0.15;
constexpr double kPondDepth = 0.1;
// The bridge stand drawn as a stone arch.
constexpr auto kStoneArch = CTrackControlItem::eControlType(CTrackControlItem::kBridgeStand1 + 4);

struct Colour {
    unsigned char red, green, blue;
};

// A cell picture: the pixels `onTrack` picks in the colour, on a transparent ground.
template <class OnTrack> std::string CellPicture(Colour colour, OnTrack onTrack) {
    std::vector<unsigned char> pixels(kPicture * kPicture * kRGBA, 0);
    for (SInt32 y = 0; y < kPicture; ++y) {
        for (SInt32 x = 0; x < kPicture; ++x) {
            if (!onTrack(x, y)) continue;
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

// A horizontal band of track.
std::string TrackPicture(Colour colour) {
    return CellPicture(colour, [](SInt32, SInt32 y) {
        return y >= kPicture / 2 - kTrackHalfWidth && y < kPicture / 2 + kTrackHalfWidth;
    });
}

// A band of track rising from the lower left corner to the upper right one.
std::string DiagonalPicture(Colour colour) {
    return CellPicture(colour, [](SInt32 x, SInt32 y) {
        return std::abs(x - (kPicture - 1 - y)) < kTrackHalfWidth;
    });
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

// A landscape item over the cells [c0, c1] x [r0, r1] in the shape of a dome, 0 at its rim
// and the item's height in the middle, raised or hollow; its height picture is one grey
// pixel per layout pixel.
void Landscape(SInt16 c0, SInt16 r0, SInt16 c1, SInt16 r1, double height, bool hollow) {
    using namespace landscaperecords;
    const SInt32 width = (c1 - c0 + 1) * kPicture;
    const SInt32 depth = (r1 - r0 + 1) * kPicture;
    const ImageHead image = GreyImageHead(UInt32(width), UInt32(depth));
    ItemHead head;
    head.length = UInt32(ItemHead::kSize + image.length);
    head.itemHeight = height;
    head.left = c0 * kPicture;
    head.top = r0 * kPicture;
    head.frameWidth = width;
    head.frameHeight = depth;
    head.flags = hollow ? CLandscapeItem::kHollowFlag : 0;
    std::string record;
    ByteWriter writer(record);
    WriteRecord(writer, head);
    WriteRecord(writer, image);
    for (SInt32 y = 0; y < depth; ++y)
        for (SInt32 x = 0; x < width; ++x)
            writer.WriteU8(UInt8(std::lround(kGreyLevels * std::sin(std::numbers::pi * x / width) *
                                             std::sin(std::numbers::pi * y / depth))));
    (new CLandscapeItem)->UnArchive(record, false, 0, 0);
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

    // A hill in the lower right corner with a straight tunnel along row 8 and a diagonal
    // one rising from (8, 7) to (13, 2) under the raised track; a pond in the lower left.
    Landscape(9, 3, 13, 9, kHillHeight, false);
    Landscape(0, 7, 2, 9, kPondDepth, true);
    LayRow(0, 8, 8, 13, Colour{0x40, 0x40, 0x40}, 0);
    std::string diagonal = DiagonalPicture(Colour{0x40, 0x40, 0x40});
    for (SInt16 k = 0; k < 6; ++k) {
        CTrackItem* item = CTrackItem::CreateCTrackItem(TrackCell{SInt16(8 + k), SInt16(7 - k)}, 0);
        item->InitTrackRail(kTrackDiagonal);
        item->SetImage(diagonal);
    }
    CTrackItem::RecalcTrackTunnelInfo();

    if (!document.SaveFile(argv[1])) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
