// The imported model registry and the 'glMF' record: loading once per path, suffixes,
// exact record bytes, round trips, and records that must be refused.
#include "items3d/import/GLModel.h"
#include "items3d/import/GLModelData.h"
#include "platform/ByteWriter.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

const std::string kCube = importtest::kColladaModels + "/cube_triangulate.dae";

// The record built field by field, apart from the writer.
std::string ExpectedRecord(UInt32 type, const std::string& name, const std::string& data,
                           UInt32 tag = 0x676C4D46, SInt32 offset = 300) {
    std::string bytes;
    ByteWriter w(bytes);
    w.WriteU32(tag);
    // The fixed part is 300 bytes: three words (12), the name field (256), offset and size (8) and
    // 24 zeros. This total does not follow the offset argument, so a test can make the two
    // disagree.
    w.WriteU32(static_cast<UInt32>(300 + data.size()));
    w.WriteU32(type);
    // At most 255 characters are kept, so the 256-byte field ends in at least one zero. A name of
    // 300 characters loses its last 45.
    std::string field = name.substr(0, 255);
    field.resize(256, '\0');
    w.WriteBytes(field);
    w.WriteS32(offset);
    w.WriteU32(static_cast<UInt32>(data.size()));
    w.WriteZeros(24);
    w.WriteBytes(data);
    return bytes;
}

TEST(GLModelDataTest, LoadsOncePerPathAndAgainAfterTheModelGoes) {
    ScratchFolder folder;
    fs::copy_file(kCube, folder.PathOf("cube.dae"));
    const std::string path = folder.PathOf("cube.dae");
    GLModel* model = GLModelData::getGLModel(path.c_str());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(GLModelData::getGLModel(path.c_str()), model);
    // Registering under a path that is already taken returns 0, even for the same model.
    EXPECT_EQ(GLModelData::registerGLModel(path.c_str(), model), 0);
    // The caller deletes the model, and that must also remove its registry entry; otherwise the
    // next load of the path would return a dangling pointer.
    delete model;
    EXPECT_EQ(GLModelData::registry().count(path), 0u);
    std::unique_ptr<GLModel> again(GLModelData::getGLModel(path.c_str()));
    EXPECT_NE(again, nullptr);
}

TEST(GLModelDataTest, SuffixesAndUnreadableFiles) {
    ScratchFolder folder;
    // A readable model under an upper-case suffix: since the content is good, only the suffix can
    // be the reason for the null expected below. Suffixes are thus compared with regard to case.
    fs::copy_file(kCube, folder.PathOf("cube.DAE"));
    folder.Write("pack.KMZ", "x");
    folder.Write("bad.dae", "<COLLADA>");
    for (const char* name : {"cube.DAE", "pack.KMZ", "missing.dae", "bad.dae", "model.obj"})
        EXPECT_EQ(GLModelData::getGLModel(folder.PathOf(name).c_str()), nullptr) << name;
    EXPECT_EQ(GLModelData::getGLModel(nullptr), nullptr);
}

TEST(GLModelDataTest, MinMaxIsTheBoxAsDrawn) {
    ScratchFolder folder;
    const std::string quad =
        importtest::ColladaDocument(importtest::ColladaGeometry(
            {{"pos", "3:1 2 3  5 4 9"}},
            "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/><p>0 1 0</p>", 1) +
            importtest::ColladaSceneInstancingGeo(), "Z_UP");
    folder.Write("z.dae", quad);
    std::unique_ptr<GLModel> model(GLModelData::getGLModel(folder.PathOf("z.dae").c_str()));
    ASSERT_NE(model, nullptr);
    // Starting values outside the expected box: a function that merely widened the given limits
    // would leave 7 in places, such as the largest x, which must be 2.
    vertex min{7, 7, 7}, max{7, 7, 7};
    GLModelData::GetMinMaxVertex(model.get(), min, max);
    // Centred in x and the file's y, the file's z up: x 1..5, y 2..4, z 3..9.
    EXPECT_EQ((std::vector<double>{min.x, min.y, min.z}), (std::vector<double>{-2, 3, -1}));
    // Worked out from the file: x less its centre 3 runs from -2 to 2, the drawn y is the file's z
    // from 3 to 9, not centred, and the drawn z is the file's y less 3 with its sign turned, from
    // -1 to 1.
    EXPECT_EQ((std::vector<double>{max.x, max.y, max.z}), (std::vector<double>{2, 9, 1}));
    GLModel empty;
    GLModelData::GetMinMaxVertex(&empty, min, max);
    // A model without geometry yields zeros in place of the limits left from the call before.
    EXPECT_EQ((std::vector<double>{min.x, max.y}), (std::vector<double>{0, 0}));
    // No result is checked; a null model only has to return without a crash.
    GLModelData::GetMinMaxVertex(nullptr, min, max);
}

