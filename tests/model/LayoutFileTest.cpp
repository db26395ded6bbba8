// The layout file: its exact bytes, the probes, and loading whole, cut and odd files.
#include "model/CVantorelDocument.h"
#include "platform/Errors.h"
#include "platform/files/CSidecar.h"
#include "platform/files/FinderInfo.h"
#include "tests/model/DocumentFixture.h"
#include "tests/model/TestBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"

#include <QDir>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Doc = CVantorelDocument;

// A texture name in its 64-byte slot.
std::string Slot(const std::string& name) {
    return name + Zeros(64 - name.size());
}

// Where the chunks of an empty layout stand, and its length.
constexpr SInt32 kTrkD = 296;
constexpr SInt32 kTrnC = 320;
constexpr SInt32 kCenv = 348;
constexpr SInt32 kTrTx = 440;
constexpr UInt32 kEmptyLength = 960;

// The file of a new 11 x 11 layout, written out field by field.
const std::string& EmptyLayoutFile() {
    static const std::string file = [] {
        std::string header = "Vn02" + Be32(kEmptyLength) + Be32(11) + Be32(11) + Be32(0) +
                             Be32(0x00020000) + Be32(kTrkD) + Be32(0) + Be32(kTrnC) + Be32(kCenv) +
                             Be32(kTrTx);
        header += Zeros(296 - header.size());
        const std::string trkd = "TrkD" + Be32(24) + Zeros(16);
        const std::string trnc = "TrnC" + Be32(28) + Be32(28) + Zeros(16);
        const std::string cenv = "Cenv" + Be32(92) + Be32(0) + Be32(0) + Be16(0x3300) +
                                 Be16(0xA900) + Be16(0x1C00) + Be16(0x3300) + Be16(0xA900) +
                                 Be16(0x1C00) + Be16(0x7FFF) + Be16(0x7FFF) + Be16(0x7FFF) +
                                 Be16(0x028F) + Be16(0x3333) + Be16(0x51EB) + Zeros(12) + Zeros(40);
        const std::string trtx = "trTx" + Be32(520) + Slot("0000.png") + Slot("1000.png") +
                                 Slot("0003.png") + Zeros(5 * 64);
        return header + trkd + trnc + cenv + trtx;
    }();
    return file;
}

// A chunk of a tag with a body.
std::string Chunk(const std::string& tag, const std::string& body) {
    return tag + Be32(UInt32(8 + body.size())) + body;
}

class LayoutFileTest : public DocumentFixture {
protected:
    Doc& NewDocument() { return *Doc::CreateCVantorelDocument(0, 0); }
};

TEST_F(LayoutFileTest, AnEmptyLayoutIsWrittenExactly) {
    Doc& doc = NewDocument();
    const std::string bytes = SavedBytes(doc, "empty.vn2");
    ASSERT_EQ(bytes.size(), kEmptyLength);
    EXPECT_EQ(bytes.substr(0, 296), EmptyLayoutFile().substr(0, 296)) << "header";
    EXPECT_EQ(bytes.substr(kTrkD, 24), EmptyLayoutFile().substr(kTrkD, 24)) << "'TrkD'";
    EXPECT_EQ(bytes.substr(kTrnC, 28), EmptyLayoutFile().substr(kTrnC, 28)) << "'TrnC'";
    EXPECT_EQ(bytes.substr(kCenv, 92), EmptyLayoutFile().substr(kCenv, 92)) << "'Cenv'";
    EXPECT_EQ(bytes.substr(kTrTx), EmptyLayoutFile().substr(kTrTx)) << "'trTx'";
    EXPECT_STREQ(doc.GetPath(), "") << "saving leaves name and path alone";
    EXPECT_EQ(
        QDir(QString::fromStdString(mFolder.Path())).entryList(QDir::Files | QDir::Hidden).size(),
        1)
        << "no temporary file stays behind";
}

