// PNG bytes to texture pixels and back, with the tree's key-colour transparency.
#pragma once

#include "platform/MacTypes.h"

#include <string>
#include <vector>

namespace texturepng {

// The width and height a PNG's header announces, read before any decoding; false for
// bytes that are no PNG or a size beyond what a texture may have.
bool PeekSize(const std::string& png, SInt32& width, SInt32& height);

// Decodes PNG bytes into components (3 or 4) bytes per pixel; with 4 the alpha byte is
// opaque or, when blending, the key-colour alpha of the pixel. The PNG's own alpha is not
// used. False, with nothing out, for bytes that are no PNG of a valid texture size.
bool createPNGData2Pixels(const std::string& png, SInt32& width, SInt32& height,
                          SInt32 components, std::vector<UInt8>& pixels, bool blend, UInt32 key);

// Encodes pixel rows as PNG bytes; false, with png empty, on failure.
bool PlaneImageData2Png(const UInt8* pixels, SInt32 width, SInt32 height, SInt32 components,
                        std::string& png);

} // namespace texturepng
