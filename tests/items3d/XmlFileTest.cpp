// The XML element tree: structure, text, attributes, searches and failing files.
#include "items3d/import/XmlFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Feeds small documents to one XmlFile and checks the element tree it builds. Load writes the text
// to doc.xml in a scratch folder, parses it with the shared mFile and hands back the document
// element, from which a test walks down. Tests of failing input write their own files and call
// mFile.load directly, where 1 means loaded and 0 means refused.
class XmlFileTest : public testing::Test {
protected:
    // The root item is a container above the document element, hence the step to its first child.
    // EXPECT_EQ is used because ASSERT macros only compile in functions that return void.
    XmlFile::Item* Load(const std::string& xml) {
        mFolder.Write("doc.xml", xml);
        EXPECT_EQ(mFile.load(mFolder.PathOf("doc.xml").c_str()), 1);
        return mFile.getRootItem()->childItemList().at(0);
    }
    ScratchFolder mFolder;
    XmlFile mFile;
};

TEST_F(XmlFileTest, EmptyElementIsASiblingOfWhatFollows) {
    // The self-closing a must end at once: if it stayed open, b would become its child and doc
    // would have one child instead of two.
    XmlFile::Item* doc = Load("<doc><a k=\"v\"/><b>text</b></doc>");
    ASSERT_EQ(doc->childItemList().size(), 2u);
    XmlFile::Item* a = doc->childItemList()[0];
    EXPECT_EQ(a->tagName(), "a");
    EXPECT_EQ(a->getAttribute("k"), "v");
    EXPECT_TRUE(a->childItemList().empty());
    EXPECT_EQ(a->text(), "");
    EXPECT_EQ(doc->childItemList()[1]->text(), "text");
    EXPECT_EQ(doc->childItemList()[1]->getParentItem(), doc);
}

TEST_F(XmlFileTest, TextAfterAChildReplacesTextBeforeIt) {
    // Each run of text overwrites the stored one, so the result is not "firstsecond".
    XmlFile::Item* doc = Load("<doc>first<e/>second</doc>");
    EXPECT_EQ(doc->text(), "second");
}

TEST_F(XmlFileTest, TextNodesEndAtCommentsSectionsAndReferences) {
    // A comment, CDATA section, processing instruction or declared entity ends a run, and a later
    // run replaces the earlier one unless it is only white space. So a, comment, b gives "b",
    // while a, CDATA, two spaces keeps "a". Built-in and numeric references stay inside the run:
    // &#65; becomes A.
    const std::pair<const char*, const char*> cases[] = {
        {"<doc>a<!--c-->b</doc>", "b"},
        {"<doc>a<![CDATA[x]]>  </doc>", "a"},
        {"<doc>a<?pi x?>\n </doc>", "a"},
        {"<doc> x &amp; y&#65;&lt; </doc>", " x & yA< "},
        {"<!DOCTYPE doc [<!ENTITY e \"E\">]><doc>a&e;b</doc>", "b"},
        {"<!DOCTYPE doc [<!ENTITY e \"<i>E</i>\">]><doc>a&e;&e;</doc>", "a"},
        {"<doc>  <e/>\n\t</doc>", ""},
    };
    for (const auto& [xml, text] : cases)
        EXPECT_EQ(Load(xml)->text(), text) << xml;
}

TEST_F(XmlFileTest, AttributeValuesDecodeCharactersButNoDeclaredEntities) {
    EXPECT_EQ(Load("<doc v=\"a&amp;b&#38;c&lt;&#x41;\"/>")->getAttribute("v"), "a&b&c<A");
    // The declared entity vanishes without its value, and the parts around it are joined, unlike
    // in element text, where only the last part survives.
    EXPECT_EQ(Load("<!DOCTYPE doc [<!ENTITY e \"E\">]><doc v=\"x&e;y\"/>")->getAttribute("v"), "xy");
    // Prefixes stay part of the names, and namespace declarations can be read like other
    // attributes.
    XmlFile::Item* spaced = Load("<p:doc xmlns:p=\"urn:p\" xmlns=\"urn:d\" p:k=\"1\"/>");
    EXPECT_EQ(spaced->tagName(), "p:doc");
    EXPECT_EQ(spaced->getAttribute("xmlns:p"), "urn:p");
    EXPECT_EQ(spaced->getAttribute("xmlns"), "urn:d");
    EXPECT_EQ(spaced->getAttribute("p:k"), "1");
}

TEST_F(XmlFileTest, AttributesDropQuotesAndIntegersReadLeadingDigits) {
    XmlFile::Item* doc =
        Load("<doc q=\"a&quot;b&quot;\" n1=\"42abc\" n2=\"abc\" n3=\"-7\" n4=\"\"/>");
    // The quotes are decoded from &quot; first and then removed, which leaves "ab".
    EXPECT_EQ(doc->getAttribute("q"), "ab");
    EXPECT_EQ(doc->getAttribute("missing"), "");
    // A value without leading digits, an empty one and a missing attribute give 0, so callers
    // can't tell these from a real 0.
    const std::pair<const char*, SInt32> cases[] = {
        {"n1", 42}, {"n2", 0}, {"n3", -7}, {"n4", 0}, {"missing", 0}};
    for (const auto& [name, value] : cases)
        EXPECT_EQ(doc->getIntAttribute(name), value) << name;
}

