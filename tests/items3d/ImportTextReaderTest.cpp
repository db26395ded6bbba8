// The character reader of the text model formats: tokens and lines across the reader's
// blocks, comments, single-character tokens, strings, the last token and the length bound.
#include "items3d/import/ImportTextReader.h"
#include "tests/items3d/TextImportSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using textimport::TextStream;

std::vector<std::string> Tokens(const std::string& text, ImportTextReader::Options options) {
    auto file = TextStream(text);
    ImportTextReader reader(file.get(), options);
    std::vector<std::string> tokens;
    std::string token;
    while (reader.ReadToken(token) == ImportTextReader::kNoErr)
        tokens.push_back(token);
    return tokens;
}

TEST(ImportTextReaderTest, TokensAcrossBlocks) {
    // Tokens of many lengths, so that tokens and the white space after them straddle the
    // block boundaries at every offset.
    std::vector<std::string> expected;
    std::string text;
    for (int i = 0; text.size() < 300000; ++i) {
        expected.push_back(std::string(std::size_t(1 + i % 13), char('a' + i % 26)) + std::to_string(i));
        text += expected.back() + std::string(std::size_t(1 + i % 3), i % 2 ? ' ' : '\n');
    }
    text += "end";
    EXPECT_EQ(Tokens(text, {"", true, false}), expected);
}

TEST(ImportTextReaderTest, CommentsSinglesStringsAndTheLastToken) {
    const ImportTextReader::Options vrml{"{}[],", true, true};
    EXPECT_EQ(Tokens("a{b [c],d # note { ]\n# more\n  \"x } # y\" e\"f\" g", vrml),
                     (std::vector<std::string>{"a", "{", "b", "[", "c", "]", ",", "d", "\"x } # y\"", "e",
                                               "\"f\""}));
    // A comment joins what stands on either side of it.
    EXPECT_EQ(Tokens("ab# c\ncd ef", {"", true, false}), (std::vector<std::string>{"abcd"}));
    // A single character is a token at once, also at the end of the file.
    EXPECT_EQ(Tokens("x }", vrml), (std::vector<std::string>{"x", "}"}));
    // A long token is cut at the bound; the rest of it is read over.
    const std::string longToken(ImportTextReader::kMaxToken * 3, 'q');
    const auto tokens = Tokens("a " + longToken + " b c", {"", true, false});
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1], longToken.substr(0, ImportTextReader::kMaxToken));
}

TEST(ImportTextReaderTest, LinesAcrossBlocks) {
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; text.size() < 200000; ++i) {
        expected.push_back(i % 5 == 0 ? "" : "line " + std::to_string(i) + std::string(std::size_t(i % 17), '.'));
        text += expected.back() + (i % 2 ? "\r\n" : "\n");
    }
    text += "last";
    expected.push_back("last");
    auto file = TextStream(text);
    ImportTextReader reader(file.get(), {"", false, false});
    EXPECT_EQ(reader.Length(), SInt32(text.size()));
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.ReadLine(line) == ImportTextReader::kNoErr)
        lines.emplace_back(line);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(reader.Position(), SInt32(text.size()));
}

TEST(ImportTextReaderTest, CountsAWordAcrossBlocksThenReadsFromTheStart) {
    // The word over and over without a gap, so that the block boundaries cut it.
    constexpr std::size_t kWords = 60000;
    std::string text = "first ";
    for (std::size_t i = 0; i < kWords; ++i)
        text += "3DFACE";
    auto file = TextStream(text);
    ImportTextReader reader(file.get(), {"", false, false});
    EXPECT_EQ(reader.CountInFile("3DFACE"), kWords);
    EXPECT_EQ(reader.CountInFile("3DFACE3DFACE"), kWords / 2);
    std::string token;
    ASSERT_EQ(reader.ReadToken(token), ImportTextReader::kNoErr);
    EXPECT_EQ(token, "first");
}

} // namespace
