// CTerrain: the grey light map lit by the scene light from the height and normal grids,
// and the bilinear image resize that the ground textures share.
#include "render/CTerrain.h"

#include "geometry/COpenGLUtil.h"
#include "render/RendererShared.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Builds a grey light map with one brightness per grid point, then stretches it to a square RGB
// image and uploads it as the terrain's lightmap texture. The short overload relights the grids
// kept by an earlier call of the long one, which stores its grids before using them. Only the
// first light shines; the rest of the list is ignored. TransformImage returns a malloc-family
// buffer that its caller must free.
constexpr double kHalf = 0.5;
constexpr double kByteMax = 255.0;
// Strengths beyond this are no light (also what a value not finite gives).
constexpr double kByteRange = 1.0e9;
constexpr SInt32 kColorChannels = 3;
constexpr SInt32 kRGBA = 4;

// Only the first rows' widths are compared here, so the lighting loop still has to check every
// row's own length.
bool Usable(const CTerrain::VertexGrid& grid, const CTerrain::VertexGrid& normals) {
    return !grid.empty() && !grid.front().empty() && normals.size() == grid.size() &&
           !normals.empty() && normals.front().size() == grid.front().size();
}

// The light's part at one point: ambient plus the half-Lambert term, scaled by strength.
UInt8 LightAt(const vertex& point, const vertex& normal, const vertex& light, SInt32 strength,
              float ambient) {
    // The direction runs from the point to the light. A light exactly on the point keeps a zero
    // direction, so the dot product is 0 and no division by zero occurs.
    double lx = light.x - point.x, ly = light.y - point.y, lz = light.z - point.z;
    const double length = std::sqrt(lx * lx + ly * ly + lz * lz);
    if (length > 0.0) lx /= length, ly /= length, lz /= length;
    const double dot = normal.x * lx + normal.y * ly + normal.z * lz;
    // Half-Lambert maps a dot of -1..1 to 0..1 before ambient is added. With ambient 0 and
    // strength 255, a surface side-on to the light gets 0.5 * 255 = 127.5, truncated to 127; one
    // facing it gets 255.
    const double f = std::min(1.0, ambient + kHalf + kHalf * dot);
    const double value = std::min(kByteMax, std::trunc(f * strength));
    return std::isfinite(value) && value > 0.0 ? UInt8(value) : UInt8(0);
}

} // namespace

bool CTerrain::CreateLightmapImage(std::vector<LightmapInfo>& lights, float ambient,
                                   SInt32 size) {
    // The kept grids are passed as the arguments themselves, which the address tests in the long
    // overload recognise to avoid copying a grid onto itself.
    if (keptGrid.empty() || keptNormals.empty()) return false;
    return CreateLightmapImage(keptGrid, keptNormals, lights, ambient, size);
}

bool CTerrain::CreateLightmapImage(VertexGrid& grid, VertexGrid& normals,
                                   std::vector<LightmapInfo>& lights, float ambient,
                                   SInt32 size) {
    // The light is remembered before the grids are checked, so it is stored even when the call
    // returns false. An empty list keeps the previous light values but still yields an all-black
    // image.
    if (!lights.empty()) {
        lightStrength = lights.front().strength;
        lightPosition = lights.front().position;
    }
    if (&grid != &keptGrid) keptGrid = grid;
    if (&normals != &keptNormals) keptNormals = normals;
    if (!Usable(keptGrid, keptNormals)) return false;
    const SInt32 width = SInt32(keptGrid.front().size());
    const SInt32 height = SInt32(keptGrid.size());
    std::vector<unsigned char> image(std::size_t(width) * std::size_t(height), 0);
    if (!lights.empty()) {
        // The conversion keeps the low 8 bits rather than clamping: a scaled value of 306 becomes
        // 306 - 256 = 50. The range test comes first because converting an out-of-range double to
        // an integer is undefined.
        const double scaled = std::trunc(double(lights.front().strength) * kByteMax);
        // Taken as an 8-bit value, as the light's byte channel holds it.
        const SInt32 strength =
            std::fabs(scaled) < kByteRange ? SInt32(UInt8(SInt32(scaled))) : 0;
        for (SInt32 j = 0; j < height; ++j) {
            const auto& row = keptGrid[std::size_t(j)];
            const auto& normalRow = keptNormals[std::size_t(j)];
            // Rows shorter than the first leave their remaining pixels at 0.
            for (SInt32 i = 0; i < width && std::size_t(i) < row.size() &&
                               std::size_t(i) < normalRow.size();
                 ++i)
                image[std::size_t(j) * std::size_t(width) + std::size_t(i)] =
                    LightAt(row[std::size_t(i)], normalRow[std::size_t(i)],
                            lights.front().position, strength, ambient);
        }
    }
    // One grey channel goes in and three come out. A size below 1 gives null, which skips the
    // upload, yet the call still returns true.
    unsigned char* resized =
        TransformImage(image.data(), width, height, 1, size, size, kColorChannels);
    if (resized != nullptr && renderershared::DrawsGL()) {
        // The old texture goes first, since GenTextures overwrites the name that would be needed
        // to delete it.
        deleteLightmapTexture();
        COpenGLUtil::GenTextures(1, &lightmapTexture);
        glBindTexture(GL_TEXTURE_2D, lightmapTexture);
        glEnable(GL_TEXTURE_2D);
        // Rows are packed without padding. GL's default alignment of 4 would misread them whenever
        // size * 3 is not a multiple of 4, such as 6 bytes for size 2.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, resized);
    }
    std::free(resized);
    return true;
}

