// Golden image comparison of frames.
#include "tests/render/GoldenImage.h"

#include "tests/support/GoldenPng.h"
#include "tests/support/TestPaths.h"

#include <cstring>

// Copies the frame into a byte buffer and passes it to CompareRgbaWithGolden with the golden
// file's path and a mask predicate.
std::string CompareWithGolden(const FrameContext& frame, const std::string& name,
                              const std::vector<MaskRect>& masks) {
    const auto pixels = frame.Pixels();
    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    // The copy relies on a pixel being exactly four packed bytes.
    std::memcpy(rgba.data(), pixels.data(), rgba.size());
    return CompareRgbaWithGolden(
        rgba, frame.width, frame.height,
        testpaths::SourceDir() / "tests/render/golden" / (name + ".png"), name,
        [&masks](int x, int y) {
            // A mask from 0 to 24 covers rows 0 to 23.
            for (const MaskRect& m : masks)
                if (x >= m.left && x < m.right && y >= m.top && y < m.bottom) return true;
            return false;
        });
}
