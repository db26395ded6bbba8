// Model packages: the link in "doc.kml", texture paths inside the package, failures, and
// the duck as a KMZ imported textured.
#include "items3d/import/GLModel.h"
#include "items3d/import/GLModelData.h"
#include "items3d/import/KMZ.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using importtest::KmlLinking;
using importtest::ZipEntry;

namespace {

// Packs small KMZ files on the spot, reads them back and checks which model and texture paths
// result. The KMZTest cases go through Load, which writes a package, unpacks it into a folder of
// its own and yields a model or null; Folder then names that same folder for the expected paths.
// The duck case takes the longer route through GLModelData and needs a GL context, since it also
// draws the model and reads the pixels.
const std::string kDuck = importtest::kColladaModels + "/duck_triangulate.dae";

// Ids and paths go into the XML unescaped, so they must not contain markup characters. An empty
// list still gives a document with an empty image library.
std::string ImagesDocument(const std::vector<std::pair<std::string, std::string>>& images) {
    std::string library = "<library_images>";
    for (const auto& [id, file] : images)
        library += "<image id=\"" + id + "\"><init_from>" + file + "</init_from></image>";
    return importtest::ColladaDocument(library + "</library_images>");
}

// The counter ties Load and Folder together: it moves only in Load, so Folder keeps naming the
// latest load's folder until the next one.
class KMZTest : public testing::Test {
protected:
    // Loads a package of the entries; the model, or null.
    std::unique_ptr<GLModel> Load(const std::vector<ZipEntry>& entries) {
        const std::string zip = mFolder.PathOf("p.kmz");
        // Each load in a test reuses the same package name, so the previous package is removed
        // first.
        fs::remove(zip);
        EXPECT_TRUE(importtest::WriteZip(zip, entries));
        // Has to come before the read, which unpacks into the folder this number names.
        ++mLoads;
        auto model = std::make_unique<GLModel>();
        // Success is exactly 1; on failure the half-read model is dropped with its unique_ptr.
        if (KMZ::KmzReadFile(zip.c_str(), model.get(), Folder().c_str()) != 1)
            return nullptr;
        return model;
    }
    // A fresh folder for every load.
    std::string Folder() const { return mFolder.PathOf("unpacked" + std::to_string(mLoads)); }
    ScratchFolder mFolder;
    int mLoads = 0;
};

TEST(KMZSuffixTest, OnlyLowerCaseKmz) {
    EXPECT_TRUE(KMZ::isKmz("a.kmz"));
    // Wrong case, no dot, and a suffix that is not at the end.
    for (const char* path : {"a.KMZ", "kmz", "a.kmz.zip"})
        EXPECT_FALSE(KMZ::isKmz(path)) << path;
    EXPECT_FALSE(KMZ::isKmz(nullptr));
}

TEST_F(KMZTest, TexturePathsResolveInsideThePackage) {
    // Paths are taken relative to the model's folder, "models". "../images/wall.png" climbs one
    // level and stays in the package; "../../outside.png" climbs two and leaves it.
    const std::string dae = ImagesDocument({{"wall", "../images/wall.png"},
                                            {"roof", "roof%20tiles.jpg"},
                                            {"file", "file:sub/a.png"},
                                            {"up", "../../outside.png"},
                                            {"abs", "/etc/passwd"},
                                            {"host", "file:///etc/passwd"}});
    std::unique_ptr<GLModel> model = Load({{"doc.kml", KmlLinking("models/house.dae")},
                                           {"models/house.dae", dae}});
    ASSERT_NE(model, nullptr);
    const std::map<std::string, std::string> expected = {
        {"wall", Folder() + "/images/wall.png"},
        {"roof", Folder() + "/models/roof tiles.jpg"},
        {"file", Folder() + "/models/sub/a.png"},
    };
    // The maps must be equal, so the climbing path and both absolute ones have to be missing, yet
    // the load itself succeeds.
    EXPECT_EQ(model->textureFilePaths(), expected);
    // The model goes by the package's path, not by that of the model file inside it.
    EXPECT_EQ(model->getFileName(), mFolder.PathOf("p.kmz"));
}

TEST_F(KMZTest, TheFirstLinkNamesTheModel) {
    // The first href stands outside a Link and does not count. Neither wrong.dae nor b.dae is in
    // the package, so choosing either could not load a.dae.
    const std::string kml = "<kml><href>wrong.dae</href><Link><href>a.dae</href></Link>"
                            "<Link><href>b.dae</href></Link></kml>";
    const std::string dae = ImagesDocument({{"img", "a.png"}});
    std::unique_ptr<GLModel> model = Load({{"doc.kml", kml}, {"a.dae", dae}});
    ASSERT_NE(model, nullptr);
    // The image is not in the package: the path is worked out without the file being there.
    EXPECT_EQ(model->textureFilePaths().at("img"), Folder() + "/a.png");
}

// The link is a URL: percent escapes and a leading "./" name the file in the package.
TEST_F(KMZTest, TheLinkIsReadAsAUrl) {
    const std::string dae = ImagesDocument({{"img", "a.png"}});
    std::unique_ptr<GLModel> model =
        Load({{"doc.kml", KmlLinking("./models/my%20house.dae")}, {"models/my house.dae", dae}});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->textureFilePaths().at("img"), Folder() + "/models/a.png");
}

