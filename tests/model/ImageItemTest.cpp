// Cell pictures: PNG and PICT bytes kept until the picture changes, mirrors, overlays and
// drawing centred through the mask, read back pixel by pixel.
#include "model/CImageItem.h"

#include "items3d/C3DObjectUtil.h"

#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelWords.h"
#include "tests/model/TrackFixture.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/TestGWorld.h"
#include "util/CFileUtil.h"
#include "util/CPng.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Feeds pictures to image items as PNG or PICT bytes, changes, copies or draws them, and compares
// single pixels with positions worked out by hand. Small helpers encode an offscreen image as PNG,
// load it and read pixels back without their top byte. Most pictures are black squares inside a
// white rim, where the offset of a centred picture can be read off the first and last black pixel.
// The last test goes through whole cells and also counts how often their panes clear an icon.
constexpr UInt32 kWhite = 0x00FFFFFF;
constexpr UInt32 kBlack = 0x00000000;
constexpr UInt32 kRed = 0x00FF0000;
constexpr UInt32 kBlue = 0x000000FF;

// PNG and PICT conversions run through the 3D models, as in the program.
class ImageItem : public ::testing::Test {
protected:
    void SetUp() override { C3DObjectUtil::RegisterWithUtil(); }
};

// Steps v rows and h pixels from the start of the pixel data, so the position must lie inside the
// image. At 32 bits a pixel takes 4 bytes, and pixel (2, 1) starts one row plus 8 bytes in. The
// mask drops the top byte, which leaves plain RGB to compare.
UInt32 PixelOf(GWorldPtr image, SInt16 h, SInt16 v) {
    PixMapHandle pm = GetGWorldPixMap(image);
    const SInt32 bytes = GetPixDepth(pm) / 8;
    return LoadPixelWord(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm) + h * bytes, bytes) & kWhite;
}

Rect BoundsOf(GWorldPtr image) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    return bounds;
}

// EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
// value.
std::string PngOf(TestGWorld& image) {
    std::string png;
    GWorldPtr world = image.World();
    EXPECT_TRUE(CPng::GWorld2Png(world, png));
    return png;
}

// A fatal failure here leaves only this helper; the calling test still goes on.
void Load(CImageItem& item, const std::string& png) {
    ASSERT_TRUE(item.SetPNGData(png.data(), static_cast<SInt32>(png.size())));
    ASSERT_NE(item.GetImage(), nullptr);
}

TEST_F(ImageItem, PictBytesMakeTheImageAndAreWrittenBackUntilItChanges) {
    const std::string png = SquarePng(6, 4, 1);
    std::string pict;
    ASSERT_TRUE(CPng::Png2Pict(png.data(), static_cast<SInt32>(png.size()), pict));
    CImageItem item;
    item.UnArchive(pict);
    ASSERT_NE(item.GetImage(), nullptr);
    ASSERT_NE(item.GetMask(), nullptr);
    const Rect bounds = BoundsOf(item.GetImage());
    EXPECT_EQ(bounds.right - bounds.left, 6);
    EXPECT_EQ(bounds.bottom - bounds.top, 4);
    EXPECT_EQ(PixelOf(item.GetImage(), 2, 2), kBlack);
    EXPECT_EQ(PixelOf(item.GetImage(), 0, 0), kWhite);
    std::string out;
    item.Archive(out);
    EXPECT_EQ(out, pict) << "written back as read";
    item.GetPNGData(out);
    EXPECT_TRUE(CFileUtil::IsPngData(out.data(), static_cast<SInt32>(out.size())));

    // Mirroring counts as a change, so the PICT bytes kept so far no longer describe the picture
    // and must not be written back.
    item.Reverse_H();
    item.Archive(out);
    EXPECT_TRUE(CFileUtil::IsPngData(out.data(), static_cast<SInt32>(out.size())))
        << "a changed picture is written as PNG";
    CImageItem back;
    back.UnArchive(out);
    ASSERT_NE(back.GetImage(), nullptr);
    // The 6 x 4 square is black in columns 1 to 4, and the mirror moves column 1 to 5 - 1 = 4.
    EXPECT_EQ(PixelOf(back.GetImage(), 4, 1), kBlack);

    CImageItem garbage;
    garbage.UnArchive("not a picture");
    EXPECT_EQ(garbage.GetImage(), nullptr);
    // The string still holds the PNG from above, so the equality also shows that Archive replaces
    // its content instead of appending.
    garbage.Archive(out);
    EXPECT_EQ(out, "not a picture") << "bytes of no known form are kept too";
}

