// The item file: its header fields and block offsets, defaults applied on reading, icons,
// wheel blocks and byte-identical round trips.
#include "items3d/C3DItemObject.h"
#include "items3d/CPixelTexture.h"
#include "tests/items3d/ItemTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace itemtest;

// Item files are put together here byte by byte, read with UnArchive, checked through the getters
// and written again with Archive. A file starts with a 548-byte header of big-endian words, in
// which the words at 284, 288 and 292 say where the icon, the scene and the wheels begin, with 0
// for a block that is absent. Most images come from Header with their blocks appended, so each
// offset must match the sizes of what stands before it. This icon has the PNG signature but no
// picture behind it, so it can only survive as bytes.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest-of-png";

class ItemFileTest : public ::testing::Test {
protected:
    void TearDown() override { C3DItemObject::DisposeAllC3DItemObject(); }

    static C3DItemObject& NewItem() { return *new C3DItemObject(); }

    // A 548-byte header of the code with every field zero except those given.
    static std::string Header(const char* code, SInt32 kind, UInt32 icon, UInt32 scene,
                              UInt32 wheel) {
        // The code must be four characters long. Code, length and kind fill 12 bytes, zeros lead
        // up to 284, the three offsets end at 296 and zeros fill the rest. The length word stays
        // 0, and the reader accepts the image all the same.
        std::string h = std::string(code) + Be32(0) + Be32(UInt32(kind));
        h += Zeros(284 - h.size());
        h += Be32(icon) + Be32(scene) + Be32(wheel);
        return h + Zeros(548 - h.size());
    }
};

TEST_F(ItemFileTest, FieldsRoundTripThroughTheirOffsets) {
    C3DItemObject& item = NewItem();
    item.SetItemObjectType(C3DItemObject::kLocomotive);
    // The file holds the scale as a four-byte float, so the test takes a value that a float holds
    // exactly. A scale of 0.1 would come back as about 0.10000000149 and fail the exact
    // comparison.
    item.SetScale(2.5);
    item.SetRotate(10.0f, 20.0f);
    item.SetTransration({0.25, 0.5, 0.75});
    item.SetCameraChaseEye({1, 2, 3});
    item.SetSpeedometerType(2);
    item.SetItemInfoFlg(0x14);
    item.SetRailInfoFlg(0x7);
    item.SetControlInfoFlg(0x300);
    item.SetLightFlg(3u);
    item.SetLight(1, {0.5, 0.25, 0.125});
    item.SetLightScale(0, 0.5f);
    item.SetLightRotate(1, 30.0f, 40.0f);
    item.SetLightBeamColor(1, 0x11223344);
    // This value is set to show that it gets lost: the file has no place for it, and the item read
    // back gives 0.
    item.SetLightCoverColor(0, 0x55);
    C3DItemObject::WheelObjectInfo wheels;
    wheels.wheelType = 2;
    wheels.wheelCount = 5;
    wheels.wheelScale = 0.75;
    wheels.reserved[59] = 9;
    item.SetWheelObjectInfo(wheels);
    std::string bytes;
    item.Archive(bytes);

    EXPECT_EQ(bytes.substr(0, 4), "3dO2");
    // The second word is the length of the whole file, header and blocks together.
    EXPECT_EQ(WordAt(bytes, 4), bytes.size());
    EXPECT_EQ(WordAt(bytes, 8), 101u);
    EXPECT_EQ(bytes.substr(12, 4), BeFloat(2.5f));
    // The two angles do not stand side by side: the turn about y is at 28, the turn about x at 44.
    // Swapping them would go unnoticed if both had the same value, hence 10 and 20.
    EXPECT_EQ(bytes.substr(28, 4), BeFloat(20.0f)); // about y
    EXPECT_EQ(bytes.substr(44, 4), BeFloat(10.0f)); // about x
    EXPECT_EQ(WordAt(bytes, 48), 0x14u);
    EXPECT_EQ(WordAt(bytes, 56), 0x300u);
    EXPECT_EQ(bytes.substr(176, 4), BeFloat(40.0f));
    EXPECT_EQ(WordAt(bytes, 160), 0x11223344u);
    EXPECT_EQ(WordAt(bytes, 284), 0u);   // no icon
    EXPECT_EQ(WordAt(bytes, 288), 548u); // the scene
    const UInt32 wheelAt = WordAt(bytes, 292);
    EXPECT_EQ(bytes.substr(wheelAt, 8), "Whel" + Be32(96));
    // The 96 in the block counts its own tag and length word, so the wheel block, which comes
    // last, ends exactly with the file.
    EXPECT_EQ(wheelAt + 96, bytes.size());

    C3DItemObject& read = NewItem();
    ASSERT_TRUE(read.UnArchive(bytes));
    EXPECT_EQ(read.GetItemObjectType(), 101);
    EXPECT_EQ(read.GetScale(), 2.5);
    float x = 0, y = 0;
    read.GetRotate(x, y);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 20.0f);
    vertex v;
    read.GetLight(1, v);
    EXPECT_EQ(v.z, 0.125);
    EXPECT_EQ(read.GetLightScale(0), 0.5f);
    EXPECT_EQ(read.GetLightCoverColor(0), 0u); // not stored
    EXPECT_EQ(read.GetWheelObjectInfo().wheelScale, 0.75);
    EXPECT_EQ(read.GetWheelObjectInfo().reserved[59], 9);
    EXPECT_EQ(read.GetRailInfoFlg(), 0x7u);
    std::string again;
    read.Archive(again);
    // Equal bytes also cover the fields that have no getter check above, such as the speedometer
    // type and the control flags.
    EXPECT_EQ(again, bytes);
}