TEST(GLModelRecordTest, BytesAreExactAndRoundTrip) {
    const std::string data = importtest::ReadFileBytes(kCube);
    std::string record;
    ASSERT_EQ(GLModelData::Archive(GLModelData::FileType_collada, kCube.c_str(), record), 1);
    // The record holds the bare file name, not the folder it was read from, followed by the file's
    // bytes.
    EXPECT_EQ(record, ExpectedRecord(0x64616520, "cube_triangulate.dae", data));

    SInt32 type = 0;
    std::string name, path;
    GLModel* model = nullptr;
    ASSERT_EQ(GLModelData::UnArchive(record, type, name, model, path), 1);
    std::unique_ptr<GLModel> owned(model);
    EXPECT_EQ(type, GLModelData::FileType_collada);
    EXPECT_EQ(name, "cube_triangulate.dae");
    std::string again;
    // The path returned by UnArchive leads to a file with the stored content. Archiving it again
    // must give the same bytes, which proves that both its name and its data survived.
    ASSERT_EQ(GLModelData::Archive(type, path.c_str(), again), 1);
    EXPECT_EQ(again, record);

    std::string longName;
    // This form takes name and data directly instead of reading a file.
    ASSERT_EQ(GLModelData::Archive(GLModelData::FileType_kmz, std::string(300, 'n'), "d", longName), 1);
    EXPECT_EQ(longName, ExpectedRecord(0x6B6D7A20, std::string(300, 'n'), "d"));
    std::string untouched = "keep";
    // An empty name or empty data makes Archive return 0 and leave the output string as it was.
    EXPECT_EQ(GLModelData::Archive(0, "", "d", untouched), 0);
    EXPECT_EQ(GLModelData::Archive(0, "n", "", untouched), 0);
    EXPECT_EQ(untouched, "keep");
}

TEST(GLModelRecordTest, EqualNamesOfDifferentFilesGetTheirOwnModels) {
    const std::string cube = importtest::ReadFileBytes(kCube);
    const std::string sphere = importtest::ReadFileBytes(importtest::kColladaModels + "/sphere_triangulate.dae");
    std::string a, b;
    GLModelData::Archive(GLModelData::FileType_collada, "model.dae", cube, a);
    GLModelData::Archive(GLModelData::FileType_collada, "model.dae", sphere, b);
    SInt32 type;
    std::string name, pathA, pathB, pathA2;
    GLModel *modelA = nullptr, *modelB = nullptr, *modelA2 = nullptr;
    ASSERT_EQ(GLModelData::UnArchive(a, type, name, modelA, pathA), 1);
    ASSERT_EQ(GLModelData::UnArchive(b, type, name, modelB, pathB), 1);
    // The first record once more, after another of the same name: it must find its own model
    // again, so name alone cannot decide which model is returned.
    ASSERT_EQ(GLModelData::UnArchive(a, type, name, modelA2, pathA2), 1);
    EXPECT_NE(modelA, modelB);
    EXPECT_EQ(modelA, modelA2);
    EXPECT_EQ(importtest::ReadFileBytes(pathA), cube);
    EXPECT_EQ(importtest::ReadFileBytes(pathB), sphere);
    // Two deletes for three results: modelA2 is the same pointer as modelA, and deleting it as
    // well would free the model twice.
    delete modelA;
    delete modelB;
}

TEST(GLModelRecordTest, BadRecordsAreRefused) {
    const std::string cube = importtest::ReadFileBytes(kCube);
    const UInt32 dae = 0x64616520;
    struct Case {
        const char* what;
        std::string record;
        bool accepted;
    };
    // The data begins one byte late while its size is unchanged, so it would end one byte past the
    // record. The later case of 299 errs the other way and points into the 300-byte fixed part.
    std::string bigOffset = ExpectedRecord(dae, "c.dae", cube, 0x676C4D46, 301);
    // The first case is the only one accepted: a different tag alone does not stop a record from
    // being read. The cut record keeps 100 data bytes while its header still states the full size.
    const Case cases[] = {
        {"other tag", ExpectedRecord(dae, "c.dae", cube, 0x41424344), true},
        {"header only", ExpectedRecord(dae, "c.dae", ""), false},
        {"slash", ExpectedRecord(dae, "a/c.dae", cube), false},
        {"backslash", ExpectedRecord(dae, "a\\c.dae", cube), false},
        {"parent", ExpectedRecord(dae, "..", cube), false},
        {"dot", ExpectedRecord(dae, ".", cube), false},
        {"empty name", ExpectedRecord(dae, "", cube), false},
        {"unknown type", ExpectedRecord(0x6F626A20, "c.dae", cube), false},
        {"offset past the end", bigOffset, false},
        {"small offset", ExpectedRecord(dae, "c.dae", cube, 0x676C4D46, 299), false},
        {"cut", ExpectedRecord(dae, "c.dae", cube).substr(0, 400), false},
    };
    for (const Case& c : cases) {
        // Marker values for all four outputs: a refused record must leave every one of them
        // untouched.
        SInt32 type = -1;
        std::string name = "n", path = "p";
        GLModel* model = nullptr;
        const int result = GLModelData::UnArchive(c.record, type, name, model, path);
        EXPECT_EQ(result == 1, c.accepted) << c.what;
        if (result == 1)
            delete model;
        else
            EXPECT_TRUE(type == -1 && name == "n" && path == "p" && model == nullptr) << c.what;
    }
}

} // namespace
