// Files made by other programs through the text model readers: DXF faces equal those that
// assimp's library reads (Debian's test models, dime's spheres, ezdxf's R12 and R2018
// drawings), dxf2vrml's VRML 2.0 of the spheres gives the same triangles, VRML face sets
// equal Coin3D's, and white_dune's examples read to their end.
#include "items3d/C3DObject.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "tests/items3d/CoinPeer.h"
#include "tests/items3d/TextImportSupport.h"
#include "tests/support/ScratchFolder.h"

#include <assimp/cimport.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using textimport::FileStream;
using Corner = std::array<float, 3>;
// A face as the sorted set of its distinct corners; a model as the sorted list of faces.
using Face = std::vector<Corner>;
using Faces = std::vector<Face>;

// Built from the source folder set at build time, so the fixtures are found from any working
// directory.
const std::string kFixtures = std::string(VANTOREL_SOURCE_DIR) + "/tests/items3d/fixtures/text/";

// Sorting has to come first, as std::unique drops only equal neighbours. A triangle stored as four
// corners with the last one repeated becomes three. Start corner and winding are lost, so faces
// that differ only in these compare equal.
Face MakeFace(std::vector<Corner> corners) {
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    return corners;
}

Faces Sorted(Faces faces) {
    std::sort(faces.begin(), faces.end());
    return faces;
}

// Readers may round a decimal to the neighbouring float: corners match within this.
constexpr float kTolerance = 1e-5f;

// The tolerance is absolute up to a size of 1 and relative above it: near 0.5 it is 0.00001, near
// 300 it is 0.003, since the spacing of floats grows with their size.
bool SameCorner(const Corner& a, const Corner& b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > kTolerance * std::max(1.0f, std::abs(a[i]))) return false;
    return true;
}

// Looks for each corner anywhere in the other face and not at the same position, because a tiny
// rounding difference can change the sorted order of the corners.
bool SameFace(const Face& a, const Face& b) {
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&b](const Corner& c) {
        return std::any_of(b.begin(), b.end(), [&c](const Corner& d) { return SameCorner(c, d); });
    });
}

// Every face of a has its own matching face in b.
::testing::AssertionResult SameFaces(const Faces& a, const Faces& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " faces against " << b.size();
    // Each face of b can be used once. Without this, two equal faces in a could both match a
    // single one in b and hide a missing face.
    std::vector<bool> used(b.size(), false);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::size_t j = 0;
        while (j < b.size() && (used[j] || !SameFace(a[i], b[j])))
            ++j;
        if (j == b.size()) return ::testing::AssertionFailure() << "face " << i << " has no match";
        used[j] = true;
    }
    return ::testing::AssertionSuccess();
}

// The faces of the DXF face lists in the tree.
void Collect(const C3DObject& node, Faces& out) {
    if (const CDXF_3DFACE* list = node.GetCDXF_3DFACE())
        for (const CDXF_3DFACE::Face face : list->GetFaces()) {
            std::vector<Corner> corners;
            // Coordinates are narrowed to float because the other reader's corners are floats;
            // doubles would differ from them in the lower digits.
            for (const vertex& v : face.corners)
                corners.push_back({float(v.x), float(v.y), float(v.z)});
            out.push_back(MakeFace(corners));
        }
    for (const auto& child : node.GetChildren())
        Collect(*child.second, out);
}

// The polygons of the face sets in the tree, in traversal order.
void CollectFaceSets(const C3DObject& node, std::vector<const CIndexedFaceSet*>& out) {
    // The pointers lead into the tree, so the node must outlive the list. Each set is taken before
    // those of its children.
    if (const CIndexedFaceSet* set = node.GetCIndexedFaceSet()) out.push_back(set);
    for (const auto& child : node.GetChildren())
        CollectFaceSets(*child.second, out);
}

Faces FaceSetPolygons(const CIndexedFaceSet& set) {
    Faces faces;
    std::vector<Corner> corners;
    const auto& p = set.GetCoordinates();
    for (SInt32 index : set.GetCoordIndex()) {
        // A negative index closes a polygon: 0 1 2 -1 gives one face of three corners. Corners
        // after the last negative index are not turned into a face, and an index past the
        // coordinates is skipped.
        if (index < 0) {
            faces.push_back(MakeFace(corners));
            corners.clear();
        } else if (std::size_t(index) * 3 + 2 < p.size()) {
            corners.push_back({float(p[index * 3]), float(p[index * 3 + 1]), float(p[index * 3 + 2])});
        }
    }
    return faces;
}

