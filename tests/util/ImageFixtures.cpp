// Image fixtures and image pixels for the tests.
#include "tests/util/ImageFixtures.h"

#include "tests/support/TestPaths.h"
#include "util/image/ImagePixels.h"

#include <fstream>
#include <sstream>

std::string FixtureBytes(const std::string& relativePath) {
    std::ifstream in(testpaths::SourceDir() / "tests/util/fixtures" / relativePath,
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<UInt32> PpmWords(const std::string& relativePath, SInt32& width, SInt32& height) {
    std::istringstream in(FixtureBytes(relativePath));
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    std::vector<UInt32> words(std::size_t(width) * std::size_t(height));
    for (UInt32& word : words) {
        int r = 0, g = 0, b = 0;
        in >> r >> g >> b;
        word = UInt32(r << 16 | g << 8 | b);
    }
    return words;
}

std::vector<UInt32> ImageWords(GWorldPtr image) {
    const ImagePixels pixels(image);
    std::vector<UInt32> words;
    for (SInt32 v = 0; v < pixels.Height(); ++v)
        for (SInt32 h = 0; h < pixels.Width(); ++h)
            words.push_back(pixels.Load(h, v) & 0xFFFFFF);
    return words;
}
