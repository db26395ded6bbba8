// Masks read from graphic files, plain and inverted.
#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "tests/support/ScratchFolder.h"
#include "tests/util/image/ImageFixtures.h"
#include "util/image/CGWorldUtil.h"

#include <gtest/gtest.h>

namespace {

// Loads a grey picture as a mask and compares it with the same file parsed by ReadNetpbm. The last
// argument of the loader selects plain (0) or inverted (1). The second test covers calls that must
// load nothing: no place for the result, an unreadable file, and a result pointer already in use.
constexpr SInt16 kDepth = 32;
// An inverted level is this minus the plain one: 200 becomes 55.
constexpr int kFullChannel = 255;

TEST(MaskFilesTest, ReadsTheFileAndInvertsOnRequest) {
    GWorldPtr plain = nullptr;
    GWorldPtr inverted = nullptr;
    ASSERT_EQ(CGWorldUtil::LoadMaskFSSpec(FixtureSpec("grey.pgm"), &plain, kDepth, 0), noErr);
    ASSERT_EQ(CGWorldUtil::LoadMaskFSSpec(FixtureSpec("grey.pgm"), &inverted, kDepth, 1), noErr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(inverted, nullptr);
    const ExpectedImage grey = ReadNetpbm("grey.pgm");
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x) {
            EXPECT_EQ(PixelOf(plain, x, y).r, grey.At(x, y).r);
            EXPECT_EQ(PixelOf(inverted, x, y).r, kFullChannel - grey.At(x, y).r);
        }
    DisposeGWorld(plain);
    DisposeGWorld(inverted);
}

TEST(MaskFilesTest, ReadsNothingIntoAnImageAlreadySetAndReportsUnreadableFiles) {
    // With nowhere to put the image the call still reports success.
    EXPECT_EQ(CGWorldUtil::LoadMaskFSSpec(FixtureSpec("grey.pgm"), nullptr, kDepth, 0), noErr);
    ScratchFolder folder;
    folder.Write("notes.txt", "not a picture");
    GWorldPtr image = nullptr;
    EXPECT_NE(CGWorldUtil::LoadMaskFSSpec(folder.Spec("notes.txt"), &image, kDepth, 1), noErr);
    EXPECT_EQ(image, nullptr);
    ASSERT_EQ(CGWorldUtil::LoadMaskFSSpec(FixtureSpec("grey.pgm"), &image, kDepth, 0), noErr);
    GWorldPtr held = image;
    // Success here does not mean that a mask was loaded: the pointer must start as null for that.
    // The image already held stays in place, so it is disposed of once.
    EXPECT_EQ(CGWorldUtil::LoadMaskFSSpec(FixtureSpec("grey.pgm"), &image, kDepth, 1), noErr);
    EXPECT_EQ(image, held);
    DisposeGWorld(image);
}

} // namespace
