// Debian's COLLADA test models read by our reader and by assimp: every file imports
// without a crash, and the triangle files give the faces and vertices assimp reads.
#include "items3d/import/Collada.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <assimp/cimport.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Runs COLLADA files through our importer and assimp's and compares totals. Files are first copied
// to a scratch folder under a lower-case suffix, because our reader refuses ".DAE". One test
// imports the whole model folder and only has to survive it; the parameterized one counts
// triangles and corners on both sides and checks that our normals have unit length.
constexpr float kUnitTolerance = 1e-3f;

// Both counts start at zero, so a file assimp cannot read comes back as zeros and is stopped by
// the test's check for more than 0 triangles.
struct Counts {
    std::size_t triangles = 0;
    std::size_t corners = 0;
};

// The faces and vertices of every mesh assimp makes, without post-processing.
Counts AssimpCounts(const std::string& path) {
    Counts counts;
    // Flags of 0 leave out the joining of identical vertices, which would make the vertex count
    // smaller than our count of expanded corners.
    const aiScene* scene = aiImportFile(path.c_str(), 0);
    if (scene == nullptr)
        return counts;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        counts.triangles += scene->mMeshes[i]->mNumFaces;
        counts.corners += scene->mMeshes[i]->mNumVertices;
    }
    aiReleaseImport(scene);
    return counts;
}

// Our triangle sets of every geometry.
std::vector<GLModel::Triangles*> AllTriangles(GLModel& model, Collada& reader) {
    std::vector<GLModel::Triangles*> sets;
    // The XML tree is walked with an explicit stack. The order of the sets found does not matter,
    // as the caller only sums them.
    std::vector<XmlFile::Item*> pending{reader.getRootItem()};
    while (!pending.empty()) {
        XmlFile::Item* item = pending.back();
        pending.pop_back();
        // An XML geometry is matched to its model item by id. A failed cast gives null, so
        // geometries the model does not hold are skipped.
        if (auto* geometry = dynamic_cast<Collada::GeometryItem*>(item))
            if (auto* registered = dynamic_cast<GLModel::Geometry*>(model.findIdItem(geometry->getId().c_str())))
                for (GLModel::Item* child : registered->children)
                    if (auto* set = dynamic_cast<GLModel::Triangles*>(child))
                        sets.push_back(set);
        for (XmlFile::Item* child : item->childItemList())
            pending.push_back(child);
    }
    return sets;
}

class ColladaPeerTest : public testing::TestWithParam<std::string> {
protected:
    // The model file copied with a lower-case suffix.
    std::string Copy(const std::string& file) {
        std::string name = file;
        // Swaps the last four characters, so "cube_with_2UVs.DAE" becomes "cube_with_2UVs.dae".
        // The name must have at least four characters, or the position would wrap round and
        // replace would throw.
        name.replace(name.size() - 4, 4, ".dae");
        fs::copy_file(importtest::kColladaModels + "/" + file, mFolder.PathOf(name));
        return mFolder.PathOf(name);
    }
    ScratchFolder mFolder;
};

TEST(ColladaPeerFilesTest, EveryModelImportsWithoutACrash) {
    ScratchFolder folder;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(importtest::kColladaModels)) {
        const std::string name = entry.path().filename().string();
        std::string target = name;
        if (target.size() > 4 && target.compare(target.size() - 4, 4, ".DAE") == 0)
            target.replace(target.size() - 4, 4, ".dae");
        fs::copy_file(entry.path(), folder.PathOf(target));
        GLModel model;
        // The reader may be null here, as files with other suffixes are tried too; the result is
        // deliberately not checked.
        std::unique_ptr<Collada> reader(Collada::ColladaReadFile(folder.PathOf(target).c_str(), &model));
        if (target.ends_with(".dae"))
            ++files;
    }
    // Without a minimum, an empty model folder would pass the test.
    EXPECT_GE(files, 20);
}

TEST_P(ColladaPeerTest, TrianglesAndCornersMatchAssimp) {
    const std::string path = Copy(GetParam());
    const Counts expected = AssimpCounts(path);
    ASSERT_GT(expected.triangles, 0u);
    GLModel model;
    std::unique_ptr<Collada> reader(Collada::ColladaReadFile(path.c_str(), &model));
    ASSERT_NE(reader, nullptr);
    Counts ours;
    for (GLModel::Triangles* set : AllTriangles(model, *reader)) {
        // Positions are expanded to three floats a corner and nine a triangle: 18 floats are 6
        // corners and 2 triangles.
        ours.corners += set->positions.size() / 3;
        ours.triangles += set->positions.size() / 9;
        for (std::size_t i = 0; i + 3 <= set->normals.size(); i += 3) {
            const float length = std::hypot(set->normals[i], set->normals[i + 1], set->normals[i + 2]);
            ASSERT_NEAR(length, 1.0f, kUnitTolerance) << "normal " << i / 3;
        }
    }
    EXPECT_EQ(ours.triangles, expected.triangles);
    EXPECT_EQ(ours.corners, expected.corners);
    EXPECT_TRUE(model.getBoundaryBox()->isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Debian, ColladaPeerTest,
    testing::Values("COLLADA_triangulate.dae", "Cinema4D.dae", "cube_triangulate.dae",
                    "cube_with_2UVs.DAE", "duck_triangulate.dae", "kwxport_test_vcolors.dae",
                    "regr01.dae", "sphere_triangulate.dae", "teapot_instancenodes.DAE"),
    [](const testing::TestParamInfo<std::string>& info) {
        // Test names may not hold dots or dashes, so the name ends at the first dot and loses its
        // dashes.
        std::string name = info.param.substr(0, info.param.find('.'));
        std::erase(name, '-');
        return name;
    });

} // namespace
