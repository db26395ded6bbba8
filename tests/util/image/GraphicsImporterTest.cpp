// Pictures read through the graphics importer: formats without a reader of their own,
// measured, drawn at their size or squeezed into a rectangle.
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

} // namespace
