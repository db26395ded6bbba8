// PNG bytes to texture pixels and back. PNG coding is not available yet, so every PNG
// is refused: textures keep their PNG bytes and have no pixel block.
#include "items3d/TexturePng.h"

namespace texturepng {

bool createPNGData2Pixels(const std::string&, SInt32& width, SInt32& height, SInt32,
                          std::vector<UInt8>& pixels, bool, UInt32) {
    width = height = 0;
    pixels.clear();
    return false;
}

bool PlaneImageData2Png(const UInt8*, SInt32, SInt32, SInt32, std::string& png) {
    png.clear();
    return false;
}

} // namespace texturepng