// Bilinear: the four source pixels around each destination pixel's place, the edge sample
// standing in for neighbours beyond the last column or row.
unsigned char* CTerrain::TransformImage(const unsigned char* src, SInt32 srcWidth,
                                        SInt32 srcHeight, SInt32 srcChannels, SInt32 dstWidth,
                                        SInt32 dstHeight, SInt32 dstChannels) {
    if (src == nullptr || srcWidth < 1 || srcHeight < 1 || srcChannels < 1 || dstWidth < 1 ||
        dstHeight < 1 || dstChannels < 1)
        return nullptr;
    const std::size_t bytes = std::size_t(dstWidth) * std::size_t(dstHeight) * std::size_t(dstChannels);
    // A product that wrapped around does not divide back to the channel count, so oversized
    // requests are refused before allocating.
    if (bytes / std::size_t(dstWidth) / std::size_t(dstHeight) != std::size_t(dstChannels))
        return nullptr;
    auto* dst = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (dst == nullptr) return nullptr;
    // Channels the source lacks read as 0, so a two-channel source gets no blue.
    const auto sample = [&](SInt32 i, SInt32 j, SInt32 k) -> float {
        if (k >= srcChannels) return 0.0f;
        i = std::min(i, srcWidth - 1);
        j = std::min(j, srcHeight - 1);
        return src[(std::size_t(j) * std::size_t(srcWidth) + std::size_t(i)) *
                       std::size_t(srcChannels) +
                   std::size_t(k)];
    };
    for (SInt32 y = 0; y < dstHeight; ++y) {
        // Enlarging 2 rows to 4 puts y = 3 at 2 * 0.75 = 1.5: row 1 blended half with row 2, which
        // the sampler clamps back to row 1.
        const float sy = float(srcHeight) * (float(y) / float(dstHeight));
        const SInt32 iy = SInt32(sy);
        const float fy = sy - float(iy);
        for (SInt32 x = 0; x < dstWidth; ++x) {
            const float sx = float(srcWidth) * (float(x) / float(dstWidth));
            const SInt32 ix = SInt32(sx);
            const float fx = sx - float(ix);
            UInt8 channel[kColorChannels];
            for (SInt32 k = 0; k < kColorChannels; ++k) {
                const float v = (1 - fx) * (1 - fy) * sample(ix, iy, k) +
                                fx * (1 - fy) * sample(ix + 1, iy, k) +
                                (1 - fx) * fy * sample(ix, iy + 1, k) +
                                fx * fy * sample(ix + 1, iy + 1, k);
                // The cap keeps float rounding in the weights from pushing a full 255 past the
                // byte range.
                channel[k] = UInt8(std::min(v, float(kByteMax)));
            }
            if (srcChannels == 1) channel[1] = channel[2] = channel[0];
            unsigned char* out =
                dst + (std::size_t(y) * std::size_t(dstWidth) + std::size_t(x)) *
                          std::size_t(dstChannels);
            // Four-channel output always gets opaque alpha; a source alpha is not carried over.
            // Other channel counts stay at calloc's zeros.
            if (dstChannels == kRGBA || dstChannels == kColorChannels) {
                std::copy(channel, channel + kColorChannels, out);
                if (dstChannels == kRGBA) out[kColorChannels] = UInt8(kByteMax);
            } else if (dstChannels == 1) {
                out[0] = channel[0];
            }
        }
    }
    return dst;
}
