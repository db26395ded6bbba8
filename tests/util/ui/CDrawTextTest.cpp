// Drawn texts and the text pane: the 'TxtP' record (and its refusal of damaged sizes),
// full-width digits in vertical writing, line counts, fixed advances, the pane's place
// inside its super view and its resource saved, loaded and removed.
#include "tests/util/ui/UtilUITest.h"

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/Text.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestGWorld.h"
#include "util/ResourceForkAccess.h"
#include "util/ui/CTextPane.h"
#include "util/ui/TxtPResource.h"

#include <bit>
#include <fstream>
#include <limits>

namespace {

constexpr size_t kHeaderSize = 332;
constexpr size_t kSlackSize = 512;

TxtPResource SampleResource() {
    TxtPResource resource;
    resource.frame = Rect{10, 20, 40, 120};
    resource.attributes.vertical = 1;
    resource.attributes.fontSize = 18.5f;
    resource.attributes.textColor = RGBColor{0x1234, 0x5678, 0x9ABC};
    resource.attributes.alignment = TextAttributeInfo::kAlignEnd;
    resource.text = "Gleis 12\rNord";
    return resource;
}

void PutU32(std::string& bytes, size_t at, UInt32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char(value >> (24 - 8 * i));
}

UInt32 GetU32(const std::string& bytes, size_t at) {
    UInt32 value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | UInt8(bytes[at + size_t(i)]);
    return value;
}

TEST(TxtPResource, FieldsSitAtTheirOffsetsAndReadBack) {
    const TxtPResource sample = SampleResource();
    const std::string bytes = WriteTxtP(sample);
    ASSERT_EQ(bytes.size(), kHeaderSize + sample.text.size() + kSlackSize);
    EXPECT_EQ(bytes.substr(0, 12), std::string("\0\0\x03\x59\0\0\x01\x4C\0\0\0\x0D", 12));
    EXPECT_EQ(bytes.substr(12, 8), std::string("\0\x0A\0\x14\0\x28\0\x78", 8));
    EXPECT_EQ(bytes.substr(20 + 256, 4), std::string("\0\0\0\1", 4)); // kept word
    EXPECT_EQ(bytes.substr(20 + 268, 4), std::string("\0\0\0\1", 4)); // vertical
    EXPECT_EQ(bytes.substr(20 + 288, 6), "\x12\x34\x56\x78\x9A\xBC");
    EXPECT_EQ(bytes.substr(20 + 304, 4), std::string("\x41\x94\0\0", 4)); // 18.5f
    EXPECT_EQ(bytes.substr(20 + 308, 2), "\xFF\xFF");
    EXPECT_EQ(bytes.substr(kHeaderSize, sample.text.size()), sample.text);
    TxtPResource read;
    ASSERT_TRUE(ReadTxtP(bytes, read));
    EXPECT_EQ(read.text, sample.text);
    EXPECT_EQ(read.attributes.fontSize, 18.5f);
    EXPECT_EQ(read.attributes.alignment, TextAttributeInfo::kAlignEnd);
    EXPECT_EQ(read.attributes.textColor.blue, 0x9ABC);
}

TEST(TxtPResource, SizesThatDisagreeAreRefused) {
    const std::string good = WriteTxtP(SampleResource());
    struct Case {
        const char* what;
        size_t at;
        UInt32 value;
    };
    for (const Case& c : {Case{"first word", 0, UInt32(good.size() + 1)}, Case{"offset", 4, 333},
                          Case{"longer text", 8, 14}, Case{"shorter text", 8, 12}, Case{"huge text", 8, 0xFFFFFFF0}}) {
        std::string bad = good;
        PutU32(bad, c.at, c.value);
        TxtPResource read;
        read.text = "kept";
        EXPECT_FALSE(ReadTxtP(bad, read)) << c.what;
        EXPECT_EQ(read.text, "kept") << c.what;
    }
    TxtPResource read;
    EXPECT_FALSE(ReadTxtP(good.substr(0, good.size() - 1), read));
    EXPECT_FALSE(ReadTxtP("", read));
}

TEST(TxtPResource, FontSizesOutsideSixteenBitsAreRefused) {
    constexpr size_t kFontSizeAt = 324;
    const std::string good = WriteTxtP(SampleResource());
    ASSERT_EQ(GetU32(good, kFontSizeAt), std::bit_cast<UInt32>(18.5f));
    const struct {
        float size;
        bool read;
    } cases[] = {{0.0f, true},
                 {32767.0f, true},
                 {32768.0f, false},
                 {-1.0f, false},
                 {1e30f, false},
                 {std::numeric_limits<float>::infinity(), false},
                 {-std::numeric_limits<float>::infinity(), false},
                 {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : cases) {
        std::string bytes = good;
        PutU32(bytes, kFontSizeAt, std::bit_cast<UInt32>(c.size));
        TxtPResource read;
        read.text = "kept";
        EXPECT_EQ(ReadTxtP(bytes, read), c.read) << c.size;
        EXPECT_EQ(read.text, c.read ? SampleResource().text : "kept") << c.size;
    }
    // Sizes scaled for drawing are held to what QuickDraw takes.
    EXPECT_EQ(FontSizeOf(18.5f), 18);
    EXPECT_EQ(FontSizeOf(1e9f), 32767);
    EXPECT_EQ(FontSizeOf(-3.0f), 0);
    EXPECT_EQ(FontSizeOf(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(TxtPResource, RandomAndMutatedBytesNeverCrashTheReader) {
    const std::string good = WriteTxtP(SampleResource());
    ByteMutator mutator(17);
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = mutator.Mutate(good);
        if (round % 3 == 0) {
            bytes.resize(random() % 1200);
            for (char& byte : bytes) byte = char(random());
        }
        TxtPResource read;
        if (ReadTxtP(bytes, read)) {
            EXPECT_EQ(read.text.size() + kHeaderSize + kSlackSize, bytes.size());
            EXPECT_TRUE(IsUsableFontSize(read.attributes.fontSize)) << round;
        }
    }
}

// Text needs the framework's application, made by the window fixture.
using CDrawTextTest = UtilUITest;

TEST_F(CDrawTextTest, VerticalTextHasFullWidthDigitsAndLinesEndAtReturns) {
    CDrawText text;
    char converted[64] = {};
    const SInt32 length = text.copyText2JpText("a12\r", 4, converted);
    EXPECT_EQ(std::string(converted, size_t(length)), "a\xEF\xBC\x91\xEF\xBC\x92\r");
    EXPECT_EQ(CDrawText::getWCharCount(converted, length), 4);

    TestGWorld port(32, 200, 200);
    SetGWorld(port.World(), nullptr);
    drawTextImageInfo two;
    text.GetTextImageInfo("ab\rcd", 5, two);
    drawTextImageInfo oneWithReturn;
    text.GetTextImageInfo("ab\r", 3, oneWithReturn);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_EQ(oneWithReturn.lineCount, 1);
    EXPECT_EQ(two.maxChars, 2);
}

TEST_F(CDrawTextTest, FixedAdvancesSpaceTheCharacters) {
    TestGWorld port(32, 200, 200);
    SetGWorld(port.World(), nullptr);
    CDrawText text;
    const SInt16 plainC = text.myTextWidth("c", 0, 1);
    text.SetTextFixedCharSpace(72, {5, 7});
    // 5 mm and 7 mm at 72 dots per inch: 14 and 20 pixels.
    EXPECT_EQ(text.myTextWidth("abc", 0, 3), 34 + plainC);
    EXPECT_EQ(text.GetResolution(), 72);
    text.ResetTextFixedCharSpace();
    EXPECT_EQ(text.GetResolution(), CDrawText::kDefaultResolution);
}

// The box of the pixels that are not white.
Rect InkBounds(const TestGWorld& port) {
    Rect ink{SInt16(32767), SInt16(32767), -1, -1};
    const Rect bounds = port.Bounds();
    for (SInt16 v = 0; v < bounds.bottom; ++v) {
        for (SInt16 h = 0; h < bounds.right; ++h) {
            if ((port.Get(h, v) & 0xFFFFFF) == 0xFFFFFF) continue;
            ink = Rect{std::min(ink.top, v), std::min(ink.left, h), std::max(ink.bottom, SInt16(v + 1)),
                       std::max(ink.right, SInt16(h + 1))};
        }
    }
    return ink;
}

TEST_F(CDrawTextTest, DigitsStandInAColumnInVerticalWritingAndInARowAcross) {
    for (const bool vertical : {true, false}) {
        TestGWorld port(32, 200, 200);
        port.Fill(0xFFFFFF);
        CDrawText text;
        TextAttributeInfo attribute;
        text.GetTextAttribute(&attribute);
        attribute.vertical = vertical ? 1 : 0;
        attribute.fontSize = 24;
        text.SetTextAttribute(&attribute);
        text.SetTextPtr("12", 2);
        text.DrawTextImage(port.World(), Point{10, SInt16(vertical ? 100 : 10)});
        const Rect ink = InkBounds(port);
        ASSERT_LT(ink.left, ink.right) << vertical;
        const SInt16 width = SInt16(ink.right - ink.left);
        const SInt16 height = SInt16(ink.bottom - ink.top);
        if (vertical) {
            EXPECT_GT(height, width * 3 / 2);
            EXPECT_LE(ink.right, 100); // right-anchored column
        } else {
            EXPECT_GT(width, height * 2 / 3);
            EXPECT_LT(height, 24);
        }
    }
}

class CTextPaneTest : public UtilUITest {
protected:
    void SetUp() override {
        UtilUITest::SetUp();
        mWindow = Build(R"({"class": "wind", "frame": [0, 40, 300, 200], "panes": [
            {"class": "view", "id": 10, "frame": [0, 0, 300, 200]}]})");
        ASSERT_NE(mWindow, nullptr);
        mView = dynamic_cast<LView*>(mWindow->FindPaneByID(10));
        mPane = new CTextPane;
        mPane->PutInside(mView);
        mWindow->Show();
    }
    LWindow* mWindow = nullptr;
    LView* mView = nullptr;
    CTextPane* mPane = nullptr;
};

TEST_F(CTextPaneTest, APaneMovedOutsideComesBackToTheInsetFrame) {
    mPane->SetTextPtr("Hello", 5);
    SDimension16 size;
    mPane->GetFrameSize(size);
    EXPECT_GT(size.width, 20);
    mPane->PlaceInSuperImageAt(500, 400, false);
    mPane->CheckInsideSuperView();
    Rect frame;
    mPane->CalcPortFrameRect(frame);
    EXPECT_EQ(frame.left, 300 - CTextPane::kInsideMargin);
    EXPECT_EQ(frame.top, 200 - CTextPane::kInsideMargin);
    // Changing the text keeps the top-left corner where it was.
    mPane->SetTextPtr("A longer text", 13);
    Rect after;
    mPane->CalcPortFrameRect(after);
    EXPECT_EQ(after.left, frame.left);
    EXPECT_EQ(after.top, frame.top);
}

TEST_F(CTextPaneTest, TheTextIsSavedLoadedAndRemovedAsAResource) {
    ScratchFolder scratch;
    std::ofstream(scratch.Path() + "/layout") << "x";
    FSSpec file;
    ASSERT_EQ(FSMakeFSSpec(scratch.Path(), "layout", &file), noErr);
    mPane->SetTextPtr("Nord 7", 6);
    ASSERT_EQ(mPane->SaveFile(file, 128, FOUR_CHAR_CODE("Vnt1"), FOUR_CHAR_CODE("Vn02")), noErr);

    auto* other = new CTextPane;
    other->PutInside(mView);
    ASSERT_EQ(other->LoadFile(file, 128), noErr);
    std::string text;
    other->GetTextStr(text);
    EXPECT_EQ(text, "Nord 7");
    EXPECT_TRUE(other->IsVisible());

    // A resource whose first word is not its size changes nothing.
    std::string bytes;
    ASSERT_EQ(LoadResorceBuffer(file, kTxtPType, 128, bytes), noErr);
    bytes[3] = char(bytes[3] + 1);
    ASSERT_EQ(SaveResorceBuffer(file, kTxtPType, 0, 0, 129, bytes.data(), SInt32(bytes.size()), nullptr), noErr);
    EXPECT_EQ(other->LoadFile(file, 129), badFileFormat);
    other->GetTextStr(text);
    EXPECT_EQ(text, "Nord 7");

    // A pane without text is hidden, and saving it removes its resource.
    mPane->ClearTextPane();
    EXPECT_FALSE(mPane->IsVisible());
    EXPECT_EQ(mPane->SaveFile(file, 128, 0, 0), noErr);
    EXPECT_EQ(LoadResorceBuffer(file, kTxtPType, 128, bytes), resNotFound);
    // Loading a missing resource clears the pane.
    EXPECT_EQ(other->LoadFile(file, 128), resNotFound);
    EXPECT_EQ(other->GetTextLength(), 0);
    EXPECT_FALSE(other->IsVisible());
}

} // namespace