// Damaged PICT and PNG parts: reading never fails badly, and the bytes go back as read.
TEST_F(ImageItem, DamagedPicturesAreKeptAsBytes) {
    constexpr int kRounds = 200;
    const std::string png = SquarePng(12, 9, 2);
    std::string pict;
    ASSERT_TRUE(CPng::Png2Pict(png.data(), static_cast<SInt32>(png.size()), pict));
    ByteMutator mutator(1214);
    for (int round = 0; round < kRounds; ++round) {
        // Even rounds damage the PICT and odd ones the PNG, 100 rounds each, and a fresh item per
        // round keeps one round's bytes out of the next.
        const std::string bytes = mutator.Mutate(round % 2 == 0 ? pict : png, 12);
        CImageItem item;
        item.UnArchive(bytes);
        std::string out;
        item.Archive(out);
        EXPECT_EQ(out, bytes) << round;
    }
}

TEST_F(ImageItem, MirroringSwapsColumnsOrRowsExactly) {
    TestGWorld image(32, 2, 2);
    // Four different colours show where each pixel goes. Red, blue over black, white becomes blue,
    // red over white, black after Reverse_H.
    image.Set(0, 0, kRed);
    image.Set(1, 0, kBlue);
    image.Set(0, 1, kBlack);
    image.Set(1, 1, kWhite);
    CImageItem item;
    Load(item, PngOf(image));
    item.Reverse_H();
    EXPECT_EQ(PixelOf(item.GetImage(), 0, 0), kBlue);
    EXPECT_EQ(PixelOf(item.GetImage(), 1, 0), kRed);
    EXPECT_EQ(PixelOf(item.GetImage(), 0, 1), kWhite);
    // The second mirror restores the first picture, so Reverse_V below starts from red, blue over
    // black, white.
    item.Reverse_H();
    EXPECT_EQ(PixelOf(item.GetImage(), 0, 0), kRed);
    item.Reverse_V();
    EXPECT_EQ(PixelOf(item.GetImage(), 0, 0), kBlack);
    EXPECT_EQ(PixelOf(item.GetImage(), 1, 1), kBlue);
}

TEST_F(ImageItem, RotateTurnsAQuarterClockwiseWithinTheBounds) {
    TestGWorld image(32, 20, 20);
    image.Fill(kWhite);
    for (SInt16 v = 2; v < 8; ++v)
        for (SInt16 h = 2; h < 8; ++h) image.Set(h, v, kBlack);
    CImageItem item;
    Load(item, PngOf(image));
    item.Rotate();
    // A clockwise quarter turn takes (h, v) to (19 - v, h) in a 20 pixel square. The pixel at (4,
    // 4) lands on (15, 4), and the black block moves from columns 2 to 7 to columns 12 to 17.
    EXPECT_EQ(PixelOf(item.GetImage(), 15, 4), kBlack) << "top left to top right";
    EXPECT_EQ(PixelOf(item.GetImage(), 4, 4), kWhite);
    const Rect bounds = BoundsOf(item.GetImage());
    EXPECT_EQ(bounds.right, 20);
    EXPECT_EQ(bounds.bottom, 20);
    EXPECT_EQ(PixelOf(item.GetMask(), 15, 4), kBlack) << "the mask follows";
}

TEST_F(ImageItem, AppendCentresTheSourceAndGrowsToFitIt) {
    CImageItem base;
    Load(base, SquarePng(20, 20, 20)); // all white
    CImageItem small;
    Load(small, SquarePng(10, 10, 1)); // black inside a white rim
    // The 10 pixel source is centred at (20 - 10) / 2 = 5. Its black columns and rows 1 to 8
    // therefore land on 6 to 13, and its rim on 5 and 14.
    base.Append(small);
    Rect bounds = BoundsOf(base.GetImage());
    EXPECT_EQ(bounds.right, 20);
    EXPECT_EQ(bounds.bottom, 20);
    EXPECT_EQ(PixelOf(base.GetImage(), 5, 5), kWhite) << "the rim is masked out";
    EXPECT_EQ(PixelOf(base.GetImage(), 6, 6), kBlack);
    EXPECT_EQ(PixelOf(base.GetImage(), 13, 13), kBlack);
    EXPECT_EQ(PixelOf(base.GetImage(), 14, 14), kWhite);

    CImageItem wide;
    Load(wide, SquarePng(30, 20, 20));
    // The source is wider than the base, so the base grows to 30 and its old content shifts by (30
    // - 20) / 2 = 5 columns, moving black column 6 to 11. The source is all white and must not
    // cover that black.
    base.Append(wide);
    bounds = BoundsOf(base.GetImage());
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.bottom, 20);
    EXPECT_EQ(PixelOf(base.GetImage(), 11, 6), kBlack) << "the old picture moved to (5, 0)";
    EXPECT_EQ(PixelOf(base.GetImage(), 10, 5), kWhite);

    CImageItem empty;
    empty.Copy(small);
    std::string a, b;
    empty.Archive(a);
    small.Archive(b);
    EXPECT_EQ(a, b) << "a copy keeps the source's bytes";
}