TEST_F(LayoutFileTest, GridAndEnvironmentFieldsSitAtTheirOffsets) {
    Doc& doc = NewDocument();
    doc.SetSize(12, 34);
    doc.SetEnvironmentSkyType(3);
    doc.SetEnvironmentControlFlg(Doc::kEnvFog | Doc::kEnvLightOn, true);
    doc.SetEnvironmentLightPos(vertex{1.0, -2.0, 0.5});
    std::string expected = EmptyLayoutFile();
    expected.replace(8, 8, Be32(12) + Be32(34));
    expected.replace(kCenv + 8, 8, Be32(3) + Be32(0x24));
    expected.replace(kCenv + 8 + 32, 12, Be32(0x3F800000) + Be32(0xC0000000) + Be32(0x3F000000));
    EXPECT_EQ(SavedBytes(doc, "fields.vn2"), expected);
}

TEST_F(LayoutFileTest, SaveAndLoadKeepEnvironmentAndSize) {
    Doc& doc = NewDocument();
    doc.SetSize(120, 7);
    doc.SetEnvironmentSkyType(3);
    doc.SetEnvironmentControlFlg(Doc::kEnvFog | Doc::kEnvLightOn, true);
    doc.SetEnvironmentLightPos(vertex{0.25, -0.5, 0.125});
    Doc::EnvironmentInfo environment;
    doc.GetEnvironmentInfo(environment);
    environment.reserved[0] = 0x5A; // bytes this version does not know travel unchanged
    doc.SetEnvironmentInfo(&environment);
    const std::string saved = SavedBytes(doc, "layout.vn2");

    doc.New(0, 0);
    ASSERT_TRUE(doc.LoadFile(PathOf("layout.vn2").c_str(), nullptr));
    EXPECT_FALSE(doc.IsPartiallyLoaded());
    EXPECT_EQ(doc.GetCol(), 120);
    EXPECT_EQ(doc.GetRow(), 7);
    EXPECT_STREQ(doc.GetName(), "layout.vn2");
    EXPECT_EQ(std::string(doc.GetPath()), PathOf("layout.vn2"));
    EXPECT_TRUE(mRenderer.exists) << "loading makes a fresh renderer";
    EXPECT_EQ(SavedBytes(doc, "again.vn2"), saved);
}

TEST_F(LayoutFileTest, ProbesReadTheHeaders) {
    Doc& doc = NewDocument();
    doc.SetSize(40, 50);
    ASSERT_TRUE(doc.SaveFile(PathOf("a.vn2").c_str()));
    Doc::CommonHeader common;
    ASSERT_TRUE(Doc::ReadCommonHeader(PathOf("a.vn2").c_str(), common));
    EXPECT_EQ(common.tag, Doc::kSignature);
    EXPECT_EQ(common.length, kEmptyLength);
    Doc::CVantorelDocumentInfoHeader header;
    ASSERT_TRUE(Doc::ReadCVantorelDocumentInfoHeader(PathOf("a.vn2").c_str(), header));
    EXPECT_EQ(header.columns, 40);
    EXPECT_EQ(header.rows, 50);
    EXPECT_EQ(header.chunkOffset[Doc::kChunkEnvironment], kCenv);
    EXPECT_EQ(header.chunkOffset[Doc::kChunkTrack], kTrkD);
    EXPECT_EQ(header.chunkOffset[Doc::kChunkLandscape], 0u);
    EXPECT_EQ(header.chunkOffset[Doc::kChunkTrains], kTrnC);

    struct Case {
        const char* what;
        std::string bytes;
        bool isLayout;
        bool readsCommonHeader;
    };
    const Case cases[] = {
        {"older format", "MaiW" + Zeros(20), true, true},
        {"3 bytes", "Vn0", false, false},
        {"signature only", "Vn02", true, false},
        {"something else", "PNG image data", false, true},
    };
    for (const Case& c : cases) {
        WriteBytes("probe", c.bytes);
        EXPECT_EQ(Doc::IsVantorelDocument(PathOf("probe").c_str()), c.isLayout) << c.what;
        EXPECT_EQ(Doc::ReadCommonHeader(PathOf("probe").c_str(), common), c.readsCommonHeader)
            << c.what;
        EXPECT_FALSE(Doc::ReadCVantorelDocumentInfoHeader(PathOf("probe").c_str(), header))
            << c.what;
    }
    EXPECT_FALSE(Doc::IsVantorelDocument(nullptr));
    EXPECT_FALSE(Doc::IsVantorelDocument(PathOf("missing").c_str()));
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_FALSE(Doc::readFile(PathOf("missing").c_str(), buffer, 4));
    EXPECT_EQ(std::string(buffer, 4), Zeros(4)) << "the buffer is zeroed first";
    EXPECT_FALSE(Doc::readFile(PathOf("probe").c_str(), nullptr, 4));
}