TEST_F(XmlFileTest, FindItemSearchesDescendantsInPreOrder) {
    // The outer x is the starting point and does not match itself. Pre-order goes into a before
    // its sibling, so "deep" comes before "second"; a search level by level would find "second".
    XmlFile::Item* doc = Load("<x><a><x id=\"deep\"/></a><x id=\"second\"/></x>");
    XmlFile::Item* found = doc->findItem("x");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getAttribute("id"), "deep");
    EXPECT_EQ(mFile.searchItem("a")->tagName(), "a");
    EXPECT_EQ(mFile.searchItem("none"), nullptr);
}

TEST_F(XmlFileTest, DepthCountsTheAttributeWalk) {
    // Nesting does not count here: an element with a child still has depth 0, and one attribute
    // raises it to 1.
    XmlFile::Item* plain = Load("<doc><c/></doc>");
    EXPECT_EQ(plain->depth(), 0);
    EXPECT_EQ(mFile.getRootItem()->depth(), 0);
    XmlFile::Item* withAttribute = Load("<doc a=\"1\"/>");
    EXPECT_EQ(withAttribute->depth(), 1);
}

TEST_F(XmlFileTest, ReplaceStrDoesNotRescanReplacements) {
    std::string text = "aaa";
    // Each replacement contains the pattern again, so a search that restarted inside it would
    // never end. Three letters become six.
    XmlFile::Item::replaceStr(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
}

TEST_F(XmlFileTest, UnreadableOrMalformedFilesFail) {
    EXPECT_EQ(mFile.load(nullptr), 0);
    EXPECT_EQ(mFile.getRootItem(), nullptr);
    EXPECT_EQ(mFile.load(mFolder.PathOf("missing.xml").c_str()), 0);
    EXPECT_EQ(mFile.isAvailable(), 0);
    // The a element is still open when doc closes, which is not well-formed.
    mFolder.Write("bad.xml", "<doc><a></doc>");
    EXPECT_EQ(mFile.load(mFolder.PathOf("bad.xml").c_str()), 0);
    mFolder.Write("empty.xml", "");
    EXPECT_EQ(mFile.load(mFolder.PathOf("empty.xml").c_str()), 0);
    // A named pipe is no document, and loading it does not wait for a writer.
    ASSERT_EQ(mkfifo(mFolder.PathOf("pipe.dae").c_str(), 0600), 0);
    EXPECT_EQ(mFile.load(mFolder.PathOf("pipe.dae").c_str()), 0);
}

TEST_F(XmlFileTest, EntitiesAreNeitherExpandedNorFetched) {
    mFolder.Write("secret.txt", "SECRET");
    const std::string xml =
        "<!DOCTYPE doc [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY ext SYSTEM \"" +
        mFolder.PathOf("secret.txt") + "\">]><doc>&c;&ext;</doc>";
    mFolder.Write("entities.xml", xml);
    // The result is not checked, because both refusing and accepting the file are allowed. Fully
    // expanded, c would be 10 * 8 * 8 = 640 characters.
    mFile.load(mFolder.PathOf("entities.xml").c_str());
    ASSERT_NE(mFile.getRootItem(), nullptr);
    const XmlFile::Item* doc = mFile.searchItem("doc");
    if (doc != nullptr) {
        EXPECT_EQ(doc->text().find("SECRET"), std::string::npos);
    }
}

TEST_F(XmlFileTest, EntitiesExpandingFarBeyondTheFileAreRefused) {
    // Four levels of ten references: 10^4 characters behind an attribute of 225 bytes.
    std::string xml = "<!DOCTYPE doc [<!ENTITY l0 \"aaaaaaaaaa\">";
    // Each level refers ten times to the one before, so l1 stands for 100 characters, l2 for 1000
    // and l3 for 10000.
    for (int level = 1; level < 4; ++level) {
        xml += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            xml += "&l" + std::to_string(level - 1) + ";";
        xml += "\">";
    }
    for (const char* use : {"<doc name=\"&l3;\"/>", "<doc>&l3;</doc>"}) {
        mFolder.Write("amplified.xml", xml + "]>" + use);
        EXPECT_EQ(mFile.load(mFolder.PathOf("amplified.xml").c_str()), 0) << use;
    }
}

TEST_F(XmlFileTest, NestingBeyondTheLimitFails) {
    // Builds depth elements inside each other: 2 gives <a><a></a></a>.
    const auto nested = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    };
    // The limit is inclusive: exactly kMaxDepth levels load, and one more fails.
    mFolder.Write("deep.xml", nested(XmlFile::kMaxDepth));
    EXPECT_EQ(mFile.load(mFolder.PathOf("deep.xml").c_str()), 1);
    mFolder.Write("deeper.xml", nested(XmlFile::kMaxDepth + 1));
    EXPECT_EQ(mFile.load(mFolder.PathOf("deeper.xml").c_str()), 0);
}

} // namespace
