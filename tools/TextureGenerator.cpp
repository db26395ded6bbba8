// The built-in textures: seeded, tileable value noise and a few shapes per image.
#include "tools/TextureGenerator.h"

#include "platform/gl/BitmapFont.h"
#include "util/CPng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>

namespace texturegen {
namespace {

// Computes texture images from formulas and fixed seeds and writes them as PNG files. Make chooses
// a recipe by id; the recipe hands Render a shader, which Render calls once per pixel. The grain
// comes from Fbm, which sums Noise, which blends hashed Lattice values that wrap at the period, so
// the pattern tiles. The public functions check ids and names, and WriteImage puts the files in
// place. Apart from the font glyphs that Digits looks up, a picture depends on nothing but its
// recipe.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Ids 14 to 27 are water frames and 34 to 39 are skies. Make tries its switch first, so a case
// added inside these ranges would replace one of those pictures.
constexpr SInt32 kWaterFirst = 14;
constexpr SInt32 kWaterFrames = 14;
constexpr SInt32 kSkyFirst = 34;
// Also the size of both colour tables in Sky: raising it without adding colours would leave opaque
// black entries.
constexpr SInt32 kSkyTypes = 6;

// Shaders may go past 1, as Shade can; Render clamps at the end. Alpha is dropped in images with
// three channels.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1; // 0..1
};

// A pixel's colour from its place: u, v in [0, 1) across the image.
using Shader = std::function<Rgba(double u, double v)>;

// Unsigned arithmetic wraps, so overflow is well defined here. The shifts carry high bits down
// into the low ones, which are the bits Lattice keeps. Changing a constant changes every picture
// that uses noise.
UInt32 Hash(SInt32 x, SInt32 y, UInt32 seed) {
    UInt32 h = UInt32(x) * 0x8da6b343u ^ UInt32(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

double Lattice(SInt32 x, SInt32 y, SInt32 period, UInt32 seed) {
    // The second remainder handles negative places: with period 8, -1 becomes -1 + 8 = 7, and 8
    // becomes 0. Cells on opposite edges therefore share their values, which is what makes the
    // noise tile. The period must be above zero.
    const SInt32 px = ((x % period) + period) % period;
    const SInt32 py = ((y % period) + period) % period;
    // The low 24 bits divided by 2^24 stay below 1, even at the largest value.
    return double(Hash(px, py, seed) & 0xffffff) / double(0x1000000);
}

// Eases 0..1 with a slope of zero at both ends, so neighbouring cells join without a visible
// crease: 0.25 becomes 0.156, and 0.5 stays 0.5.
double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// Value noise in [0, 1) that repeats every unit of u and v, with period lattice cells.
double Noise(double u, double v, SInt32 period, UInt32 seed) {
    const double x = u * period;
    const double y = v * period;
    // Rounds down instead of casting, because Water passes negative places: -0.5 must give cell -1
    // with fraction 0.5, whereas a cast would give cell 0 with fraction -0.5.
    const SInt32 x0 = SInt32(std::floor(x));
    const SInt32 y0 = SInt32(std::floor(y));
    const double fx = Smooth(x - x0);
    const double fy = Smooth(y - y0);
    const double a = Lattice(x0, y0, period, seed);
    const double b = Lattice(x0 + 1, y0, period, seed);
    const double c = Lattice(x0, y0 + 1, period, seed);
    const double d = Lattice(x0 + 1, y0 + 1, period, seed);
    // Blends along u on the upper and lower cell edges, then between those two along v.
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Octaves of noise, each twice as fine and half as strong; tiles like Noise.
double Fbm(double u, double v, SInt32 period, SInt32 octaves, UInt32 seed) {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (SInt32 i = 0; i < octaves; ++i) {
        // Doubling a whole period keeps it whole, so the finer octaves tile as well. The changed
        // seed keeps the octaves from repeating the same lattice values.
        sum += weight * Noise(u, v, period << i, seed + UInt32(i));
        total += weight;
        weight *= 0.5;
    }
    // Brings the sum back to [0, 1): three octaves weigh 0.5 + 0.25 + 0.125 = 0.875. At least one
    // octave is needed, or this divides zero by zero.
    return sum / total;
}

// Gives a at t = 0 and b at t = 1, alpha included; t is not clamped.
Rgba Mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Scales the colour and leaves alpha alone, so darkening a pixel does not make it transparent.
Rgba Shade(const Rgba& c, double f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

double Frac(double x) {
    return x - std::floor(x);
}

// Samples at x / width, so u runs from 0 to (width - 1) / width and does not reach 1; a tile's
// last column is therefore not a copy of its first. The seamless flag is only stored in the image:
// the shader itself has to tile. Channels may be at most 4, the size of the values array.
TextureImage Render(SInt32 width, SInt32 height, SInt32 channels, bool seamless,
                    const Shader& shader) {
    TextureImage image{width, height, channels, seamless, {}};
    // The cast comes first so that the whole product is computed as size_t.
    image.pixels.resize(std::size_t(width) * height * channels);
    for (SInt32 y = 0; y < height; ++y)
        for (SInt32 x = 0; x < width; ++x) {
            const Rgba c = shader(double(x) / width, double(y) / height);
            UInt8* p = &image.pixels[(std::size_t(y) * width + x) * channels];
            // Clamping comes before the conversion, since a value outside 0..255 would not fit a
            // byte. Halves round up: 0.5 x 255 = 127.5 is stored as 128.
            const double values[4] = {c.r, c.g, c.b, c.a};
            for (SInt32 k = 0; k < channels; ++k)
                p[k] = UInt8(std::lround(std::clamp(values[k], 0.0, 1.0) * 255.0));
        }
    return image;
}

// A surface of noise between two colours.
TextureImage Surface(SInt32 size, Rgba dark, Rgba light, SInt32 period, UInt32 seed) {
    // Four octaves: with size 128 and period 8 the noise cells are 16, 8, 4 and 2 pixels wide.
    return Render(size, size, 3, true,
                  [=](double u, double v) { return Mix(dark, light, Fbm(u, v, period, 4, seed)); });
}

// Courses of blocks with mortar joints; every other course shifted by half a block.
TextureImage Blocks(SInt32 size, Rgba block, Rgba mortar, SInt32 columns, SInt32 rows,
                    UInt32 seed) {
    return Render(size, size, 3, true, [=](double u, double v) {
        const double row = v * rows;
        const SInt32 course = SInt32(std::floor(row));
        // Odd courses shift by half a block. The number of rows should be even, as in the calls
        // from Make, so that the last course is shifted against the first one of the next tile.
        const double col = u * columns + (course % 2 == 1 ? 0.5 : 0.0);
        const double fx = Frac(col);
        const double fy = Frac(row);
        const double joint = 0.06;
        if (fx < joint || fy < joint * columns / rows) return mortar;
        // A shifted course ends in a half block with col at or above columns. The remainder gives
        // it the index of the half block at the left edge, 4.25 becoming 0 with 4 columns, so both
        // halves get the same tone across the tile border.
        const SInt32 index = SInt32(std::floor(col)) % columns;
        // Tones run from 0.8 to just under 1.1. The period of columns x rows is at least as large
        // as either count, so no two blocks share a value through wrapping.
        const double tone = 0.8 + 0.3 * Lattice(index, course, columns * rows, seed);
        return Shade(Mix(block, mortar, 0.3 * Fbm(u, v, 8, 3, seed + 7)), tone);
    });
}

// A disc image (gauge faces, shadows, puffs): alpha from the distance to the centre.
TextureImage Disc(SInt32 size, const std::function<Rgba(double r, double angle)>& shade) {
    return Render(size, size, 4, false, [=](double u, double v) {
        // Half a pixel is added to measure from pixel centres, which keeps the disc symmetric in
        // an image of even size.
        const double dx = u + 0.5 / size - 0.5;
        const double dy = v + 0.5 / size - 0.5;
        // The radius is 1 at the middle of each side and about 1.41 in the corners, so shades must
        // cover values above 1. Angle 0 points up and grows clockwise, to pi at the bottom.
        return shade(2.0 * std::hypot(dx, dy), std::atan2(dx, -dy));
    });
}

// The fallback for ids without a recipe: a grey checkerboard of 8 x 8 squares, 8 pixels each.
// MakePlaceholderTexture makes a different picture, written to a file of its own.
TextureImage Placeholder() {
    return Render(64, 64, 3, true, [](double u, double v) {
        const bool odd = (SInt32(u * 8) + SInt32(v * 8)) % 2 == 1;
        return Rgba{odd ? 0.55 : 0.45, odd ? 0.55 : 0.45, odd ? 0.55 : 0.45, 1};
    });
}

// The ten digits of the overlay font, black on white, each centred in a tenth of the strip.
TextureImage Digits() {
    TextureImage image = Render(kDigitStripWidth, kDigitStripHeight, 3, false, [](double, double) {
        return Rgba{1, 1, 1, 1};
    });
    const BitmapFontGlyphs* glyphs = GetBitmapFontGlyphs(kDigitFontSize);
    // Without the font the strip stays plain white and is still written; no error is reported.
    if (glyphs == nullptr) return image;
    const double cell = double(kDigitStripWidth) / 10.0;
    for (SInt32 d = 0; d < 10; ++d) {
        const BitmapGlyph& g = (*glyphs)['0' + d];
        const SInt32 left = SInt32(std::lround(d * cell + (cell - g.width) / 2.0));
        // Negative when a glyph is taller than the strip; the bounds test in the loop then cuts
        // off its rows.
        const SInt32 top = (kDigitStripHeight - g.height) / 2;
        for (SInt32 y = 0; y < g.height; ++y)
            for (SInt32 x = 0; x < g.width; ++x) {
                const SInt32 px = left + x;
                const SInt32 py = top + y;
                if (!g.Ink(x, y) || px < 0 || px >= kDigitStripWidth || py < 0 ||
                    py >= kDigitStripHeight)
                    continue;
                // The factor 3 must match the channel count passed to Render above.
                UInt8* p = &image.pixels[(std::size_t(py) * kDigitStripWidth + px) * 3];
                p[0] = p[1] = p[2] = 0;
            }
    }
    return image;
}

TextureImage Water(SInt32 frame) {
    // The frames step once round a circle, so the last frame leads back to frame 0 without a jump.
    const double phase = kTwoPi * frame / kWaterFrames;
    const double du = 0.125 * std::cos(phase);
    const double dv = 0.125 * std::sin(phase);
    return Render(128, 128, 3, true, [=](double u, double v) {
        // The second layer's offset (-dv, du) is the first one turned by 90 degrees, so the layers
        // slide across each other instead of moving as one sheet. The noise wraps, so the shifted
        // layers still tile.
        const double n =
            0.5 * Fbm(u + du, v + dv, 4, 3, 1401) + 0.5 * Fbm(u - dv, v + du, 8, 2, 1402);
        return Mix(Rgba{0.05, 0.2, 0.4, 1}, Rgba{0.35, 0.6, 0.8, 1}, n);
    });
}

TextureImage Sky(SInt32 type) {
    static const Rgba kZenith[kSkyTypes] = {{0.2, 0.4, 0.85, 1},  {0.35, 0.5, 0.75, 1},
                                            {0.45, 0.3, 0.55, 1}, {0.5, 0.55, 0.6, 1},
                                            {0.05, 0.05, 0.2, 1}, {0.3, 0.6, 0.9, 1}};
    static const Rgba kHorizon[kSkyTypes] = {{0.75, 0.85, 0.95, 1}, {0.85, 0.85, 0.8, 1},
                                             {0.95, 0.6, 0.35, 1},  {0.75, 0.75, 0.75, 1},
                                             {0.15, 0.15, 0.3, 1},  {0.85, 0.95, 1.0, 1}};
    // A threshold that is subtracted from the noise: 0.35 for type 0 up to 0.75 for type 5, so
    // later types need stronger noise before a cloud shows.
    const double cloudiness = 0.35 + 0.08 * type;
    return Render(256, 128, 3, false, [=](double u, double v) {
        const Rgba sky = Mix(kZenith[type], kHorizon[type], v);
        // Halving v keeps the noise cells square in an image twice as wide as high. The clouds
        // wrap along u but not along v. The factor 3 makes noise a third above the threshold full
        // cloud.
        const double cloud =
            std::clamp((Fbm(u, v * 0.5, 4, 4, 3400 + type) - cloudiness) * 3.0, 0.0, 1.0);
        // Clouds fade towards the horizon, where v nears 1.
        return Mix(sky, Rgba{0.95, 0.95, 0.95, 1}, cloud * (1.0 - v));
    });
}

// A road top: asphalt with a dashed centre line along u.
TextureImage Road(UInt32 seed) {
    return Render(128, 128, 3, true, [=](double u, double v) {
        const Rgba asphalt =
            Mix(Rgba{0.18, 0.18, 0.19, 1}, Rgba{0.32, 0.32, 0.33, 1}, Fbm(u, v, 16, 3, seed));
        // Four dashes per tile, 16 pixels on and 16 off, on the five rows from 62 to 66. A whole
        // number of dashes keeps the line unbroken in rhythm from tile to tile.
        const bool line = std::abs(v - 0.5) < 0.02 && Frac(u * 4) < 0.5;
        return line ? Rgba{0.9, 0.9, 0.85, 1} : asphalt;
    });
}

// Looks for a recipe in the switch, then in the water and sky ranges, and falls back to
// Placeholder, so any id gets a picture. The range check is left to MakeTexture.
TextureImage Make(SInt32 id) {
    const Rgba concrete{0.55, 0.55, 0.53, 1};
    const Rgba concreteLight{0.75, 0.75, 0.72, 1};
    switch (id) {
    case 0:
        return Surface(128, {0.2, 0.38, 0.12, 1}, {0.42, 0.62, 0.25, 1}, 8, 100);
    case 1:
        return Render(64, 64, 4, true, [](double u, double v) {
            const double n = Fbm(u, v, 8, 3, 101);
            const Rgba leaf =
                Mix(Rgba{0.1, 0.3, 0.08, 1}, Rgba{0.35, 0.6, 0.2, 1}, Noise(u, v, 16, 102));
            // Alpha is either 0 or 1, which leaves holes between the leaves with hard edges.
            return Rgba{leaf.r, leaf.g, leaf.b, n > 0.45 ? 1.0 : 0.0};
        });
    case 2: // the needle, pointing up from the centre
        return Disc(128, [](double r, double angle) {
            // Dividing by r narrows the angle outwards, so the needle keeps about the same width
            // along its length. The lower bound of 0.05 keeps the quotient finite near the centre,
            // where the small hub takes over.
            const bool needle = std::abs(angle) < 0.06 / std::max(r, 0.05) && r < 0.8;
            return Rgba{0.85, 0.1, 0.05, needle || r < 0.08 ? 1.0 : 0.0};
        });
    case 3: // the scale: a tick every 30 degrees of a 270-degree arc
        return Disc(128, [](double r, double angle) {
            const double step = std::numbers::pi / 6.0;
            // The Frac term is the distance to the nearest multiple of 30 degrees, in steps: 31
            // degrees gives 0.033, below 0.06, so it is inside a tick. The limit of 135 degrees to
            // either side leaves nine ticks, from -120 to 120.
            const bool tick = r > 0.75 && r < 0.9 && std::abs(angle) < 0.75 * std::numbers::pi &&
                              std::abs(Frac(angle / step + 0.5) - 0.5) < 0.06;
            return Rgba{0, 0, 0, tick ? 1.0 : 0.0};
        });
    case 4: // the dial face with its rim
        return Disc(128, [](double r, double) {
            if (r > 1.0) return Rgba{0, 0, 0, 0};
            return r > 0.93 ? Rgba{0.1, 0.1, 0.1, 1} : Rgba{0.96, 0.96, 0.92, 1};
        });
    case 5:
        return Render(64, 64, 3, true, [](double u, double v) {
            // Moving one tile along u or v adds exactly 4 to the product, so the diagonal stripes
            // meet at the borders.
            return Frac((u + v) * 4) < 0.5 ? Rgba{0.85, 0.1, 0.1, 1} : Rgba{0.95, 0.95, 0.95, 1};
        });
    case 6:
        return Blocks(128, {0.6, 0.25, 0.15, 1}, {0.75, 0.72, 0.65, 1}, 4, 8, 106);
    case 8:
        return Render(128, 128, 3, true, [](double u, double v) {
            const double grain = Frac(v * 8 + 0.3 * Fbm(u, v, 4, 3, 108));
            return Mix(Rgba{0.45, 0.3, 0.15, 1}, Rgba{0.65, 0.48, 0.28, 1},
                       0.5 + 0.5 * std::sin(kTwoPi * grain));
        });
    case 9:
        return Blocks(128, {0.7, 0.7, 0.68, 1}, {0.45, 0.45, 0.44, 1}, 8, 8, 109);
    case 10:
        return Render(128, 128, 3, true, [](double u, double v) {
            const bool stripe = Frac(u * 8) < 0.5 && std::abs(v - 0.5) < 0.35;
            return stripe
                       ? Rgba{0.92, 0.92, 0.9, 1}
                       : Mix(Rgba{0.2, 0.2, 0.2, 1}, Rgba{0.3, 0.3, 0.3, 1}, Fbm(u, v, 16, 2, 110));
        });
    case 11: // a beam's glow: bright at its centre line, fading to the sides and far end
        return Render(64, 64, 4, false, [](double u, double v) {
            // Squared below, so the glow falls off quickly: halfway to the side, 0.5 becomes 0.25.
            const double across = 1.0 - std::min(1.0, std::abs(u - 0.5) * 2.0);
            return Rgba{1.0, 0.97, 0.8, across * across * (1.0 - v)};
        });
    case 13:
        return Disc(64, [](double r, double angle) {
            const double soft = std::clamp(1.0 - r, 0.0, 1.0);
            // Samples the noise at the pixel's place in the plane, not by its angle, which would
            // leave a seam where the angle jumps from pi to -pi.
            const double n =
                Noise(0.5 + 0.25 * std::cos(angle) * r, 0.5 + 0.25 * std::sin(angle) * r, 8, 113);
            return Rgba{0.85, 0.85, 0.85, soft * soft * (0.5 + 0.5 * n)};
        });
    case 29:
        return Surface(64, concrete, concreteLight, 8, 129);
    case 30:
        return Surface(128, {0.22, 0.2, 0.18, 1}, {0.45, 0.42, 0.38, 1}, 4, 130);
    case 31:
        return Blocks(128, {0.55, 0.53, 0.5, 1}, {0.35, 0.34, 0.32, 1}, 2, 4, 131);
    case 33:
        return Render(128, 128, 3, true, [](double u, double v) {
            // Sixteen planks of 8 pixels; the first row of each is the darker joint.
            const bool joint = Frac(v * 16) < 0.08;
            const Rgba plank =
                Mix(Rgba{0.7, 0.62, 0.5, 1}, Rgba{0.82, 0.75, 0.62, 1}, Fbm(u, v, 8, 3, 133));
            return joint ? Shade(plank, 0.6) : plank;
        });
    case 40:
        return Surface(128, concrete, concreteLight, 16, 140);
    case 41:
        return Road(141);
    case 42:
        return Blocks(128, {0.7, 0.7, 0.7, 1}, {0.5, 0.5, 0.5, 1}, 2, 2, 142);
    case 43:
        return Surface(128, {0.25, 0.35, 0.5, 1}, {0.4, 0.5, 0.65, 1}, 8, 143);
    case 44:
        return Surface(128, {0.15, 0.18, 0.22, 1}, {0.3, 0.33, 0.38, 1}, 8, 144);
    case 45:
        return Surface(128, {0.35, 0.4, 0.45, 1}, {0.55, 0.6, 0.65, 1}, 8, 145);
    case 46:
        return Road(146);
    case 47:
        return Disc(64, [](double r, double) {
            const double soft = std::clamp(1.0 - r, 0.0, 1.0);
            return Rgba{0, 0, 0, 0.6 * soft};
        });
    case 49:
        return Surface(128, {0.3, 0.28, 0.26, 1}, {0.62, 0.6, 0.56, 1}, 32, 149);
    case 51: // steel lattice: a frame and a cross, open between
        return Render(64, 64, 4, true, [](double u, double v) {
            const double w = 0.07;
            // The frame covers all four borders, so tiles join steel to steel; the last two tests
            // draw the diagonals.
            const bool steel = u < w || u > 1 - w || v < w || v > 1 - w || std::abs(u - v) < w ||
                               std::abs(u + v - 1.0) < w;
            return Rgba{0.35, 0.38, 0.42, steel ? 1.0 : 0.0};
        });
    case 53:
        return Blocks(128, {0.5, 0.2, 0.12, 1}, {0.6, 0.58, 0.52, 1}, 4, 8, 153);
    case kDigitTexture:
        return Digits();
    case 58:
        return Surface(128, {0.3, 0.35, 0.25, 1}, {0.55, 0.5, 0.4, 1}, 4, 158);
    case 59:
        return Surface(128, {0.4, 0.35, 0.3, 1}, {0.6, 0.55, 0.45, 1}, 8, 159);
    case 60:
        return Surface(128, {0.45, 0.45, 0.5, 1}, {0.7, 0.7, 0.75, 1}, 16, 160);
    default:
        break;
    }
    if (id >= kWaterFirst && id < kWaterFirst + kWaterFrames) return Water(id - kWaterFirst);
    if (id >= kSkyFirst && id < kSkyFirst + kSkyTypes) return Sky(id - kSkyFirst);
    return Placeholder();
}

constexpr SInt32 kPlaceholderSide = 64;
constexpr double kPlaceholderGrey = 0.5;
constexpr SInt32 kGroundSide = 256;
// The base seed; MakeGroundTexture adds the entry's index in the table. Reordering kGroundSurfaces
// or inserting an entry in the middle would change the grain of the surfaces that move.
constexpr UInt32 kGroundSeed = 900;

// The name is both the file name and the key by which MakeGroundTexture finds the entry.
struct GroundSurface {
    const char* name;
    Rgba dark, light;
    SInt32 period;
};
// Grass for high ground, earth for the middle, sand for the low, and a few more.
const GroundSurface kGroundSurfaces[] = {
    {"0000.png", {0.12, 0.35, 0.1, 1}, {0.3, 0.6, 0.2, 1}, 16},
    {"1000.png", {0.35, 0.24, 0.12, 1}, {0.58, 0.42, 0.25, 1}, 16},
    {"0003.png", {0.68, 0.6, 0.4, 1}, {0.9, 0.84, 0.62, 1}, 32},
    {"0001.png", {0.4, 0.4, 0.42, 1}, {0.65, 0.65, 0.68, 1}, 8},
    {"0002.png", {0.82, 0.85, 0.9, 1}, {1.0, 1.0, 1.0, 1}, 16},
    {"0004.png", {0.2, 0.22, 0.1, 1}, {0.42, 0.45, 0.2, 1}, 32},
};

// Writes an image through a temporary file renamed into place.
bool WriteImage(const std::filesystem::path& target, const TextureImage& image) {
    std::error_code error;
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    if (!CPng::WritePng(temporary.c_str(), image.pixels.data(), image.width, image.height,
                        image.channels))
        return false;
    // The temporary file lies in the target's folder, so the rename stays within one file system,
    // and the target name does not show a half-written image. With the error argument a failure is
    // returned instead of thrown.
    std::filesystem::rename(temporary, target, error);
    return !error;
}

} // namespace

// A grey square inside a transparent border one pixel wide. The comparisons are exact because 1 /
// 64 and its multiples have exact binary values.
TextureImage MakePlaceholderTexture() {
    return Render(kPlaceholderSide, kPlaceholderSide, 4, false, [](double u, double v) {
        const double edge = 1.0 / kPlaceholderSide;
        const bool border = u < edge || v < edge || u >= 1.0 - edge || v >= 1.0 - edge;
        if (border) return Rgba{0, 0, 0, 0};
        return Rgba{kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, 1};
    });
}

std::vector<std::string> GroundTextureNames() {
    std::vector<std::string> names;
    for (const GroundSurface& surface : kGroundSurfaces)
        names.push_back(surface.name);
    return names;
}

TextureImage MakeGroundTexture(const std::string& name) {
    for (std::size_t k = 0; k < std::size(kGroundSurfaces); ++k) {
        const GroundSurface& s = kGroundSurfaces[k];
        if (name == s.name) return Surface(kGroundSide, s.dark, s.light, s.period, kGroundSeed + UInt32(k));
    }
    // An unknown name gives an empty image with no pixels.
    return {};
}

bool WriteGroundTextures(const std::string& folder) {
    std::error_code error;
    // The error is not examined here: if the folder is missing afterwards, the first WriteImage
    // fails and reports it.
    std::filesystem::create_directories(folder, error);
    // Stops at the first failure; files already written stay in place.
    for (const GroundSurface& surface : kGroundSurfaces)
        if (!WriteImage(std::filesystem::path(folder) / surface.name,
                        MakeGroundTexture(surface.name)))
            return false;
    return true;
}

TextureImage MakeTexture(SInt32 id) {
    // An id out of range gives an empty image, whereas Make would have returned the checkerboard.
    if (id < 0 || id >= kTextureCount) return {};
    return Make(id);
}

bool WriteTextures(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (SInt32 id = 0; id < kTextureCount; ++id) {
        const TextureImage image = MakeTexture(id);
        char name[32];
        // The file name is the id plus a fixed base. An int takes at most 11 characters, so the
        // name fits the buffer easily.
        std::snprintf(name, sizeof name, "%d.png", int(kFileNumberBase + id));
        if (!WriteImage(std::filesystem::path(folder) / name, image)) return false;
    }
    char placeholder[32];
    std::snprintf(placeholder, sizeof placeholder, "%d.png", int(kPlaceholderFileNumber));
    // The placeholder is written last, so true means that the whole set was written.
    return WriteImage(std::filesystem::path(folder) / placeholder, MakePlaceholderTexture());
}

} // namespace texturegen