TEST_F(ItemFileTest, ZeroLightsAndChaseEyesTakeDefaults) {
    // Kind 101 is the locomotive and gets a chase eye of its own. Kind 0 takes the same light
    // defaults, but its eye stays at the zeros that were read.
    for (SInt32 kind : {101, 0}) {
        C3DItemObject& item = NewItem();
        ASSERT_TRUE(item.UnArchive(Header("3dO2", kind, 0, 0, 0)));
        EXPECT_EQ(item.GetLightScale(1), 1.0f);
        EXPECT_EQ(item.GetLightBeamColor(0), 0xFFFFFFFFu);
        vertex eye;
        item.GetCameraChaseEye(eye);
        EXPECT_EQ(eye.x, kind == 101 ? 1.5 : 0.0);
        EXPECT_EQ(eye.y, kind == 101 ? 0.25 : 0.0);
        EXPECT_EQ(item.GetC3DObject(), nullptr); // no scene block
    }
}

TEST_F(ItemFileTest, ShortOrForeignImagesAreRefusedUntouched) {
    C3DItemObject& item = NewItem();
    item.SetScale(4.0);
    // One byte less than a header is refused, and so is a whole header with an unknown code. The
    // scale of 4 must outlast both, so the reader has to decide before it changes the item.
    EXPECT_FALSE(item.UnArchive(Header("3dO2", 0, 0, 0, 0).substr(0, 547)));
    EXPECT_FALSE(item.UnArchive(Header("3dO3", 0, 0, 0, 0)));
    EXPECT_EQ(item.GetScale(), 4.0);
}

TEST_F(ItemFileTest, AnIconWithoutASceneKeepsItsBytes) {
    // An icon and wheels, no scene tree.
    const std::string wheels = "Whel" + Be32(96) + Zeros(88);
    // The icon has 19 bytes and ends at 567, where the wheels begin. With no scene offset to mark
    // its end, only the wheel offset keeps the 96 wheel bytes out of the icon.
    const std::string image = Header("3dO2", 0, 548, 0, UInt32(548 + kPng.size())) + kPng + wheels;
    C3DItemObject& read = NewItem();
    ASSERT_TRUE(read.UnArchive(image));
    std::string png;
    ASSERT_TRUE(read.GetIconPngData(png));
    EXPECT_EQ(png, kPng);
    std::string again;
    read.Archive(again);
    EXPECT_EQ(again.substr(548, kPng.size()), kPng); // written from the PNG it holds
}

TEST_F(ItemFileTest, AnOlderImageKeepsItsPngIcon) {
    // No block follows the icon here, so it runs to the end of the image.
    const std::string image = Header("3dOj", 0, 548, 0, 0) + kPng;
    C3DItemObject& item = NewItem();
    ASSERT_TRUE(item.UnArchive(image));
    std::string png;
    EXPECT_TRUE(item.GetIconPngData(png));
    EXPECT_EQ(png, kPng);
    // The bytes are kept although no picture comes of them.
    EXPECT_EQ(item.GetIconDataHandle(), nullptr);
}

TEST_F(ItemFileTest, WheelBlocksOfOtherLengthsOrTagsAreIgnored) {
    for (const std::string& block : {"Whel" + Be32(88) + Zeros(88), "Wheo" + Be32(96) + Zeros(88),
                                     std::string("Whel") + Be32(96)}) {
        std::string wheel = block;
        // A wrongly accepted block of zeros would also give wheel type 0 and hide the mistake;
        // with a 7 in it, such a block shows. The third block ends after its 8-byte head and has
        // no type to fill in.
        if (wheel.size() > 12) wheel.replace(8, 4, Be32(7)); // a wheel type of 7
        C3DItemObject& item = NewItem();
        // A bad wheel block does not make the whole read fail; the item merely keeps wheel type 0.
        ASSERT_TRUE(item.UnArchive(Header("3dO2", 0, 0, 0, 548) + wheel));
        EXPECT_EQ(item.GetWheelType(), 0);
    }
}

