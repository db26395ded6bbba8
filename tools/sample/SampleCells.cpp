// The sample layouts' building blocks.
#include "tools/sample/SampleCells.h"

#include "model/CLandscapeItem.h"
#include "model/LandscapeRecords.h"
#include "platform/ByteWriter.h"
#include "util/CPng.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace samplecells {
namespace {

// Draws cell pictures and places track, landscape, controls, structures and trains in the model.
// CellPicture is the base of the pictures: it asks a predicate about each pixel and encodes the
// answer as PNG, so lines, roof and crown differ only in predicate and colour. LayRow, Landscape
// and Stand create what they place, while AddControl and Train work on a cell that is already
// there.
constexpr SInt32 kRGBA = 4;
constexpr double kTrackHalfWidth = 4.0;
constexpr double kGreyLevels = 255.0;
constexpr Colour kRoofColour{0x99, 0x33, 0x26};
constexpr Colour kTreeColour{0x2E, 0x7D, 0x32};
constexpr SInt32 kHouseInset = 8;
constexpr double kCrownRadius = 12.0;

// The distance from (x, y) to the segment from a to b.
double SegmentDistance(double x, double y, const Pt& a, const Pt& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Where the foot of the perpendicular falls along the segment: from (0, 20) to (40, 20), a
    // point at x = 10 gives t = 0.25. A segment of no length gives t = 0, the distance to a.
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
    // Past either end the nearest point is the end itself, which gives drawn lines round ends.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

} // namespace

std::string CellPicture(Colour colour, const std::function<bool(SInt32 x, SInt32 y)>& on) {
    // Zeros make each pixel transparent until the loop paints it.
    std::vector<unsigned char> pixels(kPicture * kPicture * kRGBA, 0);
    for (SInt32 y = 0; y < kPicture; ++y) {
        for (SInt32 x = 0; x < kPicture; ++x) {
            if (!on(x, y)) continue;
            unsigned char* at = &pixels[size_t(y * kPicture + x) * kRGBA];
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

std::string LinesPicture(CTrackItem* item, Colour colour) {
    const std::vector<LineItem*>& lines = *item->GetLineItemList();
    return CellPicture(colour, [&](SInt32 x, SInt32 y) {
        for (LineItem* line : lines) {
            const std::vector<Pt>& points = line->GetPtList();
            for (size_t i = 1; i < points.size(); ++i) {
                // Measured from the pixel's centre: a horizontal line at y = 20 paints rows 16 to
                // 23, eight pixels. A list of fewer than two points paints nothing.
                if (SegmentDistance(x + 0.5, y + 0.5, points[i - 1], points[i]) < kTrackHalfWidth) return true;
            }
        }
        return false;
    });
}

void PictureOfLines(CTrackItem* item, Colour colour) {
    std::string picture = LinesPicture(item, colour);
    item->SetImage(picture);
}

void LayRow(SInt32 level, SInt16 row, SInt16 first, SInt16 last, Colour colour, SInt32 depth) {
    for (SInt16 column = first; column <= last; ++column) {
        CTrackItem* item = CTrackItem::CreateCTrackItem(TrackCell{column, row}, level);
        item->InitTrackRail(kTrackStraight);
        // The picture is drawn from the cell's lines, so the rail has to be set up first.
        PictureOfLines(item, colour);
        if (depth > 0) item->SetElevatedTrackDepth(depth);
    }
}

void Landscape(SInt16 c0, SInt16 r0, SInt16 c1, SInt16 r1, double height, bool hollow) {
    using namespace landscaperecords;
    // Both corner cells count: columns 14 to 18 give 5 * 40 = 200 pixels.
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
    // The order matters: item head, image head, then one grey byte per pixel, row by row.
    WriteRecord(writer, head);
    WriteRecord(writer, image);
    // Two half sine waves multiplied: 0 along the left and top edges, 255 in the middle. The last
    // column is one step short of the rim, so at a width of 200 it still reaches 4 in the middle
    // row.
    for (SInt32 y = 0; y < depth; ++y)
        for (SInt32 x = 0; x < width; ++x)
            writer.WriteU8(UInt8(std::lround(kGreyLevels * std::sin(std::numbers::pi * x / width) *
                                             std::sin(std::numbers::pi * y / depth))));
    (new CLandscapeItem)->UnArchive(record, false, 0, 0);
}

CTrackControlItem* AddControl(SInt32 level, SInt16 column, SInt16 row, CTrackControlItem::eControlType type) {
    CTrackItem* item = CTrackItem::FindTrackCell(level, TrackCell{column, row});
    item->AppnedTrackControl(type);
    return item->HasControl(type);
}

std::string HousePicture() {
    return CellPicture(kRoofColour, [](SInt32 x, SInt32 y) {
        // Keeps pixels 8 to 31 each way, a square of 24.
        return x >= kHouseInset && x < kPicture - kHouseInset && y >= kHouseInset && y < kPicture - kHouseInset;
    });
}

std::string TreePicture() {
    return CellPicture(kTreeColour, [](SInt32 x, SInt32 y) {
        // The added 0.5 puts the centre between pixels 19 and 20, so the disc is symmetric.
        return std::hypot(x - kPicture / 2 + 0.5, y - kPicture / 2 + 0.5) < kCrownRadius;
    });
}

void Stand(SInt16 column, SInt16 row, CTrackStructureItem::eStructureType type, const char* name,
           const std::string& picture) {
    CTrackItem* cell = CTrackItem::CreateCTrackItem(TrackCell{column, row}, 0);
    std::string image = picture;
    cell->SetImage(image);
    cell->SetTrackStructureItem(new CTrackStructureItem(type, cell, name));
}

bool Train(CTrackItem* cell, CTrainItem::eTrainType type, const char* locomotive,
           std::initializer_list<const char*> cars) {
    auto* head = new CTrainItem(cell, type, locomotive);
    for (const char* name : cars) {
        // Cars join the locomotive in list order; the first that does not fit ends the loop, with
        // the earlier ones still coupled.
        if (!head->JoinTrain(new CTrainItem(cell, CTrainItem::kCar, name), true)) return false;
    }
    return true;
}

} // namespace samplecells
