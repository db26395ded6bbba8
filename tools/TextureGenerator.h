// The 62 built-in textures of the 3D view, generated: ids 0 to 61 as images, written as the
// PNG files 1000.png to 1061.png. Every image is deterministic (seeded noise, no clock) and
// laid out as its users read it; surfaces that repeat tile without seams, and the water
// frames 14 to 27 form a loop. Ids that no builder binds get a plain placeholder.
#pragma once

#include "platform/MacTypes.h"

#include <string>
#include <vector>

namespace texturegen {

constexpr SInt32 kTextureCount = 62;
constexpr SInt32 kFileNumberBase = 1000; // the file of id n is "<1000 + n>.png"
constexpr SInt32 kDigitTexture = 55;
constexpr SInt32 kDigitFontSize = 40; // pixel size of the overlay font's digits in id 55
constexpr SInt32 kDigitStripWidth = 256;
constexpr SInt32 kDigitStripHeight = 64;

struct TextureImage {
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 channels = 0;       // 3 (RGB) or 4 (RGBA)
    bool seamless = false;     // tiles in both directions
    std::vector<UInt8> pixels; // rows from the top
};

// The image of a built-in texture id, 0 to 61; empty for other ids.
TextureImage MakeTexture(SInt32 id);

// Writes every texture into folder as 1000.png ... 1061.png, and the placeholder
// 11999.png (each through a temporary file renamed into place); false when one cannot be
// written.
bool WriteTextures(const std::string& folder);

// The placeholder beside the built-in textures: grey 64 x 64 RGBA with a border of zeros.
constexpr SInt32 kPlaceholderFileNumber = 11999;
TextureImage MakePlaceholderTexture();

// The ground textures of the "Texture" folder: 256 x 256 seamless RGB surfaces of clearly
// different colours; the first three are the layout's defaults for high, middle and low
// ground.
std::vector<std::string> GroundTextureNames();
TextureImage MakeGroundTexture(const std::string& name);
bool WriteGroundTextures(const std::string& folder);

} // namespace texturegen