TEST_F(ItemFileTest, ARichItemRoundTripsByteForByte) {
    std::string scene;
    std::unique_ptr<C3DObject> tree(MakeRichTree());
    tree->Archive(scene);
    // With 19 icon bytes the scene begins at 567, and the wheel offset of 0 says that there are
    // none.
    const std::string image = Header("3dO2", 102, 548, UInt32(548 + kPng.size()), 0) + kPng + scene;
    C3DItemObject& read = NewItem();
    ASSERT_TRUE(read.UnArchive(image));
    std::string first, second;
    read.Archive(first);
    C3DItemObject& again = NewItem();
    ASSERT_TRUE(again.UnArchive(first));
    again.Archive(second);
    // The two written files are compared with each other and not with the image built above, whose
    // length word is 0 and whose zero lights are replaced by defaults on reading.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.substr(548 + kPng.size(), scene.size()), scene);
}

TEST_F(ItemFileTest, TexturesWhoseSizesCannotBeStoredAreLeftOutAndMarkThePartialLoad) {
    // A scene node holding one texture record: its sizes and nothing else.
    auto itemWith = [](SInt32 width, SInt32 height, SInt32 components) {
        const std::string texture = "PxTx" + Be32(156) + Be32(UInt32(width)) +
                                    Be32(UInt32(height)) + Be32(UInt32(components)) + Zeros(136);
        // Tag, length, version and 372 zeros make 384 bytes, the six offsets follow, and zeros
        // fill up to 528, where the texture record starts. The node's length of 684 takes in the
        // record's 156.
        std::string node = "3DOj" + Be32(528 + 156) + Be32(0x00010001) + Zeros(372);
        for (UInt32 offset : {528u, 528u, 528u, 528u, 0u, 0u})
            node += Be32(offset);
        node += Zeros(528 - node.size()) + texture;
        return Header("3dO2", 0, 0, 548, 0) + node;
    };
    // The sizes are chosen against shortcuts in the check. 0x40000000 * 2 is 2^31, one more than a
    // signed 32-bit number holds. -2 * -3 * 4 is a harmless-looking 24, so the sign of each size
    // matters. 2 * 3 * INT32_MIN wraps to 0 in 32 bits. A single zero is refused, while three
    // zeros stand for an empty texture.
    const struct {
        SInt32 width, height, components;
        bool refused;
    } cases[] = {{2, 3, 4, false},
                 {0, 0, 0, false}, // an empty texture, as the writer stores one
                 {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, true},
                 {0x40000000, 2, 1, true},
                 {0, 3, 4, true},
                 {-2, -3, 4, true},
                 {2, 3, INT32_MIN, true}};
    for (const auto& c : cases) {
        C3DItemObject& item = NewItem();
        // A refused texture does not fail the read; the loss shows only in IsPartiallyLoaded,
        // which a caller has to ask for.
        ASSERT_TRUE(item.UnArchive(itemWith(c.width, c.height, c.components))) << c.width;
        EXPECT_EQ(item.IsPartiallyLoaded(), c.refused) << c.width;
        ASSERT_NE(item.GetC3DObject(), nullptr);
        const CPixelTexture* texture = item.GetC3DObject()->GetCPixelTexture(0);
        ASSERT_NE(texture, nullptr) << "the texture keeps its place";
        EXPECT_EQ(texture->GetCol(), c.refused ? 0 : c.width) << c.width;
        // Writing the item again computes nothing from the refused sizes, and what it
        // writes reads back whole.
        std::string saved;
        item.Archive(saved);
        C3DItemObject& again = NewItem();
        ASSERT_TRUE(again.UnArchive(saved));
        // The refused texture now has zero sizes and is saved as an empty one, which counts as
        // whole, so the mark does not outlive a save.
        EXPECT_FALSE(again.IsPartiallyLoaded()) << c.width;
    }
}

TEST_F(ItemFileTest, TheFileTestLeavesTheStreamWhereItWas) {
    ScratchFolder folder;
    folder.Write("a.vn3", "3dO2 and more");
    folder.Write("b.txt", "text");
    std::FILE* stream = std::fopen(folder.PathOf("a.vn3").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    // Position 5 lies behind the four-byte code, so the test function must go back to the start to
    // see the code and then return here.
    std::fseek(stream, 5, SEEK_SET);
    EXPECT_TRUE(C3DItemObject::isC3DItemObjectFile(stream));
    EXPECT_EQ(std::ftell(stream), 5);
    std::fclose(stream);
    EXPECT_FALSE(C3DItemObject::isC3DItemObjectFile(folder.PathOf("b.txt").c_str()));
    EXPECT_FALSE(C3DItemObject::isC3DItemObjectFile(folder.PathOf("none").c_str()));
    // A named pipe is no item file, and testing it does not wait for a writer.
    ASSERT_EQ(mkfifo(folder.PathOf("pipe.vn3").c_str(), 0600), 0);
    EXPECT_FALSE(C3DItemObject::isC3DItemObjectFile(folder.PathOf("pipe.vn3").c_str()));
}

} // namespace
