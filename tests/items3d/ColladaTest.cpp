// The COLLADA reader: numbers, triangle sets, effects, materials, bindings, scenes, axes.
#include "items3d/import/Collada.h"
#include "items3d/import/ColladaNumbers.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

using importtest::ColladaDocument;
using importtest::ColladaGeometry;
using importtest::ColladaSceneInstancingGeo;

namespace {

// Checks the COLLADA importer from single number tokens up to whole documents. The number tests
// call the parsing functions directly; the others build a small document from text, write it to a
// scratch folder, import it into a GLModel and look up the results by id. The fixture keeps the
// reader next to the model, since some results, such as the image map and the up axis, are asked
// of the reader. Damaged input is expected to give either no reader or empty triangle sets,
// depending on where the damage lies.
constexpr char kTriangle[] = "3:0 0 0  1 0 0  0 1 0";

// Gives a test one model and one reader. Repeated calls of Read go into the same model, so a test
// that loops must empty the id map between documents or use a local model.
class ColladaTest : public testing::Test {
protected:
    // Reads the document; the reader is kept for its tables.
    GLModel& Read(const std::string& document) {
        mFolder.Write("model.dae", document);
        // The new file is read before reset deletes the previous reader. A failed read leaves
        // mReader null and marks the test as failed, but the test goes on.
        mReader.reset(Collada::ColladaReadFile(mFolder.PathOf("model.dae").c_str(), &mModel));
        EXPECT_NE(mReader, nullptr);
        return mModel;
    }
    // Looks up the geometry with id "geo" and returns its first child. The result is null when the
    // geometry was not registered, has no children or starts with another kind of item; the empty
    // check is needed because front() on an empty list is undefined.
    GLModel::Triangles* FirstTriangles() {
        auto* geometry = dynamic_cast<GLModel::Geometry*>(mModel.findIdItem("geo"));
        if (geometry == nullptr || geometry->children.empty())
            return nullptr;
        return dynamic_cast<GLModel::Triangles*>(geometry->children.front());
    }
    // Wraps the sources and the body of one triangle set in a document whose scene instances the
    // geometry, reads it and returns the set. The body holds the inputs and the index list.
    GLModel::Triangles* ReadTriangles(const std::vector<std::pair<std::string, std::string>>& sources,
                                      const std::string& body, int count,
                                      const std::string& upAxis = "Y_UP") {
        Read(ColladaDocument(ColladaGeometry(sources, body, count) + ColladaSceneInstancingGeo(),
                             upAxis));
        return FirstTriangles();
    }

