// Item icons as pictures: pictures written as PNG and read back as pictures, icons fitted
// into a cell when loaded, icons read from files as pictures and the library's icon used
// by an item that has none.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DObjectUtil.h"
#include "platform/bundle/AppBundle.h"
#include "platform/quickdraw/Pictures.h"
#include "tests/items3d/ItemTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "util/CFileUtil.h"
#include "util/CPng.h"
#include "platform/quicktime/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using namespace itemtest;
using Controler = C3DItemObjectControler;
namespace fs = std::filesystem;

// An item can hold its icon in two forms, as PNG bytes and as a picture handle, and these tests
// follow it from one to the other through Archive, UnArchive, loading from a path and the library.
// Test images come from TwoColourPng, and IconBlock cuts the written icon out of a file for
// comparison. The library looks files up by name in an index, so a test that adds files must call
// InitC3DItemObjectFullPath before it asks by name. The fixture points the application folder at a
// scratch folder and undoes that afterwards.
constexpr std::size_t kHeaderSize = 548;

// A PNG of width x height pixels, red on the left half, blue on the right.
std::string TwoColourPng(SInt32 width, SInt32 height) {
    // The vector starts out as zeros, so green needs no writing. At a width of 20, columns 0 to 9
    // are red and 10 to 19 are blue.
    std::vector<unsigned char> rows(std::size_t(width * height * 3));
    for (SInt32 i = 0; i < width * height; ++i) {
        const bool left = i % width < width / 2;
        rows[std::size_t(i) * 3] = left ? 255 : 0;
        rows[std::size_t(i) * 3 + 2] = left ? 0 : 255;
    }
    std::string png;
    EXPECT_TRUE(CPng::WritePng(png, rows.data(), width, height, 3));
    return png;
}

SInt32 Width(Handle picture) {
    const Rect frame = PictureFrame(picture);
    return frame.right - frame.left;
}

SInt32 Height(Handle picture) {
    const Rect frame = PictureFrame(picture);
    return frame.bottom - frame.top;
}

// The icon block of an image written by an item.
std::string IconBlock(const std::string& image) {
    const UInt32 at = WordAt(image, 284);
    // The icon has no length of its own; it ends where the scene starts or, without a scene, where
    // the wheels start. If both offsets are 0, the unsigned difference wraps to a huge number and
    // substr stops at the end of the image.
    const UInt32 end = WordAt(image, 288) != 0 ? WordAt(image, 288) : WordAt(image, 292);
    return at == 0 ? std::string() : image.substr(at, end - at);
}

class ItemIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        C3DObjectUtil::RegisterWithUtil();
        AppBundle::SetApplicationFolder(mApp.Path());
        fs::create_directories(mApp.PathOf("data/Structure"));
        fs::create_directories(mApp.PathOf("data/Track"));
    }
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        // The folder is reset before the index is built again, so that no path into this test's
        // scratch folder is left for the next test.
        AppBundle::SetApplicationFolder({});
        Controler::InitC3DItemObjectFullPath(true);
    }
    // Writes an item file whose icon block holds exactly the bytes.
    std::string PutIconFile(const std::string& relative, const std::string& icon) {
        // Code, length and 276 zeros lead up to the icon offset at 284. The scene and wheel
        // offsets are 0, so the icon runs to the end of the file. An empty icon gets the offset 0,
        // which means there is none.
        std::string header = "3dO2" + Be32(UInt32(kHeaderSize + icon.size())) + Zeros(276) +
                             Be32(icon.empty() ? 0 : UInt32(kHeaderSize)) + Be32(0) + Be32(0);
        header += Zeros(kHeaderSize - header.size());
        mApp.Write(relative, header + icon);
        return mApp.PathOf(relative);
    }

    ScratchFolder mApp;
};

TEST_F(ItemIconTest, PicturesAreWrittenAsPngAndReadBackAsPictures) {
    C3DItemObject item;
    // The temporary PNGs live until the end of this statement, so the pointer holds for the call.
    // Both calls build the same bytes, so the size fits the data.
    item.SetIconDataHandle(
        CPng::Png2PictH(TwoColourPng(20, 10).data(), SInt32(TwoColourPng(20, 10).size())));
    ASSERT_NE(item.GetIconDataHandle(), nullptr);
    std::string first;
    item.Archive(first);
    const std::string icon = IconBlock(first);
    ASSERT_TRUE(CFileUtil::IsPngData(icon.data(), SInt32(icon.size())));
    std::string held;
    // Only a picture was set, yet the item can now hand out PNG bytes, and they are the very ones
    // it wrote.
    EXPECT_TRUE(item.GetIconPngData(held));
    EXPECT_EQ(held, icon);

    C3DItemObject read;
    ASSERT_TRUE(read.UnArchive(first));
    ASSERT_NE(read.GetIconDataHandle(), nullptr);
    EXPECT_EQ(Width(read.GetIconDataHandle()), 20);
    EXPECT_EQ(Height(read.GetIconDataHandle()), 10);
    std::string again;
    read.Archive(again);
    // Reading and writing once more must not change the icon's bytes, or files would differ after
    // each save.
    EXPECT_EQ(again, first);
}