TEST_F(LayoutFileTest, RefusedFilesLeaveTheDocumentAsItWas) {
    std::string badGrid = EmptyLayoutFile();
    badGrid.replace(8, 4, Be32(1000));
    std::string zeroRows = EmptyLayoutFile();
    zeroRows.replace(12, 4, Be32(0));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"older format", "MaiW" + EmptyLayoutFile().substr(4)},
        {"header cut short", EmptyLayoutFile().substr(0, 295)},
        {"1000 columns", badGrid},
        {"0 rows", zeroRows},
    };
    Doc& doc = NewDocument();
    doc.SetSize(30, 40);
    const int renderers = mRenderer.created;
    for (const Case& c : cases) {
        WriteBytes("refused.vn2", c.bytes);
        EXPECT_FALSE(doc.LoadFile(PathOf("refused.vn2").c_str(), nullptr)) << c.what;
        EXPECT_EQ(doc.GetCol(), 30) << c.what;
        EXPECT_EQ(doc.GetRow(), 40) << c.what;
        EXPECT_STREQ(doc.GetPath(), "") << c.what;
    }
    EXPECT_EQ(mRenderer.created, renderers) << "the world was never cleared";
    EXPECT_FALSE(doc.LoadFile(PathOf("missing.vn2").c_str(), nullptr));
    EXPECT_FALSE(doc.LoadFile(nullptr, nullptr));
}

// The progress reports of one load.
std::vector<std::pair<SInt32, SInt32>> sProgress;
std::string sProgressName;
void RecordProgress(SInt32 done, SInt32 total, char const* name) {
    sProgress.emplace_back(done, total);
    sProgressName = name;
}

TEST_F(LayoutFileTest, UnknownChunksAreSkippedAndProgressEndsAtTheTotal) {
    // An unknown chunk between the environment and the terrain textures, and the sky type
    // changed, so that reading on past the unknown chunk shows.
    std::string file = EmptyLayoutFile();
    file.replace(kCenv + 8, 4, Be32(2));
    file.replace(kCenv + 8 + 8 + 2, 2, Be16(0x1234)); // green of landscape colour 1
    file.insert(kTrTx, Chunk("Xtra", "unknown body"));
    file.replace(4, 4, Be32(UInt32(file.size())));
    file.replace(40, 4, Be32(kTrTx + 20));
    WriteBytes("extra.vn2", file);

    Doc& doc = NewDocument();
    sProgress.clear();
    ASSERT_TRUE(doc.LoadFile(PathOf("extra.vn2").c_str(), RecordProgress));
    EXPECT_FALSE(doc.IsPartiallyLoaded());
    EXPECT_EQ(doc.GetEnvironmentSkyType(), 2);
    RGBColor c[4];
    doc.GetEnvironmentLandscapeColor(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(c[0].green, 0x1234);

    const SInt32 total = SInt32(file.size());
    const std::vector<std::pair<SInt32, SInt32>> expected = {
        {kTrkD + 24, total}, {kCenv, total},  {kTrTx, total},
        {kTrTx + 20, total}, {total, total}, {total, total}};
    EXPECT_EQ(sProgress, expected);
    EXPECT_EQ(sProgressName, "extra.vn2");
}

TEST_F(LayoutFileTest, DamagedChunksKeepWhatWasReadAndReportAPartialLoad) {
    const std::string& whole = EmptyLayoutFile();
    std::string shortCenv = "Cenv" + Be32(20) + Zeros(12);
    std::string bigSky = whole;
    bigSky.replace(kCenv + 8, 4, Be32(7)); // the environment read before the damage
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut in the last chunk", bigSky.substr(0, whole.size() - 100)},
        {"trailing bytes shorter than a frame", bigSky + "abc"},
        {"length below 8", bigSky + "Xtra" + Be32(7)},
        {"length past the end", bigSky + "Xtra" + Be32(0xFFFFFFF0) + "tiny"},
        {"environment chunk too short", bigSky + shortCenv},
    };
    Doc& doc = NewDocument();
    for (const Case& c : cases) {
        doc.New(0, 0);
        WriteBytes("damaged.vn2", c.bytes);
        EXPECT_TRUE(doc.LoadFile(PathOf("damaged.vn2").c_str(), nullptr)) << c.what;
        EXPECT_TRUE(doc.IsPartiallyLoaded()) << c.what;
        EXPECT_EQ(doc.GetEnvironmentSkyType(), 7) << c.what;
    }
    doc.New(0, 0);
    EXPECT_FALSE(doc.IsPartiallyLoaded()) << "a new layout is whole";
}