    ScratchFolder mFolder;
    GLModel mModel;
    // Declared after mModel and so destroyed before it: the model the reader was given outlives
    // the reader.
    std::unique_ptr<Collada> mReader;
};

// A token has to be a number from start to end, so "1.5x" gives 0 and not 1.5. Words, infinities,
// hexadecimal and values too large for a float also give 0. The comparison allows a few units of
// rounding; exact bits are checked further down.
TEST(ColladaNumbersTest, DecimalsWithExponentsAndSigns) {
    const std::pair<const char*, float> cases[] = {
        {"1", 1},        {"-2.5", -2.5f}, {".25", 0.25f}, {"3.", 3},    {"1e-5", 1e-5f},
        {"-1e-006", -1e-6f}, {"+2", 2},   {"2E+3", 2000}, {"abc", 0},   {"1.5x", 0},
        {"nan", 0},      {"inf", 0},      {"1e999", 0},   {"-", 0},     {"0x10", 0},
    };
    for (const auto& [token, value] : cases)
        EXPECT_FLOAT_EQ(collada_numbers::ParseFloat(token), value) << token;
}

// The cases 4294967294 and 4294967296 lie on either side of the largest 32-bit value: the first is
// read as it stands, the second no longer fits and gives kBad. Signs differ in effect: "+7" is 7,
// while "-1" is bad and does not wrap to a large index.
TEST(ColladaNumbersTest, IndicesAreUnsigned32Bit) {
    constexpr UInt32 kBad = Collada::PItem::kBadIndex;
    const std::pair<const char*, UInt32> cases[] = {
        {"0", 0}, {"40000", 40000}, {"4294967294", 4294967294u}, {"4294967296", kBad},
        {"-1", kBad}, {"1.5", kBad}, {"x", kBad}, {"+7", 7},
    };
    for (const auto& [token, value] : cases)
        EXPECT_EQ(collada_numbers::ParseIndex(token, kBad), value) << token;
}

// The short-decimal shortcut must give from_chars's correctly rounded float, bit for bit,
// also at the edges of what it takes (24-bit significands, powers of ten up to 1e10).
TEST(ColladaNumbersTest, DecimalsReadExactlyAsFromChars) {
    // A fixed seed makes the tokens the same in every run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += char('0' + random() % 10);
        return text;
    };
    // Edge cases by hand: 16777216 is 2^24, the end of the range where a float holds every whole
    // number. 16777217 needs 25 bits, lies halfway between two floats and rounds to the even one,
    // 16777216.
    std::vector<std::string> tokens = {"16777216", "16777217", "-16777215e-10", "0.00000000001",
                                       "9999999999", "1e10", "1e11", "-0", "0e999", "+-1",
                                       "00000000000000000000001", "1.e5", "1e", "1e+"};
    for (int i = 0; i < 20000; ++i) {
        std::string token = random() % 2 ? "-" : "";
        token += digits(1 + int(random() % 9));
        // Puts the point zero to three places before the end. The length includes a minus sign, so
        // "-5" with a draw of 3 is capped at 2 and becomes ".-5", a malformed token for which 0 is
        // expected.
        if (random() % 2)
            token.insert(token.size() - std::min<std::size_t>(random() % 4, token.size()), ".");
        // A third of the tokens get an exponent from -12 to 12, reaching past both ends of the
        // powers of ten up to 1e10.
        if (random() % 3 == 0)
            token += "e" + std::to_string(int(random() % 25) - 12);
        tokens.push_back(token);
    }
    for (const std::string& token : tokens) {
        std::string_view withoutPlus = token;
        // from_chars does not accept a leading plus, which COLLADA numbers may have. Just one is
        // taken off.
        if (!withoutPlus.empty() && withoutPlus.front() == '+')
            withoutPlus.remove_prefix(1);
        float expected = 0;
        const auto [end, ec] =
            std::from_chars(withoutPlus.data(), withoutPlus.data() + withoutPlus.size(), expected);
        // Three ways to expect 0: no number or one out of range, characters left over, or a value
        // that is not finite. For "1e", from_chars reads 1 and stops at the "e", so the leftover
        // decides.
        if (ec != std::errc() || end != withoutPlus.data() + withoutPlus.size() ||
            !std::isfinite(expected))
            expected = 0;
        // Comparing bits tells -0 from 0, which == on floats would not.
        EXPECT_EQ(std::bit_cast<UInt32>(collada_numbers::ParseFloat(token)),
                  std::bit_cast<UInt32>(expected))
            << token;
    }
}

// Lists read in one pass give each token's own value, whatever separates them.
TEST(ColladaNumbersTest, ListsReadEveryTokenAsAlone) {
    constexpr UInt32 kBad = Collada::PItem::kBadIndex;
    // Mixes spaces, tabs, a line end and a form feed with good and bad tokens, and has blanks at
    // both ends, which must not give empty tokens of their own in one function and not in another.
    const std::string text = " 1.5\t-2e3\r\n7 abc 1.5x +4 123456789012 9\f9  0.25 ";
    std::vector<std::string_view> tokens;
    collada_numbers::ForEachToken(text,
                                  [&tokens](std::string_view token) { tokens.push_back(token); });
    // The lists start with one value to show that the functions append and do not overwrite. That
    // is why sizes are compared with one more than the tokens, and token i is found at i + 1.
    std::vector<float> floats = {99};
    std::vector<UInt32> indices = {99};
    collada_numbers::AppendFloats(text, floats);
    collada_numbers::AppendIndices(text, kBad, indices);
    // These have to stop the test on failure, as the loop below indexes both lists by the number
    // of tokens.
    ASSERT_EQ(floats.size(), tokens.size() + 1);
    ASSERT_EQ(indices.size(), tokens.size() + 1);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(floats[i + 1], collada_numbers::ParseFloat(tokens[i])) << tokens[i];
        EXPECT_EQ(indices[i + 1], collada_numbers::ParseIndex(tokens[i], kBad)) << tokens[i];
    }
}

