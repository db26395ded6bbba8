// The photo pane: pictures stored reduced and framed, trims and turns as seen on the
// screen, masks, limits, the photo each pane keeps when replaced, rendering into a larger
// image, and a refused picture leaving the pane as it was.
#include "tests/support/ScratchFolder.h"
#include "tests/util/ui/PictureFixtures.h"
#include "tests/util/ui/UtilUITest.h"

#include "platform/quickdraw/GWorlds.h"
#include "util/image/GraphicFiles.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"
#include "util/ui/CPhotoPict.h"

namespace {

constexpr UInt32 kRed = kTestRed;
constexpr UInt32 kGreen = kTestGreen;
constexpr UInt32 kBlue = kTestBlue;
constexpr UInt32 kWhite = kTestWhite;
constexpr UInt32 kBlack = kTestBlack;
constexpr SInt16 kQuadrant = 20;

// 40 x 40: red, green above; blue, white below.
GWorldPtr Quadrants() {
    // Starts white and gets three painted quarters; the fourth, at the bottom right, keeps the
    // ground. Four different corners make every turn and mirroring visible.
    GWorldPtr image = SolidImage(2 * kQuadrant, 2 * kQuadrant, kWhite);
    PaintColor(image, Rect{0, 0, kQuadrant, kQuadrant}, kRed);
    PaintColor(image, Rect{0, kQuadrant, kQuadrant, 2 * kQuadrant}, kGreen);
    PaintColor(image, Rect{kQuadrant, 0, 2 * kQuadrant, kQuadrant}, kBlue);
    return image;
}

Rect PortFrame(CPhotoPict* pane) {
    Rect frame;
    pane->CalcPortFrameRect(frame);
    return frame;
}

// Takes the sides in the order of Rect itself: top, left, bottom, right. Each is checked
// separately, so a failure names the side.
void ExpectRect(const Rect& r, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.bottom, bottom);
    EXPECT_EQ(r.right, right);
}

class PhotoPictTest : public UtilUITest {
protected:
    // A 400 x 300 holder: new pictures fit into its middle half, (100, 75) to (300, 225).
    void SetUp() override {
        UtilUITest::SetUp();
        window = Build(R"({"class": "wind", "frame": [0, 40, 400, 300], "panes": [
            {"class": "view", "id": "hold", "frame": [0, 0, 400, 300]}]})");
        ASSERT_NE(window, nullptr);
        pane = MakePane();
        window->Show();
    }
    void TearDown() override {
        delete window;
        UtilUITest::TearDown();
    }

    // The pane goes into the holder through superView. Its 10 x 10 size is just a start, as
    // setting a picture gives it a new frame.
    CPhotoPict* MakePane() {
        SPaneInfo info;
        info.width = 10;
        info.height = 10;
        info.superView = dynamic_cast<LView*>(window->FindPaneByID(FOUR_CHAR_CODE("hold")));
        return new CPhotoPict(info, SViewInfo{});
    }

    // The image is passed on by the address of this function's own copy. The pane takes the image
    // over and clears that copy, not the caller's variable, so callers hand in a fresh image and
    // do not use it again.
    OSErr Set(CPhotoPict* target, GWorldPtr image) { return target->SetPhotoPictGWorld(&image, 1); }

    PhotoPictInfo Info() const {
        PhotoPictInfo info;
        pane->GetPhotoPictInfo(&info);
        return info;
    }

    LWindow* window = nullptr;
    CPhotoPict* pane = nullptr;
};

TEST_F(PhotoPictTest, ALargePictureIsStoredReducedAndFramedInTheMiddleHalf) {
    // The photo is stored at half size, 640 x 480, and the trim covers all of it. In the middle
    // half of the holder it fits exactly as 200 x 150, and the working photo has the size of that
    // frame, not of the stored photo.
    ASSERT_EQ(Set(pane, SolidImage(1280, 960, kRed)), noErr);
    Rect stored;
    GetPortBounds(pane->GetOrgPhotoGWorld(), &stored);
    ExpectRect(stored, 0, 0, 480, 640);
    ExpectRect(Info().trim, 0, 0, 480, 640);
    ExpectRect(PortFrame(pane), 75, 100, 225, 300);
    Rect working;
    GetPortBounds(pane->GetSrcPhotoGWorld(), &working);
    ExpectRect(working, 0, 0, 150, 200);
    // Without the fit flag the whole holder is the frame.
    GWorldPtr image = SolidImage(40, 30, kRed);
    ASSERT_EQ(pane->SetPhotoPictGWorld(&image, 1, 0), noErr);
    // The cleared pointer shows that the pane now owns the image; the caller must not dispose of
    // it.
    EXPECT_EQ(image, nullptr);
    ExpectRect(PortFrame(pane), 0, 0, 300, 400);
    // The pane draws its working photo.
    window->UpdatePort();
    EXPECT_EQ(ImagePixel(window->GetMacPort(), 200, 150), kRed);
    // A missing image pointer is refused with an error instead of being taken as a request to
    // remove the photo.
    EXPECT_EQ(pane->SetPhotoPictGWorld(nullptr, 1), paramErr);
}

