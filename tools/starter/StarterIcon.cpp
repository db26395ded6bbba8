// Icons of the starter library: a track piece's cell picture drawn from its strokes, or
// the plan view of an item's parts, fitted into 40 x 40 pixels.
#include "tools/starter/StarterItem.h"

#include "items3d/VehicleIconKey.h"
#include "util/CPng.h"

#include <algorithm>
#include <cmath>

namespace starter {
namespace {

constexpr int kSide = 40;
constexpr int kChannels = 4;
constexpr double kFull = 255.0;
constexpr double kMargin = 2.0;
// A vehicle's part lighter than the grid's mask key is drawn at this share of the key.
constexpr double kBelowMaskKey = 0.9;

class Canvas {
public:
    Canvas() : mPixels(kSide * kSide * kChannels, 0) {}

    void Fill(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) return;
        unsigned char* p = &mPixels[(y * kSide + x) * kChannels];
        p[0] = static_cast<unsigned char>(c.r * kFull);
        p[1] = static_cast<unsigned char>(c.g * kFull);
        p[2] = static_cast<unsigned char>(c.b * kFull);
        p[3] = static_cast<unsigned char>(kFull);
    }
    // Pixels whose centre lies within the rectangle.
    void Rect(double x0, double y0, double x1, double y1, const Color& c) {
        for (int y = int(std::floor(y0)); y <= int(std::ceil(y1)); ++y)
            for (int x = int(std::floor(x0)); x <= int(std::ceil(x1)); ++x)
                if (x + 0.5 >= x0 && x + 0.5 <= x1 && y + 0.5 >= y0 && y + 0.5 <= y1)
                    Fill(x, y, c);
    }
    // Pixels whose centre lies within width / 2 of the segment.
    void Line(const Stroke& s) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        const double length2 = dx * dx + dy * dy;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                double t = length2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / length2 : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                const double ex = s.x1 + t * dx - px, ey = s.y1 + t * dy - py;
                if (ex * ex + ey * ey <= s.width * s.width / 4) Fill(x, y, s.color);
            }
    }
    std::string Png() const {
        std::string png;
        CPng::PlaneImageData2Png(reinterpret_cast<const char*>(mPixels.data()),
                                 static_cast<SInt32>(mPixels.size()), kSide, kSide, kChannels, png);
        return png;
    }

private:
    std::vector<unsigned char> mPixels;
};

// The colour a vehicle's part takes in its icon: one lighter than the mask key is darkened,
// its hue kept, so that the editor's grid draws the part (a white roof seen from above).
Color VehicleIconColor(const Color& c) {
    const double average = (c.r + c.g + c.b) / 3;
    const double most = kVehicleIconMaskKeyLevel * kBelowMaskKey;
    if (average <= most) return c;
    const double scale = most / average;
    return Color{c.r * scale, c.g * scale, c.b * scale};
}

} // namespace

std::string MakeIcon(const Item& item) {
    Canvas canvas;
    if (!item.strokes.empty()) {
        for (const Stroke& stroke : item.strokes)
            canvas.Line(stroke);
        return canvas.Png();
    }
    if (item.footprints.empty()) return canvas.Png();
    double minX = 1e9, minZ = 1e9, maxX = -1e9, maxZ = -1e9;
    for (const Footprint& f : item.footprints) {
        minX = std::min(minX, f.minX);
        minZ = std::min(minZ, f.minZ);
        maxX = std::max(maxX, f.maxX);
        maxZ = std::max(maxZ, f.maxZ);
    }
    const double extent = std::max({maxX - minX, maxZ - minZ, 1e-6});
    const double scale = (kSide - 2 * kMargin) / extent;
    const double offsetX = (kSide - (maxX - minX) * scale) / 2;
    const double offsetZ = (kSide - (maxZ - minZ) * scale) / 2;
    std::vector<Footprint> order = item.footprints;
    std::stable_sort(order.begin(), order.end(),
                     [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
    const bool vehicle = C3DItemObject::IsTrainTypeKind(item.object->GetItemObjectType());
    for (const Footprint& f : order)
        canvas.Rect(offsetX + (f.minX - minX) * scale, offsetZ + (f.minZ - minZ) * scale,
                    offsetX + (f.maxX - minX) * scale, offsetZ + (f.maxZ - minZ) * scale,
                    vehicle ? VehicleIconColor(f.color) : f.color);
    return canvas.Png();
}

} // namespace starter