// The polygons assimp reads (without post-processing); lines are left out.
Faces AssimpFaces(const std::string& path) {
    Faces faces;
    const aiScene* scene = aiImportFile(path.c_str(), 0);
    // A file that cannot be read gives an empty list, which the caller's comparison reports as a
    // difference in the number of faces.
    if (scene == nullptr) return faces;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            // Fewer than three indices make a point or a line, which has no counterpart among the
            // DXF faces.
            if (face.mNumIndices < 3) continue;
            std::vector<Corner> corners;
            for (unsigned i = 0; i < face.mNumIndices; ++i) {
                const aiVector3D& v = mesh->mVertices[face.mIndices[i]];
                corners.push_back({v.x, v.y, v.z});
            }
            faces.push_back(MakeFace(corners));
        }
    }
    // The scene belongs to the library and is released by its own call, which is possible here
    // because the corners have been copied.
    aiReleaseImport(scene);
    return faces;
}

Faces OurDXFFaces(const std::string& path) {
    auto file = FileStream(path);
    // EXPECT is used because the ASSERT macros need a function that returns void, and this one
    // returns the faces.
    EXPECT_NE(file, nullptr) << path;
    C3DObject node;
    EXPECT_TRUE(node.import_DXF(file.get())) << path;
    Faces faces;
    Collect(node, faces);
    return faces;
}

TEST(TextReadersPeerTest, DXFFacesEqualAssimps) {
    // The expected counts are written out so that the test cannot pass with both readers returning
    // nothing. The spheres grow fourfold at each step: 8, 32, 128, 512.
    const struct {
        std::string path;
        std::size_t faces;
    } files[] = {
        {textimport::kAssimpModels + "/DXF/lineTest.dxf", 2},
        {textimport::kAssimpModels + "/DXF/PinkEggFromLW.dxf", 288},
        {kFixtures + "sphere1.dxf", 8},
        {kFixtures + "sphere2.dxf", 32},
        {kFixtures + "sphere3.dxf", 128},
        {kFixtures + "sphere4.dxf", 512},
        {kFixtures + "sphere2ccw.dxf", 32},
        {kFixtures + "icosa2.dxf", 80},
        {kFixtures + "tetra2.dxf", 16},
        {kFixtures + "ezdxf-r12.dxf", 4},
        {kFixtures + "ezdxf-r2018.dxf", 4},
    };
    for (const auto& file : files) {
        const Faces ours = Sorted(OurDXFFaces(file.path));
        EXPECT_EQ(ours.size(), file.faces) << file.path;
        EXPECT_TRUE(SameFaces(ours, AssimpFaces(file.path))) << file.path;
    }
    // These drawings must import successfully and still give no faces, since they hold polylines
    // and not 3DFACE entities.
    for (const char* polylines : {"/DXF/wuson.dxf", "/DXF/issue_2229.dxf"})
        EXPECT_TRUE(OurDXFFaces(textimport::kAssimpModels + polylines).empty()) << polylines;
}

TEST(TextReadersPeerTest, EzdxfLayersAndColours) {
    // Both drawing versions must give the same four faces, in file order, as the checks go by
    // position.
    for (const char* name : {"ezdxf-r12.dxf", "ezdxf-r2018.dxf"}) {
        auto file = FileStream(kFixtures + name);
        C3DObject node;
        ASSERT_TRUE(node.import_DXF(file.get())) << name;
        const auto& faces = node.GetCDXF_3DFACE()->GetFaces();
        ASSERT_EQ(faces.size(), 4u) << name;
        EXPECT_EQ(faces[0].color, 1);
        EXPECT_EQ(faces[1].color, CDXF_3DFACE::kDefaultColor);
        EXPECT_EQ(faces[2].color, 5);
        // The value 62 is also the DXF group code for colour, so a reader that mixed up codes and
        // values would go wrong on this face.
        EXPECT_EQ(faces[3].color, 62);
        for (const auto& face : faces)
            EXPECT_EQ(face.corners.size(), 4u) << name;
        EXPECT_EQ(faces[3].corners[2].z, -300.0);
    }
}

