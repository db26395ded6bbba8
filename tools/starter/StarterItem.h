// One item of the starter library as its description gives it: the item object being
// built, its coloured parts and the lines of its icon.
#pragma once

#include "items3d/C3DItemObject.h"

#include <string>
#include <vector>

namespace starter {

// A part's colour, 0 to 1 per channel.
struct Color {
    double r = 1.0, g = 1.0, b = 1.0;
};

// The footprint of a part seen from above (x to the right, z down) with its top height.
struct Footprint {
    double minX, minZ, maxX, maxZ, top;
    Color color;
};

// A stroke of a track piece's cell picture, in cell pixels (0 to 40).
struct Stroke {
    double x1, y1, x2, y2, width;
    Color color;
};

struct Item {
    std::string path; // relative to the output folder
    C3DItemObject* object = nullptr;
    std::vector<Footprint> footprints;
    std::vector<Stroke> strokes;
};

// Reads the descriptions of a file into items; false, with a message on standard error,
// for a line it cannot read.
bool ReadDescriptions(const std::string& file, std::vector<Item>& items);

// The item's 40 x 40 icon as PNG bytes: its strokes when it has some, else its plan view.
std::string MakeIcon(const Item& item);

} // namespace starter
