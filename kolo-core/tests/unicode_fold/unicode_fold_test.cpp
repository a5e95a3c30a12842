#include "unicode_fold/unicode_data.h"
#include "unicode_fold/unicode_fold.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kolo::unicode_fold;

std::string utf8(const std::vector<uint32_t>& code_points) {
  std::string out;
  for (uint32_t u : code_points) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (u >> 18));
      out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

struct FoldCase {
  const char* name;
  std::string input;
  std::string key;
};

TEST(UnicodeFold, Keys) {
  const std::vector<FoldCase> cases = {
      {"empty", "", ""},
      {"ascii lowered only A-Z", "ABC.MP3 [x]_@Z", "abc.mp3 [x]_@z"},
      {"precomposed", "Caf" + utf8({0xE9}), "caf" + utf8({0x65, 0x301})},
      {"decomposed", "Caf" + utf8({0x65, 0x301}), "caf" + utf8({0x65, 0x301})},
      {"angstrom sign", utf8({0x212B}), utf8({0x61, 0x30A})},
      {"A with ring", utf8({0xC5}), utf8({0x61, 0x30A})},
      {"a with ring", utf8({0xE5}), utf8({0x61, 0x30A})},
      {"final sigma", utf8({0x3C2}), utf8({0x3C3})},
      {"capital sigma", utf8({0x3A3}), utf8({0x3C3})},
      {"title-case digraph", utf8({0x1C5}), utf8({0x1C6})},
      {"dotted capital I", utf8({0x130}), utf8({0x69, 0x307})},
      {"hangul with trailing consonant", utf8({0xD55C}), utf8({0x1112, 0x1161, 0x11AB})},
      {"hangul without trailing consonant", utf8({0xAC00}), utf8({0x1100, 0x1161})},
      {"last hangul syllable", utf8({0xD7A3}), utf8({0x1112, 0x1175, 0x11C2})},
      {"canonical order", utf8({0x61, 0x301, 0x323}), utf8({0x61, 0x323, 0x301})},
      {"equal classes keep their order", utf8({0x61, 0x301, 0x300}), utf8({0x61, 0x301, 0x300})},
      {"sharp s has only a full folding", utf8({0xDF}), utf8({0xDF})},
      {"fi ligature has only a full folding", utf8({0xFB01}), utf8({0xFB01})},
      {"capital sharp s", utf8({0x1E9E}), utf8({0xDF})},
      {"compatibility forms stay", utf8({0xFF21, 0xB2}), utf8({0xFF41, 0xB2})},
      {"fold after decomposition", utf8({0x1F88}), utf8({0x3B1, 0x313, 0x3B9})},
      {"ill-formed bytes pass through", "\x41\xFF\x42\xC3", "\x61\xFF\x62\xC3"},
      {"surrogate bytes stay raw", "\xED\xA0\x80" + utf8({0xC9}), "\xED\xA0\x80" + utf8({0x65, 0x301})},
      {"raw byte ends a combining run", utf8({0x61, 0x301}) + "\xFF" + utf8({0x323}),
       utf8({0x61, 0x301}) + "\xFF" + utf8({0x323})},
      {"overlong form stays raw", "\xC0\xAF" + utf8({0xC0}), "\xC0\xAF" + utf8({0x61, 0x300})},
  };
  for (const auto& c : cases) EXPECT_EQ(fold_bytes(c.input), c.key) << c.name;
}

TEST(UnicodeFold, TextFoldGivesWellFormedKeys) {
  EXPECT_EQ(fold_text("Song.MP3"), "song.mp3");
  EXPECT_EQ(fold_text(utf8({0x130, 0x1E9E})), utf8({0x69, 0x307, 0xDF}));
}

std::vector<uint32_t> hex_list(const std::string& field) {
  std::vector<uint32_t> out;
  std::istringstream in(field);
  std::string word;
  while (in >> word) out.push_back(static_cast<uint32_t>(std::stoul(word, nullptr, 16)));
  return out;
}

// Every line of the normalization tests: the NFD column is what the
// decomposition gives, and canonically equivalent inputs share one key.
TEST(UnicodeFold, NormalizationTestDecompositions) {
  std::ifstream file(KOLO_TEST_DATA_DIR "/unicode_fold/data/normalization_nfd.txt");
  ASSERT_TRUE(file.is_open());
  std::string line;
  size_t checked = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t semi = line.find(';');
    ASSERT_NE(semi, std::string::npos) << line;
    const std::string source = utf8(hex_list(line.substr(0, semi)));
    const std::string nfd = utf8(hex_list(line.substr(semi + 1)));
    ASSERT_EQ(decompose(source), nfd) << line;
    ASSERT_EQ(fold_bytes(source), fold_bytes(nfd)) << line;
    ++checked;
  }
  EXPECT_GT(checked, 19000u);
}

struct TableTextCase {
  const char* text;
  bool decomposition;
  bool valid;
};

TEST(UnicodeFold, TableTextReading) {
  const std::vector<TableTextCase> cases = {
      {"// header\n\nnot an entry\n{0x300u,0xE6u},\n{ 0x41u , 0x61uu },\n", false, true},
      {"{0x41u},\n", false, false},
      {"{0x41u,zz},\n", false, false},
      {"{41u,0x61u},\n", false, false},
      {"{0x41u,0x61u},\n{0x41u,0x62u},\n", false, false},
      {"{0xC0u,{0x41u,0x300u,0x0u,0x0u}},\n", true, true},
      {"{0xC0u,{0x41u,0x300u,0x0u}},\n", true, false},
      {"{0xC0u,{0x41u,0x300u,0x0u,0xGu}},\n", true, false},
  };
  for (const auto& c : cases) {
    if (c.decomposition) {
      if (c.valid) {
        const auto table = parse_decomposition_table(c.text);
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table[0].code_point, 0xC0u);
        EXPECT_EQ(table[0].slots[1], 0x300u);
      } else {
        EXPECT_THROW(
            try { parse_decomposition_table(c.text); } catch (const std::runtime_error& e) {
              EXPECT_STREQ(e.what(), "pinned canonical mapping") << c.text;
              throw;
            },
            std::runtime_error)
            << c.text;
      }
    } else if (c.valid) {
      const auto table = parse_pair_table(c.text, "pinned combining class");
      ASSERT_EQ(table.size(), 2u);
      EXPECT_EQ(table[0].code_point, 0x41u);
      EXPECT_EQ(table[0].value, 0x61u);
      EXPECT_EQ(table[1].code_point, 0x300u);
      EXPECT_EQ(table[1].value, 0xE6u);
    } else {
      EXPECT_THROW(parse_pair_table(c.text, "pinned Unicode mapping"), std::runtime_error) << c.text;
    }
  }
}

TEST(UnicodeFold, BuiltInTables) {
  EXPECT_EQ(combining_class(0x301), 230u);
  EXPECT_EQ(combining_class(0x41), 0u);
  EXPECT_EQ(simple_fold(0x1E9E), 0xDFu);
  EXPECT_EQ(simple_fold(0xDF), 0xDFu);
  EXPECT_TRUE(decomposition(0xAC00).empty());
  EXPECT_EQ(decomposition(0x1E08).size(), 3u);  // C, cedilla, acute
}

}  // namespace