TEST(ColladaSuffixTest, OnlyLowerCaseDae) {
    EXPECT_TRUE(Collada::isCollada("a/house.dae"));
    // The suffix needs its dot, has to be at the very end and is compared with case, so "dae" and
    // "house.dae.txt" are refused as well as "house.DAE".
    for (const char* path : {"house.DAE", "dae", "", "house.dae.txt"})
        EXPECT_FALSE(Collada::isCollada(path)) << path;
    EXPECT_FALSE(Collada::isCollada(nullptr));
    GLModel model;
    EXPECT_EQ(Collada::ColladaReadFile("model.DAE", &model), nullptr);
    EXPECT_EQ(Collada::ColladaReadFile("model.dae", nullptr), nullptr);
}

TEST_F(ColladaTest, UnreadableFileGivesNoReader) {
    EXPECT_EQ(Collada::ColladaReadFile(mFolder.PathOf("missing.dae").c_str(), &mModel), nullptr);
    // Keeps just the first 60 characters, so the XML breaks off. A file that does not parse gives
    // no reader at all, not one with a part of the document.
    mFolder.Write("cut.dae", ColladaDocument("").substr(0, 60));
    EXPECT_EQ(Collada::ColladaReadFile(mFolder.PathOf("cut.dae").c_str(), &mModel), nullptr);
}

