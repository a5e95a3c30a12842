#include "index_import/index_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\n";
const std::string kHeader6 = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider\n";

class IndexImport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kolo-index-import-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  StagedIndex generation(const std::string& manifest, const std::string& tracks) {
    write("manifest.json", manifest);
    write("tracks.tsv", tracks);
    collector_ = {};
    return stageIndexGeneration(dir_.string(), collector_);
  }

  fs::path dir_;
  CoreRejectionCollector collector_;
};

TEST_F(IndexImport, ReadsRowsIntoSongRecords) {
  const auto staged = generation(
      R"({"mediaRoot":"/media/kj","schema":"kolo.fst-index.v1","tracks":3})",
      kHeader6 + "0\tPop/a.mp3\tPop/a.cdg\tArtist A\tTitle A\tsc\n" +
          "1\t/abs/b [ZM].mp4\t\tArt\\tB\tT\\\\B\n" + "2\tx/../c.Mp3\t\t\t\t\r\n");
  ASSERT_EQ(staged.error, "");
  ASSERT_EQ(staged.songs.size(), 3u);
  const auto& a = staged.songs[0];
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(a.path, "/media/kj/Pop/a.mp3");
  EXPECT_EQ(a.cdgPath, "/media/kj/Pop/a.cdg");
  EXPECT_EQ(a.artist, "Artist A");
  EXPECT_EQ(a.title, "Title A");
  EXPECT_EQ(a.format, "MP3");
  EXPECT_EQ(a.karaokeProvider, "SC");
  const auto& b = staged.songs[1];
  EXPECT_EQ(b.path, "/abs/b [ZM].mp4");  // absolute media_rel kept
  EXPECT_EQ(b.cdgPath, "");
  EXPECT_EQ(b.artist, "Art\tB");
  EXPECT_EQ(b.title, "T\\B");
  EXPECT_EQ(b.karaokeProvider, "ZM");  // 5 fields: the file name's tag
  EXPECT_EQ(staged.songs[2].path, "/media/kj/c.Mp3");
  EXPECT_EQ(staged.songs[2].format, "MP3");
  EXPECT_EQ(collector_.rejected, 0u);
}

TEST_F(IndexImport, SixthFieldWinsUnderFiveColumnHeader) {
  const auto staged = generation(R"({"mediaRoot":"/m"})", kHeader + "0\ta [ZM].mp3\t\tA\tT\tDK");
  ASSERT_EQ(staged.error, "");  // no LF after the last line
  ASSERT_EQ(staged.songs.size(), 1u);
  EXPECT_EQ(staged.songs[0].karaokeProvider, "DK");
}

TEST_F(IndexImport, HeaderOnlyIsAnEmptyLibrary) {
  const auto staged = generation(R"({"mediaRoot":"/m","tracks":0})", kHeader);
  EXPECT_EQ(staged.error, "");
  EXPECT_TRUE(staged.songs.empty());
}

