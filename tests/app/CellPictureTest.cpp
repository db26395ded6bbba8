// Cell pictures shared by the track piece panes: one decode per distinct PNG bytes, drawn
// through the picture's alpha, faded cells over white, and bytes that are no picture.
#include "app/CTrackItemPaneCellPicture.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "tests/app/BandPicture.h"
#include "tests/support/TestGWorld.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr SInt32 kSide = 40;
constexpr UInt32 kBand = 0x00804020;
constexpr UInt32 kRed = 0x00FF0000;
constexpr UInt32 kWhite = 0x00FFFFFF;

UInt32 PixelOf(GWorldPtr image, SInt16 h, SInt16 v) {
    const PixMapHandle pixels = GetGWorldPixMap(image);
    UInt32 value = 0;
    std::memcpy(&value, GetPixBaseAddr(pixels) + v * GetPixRowBytes(pixels) + h * 4, sizeof value);
    return value & kWhite;
}

// The pixel at (h, v) after drawing the picture over a red cell.
UInt32 DrawnOverRed(const CellPicture& picture, SInt16 h, SInt16 v) {
    TestGWorld port(32, kSide, kSide);
    port.Fill(kRed);
    SavedGWorld saved(port.World());
    picture.Draw(port.World(), port.Bounds());
    return port.Get(h, v) & kWhite;
}

TEST(CellPicture, CellsWithTheSameBytesShareOneDecodedPicture) {
    const std::string png = BandPicture();
    const std::shared_ptr<CellPicture> first = CellPicture::Find(png);
    EXPECT_EQ(CellPicture::Find(png), first);
    EXPECT_NE(CellPicture::Find(png + "x"), first);

    // Drawn through its alpha: the band lands, the rest shows what lay below.
    EXPECT_EQ(DrawnOverRed(*first, 5, 20), kBand);
    EXPECT_EQ(DrawnOverRed(*first, 5, 5), kRed);
    // The faded cell is the picture over white.
    GWorldPtr faded = first->FadedCell();
    ASSERT_NE(faded, nullptr);
    EXPECT_EQ(PixelOf(faded, 5, 20), kBand);
    EXPECT_EQ(PixelOf(faded, 5, 5), kWhite);
}

TEST(CellPicture, BytesThatAreNoPictureDrawNothingAndFadeToWhite) {
    const std::shared_ptr<CellPicture> broken = CellPicture::Find("not a picture");
    for (CellPicture* picture : {broken.get(), &CellPicture::None()}) {
        EXPECT_EQ(DrawnOverRed(*picture, 5, 20), kRed);
        GWorldPtr faded = picture->FadedCell();
        ASSERT_NE(faded, nullptr);
        EXPECT_EQ(PixelOf(faded, 5, 20), kWhite);
    }
}

} // namespace
