// Fixture files and expected pixels of the image file tests.
#include "tests/util/image/ImageFixtures.h"

#include "platform/quickdraw/GWorlds.h"
#include "tests/support/TestPaths.h"
#include "util/image/CGWorldUtil.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Finds fixture files in the source tree and turns both them and offscreen images into 8-bit RGB
// values that can be compared. FixturePath is the common root of the FSSpec and byte helpers.
// ReadNetpbm parses the bytes into expected pixels, PixelOf reads one pixel of an image, and
// ImageDifference brings the two together and reports the worst channel.
std::filesystem::path FixturePath(const std::string& name) {
    return testpaths::SourceDir() / "tests/util/image/fixtures" / name;
}

} // namespace

FSSpec FixtureSpec(const std::string& name) {
    FSSpec spec;
    FSPathMakeFSSpec(FixturePath(name).string(), &spec);
    return spec;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string ImageFixtureBytes(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ExpectedImage ReadNetpbm(const std::string& name) {
    const std::string bytes = ImageFixtureBytes(name);
    std::istringstream in(bytes);
    std::string magic;
    ExpectedImage image;
    int maxValue = 1;
    in >> magic >> image.width >> image.height;
    // P4 has no maximum value in its header. For the others it is read to move past it; samples
    // are not scaled by it.
    if (magic != "P4") in >> maxValue;
    // Exactly one whitespace byte ends the header. Skipping more would swallow pixels whose value
    // happens to be that of a space or newline.
    in.get();
    std::size_t at = std::size_t(in.tellg());
    const auto byte = [&](std::size_t i) { return int(UInt8(bytes[at + i])); };
    // Bytes in a padded P4 row: 13 pixels take (13 + 7) / 8 = 2.
    const int rowBits = (image.width + 7) / 8;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (magic == "P6") {
                const std::size_t i = std::size_t(y * image.width + x) * 3;
                image.pixels.push_back({byte(i), byte(i + 1), byte(i + 2)});
            } else if (magic == "P5") {
                const int g = byte(std::size_t(y * image.width + x));
                image.pixels.push_back({g, g, g});
            } else {
                // The leftmost pixel is the high bit: x = 9 reads byte 1 of the row, shifted right
                // by 6. A set bit is black.
                const int bit = (byte(std::size_t(y * rowBits + x / 8)) >> (7 - x % 8)) & 1;
                const int level = bit ? 0 : 255;
                image.pixels.push_back({level, level, level});
            }
        }
    return image;
}

RGB8 PixelOf(GWorldPtr image, int x, int y) {
    PixMapHandle pm = GetGWorldPixMap(image);
    const SInt32 bytesPerPixel = GetPixDepth(pm) / 8;
    RGBColor c{};
    CGWorldUtil::getPixel2RGB(GetPixBaseAddr(pm) + y * GetPixRowBytes(pm) + x * bytesPerPixel,
                              bytesPerPixel, &c);
    // RGBColor channels have 16 bits; the high byte is the 8-bit value.
    return {c.red >> 8, c.green >> 8, c.blue >> 8};
}

int ImageDifference(GWorldPtr image, const ExpectedImage& expected) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    if (bounds.right - bounds.left != expected.width ||
        bounds.bottom - bounds.top != expected.height)
        return -1;
    const bool fiveBits = GetPixDepth(GetGWorldPixMap(image)) == 16;
    // Repeats what widening does to a stored channel: 200 is 25 in five bits, and 25 x 8 with its
    // top three bits repeated below gives 206.
    const auto cut = [&](int c) { return fiveBits ? ((c >> 3) << 3) | (c >> 5) : c; };
    int worst = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const RGB8 got = PixelOf(image, x, y);
            const RGB8 want = expected.At(x, y);
            worst = std::max({worst, std::abs(got.r - cut(want.r)), std::abs(got.g - cut(want.g)),
                              std::abs(got.b - cut(want.b))});
        }
    return worst;
}