TEST_F(PhotoPictTest, TurnsAndMirrorsFollowTheScreen) {
    ASSERT_EQ(Set(pane, Quadrants()), noErr);
    // A square in the 200 x 150 area is limited by the height: 150 x 150, centred from 200 - 75 =
    // 125 to 275. The 40 x 40 picture is enlarged to fill it.
    ExpectRect(PortFrame(pane), 75, 125, 225, 275);
    // Turns go by quarters; an angle in between is ignored and the rotation stays 0.
    pane->RotatePhotoPict(45);
    EXPECT_EQ(Info().rotation, 0);
    pane->ResizePanePortFrame(Rect{75, 125, 175, 325}); // 200 x 100
    // The angle is kept from 0 up to below 360, so -90 is stored as 270. A quarter turn swaps the
    // sides of the frame, which is why it was made 200 x 100 first: with a square the swap would
    // not show.
    pane->RotatePhotoPict(-90);
    EXPECT_EQ(Info().rotation, 270);
    Rect frame = PortFrame(pane);
    EXPECT_EQ(frame.right - frame.left, 100);
    EXPECT_EQ(frame.bottom - frame.top, 200);
    // A quarter turn back clockwise shows the picture as it was; 180 keeps the frame.
    pane->RotatePhotoPict(90);
    EXPECT_EQ(Info().rotation, 0);
    frame = PortFrame(pane);
    pane->RotatePhotoPict(180);
    ExpectRect(PortFrame(pane), frame.top, frame.left, frame.bottom, frame.right);
    pane->RotatePhotoPict(180);

    const struct {
        SInt16 turn;
        SInt16 mirror;
        UInt32 topLeft, topRight;
        UInt8 reverseH, reverseV;
    } cases[] = {
        {90, 0, kBlue, kRed, 0, 0},   // clockwise: the bottom-left corner comes to the top left
        {90, 1, kRed, kBlue, 0, 1},   // at a quarter turn, left-right on the screen is the picture's top-bottom
        {0, 1, kGreen, kRed, 1, 0},   // unturned: left-right
        {180, 2, kGreen, kRed, 0, 1}, // half turn, then top-bottom
    };
    for (const auto& c : cases) {
        // Each case starts from a newly set picture, otherwise the turns and mirrorings of the
        // cases would add up.
        pane->RemovePhotoPictFile();
        ASSERT_EQ(Set(pane, Quadrants()), noErr);
        if (c.turn != 0) pane->RotatePhotoPict(c.turn);
        if (c.mirror != 0) pane->ReversePhotoPict(c.mirror);
        EXPECT_EQ(Info().reverseH, c.reverseH) << c.turn << "/" << c.mirror;
        EXPECT_EQ(Info().reverseV, c.reverseV) << c.turn << "/" << c.mirror;
        GWorldPtr working = pane->GetSrcPhotoGWorld();
        Rect bounds;
        GetPortBounds(working, &bounds);
        // The points lie 5 pixels in from the corners, well inside their quarter and away from the
        // blended seams.
        EXPECT_EQ(ImagePixel(working, 5, 5), c.topLeft) << c.turn << "/" << c.mirror;
        EXPECT_EQ(ImagePixel(working, bounds.right - 5, 5), c.topRight) << c.turn << "/" << c.mirror;
    }
}

TEST_F(PhotoPictTest, TrimsAreTakenAsSeenAndOnlyInsideThePane) {
    const struct {
        SInt16 turn;
        Rect cut; // in the pane's port frame (75, 125) to (225, 275), partly outside it
        Rect trim;
        UInt32 topLeft, bottomRight;
    } cases[] = {
        {0, Rect{0, 0, 300, 200}, Rect{0, 0, 40, 20}, kRed, kBlue},    // the left half
        {90, Rect{0, 0, 150, 400}, Rect{0, 0, 40, 20}, kBlue, kRed},   // the top half on the screen
        {180, Rect{150, 0, 300, 400}, Rect{0, 0, 20, 40}, kGreen, kRed}, // the bottom half on the screen
    };
    for (const auto& c : cases) {
        pane->RemovePhotoPictFile();
        ASSERT_EQ(Set(pane, Quadrants()), noErr);
        if (c.turn != 0) pane->RotatePhotoPict(c.turn);
        pane->TrimPhotoPict(c.cut);
        const Rect inside = PortFrame(pane);
        // The trimmed picture gets a new frame, which must not reach beyond the old one from 125
        // to 275.
        EXPECT_GE(inside.left, 125) << c.turn;
        EXPECT_LE(inside.right, 275) << c.turn;
        ExpectRect(Info().trim, c.trim.top, c.trim.left, c.trim.bottom, c.trim.right);
        GWorldPtr working = pane->GetSrcPhotoGWorld();
        Rect bounds;
        GetPortBounds(working, &bounds);
        // The working photo is made again for the trimmed part at the size of the new frame.
        EXPECT_EQ(bounds.right, inside.right - inside.left) << c.turn;
        EXPECT_EQ(ImagePixel(working, 2, 2), c.topLeft) << c.turn;
        EXPECT_EQ(ImagePixel(working, bounds.right - 3, bounds.bottom - 3), c.bottomRight) << c.turn;
    }
}