TEST_F(LayoutFileTest, TerrainTextureNamesAreTerminatedInTheirSlots) {
    std::string file = EmptyLayoutFile();
    file.replace(kTrTx + 8, 64, std::string(64, 'q')); // no terminator in slot 0
    WriteBytes("names.vn2", file);
    Doc& doc = NewDocument();
    ASSERT_TRUE(doc.LoadFile(PathOf("names.vn2").c_str(), nullptr));
    Doc::TerrainTextureInfo textures;
    doc.GetTerrainTexture(textures);
    EXPECT_EQ(textures.SlotName(0), "0000.png") << "no such texture: the default";
}

TEST_F(LayoutFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    Doc& doc = NewDocument();
    // The destination is a folder that cannot be replaced by a file.
    ASSERT_TRUE(QDir(QString::fromStdString(mFolder.Path())).mkpath("taken.vn2/inside"));
    EXPECT_FALSE(doc.SaveFile(PathOf("taken.vn2").c_str()));
    EXPECT_TRUE(QDir(QString::fromStdString(PathOf("taken.vn2/inside"))).exists());
    EXPECT_EQ(
        QDir(QString::fromStdString(mFolder.Path())).entryList(QDir::Files | QDir::Hidden).size(),
        0);

    EXPECT_FALSE(doc.SaveFile(PathOf("no-such-folder/a.vn2").c_str()));
    EXPECT_FALSE(doc.SaveFile(nullptr));

    // A write that fails part-way, after the header and 'Cenv', leaves the old file whole.
    WriteBytes("old.vn2", "old contents");
    {
        StFileSizeLimit limit(500);
        EXPECT_FALSE(doc.SaveFile(PathOf("old.vn2").c_str()));
    }
    EXPECT_EQ(ReadBytes("old.vn2"), "old contents");
    EXPECT_EQ(
        QDir(QString::fromStdString(mFolder.Path())).entryList(QDir::Files | QDir::Hidden).size(),
        1);

    ASSERT_TRUE(doc.SaveFile(PathOf("old.vn2").c_str()));
    EXPECT_EQ(ReadBytes("old.vn2"), EmptyLayoutFile()) << "a save replaces the whole file";
}