TEST_F(ImageItem, DrawCentresTheImageOnTheRectangle) {
    CImageItem item;
    Load(item, SquarePng(40, 40, 1));
    TestGWorld port(32, 54, 54);
    port.Fill(kWhite);
    // The 40 pixel image starts at (54 - 40) / 2 = 7. Its rim falls on 7 and 46, its black part
    // covers 8 to 45, and column 6 lies outside it.
    item.Draw(port.World(), Rect{0, 0, 54, 54});
    EXPECT_EQ(port.Get(7, 7), kWhite) << "the image's white rim is masked";
    EXPECT_EQ(port.Get(8, 8), kBlack);
    EXPECT_EQ(port.Get(45, 45), kBlack);
    EXPECT_EQ(port.Get(46, 46), kWhite);
    EXPECT_EQ(port.Get(6, 20), kWhite);
}

// A turned or mirrored cell turns its picture with it, pixel for pixel, and its pane drops
// the icon it drew from the old picture.
TEST_F(ImageItem, TurningOrMirroringACellTurnsItsPicture) {
    constexpr SInt16 kSide = 40;
    // An asymmetric picture: a red bar along the top left, one blue pixel below it.
    TestGWorld picture(32, kSide, kSide);
    picture.Fill(kWhite);
    for (SInt16 h = 3; h < 17; ++h)
        for (SInt16 v = 2; v < 6; ++v) picture.Set(h, v, kRed);
    picture.Set(5, 12, kBlue);
    using Map = std::function<std::pair<SInt16, SInt16>(SInt16, SInt16)>;
    // Each map tells where a source pixel must end up. The bar's corner (3, 2) goes to (37, 3) by
    // the quarter turn, to (36, 2) by Reverse_H and to (3, 37) by Reverse_V.
    const Map kQuarter = [](SInt16 h, SInt16 v) { return std::make_pair(SInt16(kSide - 1 - v), h); };
    const Map kMirrorH = [](SInt16 h, SInt16 v) { return std::make_pair(SInt16(kSide - 1 - h), v); };
    const Map kMirrorV = [](SInt16 h, SInt16 v) { return std::make_pair(h, SInt16(kSide - 1 - v)); };
    const struct {
        void (CTrackItem::*turn)();
        Map where;
    } kCases[] = {{&CTrackItem::Rotate, kQuarter},
                  {&CTrackItem::Reverse_H, kMirrorH},
                  {&CTrackItem::Reverse_V, kMirrorV}};
    RecordingPaneHook panes;
    CTrackItemPaneHook::Register(&panes);
    for (const auto& c : kCases) {
        TrackCell at;
        at.column = 2;
        at.row = 3;
        auto* cell = new CTrackItem(at, 0);
        cell->CreateLPane();
        std::string png = PngOf(picture);
        cell->SetImage(png);
        // Counted after SetImage, so that an icon cleared by setting the picture is not taken for
        // one cleared by the turn.
        const int cleared = panes.iconsCleared;
        (cell->*c.turn)();
        EXPECT_GT(panes.iconsCleared, cleared);
        GWorldPtr turned = cell->GetCImageItem()->GetImage();
        ASSERT_NE(turned, nullptr);
        int wrong = 0;
        for (SInt16 v = 0; v < kSide; ++v)
            for (SInt16 h = 0; h < kSide; ++h) {
                // The loop runs over the source and looks up the target, so every one of the 1600
                // pixels is checked, the white background included. Counting mismatches gives one
                // failure instead of one per pixel.
                const auto [th, tv] = c.where(h, v);
                if (PixelOf(turned, th, tv) != (picture.Get(h, v) & kWhite)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        // Four quarter turns bring the picture back exactly.
        if (c.turn == &CTrackItem::Rotate) {
            // Three more turns complete the four. The count carries on from the check above, so a
            // mismatch there fails this check as well.
            for (int turn = 0; turn < 3; ++turn) cell->Rotate();
            for (SInt16 v = 0; v < kSide; ++v)
                for (SInt16 h = 0; h < kSide; ++h)
                    if (PixelOf(cell->GetCImageItem()->GetImage(), h, v) != (picture.Get(h, v) & kWhite)) ++wrong;
            EXPECT_EQ(wrong, 0);
        }
        delete cell;
    }
    // The hook is a local object and must be taken out before it goes out of scope.
    CTrackItemPaneHook::Register(nullptr);
}

} // namespace
