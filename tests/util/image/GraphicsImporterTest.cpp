// Pictures read through the graphics importer: formats without a reader of their own,
// measured, drawn at their size or squeezed into a rectangle; cut PNG files refused quietly.
#include "util/CQuickTimeUtil.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/ScratchFolder.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsImporterTest, ReadsOtherProgramsFilesAsTheyDecode) {
    const ExpectedImage expected = ReadNetpbm("rgb.ppm");
    for (const char* name : {"rgb.png", "rgb.tga", "rgb-lzw.tif", "rgb.gif"}) {
        GWorldPtr out = nullptr;
        ASSERT_EQ(CQuickTimeUtil::ReadGraphicsImporterForFile(FixtureSpec(name), &out, nullptr),
                  noErr)
            << name;
        UniqueOP image(out);
        ASSERT_NE(out, nullptr) << name;
        EXPECT_EQ(GetGworldDepth(out), GetMainDepth());
        EXPECT_EQ(ImageDifference(out, expected), 0) << name;
        EXPECT_TRUE(CQuickTimeUtil::isSupportQTGraphicsImport(FixtureSpec(name))) << name;
    }
}

TEST(GraphicsImporterTest, MeasuresAndSqueezes) {
    Rect rect{0, 0, 0, 0};
    ASSERT_EQ(CQuickTimeUtil::ReadGraphicsImporterForFile(FixtureSpec("rgb.png"), nullptr, &rect),
              noErr);
    EXPECT_EQ(rect.right, 13);
    EXPECT_EQ(rect.bottom, 7);
    Rect squeeze{0, 0, 50, 100};
    GWorldPtr out = nullptr;
    ASSERT_EQ(CQuickTimeUtil::ReadGraphicsImporterForFile(FixtureSpec("rgb.png"), &out, &squeeze),
              noErr);
    UniqueOP image(out);
    Rect bounds;
    GetPortBounds(out, &bounds);
    EXPECT_EQ(bounds.right, 100);
    EXPECT_EQ(bounds.bottom, 50);
    Rect source{};
    EXPECT_EQ(CQuickTimeUtil::GetImageSourceRect(FixtureSpec("rgb.tga"), source), noErr);
    EXPECT_EQ(source.right, 13);
}

TEST(GraphicsImporterTest, RefusesWhatItCannotRead) {
    ScratchFolder folder;
    folder.Write("text.txt", "just some text, no picture");
    GWorldPtr out = nullptr;
    EXPECT_NE(CQuickTimeUtil::ReadGraphicsImporterForFile(folder.Spec("text.txt"), &out, nullptr),
              noErr);
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(CQuickTimeUtil::isSupportQTGraphicsImport(folder.Spec("text.txt")));
    EXPECT_EQ(
        CQuickTimeUtil::ReadGraphicsImporterForFile(folder.Spec("missing.png"), &out, nullptr),
        fnfErr);
    // A picture cut short is measured but cannot be drawn; an out image must be null.
    folder.Write("cut.png", ImageFixtureBytes("rgb.png").substr(0, 60));
    EXPECT_NE(CQuickTimeUtil::ReadGraphicsImporterForFile(folder.Spec("cut.png"), &out, nullptr),
              noErr);
    EXPECT_EQ(out, nullptr);
    Rect r{0, 0, 4, 4};
    GWorldPtr held = NewOP(&r, nullptr, 32);
    EXPECT_EQ(CQuickTimeUtil::ReadGraphicsImporterForFile(FixtureSpec("rgb.png"), &held, nullptr),
              paramErr);
    DisposeOP(held);
}

// A PNG file cut anywhere is read without a word on standard error: cut inside its header
// it is refused, cut later it is measured but cannot be drawn, and cut only before its end
// chunk it is drawn whole.
TEST(GraphicsImporterTest, ACutPngIsRefusedQuietly) {
    struct Cut {
        std::size_t length;
        bool measured;
        bool drawn;
    };
    // rgb.png: the header chunk ends at 33, the palette at 318, the pixels at 436.
    const Cut cuts[] = {{20, false, false}, {60, true, false}, {400, true, false}, {436, true, true}};
    ScratchFolder folder;
    for (const Cut& cut : cuts) {
        folder.Write("cut.png", ImageFixtureBytes("rgb.png").substr(0, cut.length));
        testing::internal::CaptureStderr();
        Rect size{0, 0, 0, 0};
        const OSErr measured =
            CQuickTimeUtil::ReadGraphicsImporterForFile(folder.Spec("cut.png"), nullptr, &size);
        GWorldPtr out = nullptr;
        const OSErr drawn =
            CQuickTimeUtil::ReadGraphicsImporterForFile(folder.Spec("cut.png"), &out, nullptr);
        UniqueOP image(out);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << cut.length;
        EXPECT_EQ(measured == noErr && size.right == 13 && size.bottom == 7, cut.measured)
            << cut.length;
        EXPECT_EQ(drawn == noErr, cut.drawn) << cut.length;
        EXPECT_EQ(out != nullptr, cut.drawn) << cut.length;
    }
}

} // namespace