// The indices run backwards, 2 1 0, so a reader that copied the source in order would fail: the
// first corner has to be point 2, which is (0, 1, 0).
TEST_F(ColladaTest, TrianglesExpandPositionsAndCountCorners) {
    GLModel::Triangles* t = ReadTriangles(
        {{"pos", kTriangle}},
        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/><p>2 1 0</p>", 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->positions, (std::vector<float>{0, 1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t->positionSource, "pos");
    EXPECT_EQ(t->material, "m");
    EXPECT_EQ(mModel.getGeometryCount(), 1);
    // One triangle gives 3: despite its name, getTriangleCount counts corners here.
    EXPECT_EQ(mModel.getTriangleCount(), 3);
}

// With offsets 0 and 1 the list is read in pairs: (0, 1), (1, 0), (2, 1). The first of a pair
// picks the position, the second the normal, so the normals are entries 1, 0 and 1 of the source.
TEST_F(ColladaTest, SeparateOffsetsTakeTheirOwnColumns) {
    GLModel::Triangles* t = ReadTriangles(
        {{"pos", kTriangle}, {"nrm", "3:0 0 1  0 1 0"}},
        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
        "<input semantic=\"NORMAL\" source=\"#nrm\" offset=\"1\"/><p>0 1 1 0 2 1</p>", 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->positions, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(t->normals, (std::vector<float>{0, 1, 0, 0, 0, 1, 0, 1, 0}));
}

// Two inputs at the same offset use the same index, so a triangle needs three indices and not six.
TEST_F(ColladaTest, SharedOffsetsReadOneColumn) {
    GLModel::Triangles* t = ReadTriangles(
        {{"pos", kTriangle}, {"nrm", "3:0 0 1  0 0 1  0 0 1"}},
        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
        "<input semantic=\"NORMAL\" source=\"#nrm\" offset=\"0\"/><p>0 1 2</p>", 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->positions.size(), 9u);
    EXPECT_EQ(t->normals, (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

TEST_F(ColladaTest, EveryVerticesInputIsRead) {
    // Written out by hand because the normals have to sit in the vertices element. The triangles
    // name only the VERTEX input, and its single index must bring both position and normal.
    const std::string geometry =
        "<library_geometries><geometry id=\"geo\"><mesh>"
        "<source id=\"pos\"><float_array>0 0 0 1 0 0 0 1 0</float_array><technique_common>"
        "<accessor stride=\"3\"/></technique_common></source>"
        "<source id=\"nrm\"><float_array>0 0 1 0 0 1 0 0 1</float_array><technique_common>"
        "<accessor stride=\"3\"/></technique_common></source>"
        "<vertices id=\"verts\"><input semantic=\"POSITION\" source=\"#pos\"/>"
        "<input semantic=\"NORMAL\" source=\"#nrm\"/></vertices>"
        "<triangles count=\"1\"><input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
        "<p>0 1 2</p></triangles></mesh></geometry></library_geometries>";
    Read(ColladaDocument(geometry + ColladaSceneInstancingGeo()));
    GLModel::Triangles* t = FirstTriangles();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->positions.size(), 9u);
    EXPECT_EQ(t->normals.size(), 9u);
}

// The source has three values per entry, of which the first two are kept. The index pairs are (0,
// 0), (1, 1), (2, 0), so corners take entries 0, 1 and 0; entry 1 starts at value 3, and the 9s
// must not show up.
TEST_F(ColladaTest, TexCoordsTakeTwoValuesFromAnyStride) {
    GLModel::Triangles* t = ReadTriangles(
        {{"pos", kTriangle}, {"uv", "3:0.25 0.75 9  1 1 9"}},
        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
        "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"1\"/><p>0 0 1 1 2 0</p>", 1,
        "Z_UP");
    ASSERT_NE(t, nullptr);
    // Kept as written, also in a Z-up file: the upload puts the image's bottom at t = 0.
    EXPECT_EQ(t->texCoords, (std::vector<float>{0.25f, 0.75f, 1, 1, 0.25f, 0.75f}));
    EXPECT_TRUE(mModel.isZup());
    EXPECT_EQ(mReader->upAxis(), "Z_UP");
}

TEST_F(ColladaTest, IndicesPast32767AndArraysOfManyMegabytesAreRead) {
    // Longer than the ten megabytes libxml2 lets a text of its own tree hold: the load
    // gathers text itself.
    constexpr int kVertices = 800000;
    std::string values = "3:";
    // Only an estimate that saves most of the regrowing; an entry with a six-digit number takes 18
    // characters.
    values.reserve(std::size_t(kVertices) * 16);
    for (int i = 0; i < kVertices; ++i)
        values += std::to_string(i) + " 0.125 0.25 ";
    // Guards the test itself: if the text were shorter, it would no longer be past the ten
    // megabytes it is meant to exceed.
    ASSERT_GT(values.size(), std::size_t(12) << 20);
    GLModel::Triangles* t = ReadTriangles(
        {{"pos", values}},
        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/><p>799999 32768 0</p>", 1);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->positions.size(), 9u);
    // The x of point i is i, so the position tells which index was used. Floats hold whole numbers
    // exactly up to 2^24, so 799999 can be compared with ==. 32768 is the first index a signed
    // 16-bit number cannot hold.
    EXPECT_EQ(t->positions[0], 799999);
    EXPECT_EQ(t->positions[2], 0.25f);
    EXPECT_EQ(t->positions[3], 32768);
}

TEST_F(ColladaTest, BadIndexListsProduceNothing) {
    const std::string vertex = "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>";
    // In these cases the file itself is well formed, so a reader comes back and the geometry and
    // its set are registered; only the set's positions stay empty.
    const std::pair<std::string, int> cases[] = {
        {vertex + "<p>0 1 3</p>", 1},        // an index past the source
        {vertex + "<p>0 1 -1</p>", 1},       // not an unsigned index
        {vertex + "<p>0 1</p>", 1},          // fewer indices than count asks
        {vertex + "<p>0 1 2</p>", 2},        // count larger than the list
        {vertex, 1},                         // no index list
        {"<p>0 1 2</p>", 1},                 // no inputs
        {vertex + "<p>0 1 2</p>", -1},       // negative count
    };
    for (const auto& [body, count] : cases) {
        // A new model for each case, so that a lookup of "geo" cannot return the set of an earlier
        // one.
        GLModel model;
        mFolder.Write("bad.dae", ColladaDocument(ColladaGeometry({{"pos", kTriangle}}, body, count)));
        std::unique_ptr<Collada> reader(Collada::ColladaReadFile(mFolder.PathOf("bad.dae").c_str(), &model));
        ASSERT_NE(reader, nullptr) << body;
        auto* geometry = dynamic_cast<GLModel::Geometry*>(model.findIdItem("geo"));
        ASSERT_NE(geometry, nullptr);
        // Checked first, since front() needs a child. The cast below is used without a null check
        // and relies on that child being a triangle set.
        ASSERT_EQ(geometry->children.size(), 1u);
        EXPECT_TRUE(dynamic_cast<GLModel::Triangles*>(geometry->children.front())->positions.empty())
            << body;
    }
}

TEST_F(ColladaTest, PolygonsStripsAndFansBecomeTriangles) {
    // The square 0 1 2 3 in the plane z = 0, as the triangles (0, 1, 2) and (0, 2, 3).
    constexpr char kSquare[] = "3:0 0 0  1 0 0  1 1 0  0 1 0";
    const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::string vertex = "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>";
    // Empty positions mean that the whole list is refused, not shortened to what fits. The vcount
    // 4294967295 is the largest 32-bit value: adding to it in 32 bits would wrap to a small number
    // that seems to fit the list.
    const struct {
        std::string kind, body;
        std::vector<float> positions;
    } cases[] = {
        {"polylist", vertex + "<vcount>4</vcount><p>0 1 2 3</p>", square},
        {"polylist", vertex + "<vcount>3 3</vcount><p>0 1 2 0 2 3</p>", square},
        {"polygons", vertex + "<p>0 1 2</p><p>0 2 3</p>", square},
        {"polygons", vertex + "<p>0 1 2 3</p>", square},
        {"trifans", vertex + "<p>0 1 2 3</p>", square},
        // A strip's second triangle is turned back: (0, 1, 3) and (3, 1, 2).
        {"tristrips", vertex + "<p>0 1 3 2</p>", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0}},
        // Lists that do not fit their counts give no triangles.
        {"polylist", vertex + "<vcount>5</vcount><p>0 1 2 3</p>", {}},
        {"polylist", vertex + "<vcount>3</vcount><p>0 1 2 3</p>", {}},
        {"polylist", vertex + "<vcount>4294967295</vcount><p>0 1 2 3</p>", {}},
        {"polylist", vertex + "<p>0 1 2 3</p>", {}},
        {"polygons", vertex + "<p>0 1 4</p>", {}},
        {"polygons", vertex + "<p>0 1</p>", {}},
    };
    for (const auto& c : cases) {
        // The helper writes triangles elements, so both tags are renamed to the kind under test.
        // The count passed is 0, yet the good cases expect triangles: these kinds are sized by
        // their own lists.
        std::string geometry = ColladaGeometry({{"pos", kSquare}}, c.body, 0);
        // The search text has no closing bracket, so the attributes of the tag stay in place.
        geometry.replace(geometry.find("<triangles"), std::strlen("<triangles"), "<" + c.kind);
        geometry.replace(geometry.find("</triangles>"), std::strlen("</triangles>"), "</" + c.kind + ">");
        Read(ColladaDocument(geometry + ColladaSceneInstancingGeo()));
        GLModel::Triangles* t = FirstTriangles();
        ASSERT_NE(t, nullptr) << c.kind << " " << c.body;
        EXPECT_EQ(t->positions, c.positions) << c.kind << " " << c.body;
        // Read uses the same model for every case. Without this, the next lookup of "geo" could
        // find the geometry of this case.
        mModel.claerIdItemMap();
    }
}

// A controller instance draws its skin's or morph's mesh as bound; references that lead
// nowhere, or round in a loop, draw nothing.
TEST_F(ColladaTest, ControllerInstancesDrawTheirSourceGeometry) {
    // "outer" reaches the geometry in two steps, through "morph". "loop" names itself as its
    // source, so following it has to end without a geometry instead of running on. "bare" has
    // neither skin nor morph.
    const std::string controllers =
        "<library_controllers>"
        "<controller id=\"skin\"><skin source=\"#geo\"/></controller>"
        "<controller id=\"morph\"><morph source=\"#geo\"/></controller>"
        "<controller id=\"outer\"><skin source=\"#morph\"/></controller>"
        "<controller id=\"loop\"><skin source=\"#loop\"/></controller>"
        "<controller id=\"bare\"/>"
        "</library_controllers>";
    // "#geo" is an existing id but belongs to a geometry; a controller instance naming it directly
    // draws nothing, just as with the unknown "#none".
    const struct {
        const char* url;
        bool drawn;
    } cases[] = {{"#skin", true}, {"#morph", true}, {"#outer", true}, {"#loop", false},
                 {"#bare", false}, {"#geo", false}, {"#none", false}};
    for (const auto& c : cases) {
        std::string scene = ColladaSceneInstancingGeo();
        // Turns the helper's geometry instance into a controller instance. The text must match
        // what the helper writes, or find gives npos and replace throws.
        scene.replace(scene.find("<instance_geometry url=\"#geo\">"),
                      std::strlen("<instance_geometry url=\"#geo\">"),
                      std::string("<instance_controller url=\"") + c.url + "\">");
        scene.replace(scene.find("</instance_geometry>"), std::strlen("</instance_geometry>"),
                      "</instance_controller>");
        // The box is the evidence in this test, so each case needs a model that has not yet drawn
        // anything.
        GLModel model;
        // Two triangles that span a box (one alone would lie flat and give none).
        const std::string geometry =
            ColladaGeometry({{"pos", "3:0 0 0  1 0 0  0 1 0  0 0 1"}},
                            "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/><p>0 1 2 0 1 3</p>", 2);
        mFolder.Write("model.dae", ColladaDocument(geometry + controllers + scene));
        std::unique_ptr<Collada> reader(Collada::ColladaReadFile(mFolder.PathOf("model.dae").c_str(), &model));
        ASSERT_NE(reader, nullptr) << c.url;
        // The box object is there even if nothing was drawn; isValid tells the two apart.
        ASSERT_NE(model.getBoundaryBox(), nullptr) << c.url;
        EXPECT_EQ(model.getBoundaryBox()->isValid(), c.drawn) << c.url;
    }
}

TEST_F(ColladaTest, GeometryOutsideTheLibraryGetsNone) {
    // The same geometry element under a parent other than library_geometries is left out of both
    // the id map and the count.
    Read(ColladaDocument("<library_x><geometry id=\"geo\"><mesh><triangles count=\"1\"/>"
                         "</mesh></geometry></library_x>"));
    EXPECT_EQ(mModel.findIdItem("geo"), nullptr);
    EXPECT_EQ(mModel.getGeometryCount(), 0);
}

TEST_F(ColladaTest, EffectsMaterialsAndBindingsResolve) {
    // Holds a full chain: the instance binds symbol "m" to a material, the material names an
    // effect, and the effect's surface names an image. It also has rivals, a phong next to a
    // lambert and two bindings of one symbol, to fix which of them wins.
    const std::string libraries =
        "<library_images><image id=\"img\"><init_from>../images/wall.png</init_from></image>"
        "<image id=\"none\"/></library_images>"
        "<library_effects><effect id=\"fx\"><profile_COMMON>"
        "<newparam sid=\"s\"><surface type=\"2D\"><init_from>img</init_from></surface></newparam>"
        "<technique sid=\"t\"><phong><diffuse><color>1 0 0 1</color></diffuse>"
        "<ambient><color>0.5 0.5 0.5 1</color></ambient><shininess><float>20</float></shininess>"
        "</phong><lambert><diffuse><color>0 1 0 1</color></diffuse></lambert></technique>"
        "<extra><technique><double_sided>1</double_sided></technique></extra>"
        "</profile_COMMON></effect></library_effects>"
        "<library_materials><material id=\"mat\"><instance_effect url=\"#fx\"/></material>"
        "</library_materials>" +
        ColladaGeometry({{"pos", kTriangle}},
                        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/><p>0 1 2</p>", 1) +
        ColladaSceneInstancingGeo("", "<bind_material><technique_common>"
                                      "<instance_material symbol=\"m\" target=\"#mat\"/>"
                                      "<instance_material symbol=\"m\" target=\"#other\"/>"
                                      "</technique_common></bind_material>");
    Read(ColladaDocument(libraries));
    auto* effect = dynamic_cast<GLModel::Effect*>(mModel.findIdItem("fx"));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->diffuse, (std::vector<float>{0, 1, 0, 1}));  // lambert over phong
    // The ambient colour comes from the phong, as the lambert has none. The phong's shininess, in
    // contrast, is not carried over.
    EXPECT_EQ(effect->ambient, (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(effect->shininess.empty());
    // This is the image's id; the path is looked up in the reader's image map.
    EXPECT_EQ(effect->textureImage, "img");
    EXPECT_EQ(effect->doubleSided, 1);
    auto* material = dynamic_cast<GLModel::Material*>(mModel.findIdItem("mat"));
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->instanceEffect, nullptr);
    // The reference is stored without its leading "#".
    EXPECT_EQ(material->instanceEffect->url, "fx");
    // The image "none" has no init_from and gets no entry, not even an empty one.
    EXPECT_EQ(mReader->imageMap(), (std::map<std::string, std::string>{{"img", "../images/wall.png"}}));

    // scene root > scene element > instance_visual_scene (url "scene").
    GLModel::Item* scene = mModel.getSceneItem();
    // The steps below go down by front() without checks, so they depend on the document having
    // exactly this nesting.
    ASSERT_NE(scene, nullptr);
    GLModel::Item* instance = scene->children.front()->children.front();
    EXPECT_EQ(instance->url, "scene");
    GLModel::Item* visual = mModel.findIdItem("scene")->children.front();
    GLModel::Item* node = visual->children.front();
    EXPECT_NE(dynamic_cast<GLModel::Node*>(node), nullptr);
    GLModel::Item* geometryInstance = node->children.front();
    EXPECT_EQ(geometryInstance->url, "geo");
    // Symbol "m" is bound twice; the first target, "mat", stays and "other" is ignored.
    EXPECT_EQ(geometryInstance->bindings, (std::map<std::string, std::string>{{"m", "mat"}}));
}

TEST_F(ColladaTest, IdsAndReferencesFindTheFirstElement) {
    Read(ColladaDocument("<library_x><a id=\"dup\" n=\"1\"/><a id=\"dup\" n=\"2\"/></library_x>"));
    ASSERT_NE(mReader->findIdItem("dup"), nullptr);
    // Ids can be asked for with or without the "#", so a url can be passed in as written.
    EXPECT_EQ(mReader->findIdItem("#dup"), mReader->findIdItem("dup"));
    // The attribute n tells the two elements apart: 1 is the first in the document.
    EXPECT_EQ(mReader->findIdItem("dup")->getAttribute("n"), "1");
    EXPECT_EQ(mReader->version(), "1.4.1");
}

// Missing values are filled with those that change nothing: 0 for a translation, so "1 2" gives
// (1, 2, 0), and 1 for a scale, so "2" gives (2, 1, 1).
TEST_F(ColladaTest, TransformsFillMissingValuesAndLookatNeedsNine) {
    const std::string scene =
        "<library_visual_scenes><visual_scene id=\"scene\"><node>"
        "<translate>1 2</translate><scale>2</scale><rotate>0 1 0 90</rotate>"
        "<matrix>1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1</matrix>"
        "<instance_geometry url=\"other.dae#geo\"/></node></visual_scene></library_visual_scenes>"
        "<library_cameras><camera><lookat>1 2 3</lookat></camera></library_cameras>";
    Read(ColladaDocument(scene));
    GLModel::Item* node = mModel.findIdItem("scene")->children.front()->children.front();
    // The children keep the order of the document, which matters because transforms do not
    // commute. A wrong order would make one of the casts null.
    auto it = node->children.begin();
    auto* translate = dynamic_cast<GLModel::Translate*>(*it++);
    auto* scale = dynamic_cast<GLModel::Scale*>(*it++);
    auto* rotate = dynamic_cast<GLModel::Rotate*>(*it++);
    auto* matrix = dynamic_cast<GLModel::Matrix*>(*it++);
    ASSERT_TRUE(translate && scale && rotate && matrix);
    EXPECT_EQ(std::vector<float>({translate->x, translate->y, translate->z}), (std::vector<float>{1, 2, 0}));
    EXPECT_EQ(std::vector<float>({scale->x, scale->y, scale->z}), (std::vector<float>{2, 1, 1}));
    EXPECT_EQ(rotate->angle, 90);
    EXPECT_EQ(rotate->y, 1);
    // The file lists the matrix row by row, the model stores it by columns. The 5 ends the first
    // row, so it is at index 12; the 7 ends the third, at index 14.
    EXPECT_EQ(matrix->column[12], 5);
    EXPECT_EQ(matrix->column[14], 7);
    EXPECT_EQ((*it)->url, "");  // a reference into another file
    // Three values of the nine a lookat needs: it is dropped, not filled up as the transforms are.
    EXPECT_EQ(mModel.getLookat(), nullptr);
}

} // namespace
