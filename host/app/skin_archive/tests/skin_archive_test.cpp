#include "skin_archive/skin_archive.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

namespace kolo::skin {
namespace {

using testing::buildZip;
using testing::ZipMember;

SkinArchiveResult read(const std::string& bytes) {
  return readSkinArchiveBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

TEST(SkinArchive, KeepsUsedMembersByLastLowerCaseComponent) {
  const std::string zip = buildZip({{"skin/Main.BMP", "first", 0},
                                    {"other\\MAIN.bmp", "second"},
                                    {"PLEDIT.TXT", "Normal=#102030"},
                                    {"readme.txt", std::string(100000, 'x')},
                                    {"../pledit.bmp", "escape", 0},
                                    {"/viscolor.txt", "absolute", 0},
                                    {"folder/", "", 0},
                                    {"eqmain.bmp", "lzma", 14}});
  const SkinArchiveResult result = read(zip);
  ASSERT_TRUE(result.files) << result.error;
  EXPECT_EQ(*result.files,
            (ClassicSkinFiles{{"main.bmp", "second"}, {"pledit.txt", "Normal=#102030"}}));
}

TEST(SkinArchive, RefusesWithTheFirstFailingRule) {
  const std::string big(maximumMemberBytes, 'a');
  struct Case {
    const char* name;
    std::string archive;
    const char* error;
  } cases[] = {
      {"empty file", "", "Skin archive is not a readable ZIP/WSZ file"},
      {"no end record", std::string(22, 'x'), "Skin archive is not a readable ZIP/WSZ file"},
      {"129 entries", buildZip({}, {}, 129), "Skin archive directory is not supported"},
      {"encrypted text", buildZip({{"notes.txt", "x", 0, 1}}),
       "Skin archive contains unsupported entries"},
      {"declared 8 MiB + 1", buildZip({{"main.bmp", "x", 0, 0, int64_t(maximumMemberBytes) + 1}}),
       "Skin archive contains unsupported entries"},
      {"stored size mismatch", buildZip({{"main.bmp", "abc", 0, 0, 4}}),
       "Skin archive failed integrity checks"},
      {"bad crc", buildZip({{"main.bmp", "abc", 8, 0, -1, 1}}),
       "Skin archive failed integrity checks"},
      {"bad crc of unused member", buildZip({{"x.txt", "abc", 8, 0, -1, 1}}),
       "Skin archive failed integrity checks"},
      {"inflate short of size", buildZip({{"main.bmp", "abc", 8, 0, 4}}),
       "Skin archive failed integrity checks"},
      {"declared count beyond directory", buildZip({{"main.bmp", "abc", 0}}, {}, 2),
       "Skin archive directory is damaged"},
  };
  for (const Case& c : cases) {
    const SkinArchiveResult result = read(c.archive);
    EXPECT_FALSE(result.files) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
  }
  EXPECT_TRUE(read(buildZip({{"main.bmp", big}})).files);
}

TEST(SkinArchive, EdgesOfTheLimitsAndLayout) {
  std::vector<ZipMember> many;
  for (int i = 0; i < 128; ++i) many.push_back({std::to_string(i).append(".txt"), "x", 0});
  EXPECT_TRUE(read(buildZip(many)).files);
  const SkinArchiveResult empty = read(buildZip({}));
  ASSERT_TRUE(empty.files);
  EXPECT_TRUE(empty.files->empty());
  // An end record inside a long comment is found by the backward search.
  const SkinArchiveResult commented =
      read(buildZip({{"pledit.txt", "a", 0}}, std::string(70000, 'c')));
  ASSERT_TRUE(commented.files);
  EXPECT_EQ(commented.files->size(), 1u);

  std::string truncated = buildZip({{"pledit.txt", "abc", 0}});
  const std::string tail = truncated.substr(truncated.size() - 22);
  EXPECT_EQ(read(truncated.substr(0, 40) + tail).error, "Skin archive directory is not supported");

  // Offsets near 2^32 must not wrap around the file size.
  std::string wrapped = buildZip({{"pledit.txt", "abc", 0}});
  const size_t entry = wrapped.find("PK\x01\x02");
  for (int i = 0; i < 4; ++i) wrapped[entry + 42 + i] = '\xFF';
  EXPECT_EQ(read(wrapped).error, "Skin archive contains unsupported entries");
  std::string badLocal = buildZip({{"pledit.txt", "abc", 0}});
  badLocal[0] = 'X';
  EXPECT_EQ(read(badLocal).error, "Skin archive file headers are damaged");
}

}  // namespace
}  // namespace kolo::skin