TEST_F(LayoutFileTest, AFramedSaveReplacesDataTypeAndSidecarTogetherOrNothing) {
    Doc& doc = NewDocument();
    constexpr OSType kCreator = FOUR_CHAR_CODE("Vntr");
    constexpr UInt32 kStampType = FOUR_CHAR_CODE("stmp");
    // The caller's addition to the sidecar: an entry of its own, or a failure.
    const auto framing = [&](OSErr result) {
        Doc::FileFraming framing;
        framing.type = Doc::kSignature;
        framing.creator = kCreator;
        framing.addToSidecar = [result](const FSSpec& file) {
            return result != noErr ? result : CSidecar::SetEntry(file, kStampType, "stamped");
        };
        return framing;
    };
    WriteBytes("old.vn2", "old contents");
    FSSpec old;
    ASSERT_EQ(FSPathMakeFSSpec(PathOf("old.vn2"), &old), noErr);
    ASSERT_EQ(CSidecar::SetEntry(old, kStampType, "the old stamp"), noErr);
    const QStringList before =
        QDir(QString::fromStdString(mFolder.Path())).entryList(QDir::Files | QDir::Hidden);

    // The stamp cannot be written: neither the data nor the sidecar changes.
    EXPECT_FALSE(doc.SaveFramedFile(PathOf("old.vn2").c_str(), framing(ioErr)));
    EXPECT_EQ(doc.GetLastError(), ioErr);
    CAppleDouble sidecar;
    ASSERT_EQ(CSidecar::Read(old, sidecar), noErr);
    ASSERT_NE(sidecar.Find(kStampType), nullptr);
    EXPECT_EQ(*sidecar.Find(kStampType), "the old stamp");
    EXPECT_EQ(ReadBytes("old.vn2"), "old contents");
    EXPECT_EQ(QDir(QString::fromStdString(mFolder.Path())).entryList(QDir::Files | QDir::Hidden), before);

    ASSERT_TRUE(doc.SaveFramedFile(PathOf("old.vn2").c_str(), framing(noErr)));
    EXPECT_EQ(ReadBytes("old.vn2"), EmptyLayoutFile());
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(old, &info), noErr);
    EXPECT_EQ(info.fdType, Doc::kSignature);
    EXPECT_EQ(info.fdCreator, kCreator);
    ASSERT_EQ(CSidecar::Read(old, sidecar), noErr);
    ASSERT_NE(sidecar.Find(kStampType), nullptr);
    EXPECT_EQ(*sidecar.Find(kStampType), "stamped");
    EXPECT_EQ(QDir(QString::fromStdString(mFolder.Path())).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(LayoutFileTest, EachFailedLoadOrSaveLeavesItsOwnError) {
    std::string badGrid = EmptyLayoutFile();
    badGrid.replace(8, 4, Be32(1000));
    ASSERT_TRUE(QDir(QString::fromStdString(mFolder.Path())).mkpath("folder.vn2"));
    ASSERT_EQ(mkfifo(PathOf("pipe.vn2").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::string bytes; // none: the file is made above or missing
        OSErr err;
    } loads[] = {
        {"older.vn2", "MaiW" + EmptyLayoutFile().substr(4), badFileFormat},
        {"cut.vn2", EmptyLayoutFile().substr(0, 295), badFileFormat},
        {"grid.vn2", badGrid, paramErr},
        {"missing.vn2", "", fnfErr},
        {"folder.vn2", "", notAFileErr},
        {"pipe.vn2", "", notAFileErr}, // refused, not waited on for ever
    };
    Doc& doc = NewDocument();
    for (const auto& load : loads) {
        if (!load.bytes.empty()) WriteBytes(load.name, load.bytes);
        EXPECT_FALSE(doc.LoadFile(PathOf(load.name).c_str(), nullptr)) << load.name;
        EXPECT_EQ(doc.GetLastError(), load.err) << load.name;
    }
    WriteBytes("damaged.vn2", EmptyLayoutFile() + "Xtra" + Be32(7));
    EXPECT_TRUE(doc.LoadFile(PathOf("damaged.vn2").c_str(), nullptr));
    EXPECT_EQ(doc.GetLastError(), badFileFormat) << "a partial load says why";

    // The probes refuse the pipe as well, without blocking.
    Doc::CommonHeader frame;
    Doc::CVantorelDocumentInfoHeader header;
    char first[4];
    EXPECT_FALSE(Doc::IsVantorelDocument(PathOf("pipe.vn2").c_str()));
    EXPECT_FALSE(Doc::ReadCommonHeader(PathOf("pipe.vn2").c_str(), frame));
    EXPECT_FALSE(Doc::ReadCVantorelDocumentInfoHeader(PathOf("pipe.vn2").c_str(), header));
    EXPECT_FALSE(Doc::readFile(PathOf("pipe.vn2").c_str(), first, sizeof first));

    {
        StFileSizeLimit limit(500); // the place fills up part-way
        EXPECT_FALSE(doc.SaveFile(PathOf("full.vn2").c_str()));
        EXPECT_EQ(doc.GetLastError(), fsDataTooBigErr);
    }
    ASSERT_TRUE(QDir(QString::fromStdString(mFolder.Path())).mkpath("readonly"));
    ASSERT_EQ(chmod(PathOf("readonly").c_str(), 0555), 0);
    EXPECT_TRUE(RunUnprivileged([&] {
        return !doc.SaveFile(PathOf("readonly/a.vn2").c_str()) && doc.GetLastError() == permErr;
    }));
    ASSERT_TRUE(doc.SaveFile(PathOf("good.vn2").c_str()));
    EXPECT_EQ(doc.GetLastError(), noErr);
    ASSERT_TRUE(doc.LoadFile(PathOf("good.vn2").c_str(), nullptr));
    EXPECT_EQ(doc.GetLastError(), noErr);
}

} // namespace
