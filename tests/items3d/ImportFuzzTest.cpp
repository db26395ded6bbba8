// Hostile input for the model readers under the sanitizers: mutated COLLADA documents
// (counts, indices, strides, missing sources, reference cycles, deep nesting, entity
// expansion) read and drawn, and mutated 'glMF' records. Hostile zips are in
// ZipExtractTest.
#include "items3d/import/Collada.h"
#include "items3d/import/GLModel.h"
#include "items3d/import/GLModelData.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <memory>
#include <random>
#include <cstring>

namespace {

// Feeds damaged COLLADA documents and damaged archive records to the importers, mainly to see that
// they neither crash nor hang. BaseDocument builds one complete document, Mutate breaks one spot
// in a copy of it, and ReadAndDraw writes the result to a file, reads it and draws the model if a
// reader came back. Most tests ignore whether a document was accepted, because a mutation may
// leave it readable. The random generators have fixed seeds, so a failing round can be repeated.
constexpr int kRounds = 150;
// The values are text because they are pasted into the XML. They sit on and just past integer
// limits: 4294967295 is the largest unsigned 32-bit number, 4294967296 is one more, and the twenty
// nines do not fit in 64 bits.
const char* const kHostileNumbers[] = {"0", "1", "2", "3", "7", "-1", "-40000", "65535",
                                       "4294967295", "4294967296", "99999999999999999999", "x"};

// A document with every kind of element the reader works on.
std::string BaseDocument() {
    // The parts depend on each other's ids: symbol "m" is bound to "mat", which uses "fx". The two
    // triangles have three corners with three indices each, so the <p> list holds 18 numbers.
    const std::string libraries =
        "<library_images><image id=\"img\"><init_from>a.png</init_from></image></library_images>"
        "<library_effects><effect id=\"fx\"><profile_COMMON><newparam sid=\"s\"><surface>"
        "<init_from>img</init_from></surface></newparam><technique sid=\"t\"><phong><diffuse>"
        "<color>1 0 0 1</color></diffuse></phong></technique></profile_COMMON></effect>"
        "</library_effects><library_materials><material id=\"mat\"><instance_effect url=\"#fx\"/>"
        "</material></library_materials>" +
        importtest::ColladaGeometry({{"pos", "3:0 0 0  1 0 0  0 1 0  1 1 0"},
                                     {"nrm", "3:0 0 1  0 0 1  0 0 1  0 0 1"},
                                     {"uv", "2:0 0  1 0  0 1  1 1"}},
                                    "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/>"
                                    "<input semantic=\"NORMAL\" source=\"#nrm\" offset=\"1\"/>"
                                    "<input semantic=\"TEXCOORD\" source=\"#uv\" offset=\"2\"/>"
                                    "<p>0 0 0 1 1 1 2 2 2  1 1 1 3 3 3 2 2 2</p>", 2) +
        "<library_nodes><node id=\"lib\"><rotate>0 0 1 45</rotate>"
        "<instance_geometry url=\"#geo\"/></node></library_nodes>" +
        importtest::ColladaSceneInstancingGeo(
            "<translate>1 2 3</translate><matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</matrix>"
            "<instance_node url=\"#lib\"/>",
            "<bind_material><technique_common><instance_material symbol=\"m\" target=\"#mat\"/>"
            "</technique_common></bind_material>");
    return importtest::ColladaDocument(libraries);
}

// Returns a copy with one of five kinds of damage, each about equally likely. The base text must
// contain the attributes and elements searched for below, since the results of find are used
// unchecked.
std::string Mutate(const std::string& base, std::mt19937& random) {
    std::string text = base;
    switch (random() % 5) {
    case 0: {  // a count, offset or stride attribute
        std::vector<std::size_t> values;
        for (const char* name : {"count=\"", "offset=\"", "stride=\""})
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
                values.push_back(at + std::strlen(name));
        // The list holds where each attribute value starts, just after its opening quote. It must
        // not be empty, or the modulo would divide by zero.
        const std::size_t start = values[random() % values.size()];
        // Only the text up to the closing quote is replaced, so the value may change length while
        // the attribute stays well formed.
        text.replace(start, text.find('"', start) - start,
                     kHostileNumbers[random() % std::size(kHostileNumbers)]);
        break;
    }
    case 1: {  // an index
        // Skips the three characters of "<p>" to reach the first index, which is a single digit in
        // the base document. Choosing "-1" turns "<p>0 0 0" into "<p>-1 0 0".
        const std::size_t p = text.find("<p>") + 3;
        text.replace(p, 1, kHostileNumbers[random() % std::size(kHostileNumbers)]);
        break;
    }
    case 2: {  // an element or a reference goes
        static const char* const gone[] = {"<vertices", "<float_array", "<accessor", "<input",
                                           "url=\"#", "source=\"#", "<p>"};
        const std::size_t at = text.find(gone[random() % std::size(gone)]);
        // Two characters of the first match are overwritten. A self-closing "<input" becomes the
        // unknown but well-formed "<xnput", whereas "<vertices" no longer matches its closing tag
        // and makes the XML itself invalid.
        text.replace(at, 2, "<x");
        break;
    }
    case 3:  // cut anywhere
        // The new length runs from zero to one less than the full size, so an empty document is
        // possible.
        text.resize(random() % text.size());
        break;
    default:  // a random byte
        text[random() % text.size()] = static_cast<char>(random());
        break;
    }
    return text;
}

// The documents are drawn as well as read, so these tests build on the GL fixture. The record test
// at the end only unpacks and needs no fixture.
class ImportFuzzTest : public GLTestFixture {
protected:
    // Reads the document into a model and draws it when it was read; whether it was.
    bool ReadAndDraw(const std::string& document) {
        mFolder.Write("f.dae", document);
        // Declared before the reader, so the reader, which was handed a pointer to the model, is
        // destroyed first.
        GLModel model;
        std::unique_ptr<Collada> reader(Collada::ColladaReadFile(mFolder.PathOf("f.dae").c_str(), &model));
        if (reader) {
            model.draw();
            model.draw(1.0, true, 1.0f);
        }
        return reader != nullptr;
    }
    ScratchFolder mFolder;
};

TEST_F(ImportFuzzTest, MutatedDocumentsReadAndDrawSafely) {
    const std::string base = BaseDocument();
    // The undamaged document goes first, which shows whether a crash needs a mutation at all.
    ReadAndDraw(base);
    std::mt19937 random(2026);
    for (int round = 0; round < kRounds; ++round)
        ReadAndDraw(Mutate(base, random));
}

TEST_F(ImportFuzzTest, ReferenceCyclesAndExponentialInstancingEnd) {
    // Nodes "a" and "b" instance each other, so following them without a check would go round for
    // ever.
    std::string nodes = "<library_nodes><node id=\"a\"><instance_node url=\"#b\"/></node>"
                        "<node id=\"b\"><instance_node url=\"#a\"/></node>";
    // Every level instances the next one twice, so full expansion would reach the geometry 2^40
    // times, about a million million, from a document of only a few kilobytes.
    constexpr int kLevels = 40;
    for (int level = 0; level < kLevels; ++level)
        nodes += "<node id=\"n" + std::to_string(level) + "\"><instance_node url=\"#n" +
                 std::to_string(level + 1) + "\"/><instance_node url=\"#n" +
                 std::to_string(level + 1) + "\"/></node>";
    nodes += "<node id=\"n" + std::to_string(kLevels) + "\"><instance_geometry url=\"#geo\"/></node>"
             "</library_nodes>";
    const std::string document = importtest::ColladaDocument(
        importtest::ColladaGeometry({{"pos", "3:0 0 0 1 0 0 0 1 0"}},
                                    "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/><p>0 1 2</p>", 1) +
        nodes + "<library_visual_scenes><visual_scene id=\"scene\"><node><instance_node url=\"#a\"/>"
                "<instance_node url=\"#n0\"/></node></visual_scene></library_visual_scenes>");
    const auto start = std::chrono::steady_clock::now();
    ReadAndDraw(document);
    // The time is compared only after reading and drawing return, so this catches slow work; an
    // endless walk would hang the test instead.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(ImportFuzzTest, DeepNestingAndEntityExpansion) {
    // Code that calls itself once per nested node uses more stack with each level. The geometry
    // sits in the innermost node, so a walk has to pass all levels to reach it.
    for (int depth : {1500, 5000}) {
        std::string nodes;
        for (int i = 0; i < depth; ++i)
            nodes += "<node><translate>1 0 0</translate>";
        nodes += "<instance_geometry url=\"#geo\"/>";
        for (int i = 0; i < depth; ++i)
            nodes += "</node>";
        ReadAndDraw(importtest::ColladaDocument(
            importtest::ColladaGeometry({{"pos", "3:0 0 0 1 0 0 0 1 0"}},
                                        "<input semantic=\"VERTEX\" source=\"#verts\" offset=\"0\"/><p>0 1 2</p>", 1) +
            "<library_visual_scenes><visual_scene id=\"scene\">" + nodes +
            "</visual_scene></library_visual_scenes>"));
    }
    // Each entity names the one before it ten times. Entity l0 holds 3 numbers, l1 holds 30, and
    // l11 would hold 3 times 10^11.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE COLLADA [<!ENTITY l0 \"1 2 3 \">";
    for (int i = 1; i < 12; ++i)
        laughs += "<!ENTITY l" + std::to_string(i) + " \"" +
                  [&] { std::string s; for (int k = 0; k < 10; ++k) s += "&l" + std::to_string(i - 1) + ";"; return s; }() +
                  "\">";
    // Keeps the entity declarations closed as a complete prologue, so the last check can put a
    // different document behind them.
    const std::string declarations = laughs + "]>";
    laughs += "]><COLLADA><library_geometries><geometry id=\"g\"><mesh><source id=\"s\">"
              "<float_array>&l11;</float_array></source></mesh></geometry></library_geometries></COLLADA>";
    const auto start = std::chrono::steady_clock::now();
    ReadAndDraw(laughs);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // One of them named in an attribute (billions of characters behind a kilobyte): refused, as
    // libxml2 refuses any expansion far beyond the text that declares it.
    EXPECT_FALSE(ReadAndDraw(declarations + "<COLLADA><library_visual_scenes><visual_scene id=\"scene\">"
                                            "<node name=\"&l9;\"/></visual_scene></library_visual_scenes>"
                                            "</COLLADA>"));
}

TEST(GLModelRecordFuzzTest, MutatedRecordsAreReadSafely) {
    std::string record;
    // The record comes from a real model, so the damaged copies start out from something UnArchive
    // is meant to read. The assertion ends the test if there is no such record.
    ASSERT_EQ(GLModelData::Archive(GLModelData::FileType_collada,
                                   (importtest::kColladaModels + "/cube_triangulate.dae").c_str(), record),
              1);
    std::mt19937 random(20);
    for (int round = 0; round < kRounds; ++round) {
        std::string mutated = record;
        // Between one and four bytes are overwritten, all within the first 300, so the record must
        // be at least that long.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i)
            mutated[random() % 300] = static_cast<char>(random());
        // Every seventh round, starting with round 0, also cuts the record to a random shorter
        // length, possibly zero.
        if (round % 7 == 0)
            mutated.resize(random() % mutated.size());
        SInt32 type;
        std::string name, path;
        GLModel* model = nullptr;
        if (GLModelData::UnArchive(mutated, type, name, model, path) == 1) {
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the path begins with the temporary folder, whatever the damaged record held.
            EXPECT_EQ(path.rfind(GLModelData::getTempDirPath(), 0), 0u) << path;
            // After a successful call the model belongs to the caller.
            delete model;
        }
    }
}

} // namespace