TEST_F(KMZTest, PackagesThatFail) {
    const std::string dae = ImagesDocument({});
    // The wrong suffix alone fails the third case, as a.txt holds a well-formed model document.
    const std::vector<std::pair<const char*, std::vector<ZipEntry>>> cases = {
        {"doc.kml in a folder", {{"files/doc.kml", KmlLinking("a.dae")}, {"a.dae", dae}}},
        {"no link", {{"doc.kml", "<kml><href>a.dae</href></kml>"}, {"a.dae", dae}}},
        {"not a dae", {{"doc.kml", KmlLinking("a.txt")}, {"a.txt", dae}}},
        {"link leaves the package", {{"doc.kml", KmlLinking("../a.dae")}, {"a.dae", dae}}},
        {"missing model", {{"doc.kml", KmlLinking("a.dae")}}},
        {"malformed kml", {{"doc.kml", "<kml><Link>"}, {"a.dae", dae}}},
    };
    for (const auto& [what, entries] : cases)
        EXPECT_EQ(Load(entries), nullptr) << what;
    GLModel model;
    // No such package was written; the reader reports this with 0.
    EXPECT_EQ(KMZ::KmzReadFile(mFolder.PathOf("none.kmz").c_str(), &model, Folder().c_str()), 0);
    EXPECT_EQ(KMZ::KmzReadFile(mFolder.PathOf("p.kmz").c_str(), &model, nullptr), 0);
}

// The duck packed as a KMZ, read through the registry and drawn.
class DuckKmzTest : public GLTestFixture {
protected:
    ScratchFolder mFolder;
};

TEST_F(DuckKmzTest, ImportsTextured) {
    const std::string kmz = mFolder.PathOf("duck.kmz");
    ASSERT_TRUE(importtest::WriteZip(
        kmz, {{"doc.kml", KmlLinking("models/duck.dae")},
              {"models/duck.dae", importtest::ReadFileBytes(kDuck)},
              {"models/duckCM.tga", importtest::ReadFileBytes(importtest::kColladaModels + "/duckCM.tga")}}));
    GLModel* model = GLModelData::getGLModel(kmz.c_str());
    ASSERT_NE(model, nullptr);
    // Asking again for the same path gives the same model object, not a second import.
    EXPECT_EQ(GLModelData::getGLModel(kmz.c_str()), model);
    // Held in a string of its own because it is used again after the model is deleted.
    const std::string cache = model->getCacheDirPath();
    EXPECT_TRUE(cache.ends_with(".tmp"));
    EXPECT_TRUE(fs::exists(cache + "/models/duckCM.tga"));
    model->initTexture();
    GLModel::mBindTextureCount = 0;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-120, 120, -20, 220, -500, 500);
    glMatrixMode(GL_MODELVIEW);
    model->draw();
    EXPECT_EQ(model->getTextureState(), GLModel::kTextureUploaded);
    EXPECT_EQ(model->getTextureCount(), 1);
    // The duck's texture is mostly yellow: textured pixels are not the untextured white.
    int yellow = 0;
    // White and grey can never count: red above 150 and blue below 80 rule out equal channels.
    for (const Pixel& p : ReadPixels())
        yellow += (p.r > 150 && p.g > 100 && p.b < 80) ? 1 : 0;
    EXPECT_GT(yellow, 50);
    // Releases the textures but leaves the model itself alive, so it can still be asked and must
    // be deleted separately.
    GLModelData::disposeTexture();
    EXPECT_EQ(model->getTextureCount(), 0);
    // Deleting the model also removes its unpacked folder.
    delete model;
    EXPECT_FALSE(fs::exists(cache));
}

} // namespace