TEST_F(PhotoPictTest, AMaskOfAnotherSizeIsStretchedOverTheTrim) {
    ASSERT_EQ(Set(pane, Quadrants()), noErr);
    Rect frame = PortFrame(pane);
    // Cuts off the right half, which leaves the trim at 0 to 20 of the picture's 40 columns.
    pane->TrimPhotoPict(Rect{frame.top, frame.left, frame.bottom, SInt16((frame.left + frame.right) / 2)});
    GWorldPtr mask = SolidImage(7, 3, kBlack);
    EXPECT_EQ(pane->SetMaskPictGWorld(&mask, 1), noErr);
    EXPECT_EQ(mask, nullptr);
    // The 7 x 3 mask is stretched over the trim, so (5, 35) is black far beyond the mask's own 3
    // rows. The stored mask covers the whole photo, and (30, 5), to the right of the trim, stays
    // white.
    EXPECT_EQ(ImagePixel(pane->GetOrgMaskGWorld(), 5, 35), kBlack);
    EXPECT_EQ(ImagePixel(pane->GetOrgMaskGWorld(), 30, 5), kWhite);
    ASSERT_NE(pane->GetSrcMaskGWorld(), nullptr);
    // Removing the mask must drop both images, the stored one and the working one made for the
    // frame.
    pane->RemoveMaskPictFile();
    EXPECT_EQ(pane->GetOrgMaskGWorld(), nullptr);
    EXPECT_EQ(pane->GetSrcMaskGWorld(), nullptr);
}

TEST_F(PhotoPictTest, PicturesBelowTheMinimumFrameAreRefused) {
    // Without a limit even a single pixel is accepted; the refusal below comes from the limit set
    // next.
    EXPECT_EQ(Set(pane, SolidImage(1, 1, kRed)), noErr);
    pane->setFileFrameRectLimit(10, 10, 0xFFF0, 0xFFF0);
    const Rect before = PortFrame(pane);
    // The limit applies to the picture's own size, not to the frame it would get: 9 x 50 would be
    // shown at 27 x 150, yet 9 is below 10. One side too small is enough, and 10 x 50 passes.
    EXPECT_EQ(Set(pane, SolidImage(9, 50, kBlue)), CPhotoPict::kFrameTooSmallErr);
    EXPECT_EQ(ImagePixel(pane->GetOrgPhotoGWorld(), 0, 0), kRed);
    ExpectRect(PortFrame(pane), before.top, before.left, before.bottom, before.right);
    EXPECT_EQ(Set(pane, SolidImage(10, 50, kBlue)), noErr);
}

TEST_F(PhotoPictTest, APictureThatCannotBeStoredLeavesFrameAndPhoto) {
    ASSERT_EQ(Set(pane, SolidImage(40, 40, kRed)), noErr);
    const Rect before = PortFrame(pane);
    // Too wide for a 32-bit stored photo, though its 16-bit source exists.
    pane->setMaxOrgGWorldRect(5000, 5000);
    // With the size limit raised, the photo is not reduced to fit. At 16 bits a row takes 4500 x 2
    // = 9000 bytes, at 32 bits 18000, while QuickDraw needs row bytes below 0x4000 = 16384.
    GWorldPtr wide = SolidImage(4500, 2, kBlue, 16);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(pane->SetPhotoPictGWorld(&wide, 1), kImageMemoryErr);
    // The image is taken over even when the call fails, so the caller has nothing to dispose of.
    EXPECT_EQ(wide, nullptr);
    ExpectRect(PortFrame(pane), before.top, before.left, before.bottom, before.right);
    EXPECT_EQ(ImagePixel(pane->GetOrgPhotoGWorld(), 0, 0), kRed);
}

