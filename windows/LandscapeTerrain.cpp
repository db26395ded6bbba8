// The diamond-square terrain, its scaling and grey picture, and the editor's random terrain
// command.
#include "windows/LandscapeTerrain.h"

#include "model/CLandscapeItem.h"
#include "platform/quickdraw/DirectPixels.h"
#include "util/Misc.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"
#include "util/ui/CPhotoPict.h"
#include "util/ui/CResizePaneAttachment.h"
#include "windows/CEditorHook.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kStartRange = 32.0f;
// The range shrinks by 2^-0.95 per pass, as a 32-bit float.
const float kRangeFactor = static_cast<float>(std::pow(2.0, static_cast<double>(-0.95f)));
constexpr float kAverage = 0.25f;
constexpr double kGreyScale = 65535.0;
constexpr double kGreyLevels = 65536.0;
constexpr int kDirectDepth = 32;
constexpr int kHighColorDepth = 16;
constexpr int kByteShift = 8;
constexpr int kFiveBitShift = 11;
// A grey channel value repeated into the three channels of a 32- and a 16-bit pixel.
constexpr UInt32 kGrey32 = 0x010101;
constexpr UInt32 kGrey16 = 0x0421;

// A wrapping field of kTerrainSize x kTerrainSize heights.
class WrappingField {
public:
    explicit WrappingField(float* field) : mField(field) {}
    float& operator()(int row, int column) const { return mField[Wrap(row) * kTerrainSize + Wrap(column)]; }

private:
    static int Wrap(int i) { return i & (kTerrainSize - 1); }
    float* mField;
};
static_assert((kTerrainSize & (kTerrainSize - 1)) == 0, "the field wraps by masking");

// The value at (row y + half, column x + half): the mean of the square's four corners.
void SquarePass(const WrappingField& v, int step, float lo, float hi) {
    const int half = step / 2;
    for (int x = 0; x < kTerrainSize; x += step) {
        for (int y = 0; y < kTerrainSize; y += step) {
            v(y + half, x + half) =
                (v(y, x) + v(y, x + step) + v(y + step, x) + v(y + step, x + step)) * kAverage + Misc::RangedRandom(lo, hi);
        }
    }
}

// The values at the middle of each square's top and left edges: the mean of the diamond
// around them.
void DiamondPass(const WrappingField& v, int step, float lo, float hi) {
    const int half = step / 2;
    for (int x = 0; x < kTerrainSize; x += step) {
        for (int y = 0; y < kTerrainSize; y += step) {
            v(y, x + half) = (v(y, x) + v(y, x + step) + v(y - half, x + half) + v(y + half, x + half)) * kAverage +
                             Misc::RangedRandom(lo, hi);
            v(y + half, x) = (v(y, x) + v(y + step, x) + v(y + half, x - half) + v(y + half, x + half)) * kAverage +
                             Misc::RangedRandom(lo, hi);
        }
    }
}

// The grey level of a height: (height x 65535) truncated, its low 16 bits; heights outside
// 0..1 (an unscaled field) wrap around as the integer's low bits would, without overflow.
UInt32 GreyLevel(float height) {
    const double scaled = std::trunc(static_cast<double>(height) * kGreyScale);
    if (!std::isfinite(scaled)) return 0;
    double low = std::fmod(scaled, kGreyLevels);
    if (low < 0) low += kGreyLevels;
    return static_cast<UInt32>(low);
}

UInt32 GreyPixel32(UInt32 grey) {
    return (grey >> kByteShift) * kGrey32;
}

UInt32 GreyPixel16(UInt32 grey) {
    return (grey >> kFiveBitShift) * kGrey16;
}

} // namespace

void FillTerrainDiamondSquare(float* field) {
    std::fill(field, field + kTerrainSize * kTerrainSize, 0.0f);
    const WrappingField v(field);
    float range = kStartRange;
    // The last pass (half 0) replaces every value three times, each with a new offset.
    for (int step = kTerrainSize;; step /= 2) {
        const float lo = range * -0.5f;
        const float hi = range * 0.5f;
        SquarePass(v, step, lo, hi);
        DiamondPass(v, step, lo, hi);
        range *= kRangeFactor;
        if (step / 2 == 0) break;
    }
}

void NormalizeTerrain(float* field, int n) {
    if (field == nullptr || n <= 0) return;
    const int count = n * n;
    float largest = field[0];
    float smallest = field[0];
    for (int i = 1; i < count; ++i) {
        if (field[i] > largest) {
            largest = field[i];
        } else if (field[i] < smallest) {
            smallest = field[i];
        }
    }
    if (!(largest > smallest)) return;
    const float span = largest - smallest;
    for (int i = 0; i < count; ++i) field[i] = (field[i] - smallest) / span;
}

GWorldPtr CreateHeightTable2GWorld(float const* field, int n, SInt16 depth) {
    if (field == nullptr || n <= 0 || n > MAX_GWORLD_WIDTH) return nullptr;
    Rect bounds{0, 0, SInt16(n), SInt16(n)};
    GWorldPtr image = NewOP(&bounds, nullptr, depth);
    if (image == nullptr) return nullptr;
    const ImagePixels pixels(image);
    // Dispatch on the depth once; other depths keep the erased colour.
    UInt32 (*grey)(UInt32) = nullptr;
    if (pixels.BytesPerPixel() * kByteShift == kDirectDepth) grey = GreyPixel32;
    if (pixels.BytesPerPixel() * kByteShift == kHighColorDepth) grey = GreyPixel16;
    if (grey == nullptr) return image;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) pixels.Store(c, r, grey(GreyLevel(field[r * n + c])));
    }
    return image;
}

void AutoCreateTerrainItem() {
    CEditorHook& editor = CEditorHook::Get();
    if (!editor.HasLandscapeView()) return;
    auto* item = new CLandscapeItem;
    item->SetHeight(CLandscapeItem::kDefaultHeight);
    CPhotoPict* pane = editor.CreateLandscapePicture(item, FSSpec{}, nullptr);
    if (pane == nullptr) {
        delete item;
        return;
    }
    std::array<float, kTerrainSize * kTerrainSize> field;
    FillTerrainDiamondSquare(field.data());
    NormalizeTerrain(field.data(), kTerrainSize);
    if (GWorldPtr image = CreateHeightTable2GWorld(field.data(), kTerrainSize)) pane->SetPhotoPictGWorld(&image, true);
    CResizePaneAttachment::SelectCResizePane(pane);
    editor.ChangeDocument();
}