TEST_F(IndexImport, RefusedGenerations) {
  struct Case {
    const char* label;
    std::string manifest;
    std::string tracks;
    std::string message;
    uint32_t target;
    uint32_t reason;
  };
  const std::string row = "0\ta.mp3\t\tA\tT\n";
  const std::vector<Case> cases = {
      {"no mediaRoot", R"({"schema":"kolo.fst-index.v1"})", kHeader, "The index manifest has an invalid mediaRoot", 37, 10},
      {"blank mediaRoot", R"({"mediaRoot":"   "})", kHeader, "The index manifest has an invalid mediaRoot", 37, 10},
      {"number mediaRoot", R"({"mediaRoot":5})", kHeader, "The index manifest has an invalid mediaRoot", 0, 0},
      {"not json", R"({"mediaRoot":"/m"} x)", kHeader, "The index manifest has an invalid mediaRoot", 33, 4},
      {"schema", R"({"mediaRoot":"/m","schema":"other"})", kHeader, "The index manifest schema is invalid", 37, 10},
      {"tracks above limit", R"({"mediaRoot":"/m","tracks":500001})", kHeader, "The index manifest track count is invalid", 37, 6},
      {"tracks fraction", R"({"mediaRoot":"/m","tracks":1.0})", kHeader + row, "The index manifest track count is invalid", 37, 6},
      {"tracks negative", R"({"mediaRoot":"/m","tracks":-1})", kHeader, "The index manifest track count is invalid", 37, 6},
      {"tracks string", R"({"mediaRoot":"/m","tracks":"1"})", kHeader + row, "The index manifest track count is invalid", 37, 6},
      {"count differs", R"({"mediaRoot":"/m","tracks":2})", kHeader + row, "The index manifest track count disagrees", 37, 7},
      {"empty table", R"({"mediaRoot":"/m"})", "", "The index track header is missing", 37, 2},
      {"bad header", R"({"mediaRoot":"/m"})", "ordinal\tpath\n" + row, "The index track header is invalid", 35, 0},
      {"blank line", R"({"mediaRoot":"/m"})", kHeader + row + "\n", "An index track row is invalid", 36, 0},
      {"ordinal skips", R"({"mediaRoot":"/m"})", kHeader + "1\ta.mp3\t\tA\tT\n", "An index track row is invalid", 36, 0},
      {"duplicate path", R"({"mediaRoot":"/m"})", kHeader + row + "1\tx/../a.mp3\t\tB\tU\n",
       "The index has an oversized or duplicate media path", 37, 10},
      {"long cdg", R"({"mediaRoot":"/)" + std::string(32000, 'r') + R"("})",
       kHeader + "0\t/a.mp3\t" + std::string(1000, 'c') + "\tA\tT\n",
       "An index CD+G path exceeds its limit", 37, 6},
      {"long row", R"({"mediaRoot":"/m"})", kHeader + "0\ta.mp3\t\tA\t" + std::string(1048577, 't') + "\n",
       "An index track row is unreadable or too long", 37, 6},
      {"missing zip", R"({"mediaRoot":"/m"})", kHeader + "0\tgone.zip\t\tA\tT\n", "The index generation import failed", 37, 1},
  };
  for (const auto& c : cases) {
    const auto staged = generation(c.manifest, c.tracks);
    EXPECT_EQ(staged.error, c.message) << c.label;
    EXPECT_TRUE(staged.songs.empty()) << c.label;
    if (c.target != 0) {
      EXPECT_EQ(collector_.first.target, c.target) << c.label;
      if (c.reason != 0) {
        EXPECT_EQ(collector_.first.reason, c.reason) << c.label;
      }
    }
  }
}

TEST_F(IndexImport, TrackLimitAcceptedAtBoundary) {
  const auto staged = generation(R"({"mediaRoot":"/m","tracks":500000})", kHeader);
  EXPECT_EQ(staged.error, "The index manifest track count disagrees");
  EXPECT_EQ(collector_.first.expected, 500000u);
  EXPECT_EQ(collector_.first.actual, 0u);
}

TEST_F(IndexImport, RefusedRowCarriesItsRecordNumber) {
  generation(R"({"mediaRoot":"/m"})", kHeader + "0\ta.mp3\t\tA\tT\n1\tb.mp3\t\tB\tT\n5\tc.mp3\t\tC\tT\n");
  EXPECT_EQ(collector_.first.target, 36u);
  EXPECT_EQ(collector_.first.record, 3u);
}

TEST_F(IndexImport, MissingFiles) {
  collector_ = {};
  auto staged = stageIndexGeneration((dir_ / "absent").string(), collector_);
  EXPECT_EQ(staged.error, "The index manifest is unavailable or exceeds its read limit");
  write("manifest.json", R"({"mediaRoot":"/m"})");
  staged = stageIndexGeneration(dir_.string(), collector_);
  EXPECT_EQ(staged.error, "The index tracks.tsv is unavailable");
}

TEST(IndexMediaFormat, ExtensionRules) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b.mp3", "MP3"},    {"/a/b.tar.Zip", "ZIP"}, {"/a/.hidden", ""},  {"/a/..", ""},
      {"/a/b.", ""},          {"/x\\y.cdg", "CDG"}, {"/a/Song: Live.zip", "ZIP"}, {"plain", ""},
      {"/dir.d/file", ""},    {"", ""},
  };
  for (const auto& [path, format] : cases) EXPECT_EQ(indexMediaFormat(path), format) << path;
}

}  // namespace
}  // namespace kolo::core