TEST_F(PhotoPictTest, EachPaneKeepsThePhotoItReplaced) {
    CPhotoPict* second = MakePane();
    // The two panes are set by turns on purpose. If they shared one place for the replaced photo,
    // the second pane's blue would overwrite the first pane's red before it is restored.
    ASSERT_EQ(Set(pane, SolidImage(20, 20, kRed)), noErr);
    ASSERT_EQ(Set(second, SolidImage(20, 20, kBlue)), noErr);
    ASSERT_EQ(Set(pane, SolidImage(20, 20, kGreen)), noErr);
    ASSERT_EQ(Set(second, SolidImage(20, 20, kWhite)), noErr);
    for (CPhotoPict* each : {pane, second}) {
        each->RemovePhotoPictFile();
        EXPECT_FALSE(each->IsShown());
        EXPECT_EQ(each->GetOrgPhotoGWorld(), nullptr);
        // Brings back the photo that was replaced, not the one just removed: red for the first
        // pane instead of green, blue for the second instead of white.
        each->restorCurOrgPhotoGWorld();
        ASSERT_NE(each->GetOrgPhotoGWorld(), nullptr);
    }
    EXPECT_EQ(ImagePixel(pane->GetOrgPhotoGWorld(), 0, 0), kRed);
    EXPECT_EQ(ImagePixel(second->GetOrgPhotoGWorld(), 0, 0), kBlue);
}

TEST_F(PhotoPictTest, ThePictureIsLaidIntoALargerImageWhereItLies) {
    ASSERT_EQ(Set(pane, Quadrants()), noErr);
    UniqueOP dest(SolidImage(200, 200, kBlack));
    // The first rectangle is the whole image and the second the place of the picture in it. Each
    // quarter of the picture becomes 50 x 50, so 60 falls into the first and 140 into the second;
    // 10 and 160 lie outside and keep the black ground.
    EXPECT_EQ(pane->GetImage(SRect32{0, 0, 200, 200}, SRect32{50, 50, 150, 150}, dest.get(), 0), noErr);
    EXPECT_EQ(ImagePixel(dest.get(), 60, 60), kRed);
    EXPECT_EQ(ImagePixel(dest.get(), 140, 60), kGreen);
    EXPECT_EQ(ImagePixel(dest.get(), 60, 140), kBlue);
    EXPECT_EQ(ImagePixel(dest.get(), 10, 10), kBlack);
    EXPECT_EQ(ImagePixel(dest.get(), 160, 160), kBlack);
}

// A stored trim whose width wraps to 10 when moved to the origin in 16 bits holds no
// picture: nothing is drawn and the failure is reported.
TEST_F(PhotoPictTest, ATrimThatWrapsWhenMovedIsRefused) {
    ASSERT_EQ(Set(pane, Quadrants()), noErr);
    PhotoPictInfo info = Info();
    // In 16 bits the width is -32759 - 32767 = -65526, which wraps to 10 and looks like a valid
    // width. In wider arithmetic the right side lies left of the left side, so the rectangle is
    // empty.
    info.trim = Rect{0, 32767, 40, -32759};
    pane->SetPhotoPictInfo(&info);
    UniqueOP dest(SolidImage(200, 200, kBlack));
    // The refusal is expected from the drawing call, not from storing the info above.
    EXPECT_EQ(pane->GetImage(SRect32{0, 0, 200, 200}, SRect32{50, 50, 150, 150}, dest.get(), 0), paramErr);
    EXPECT_EQ(ImagePixel(dest.get(), 60, 60), kBlack);
}

TEST_F(PhotoPictTest, TheFullResolutionComesFromTheSourceFile) {
    ScratchFolder folder;
    GWorldPtr picture = SolidImage(1280, 960, kWhite);
    // The red quarter ends at column 640 and row 480. The picture is larger than the 640 x 480
    // photo the pane stores, so the full size has to be read from the file again.
    PaintColor(picture, Rect{0, 0, 480, 640}, kRed);
    ASSERT_EQ(SaveGraphicFile(folder.Spec("photo.bmp"), &picture, kGraphicBMP), noErr);
    DisposeOP(picture);
    ASSERT_EQ(pane->SetPhotoPictFile(folder.Spec("photo.bmp")), noErr);
    EXPECT_EQ(Info().file, folder.Spec("photo.bmp"));
    pane->TrimPhotoPict(PortFrame(pane)); // the whole picture
    GWorldPtr out = nullptr;
    ASSERT_EQ(pane->copyOrgFilePhotoImage(&out, Rect{0, 0, 960, 1280}), noErr);
    // The points lie just before and just after the edge at (640, 480); the edge pixel itself is
    // not checked.
    EXPECT_EQ(ImagePixel(out, 639, 479), kRed);
    EXPECT_EQ(ImagePixel(out, 641, 481), kWhite);
    // An output that already holds an image is refused.
    EXPECT_EQ(pane->copyOrgFilePhotoImage(&out, Rect{0, 0, 10, 10}), paramErr);
    // The image made by the first call belongs to the caller, and the refused second call does not
    // take it away.
    DisposeOP(out);
    EXPECT_EQ(pane->SetPhotoPictFile(folder.Spec("missing.bmp")) != noErr, true);
}

} // namespace
