// The layout document: its defaults, grid sizes, flags, environment, terrain texture
// choice and what it asks of the renderer.
#include "model/CVantorelDocument.h"
#include "platform/Endian.h"
#include "platform/RecordFields.h"
#include "platform/bundle/AppBundle.h"
#include "tests/model/DocumentFixture.h"

#include <QDir>

#include <cstring>

namespace {

using Doc = CVantorelDocument;

// The tests create the single layout document, change it through its setters and read the result
// back, with a recording hook in the renderer's place. At most one document exists at a time, and
// several static calls also have to work without one. Sizes, flags, environment and texture names
// each have their own rule for unacceptable input: keep the old value, use a default or ignore the
// request. One test needs no document and checks the byte layout of the saved preference block.
bool SameColor(const RGBColor& a, const RGBColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class DocumentTest : public DocumentFixture {};

TEST_F(DocumentTest, NewDocumentHasTheDefaults) {
    // Zero for either size asks for the preference default, 11.
    Doc* doc = Doc::CreateCVantorelDocument(0, 0);
    ASSERT_EQ(doc, Doc::GetCVantorelDocument());
    EXPECT_EQ(doc->GetCol(), 11);
    EXPECT_EQ(doc->GetRow(), 11);
    EXPECT_STREQ(doc->GetName(), "");
    EXPECT_STREQ(doc->GetPath(), "");

    RGBColor c[4];
    doc->GetEnvironmentLandscapeColor(c[0], c[1], c[2], c[3]);
    EXPECT_TRUE(SameColor(c[0], RGBColor{0x3300, 0xA900, 0x1C00}));
    EXPECT_TRUE(SameColor(c[1], RGBColor{0x3300, 0xA900, 0x1C00}));
    EXPECT_TRUE(SameColor(c[2], RGBColor{0x7FFF, 0x7FFF, 0x7FFF}));
    EXPECT_TRUE(SameColor(c[3], RGBColor{0x028F, 0x3333, 0x51EB}));
    EXPECT_EQ(doc->GetEnvironmentSkyType(), 0);

    Doc::TerrainTextureInfo textures;
    doc->GetTerrainTexture(textures);
    EXPECT_EQ(textures.SlotName(0), "0000.png");
    EXPECT_EQ(textures.SlotName(1), "1000.png");
    EXPECT_EQ(textures.SlotName(2), "0003.png");
    for (int slot = 3; slot < Doc::TerrainTextureInfo::kSlotCount; ++slot)
        EXPECT_EQ(textures.SlotName(slot), "");

    Doc::PreferenceData preferences;
    doc->GetPreferenceData(preferences);
    EXPECT_EQ(preferences.flags, 0u);
    EXPECT_EQ(preferences.trainSpeed, 10);
    EXPECT_TRUE(SameColor(preferences.GetBackgroundColor(), RGBColor{0x0000, 0x6600, 0x0000}));
    // Entry 4 is the one marked as a modifier key; its code 1 is therefore not read in the same
    // way as the others.
    const UInt32 keys[] = {87, 83, 28, 29, 1, 65, 68, 88, 90};
    for (int i = 0; i < Doc::PreferenceData::kKeyCount; ++i) {
        EXPECT_EQ(doc->GetPreferenceDataKeyInfo()[i].code, keys[i]) << i;
        EXPECT_EQ(doc->GetPreferenceDataKeyInfo()[i].modifier, i == 4 ? 1 : 0) << i;
    }

    // A second request returns the existing document and ignores its sizes, so 20 and 30 have no
    // effect.
    EXPECT_EQ(Doc::CreateCVantorelDocument(20, 30), doc) << "one document at most";
    EXPECT_EQ(doc->GetCol(), 11);
}

// The block is stored in layout files, so moving a field would make existing files read wrongly.
// Key entries take 16 bytes each from offset 24: entry 4 starts at 24 + 64 = 88 with its modifier
// at 92, and the nine entries end at 24 + 144 = 168. The remaining 232 bytes fill the block up to
// 400.
TEST(PreferenceData, TheDefaultBlockHasItsFieldsAtTheirOffsets) {
    Doc::PreferenceData preferences;
    Doc::GetDefaultPreferenceData(preferences);
    std::string bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, preferences);
    writer.Flush();
    ASSERT_EQ(bytes.size(), 400u);
    auto word = [&](std::size_t at) { return endian::Load32(bytes.data() + at); };
    EXPECT_EQ(word(0), 0u) << "flags";
    EXPECT_EQ(word(4), 0x00660000u) << "background colour";
    EXPECT_EQ(word(8), 10u) << "train speed";
    EXPECT_EQ(word(12), 11u) << "columns";
    EXPECT_EQ(word(16), 11u) << "rows";
    EXPECT_EQ(word(24), 87u) << "forward: W";
    EXPECT_EQ(word(24 + 4 * 16), 1u) << "run: shift";
    EXPECT_EQ(word(24 + 4 * 16 + 4), 1u) << "run is a modifier entry";
    EXPECT_EQ(word(24 + 8 * 16), 90u) << "crouch: Z";
    EXPECT_EQ(bytes.substr(168), std::string(232, '\0'));

    bytes[399] = 7; // a byte this version does not know travels unchanged
    Doc::PreferenceData read;
    ByteReader reader(bytes);
    ASSERT_TRUE(ReadRecord(reader, read));
    std::string again;
    ByteWriter rewriter(again);
    WriteRecord(rewriter, read);
    rewriter.Flush();
    EXPECT_EQ(again, bytes);
    // One byte short of 400 is a failure; the block has no shorter form that would be accepted.
    ByteReader shorter(bytes.data(), 399);
    EXPECT_FALSE(ReadRecord(shorter, read));
}

TEST_F(DocumentTest, SizesOutsideOneTo999AreNotTaken) {
    Doc* doc = Doc::CreateCVantorelDocument(0, 0);
    // Both values lie just outside the range, and the old size stays. They are not clamped to 1
    // and 999.
    doc->SetSize(0, 1000);
    EXPECT_EQ(doc->GetCol(), 11);
    EXPECT_EQ(doc->GetRow(), 11);
    doc->SetSize(999, 1);
    SInt32 columns = 0;
    SInt32 rows = 0;
    doc->GetSize(columns, rows);
    EXPECT_EQ(columns, 999);
    EXPECT_EQ(rows, 1);
    const SRect32 frame = doc->GetFrameRect();
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    // 999 * 40 = 39960 is above 32767, the largest signed 16-bit value, so the frame needs the
    // 32-bit rectangle.
    EXPECT_EQ(frame.right, 39960) << "999 cells of 40 pixels pass 16 bits";
    EXPECT_EQ(frame.bottom, 40);

    // New judges each axis separately: the row 5 is taken although the column is refused. The
    // column was 999 before, so 11 shows that the default is used and not the previous size,
    // unlike in SetSize.
    doc->New(1000, 5);
    EXPECT_EQ(doc->GetCol(), 11) << "the preference default replaces 1000";
    EXPECT_EQ(doc->GetRow(), 5);
}

TEST_F(DocumentTest, FlagMasksAndRendererType) {
    EXPECT_EQ(Doc::GetRendererType(), Doc::kRendererOpenGL) << "no document";
    Doc* doc = Doc::CreateCVantorelDocument(0, 0);
    EXPECT_FALSE(doc->GetPreferenceDataFlg(0x1400));
    doc->SetPreferenceDataFlg(0x1000, true);
    // A mask with several bits asks whether at least one is set: 0x1400 covers 0x1000 and 0x400,
    // and 0x1000 alone is enough.
    EXPECT_TRUE(doc->GetPreferenceDataFlg(0x1400));
    doc->SetPreferenceDataFlg(0x1000, false);
    // The renderer type lives in the preference flags: none sets bit 0x400, and OpenGL clears it
    // again.
    Doc::SetRendererType(Doc::kRendererNone);
    EXPECT_EQ(doc->GetPreferenceDataFlg(), 0x400u);
    EXPECT_EQ(Doc::GetRendererType(), Doc::kRendererNone);
    Doc::SetRendererType(static_cast<Doc::eRendererType>(2));
    EXPECT_EQ(doc->GetPreferenceDataFlg(), 0x400u) << "an unknown type changes nothing";
    Doc::SetRendererType(Doc::kRendererOpenGL);
    EXPECT_EQ(doc->GetPreferenceDataFlg(), 0u);

    doc->SetEnvironmentControlFlg(Doc::kEnvFog | Doc::kEnvLightOn, true);
    // Clearing one flag leaves its neighbour: light-on remains and by itself satisfies the two-bit
    // mask below.
    doc->SetEnvironmentControlFlg(Doc::kEnvFog, false);
    EXPECT_TRUE(doc->GetEnvironmentControlFlg(Doc::kEnvLightOn | Doc::kEnvNoWater));
    EXPECT_FALSE(doc->GetEnvironmentControlFlg(Doc::kEnvFog));
}

TEST_F(DocumentTest, LightPositionIsKeptAs32BitFloats) {
    Doc* doc = Doc::CreateCVantorelDocument(0, 0);
    doc->SetEnvironmentLightPos(vertex{1.1, 2.2, 3.3});
    vertex position;
    doc->GetEnvironmentLightPos(position);
    // The value passes through a 32-bit float, so 1.1 comes back as about 1.10000002. Comparing
    // with the plain double 1.1 would fail.
    EXPECT_EQ(position.x, double(1.1f));
    EXPECT_EQ(position.y, double(2.2f));
    EXPECT_EQ(position.z, double(3.3f));
}

TEST_F(DocumentTest, ClearDisposesTheRendererAndMakesAFreshOneOnRequest) {
    Doc* doc = Doc::CreateCVantorelDocument(0, 0);
    EXPECT_FALSE(mRenderer.exists) << "the document makes no renderer by itself";
    doc->Clear(true);
    EXPECT_TRUE(mRenderer.exists);
    doc->Clear(true);
    // The recording hook ignores a create call while a renderer exists, so a count of 2 proves
    // that the old one was disposed first.
    EXPECT_EQ(mRenderer.created, 2) << "a fresh renderer each time";
    doc->Clear(false);
    EXPECT_FALSE(mRenderer.exists);
    // New brings a renderer back after Clear(false) has left none.
    doc->New(0, 0);
    EXPECT_TRUE(mRenderer.exists);
    Doc::DisposeCVantorelDocument();
    EXPECT_FALSE(mRenderer.exists) << "the destructor clears the world";
    EXPECT_EQ(Doc::GetCVantorelDocument(), nullptr);
}

// Terrain textures are chosen among the files of the resource folder "Texture".
class TerrainTextureTest : public DocumentFixture {
protected:
    // The folder has to exist and be set as resource folder before a test creates a document or
    // chooses textures, since names are looked up there.
    void SetUp() override {
        DocumentFixture::SetUp();
        ASSERT_TRUE(QDir(QString::fromStdString(mFolder.Path())).mkpath("Texture"));
        AppBundle::SetResourceFolder(mFolder.Path());
    }
    // The resource folder is a static setting that would otherwise still point to this test's
    // scratch folder in later tests.
    void TearDown() override {
        AppBundle::SetResourceFolder("");
        DocumentFixture::TearDown();
    }
    // Three letters are enough as content: the choice depends on the file being there, not on a
    // readable picture.
    void AddTexture(const std::string& name) { WriteBytes("Texture/" + name, "png"); }
};

TEST_F(TerrainTextureTest, MissingFilesFallBackToTheirSlotsDefault) {
    AddTexture("grass.png");
    AddTexture("rock.png");
    Doc* doc = Doc::CreateCVantorelDocument(0, 0);
    // The hook counts dropped textures only while a renderer exists, and creating the document
    // makes none.
    doc->Clear(true);
    Doc::TerrainTextureInfo chosen;
    chosen.SetSlotName(0, "grass.png");
    chosen.SetSlotName(1, "missing.png");
    chosen.SetSlotName(2, "rock.png");
    chosen.SetSlotName(3, "rock.png");
    doc->SetTerrainTexture(chosen);

    Doc::TerrainTextureInfo textures;
    doc->GetTerrainTexture(textures);
    EXPECT_EQ(textures.SlotName(0), "grass.png");
    // The fallback name is used without a file of that name in the folder, so a default is not
    // looked up itself.
    EXPECT_EQ(textures.SlotName(1), "1000.png");
    EXPECT_EQ(textures.SlotName(2), "rock.png");
    // The file for slot 3 exists, so this slot stays empty because of its index and not because of
    // a missing file.
    EXPECT_EQ(textures.SlotName(3), "") << "slots 3 to 7 are not taken";
    EXPECT_EQ(mRenderer.disposedTextures, 1) << "the renderer drops its ground textures";
}

TEST_F(TerrainTextureTest, ANameFillingItsWholeSlotEndsAtItsLastByte) {
    const std::string longest(Doc::TerrainTextureInfo::kSlotSize - 1, 'x');
    AddTexture(longest);
    Doc* doc = Doc::CreateCVantorelDocument(0, 0);
    Doc::TerrainTextureInfo chosen;
    // All kSlotSize bytes are filled, so reading up to a terminator would run into the next slot.
    // Cut at the last byte, the name has kSlotSize - 1 characters and matches the file added
    // above; a wrong cut would fall back to the default.
    std::memset(chosen.name[0], 'x', Doc::TerrainTextureInfo::kSlotSize); // no terminator
    chosen.SetSlotName(1, "1000.png");
    chosen.SetSlotName(2, "0003.png");
    doc->SetTerrainTexture(chosen);

    Doc::TerrainTextureInfo textures;
    doc->GetTerrainTexture(textures);
    EXPECT_EQ(textures.SlotName(0), longest);
    EXPECT_EQ(textures.name[0][Doc::TerrainTextureInfo::kSlotSize - 1], '\0');
}

} // namespace