TEST(TextReadersPeerTest, Dxf2vrmlSpheresGiveTheSameTriangles) {
    for (const char* name : {"sphere1", "sphere2", "sphere3", "sphere4", "sphere2ccw", "icosa2", "tetra2"}) {
        auto file = FileStream(kFixtures + name + ".wrl");
        C3DObject node;
        ASSERT_TRUE(node.import_VRML(file.get())) << name;
        std::vector<const CIndexedFaceSet*> sets;
        CollectFaceSets(node, sets);
        Faces triangles;
        for (const CIndexedFaceSet* set : sets)
            for (Face& face : FaceSetPolygons(*set))
                triangles.push_back(std::move(face));
        // Compared exactly, without the tolerance: both files come through our own readers, and
        // both lists are sorted because the order of faces may differ.
        EXPECT_EQ(Sorted(triangles), Sorted(OurDXFFaces(kFixtures + name + ".dxf"))) << name;
    }
    auto vrml1 = FileStream(kFixtures + "sphere1-vrml1.wrl");
    C3DObject node;
    // The same kind of sphere written as VRML 1.0 must be refused, as the reader takes VRML 2.0
    // only.
    EXPECT_FALSE(node.import_VRML(vrml1.get()));
}

TEST(TextReadersPeerTest, VRMLFaceSetsEqualCoin3Ds) {
    const struct {
        std::string path;
        std::size_t sets;
    } files[] = {
        {textimport::kAssimpModels + "/WRL/Wuson.wrl", 1},
        {textimport::kAssimpModels + "/WRL/MotionCaptureROM.WRL", 24},
        {kFixtures + "icosa2.wrl", 1},
    };
    for (const auto& f : files) {
        std::vector<coinpeer::FaceSet> coin;
        ASSERT_TRUE(coinpeer::ReadFaceSets(f.path, coin)) << f.path;
        auto file = FileStream(f.path);
        C3DObject node;
        ASSERT_TRUE(node.import_VRML(file.get())) << f.path;
        std::vector<const CIndexedFaceSet*> ours;
        CollectFaceSets(node, ours);
        ASSERT_EQ(ours.size(), f.sets) << f.path;
        // Stops the test when the numbers of sets differ, because the loop below uses one index
        // for both lists.
        ASSERT_EQ(coin.size(), ours.size()) << f.path;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            // Our coordinates are doubles and the peer's are floats, so they are narrowed before
            // an exact comparison. Order matters here, and the -1 that ends a polygon is compared
            // along with the other indices.
            std::vector<float> points;
            for (double v : ours[i]->GetCoordinates())
                points.push_back(float(v));
            EXPECT_EQ(points, coin[i].points) << f.path << " set " << i;
            EXPECT_EQ(std::vector<int>(ours[i]->GetCoordIndex().begin(), ours[i]->GetCoordIndex().end()),
                      coin[i].coordIndex)
                << f.path << " set " << i;
        }
    }
}

// The text of a file that may be gzipped, as white_dune ships its examples.
std::string Gunzipped(const std::string& path) {
    std::string text;
    // gzopen also reads files that are not compressed and passes their bytes through, so manta.wrl
    // and the .gz examples share this path.
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) return text;
    char block[4096];
    // gzread returns 0 at the end and a negative number on error. Either ends the loop, and the
    // text read so far is returned.
    for (int n; (n = gzread(in, block, sizeof block)) > 0;)
        text.append(block, std::size_t(n));
    gzclose(in);
    return text;
}

TEST(TextReadersPeerTest, WhiteDuneExamplesReadToTheirEnd) {
    for (const char* name : {"manta.wrl", "dune.wrl.gz", "manta2.wrl.gz"}) {
        const std::string text = Gunzipped(textimport::kWhiteduneExamples + "/" + name);
        // Empty text means that the example could not be opened or read, which is reported here
        // and not as a fault of the VRML reader.
        ASSERT_FALSE(text.empty()) << name;
        auto file = textimport::TextStream(text);
        C3DObject node;
        EXPECT_TRUE(node.import_VRML(file.get())) << name;
        // Success alone would not show that anything was built, so the tree must have at least one
        // child as well.
        EXPECT_FALSE(node.GetChildren().empty()) << name;
    }
}

} // namespace
