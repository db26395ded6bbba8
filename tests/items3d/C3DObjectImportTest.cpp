// A scene-tree node with an imported model: package and COLLADA imports, the box, and the
// embedded 'glMF' record through the node archive and the item file, byte for byte.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DObject.h"
#include "items3d/import/GLModel.h"
#include "items3d/import/GLModelData.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

const std::string kCube = importtest::kColladaModels + "/cube_triangulate.dae";

class C3DObjectImportTest : public testing::Test {
protected:
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        for (GLModel* model : mModels)
            delete model;
    }
    std::string Kmz() {
        const std::string path = mFolder.PathOf("cube.kmz");
        EXPECT_TRUE(importtest::WriteZip(path, {{"doc.kml", importtest::KmlLinking("models/cube.dae")},
                                                {"models/cube.dae", importtest::ReadFileBytes(kCube)}}));
        return path;
    }
    void Keep(GLModel* model) {
        if (model != nullptr && std::find(mModels.begin(), mModels.end(), model) == mModels.end())
            mModels.push_back(model);
    }
    ScratchFolder mFolder;
    std::vector<GLModel*> mModels;
};

TEST_F(C3DObjectImportTest, ImportsSetTheModelPathAndType) {
    C3DObject node;
    const std::string kmz = Kmz();
    ASSERT_TRUE(node.import_KMZ(kmz.c_str()));
    Keep(node.GetGLModel());
    EXPECT_EQ(node.GetModelPath(), kmz);
    EXPECT_EQ(node.GetModelFileType(), UInt32(GLModelData::FileType_kmz));
    vertex min, max;
    node.GetMinMaxVertex(min, max);
    EXPECT_LT(min.x, max.x);
    EXPECT_LT(min.y, max.y);

    C3DObject daeNode;
    fs::copy_file(kCube, mFolder.PathOf("cube.dae"));
    ASSERT_TRUE(daeNode.import_Collada(mFolder.PathOf("cube.dae").c_str()));
    Keep(daeNode.GetGLModel());
    EXPECT_EQ(daeNode.GetModelFileType(), UInt32(GLModelData::FileType_collada));
    EXPECT_FALSE(daeNode.import_Collada(mFolder.PathOf("cube.dae").c_str()));

    C3DObject missing;
    EXPECT_FALSE(missing.import_KMZ(mFolder.PathOf("none.kmz").c_str()));
    EXPECT_EQ(missing.GetModelPath(), "");
    EXPECT_EQ(missing.GetModelFileType(), 0u);
}

TEST_F(C3DObjectImportTest, TheRecordTravelsByteForByte) {
    C3DObject node;
    ASSERT_TRUE(node.import_KMZ(Kmz().c_str()));
    Keep(node.GetGLModel());
    std::string first;
    node.Archive(first);
    std::string record;
    ASSERT_EQ(GLModelData::Archive(GLModelData::FileType_kmz, node.GetModelPath().c_str(), record), 1);
    ASSERT_GE(first.size(), record.size());
    EXPECT_EQ(first.substr(first.size() - record.size()), record);

    C3DObject read;
    read.UnArchive(first);
    ASSERT_NE(read.GetGLModel(), nullptr);
    Keep(read.GetGLModel());
    EXPECT_EQ(read.GetModelFileType(), UInt32(GLModelData::FileType_kmz));
    std::string second;
    read.Archive(second);
    EXPECT_EQ(second, first);

    // As an item: saved, reloaded and saved again.
    auto* item = new C3DItemObject();
    std::string scene;
    read.Archive(scene);
    std::string header = "3dO2";
    header.resize(548, '\0');
    header[288 + 2] = 0x02;  // the scene at 548 (0x224)
    header[288 + 3] = 0x24;
    ASSERT_TRUE(item->UnArchive(header + scene));
    Keep(item->GetC3DObject()->GetGLModel());
    std::string saved, again;
    item->Archive(saved);
    auto* reloaded = new C3DItemObject();
    ASSERT_TRUE(reloaded->UnArchive(saved));
    Keep(reloaded->GetC3DObject()->GetGLModel());
    reloaded->Archive(again);
    EXPECT_EQ(again, saved);
}

TEST_F(C3DObjectImportTest, ARecordThatCannotLoadIsKept) {
    std::string record;
    ASSERT_EQ(GLModelData::Archive(GLModelData::FileType_collada, "bad.dae", "<COLLADA>", record), 1);
    C3DObject node;
    node.SetModelRecord(record);
    std::string first;
    node.Archive(first);
    C3DObject read;
    read.UnArchive(first);
    EXPECT_EQ(read.GetGLModel(), nullptr);
    std::string second;
    read.Archive(second);
    EXPECT_EQ(second, first);
}

} // namespace

namespace {

// Imports by kind: a node clears for every kind and keeps a model only for the model
// kinds; a model imported into a new tree leaves nothing behind when it fails.
TEST_F(C3DObjectImportTest, ImportByKindAndIntoANewTree) {
    C3DObject node;
    const std::string kmz = Kmz();
    EXPECT_TRUE(node.Import(C3DObject::kCollada, kCube.c_str()));
    Keep(node.GetGLModel());
    EXPECT_NE(node.GetGLModel(), nullptr);
    EXPECT_TRUE(node.Import(C3DObject::kKMZ, kmz.c_str()));
    Keep(node.GetGLModel());
    EXPECT_TRUE(node.Import(C3DObject::kZipCollada, kmz.c_str()));
    for (const SInt32 kind : {0, 4, 5}) EXPECT_FALSE(node.Import(C3DObject::eImportType(kind), kCube.c_str())) << kind;
    EXPECT_FALSE(node.Import(C3DObject::kCollada, nullptr));

    C3DObject* root = nullptr;
    EXPECT_TRUE(C3DItemObject::ImportC3DObject(C3DObject::kCollada, root, kCube.c_str()));
    ASSERT_NE(root, nullptr);
    Keep(root->GetGLModel());
    C3DItemObject item;
    item.ReplaceC3DObject(root);
    EXPECT_EQ(item.GetC3DObject(), root);
    C3DObject* failed = nullptr;
    EXPECT_FALSE(C3DItemObject::ImportC3DObject(C3DObject::kItemFile, failed, kCube.c_str()));
    EXPECT_EQ(failed, nullptr);
    EXPECT_FALSE(C3DItemObject::ImportC3DObject(C3DObject::kCollada, failed, mFolder.PathOf("none.dae").c_str()));
    EXPECT_EQ(failed, nullptr);
    // The item's own import reads an item file into the item; a broken one fails.
    mFolder.Write("short.vn3", "3dO2");
    EXPECT_FALSE(item.Import(C3DObject::kItemFile, mFolder.PathOf("short.vn3").c_str(), true));
}

} // namespace