TEST_F(ItemIconTest, LoadedIconsFitACellButDiagonalPiecesKeepTheirSize) {
    C3DItemObject source;
    source.SetIconPngData(TwoColourPng(80, 40));
    std::string bytes;
    source.Archive(bytes);
    mApp.Write("data/Structure/Wide.vn3", bytes);
    // Both files have the same bytes, so only the name can make the difference in the icon's size.
    mApp.Write("data/Track/Track_2DiagonalLine1.vn3", bytes);

    C3DItemObject* wide =
        C3DItemObject::CreateC3DItemObjectFromPath(mApp.PathOf("data/Structure/Wide.vn3").c_str());
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(wide->GetIconDataHandle(), nullptr);
    EXPECT_EQ(PictureFrame(wide->GetIconDataHandle()).left, 0);
    EXPECT_EQ(PictureFrame(wide->GetIconDataHandle()).top, 0);
    // The cell is 40 wide. 80 x 40 is halved to 40 x 20, which keeps its shape instead of filling
    // the cell.
    EXPECT_EQ(Width(wide->GetIconDataHandle()), 40);
    EXPECT_EQ(Height(wide->GetIconDataHandle()), 20);
    std::string png;
    EXPECT_TRUE(wide->GetIconPngData(png)); // the PNG stays as read

    C3DItemObject* diagonal = C3DItemObject::CreateC3DItemObjectFromPath(
        mApp.PathOf("data/Track/Track_2DiagonalLine1.vn3").c_str());
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(Width(diagonal->GetIconDataHandle()), 80);
    EXPECT_EQ(Height(diagonal->GetIconDataHandle()), 40);

    Rect none{0, 0, 40, 40};
    C3DItemObject empty;
    empty.resizeIconData(none); // no picture: nothing to do
    EXPECT_EQ(empty.GetIconDataHandle(), nullptr);
}

TEST_F(ItemIconTest, TransparentIconPixelsBecomeWhiteInPictures) {
    // Clear black, half-covered red, opaque blue.
    const unsigned char rgba[] = {0, 0, 0, 0, 255, 0, 0, 128, 0, 0, 255, 255};
    std::string png;
    ASSERT_TRUE(CPng::WritePng(png, rgba, 3, 1, 4));
    std::string pict, back;
    ASSERT_TRUE(CPng::Png2Pict(png.data(), SInt32(png.size()), pict));
    ASSERT_TRUE(CPng::Pict2Png(pict.data(), SInt32(pict.size()), back));
    PngPixels pixels;
    ASSERT_TRUE(DecodePng(back.data(), back.size(), PngSamples::kRgb8, pixels));
    // Nine bytes are read below, three for each of three pixels, so the test has to stop here if
    // the samples are laid out differently.
    ASSERT_EQ(pixels.bytesPerPixel, 3);
    const auto* rgb = reinterpret_cast<const unsigned char*>(pixels.pixels);
    // The values are copied out before the buffer is freed. As ints they print as numbers when the
    // comparison fails.
    const std::vector<int> seen(rgb, rgb + 9);
    std::free(pixels.pixels);
    EXPECT_EQ(seen, (std::vector<int>{255, 255, 255, 255, 127, 127, 0, 0, 255}));
}

TEST_F(ItemIconTest, FileIconsComeAsPicturesFromPngOrPictBytes) {
    const std::string png = TwoColourPng(8, 6);
    std::string pict;
    ASSERT_TRUE(CPng::Png2Pict(png.data(), SInt32(png.size()), pict));
    struct Case {
        const char* name;
        std::string icon;
        bool picture;
    };
    const Case cases[] = {{"Png.vn3", png, true},
                          {"Pict.vn3", pict, true},
                          {"Text.vn3", std::string(40, 'x'), false},
                          {"None.vn3", std::string(), false}};
    for (const Case& c : cases) {
        FSSpec file = mApp.Spec(std::string("data/Structure/") + c.name);
        PutIconFile(std::string("data/Structure/") + c.name, c.icon);
        Handle fromFile = Controler::LoadArchiveIconDataH(file);
        EXPECT_EQ(fromFile != nullptr, c.picture) << c.name;
        if (fromFile != nullptr) {
            EXPECT_EQ(Width(fromFile), 8) << c.name;
            EXPECT_EQ(Height(fromFile), 6) << c.name;
        }
        // The handle belongs to the caller, so each pass disposes of the one it got.
        DisposeHandle(fromFile);
    }
    // The files were written after SetUp, so the lookup by name needs a new index. The calls above
    // took a file and did without one.
    Controler::InitC3DItemObjectFullPath(true);
    Handle byName = Controler::LoadArchiveIconDataH(std::string_view("Pict.vn3"));
    EXPECT_NE(byName, nullptr);
    DisposeHandle(byName);
    EXPECT_EQ(Controler::LoadArchiveIconDataH(std::string_view("Missing.vn3")), nullptr);
}

TEST_F(ItemIconTest, AnItemWithoutAnIconWritesTheLibrarysIcon) {
    PutIconFile("data/Structure/House.vn3", TwoColourPng(8, 6));
    Controler::InitC3DItemObjectFullPath(true);
    C3DItemObject* house =
        C3DItemObject::CreateC3DItemObjectFromPath(mApp.PathOf("data/Structure/House.vn3").c_str());
    ASSERT_NE(house, nullptr);
    // Drop what the load gave: the library still has the icon under the item's name.
    house->SetIconDataHandle(nullptr);
    // Both forms have to go, since Archive would write either of them. A PNG found in the file can
    // then only come from the library.
    house->SetIconPngData({});
    std::string bytes;
    house->Archive(bytes);
    const std::string icon = IconBlock(bytes);
    EXPECT_TRUE(CFileUtil::IsPngData(icon.data(), SInt32(icon.size())));
}

} // namespace
