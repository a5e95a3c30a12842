// Song and posting tables over 1 MiB are read in stretches on several threads:
// the result and the first failure must be those of reading line by line.
#include "index/open_generation.h"

#include "index/operation_record.h"
#include "index/text_rules.h"
#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace kolo::index {
namespace {

constexpr size_t kSongs = 20000;  // about 2 MiB of song table, 4 MiB of postings

class ChunkedReading : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    std::vector<IndexTrack> songs;
    for (size_t i = 0; i < kSongs; ++i) {
      const std::string n = std::to_string(i);
      songs.push_back(test::song("/m/Disc " + std::to_string(i % 17) + "/Artist " + std::to_string(i % 300) +
                                     " - Some Rather Long Song Title " + n + ".mp3",
                                 "Artist " + std::to_string(i % 300), "Some Rather Long Song Title " + n,
                                 i % 10 == 0 ? "SC" : ""));
    }
    test::make_generation(dir_->path(), std::move(songs));
    tracks_ = new std::string(test::read_file(*dir_ / "tracks.tsv"));
    postings_ = new std::string(test::read_file(*dir_ / "postings.tsv"));
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete tracks_;
    delete postings_;
  }
  void TearDown() override {
    test::write_file(*dir_ / "tracks.tsv", *tracks_);
    test::write_file(*dir_ / "postings.tsv", *postings_);
  }
  // The file with line `line` (counting the header as 0) replaced.
  static std::string with_line(const std::string& text, size_t line, const std::string& replacement) {
    size_t begin = 0;
    for (size_t i = 0; i < line; ++i) begin = text.find('\n', begin) + 1;
    const size_t end = text.find('\n', begin);
    return text.substr(0, begin) + replacement + text.substr(end);
  }
  static std::string line_of(const std::string& text, size_t line) {
    size_t begin = 0;
    for (size_t i = 0; i < line; ++i) begin = text.find('\n', begin) + 1;
    return text.substr(begin, text.find('\n', begin) - begin);
  }
  std::string open_error() {
    auto opened = open_index(dir_->path());
    return opened ? "" : opened.error();
  }
  static test::TempDir* dir_;
  static std::string* tracks_;
  static std::string* postings_;
};

test::TempDir* ChunkedReading::dir_ = nullptr;
std::string* ChunkedReading::tracks_ = nullptr;
std::string* ChunkedReading::postings_ = nullptr;

TEST_F(ChunkedReading, TablesEqualALineByLineReading) {
  ASSERT_GT(tracks_->size(), 2u << 20);
  ASSERT_GT(postings_->size(), 2u << 20);
  auto opened = open_index(dir_->path());
  ASSERT_TRUE(opened) << opened.error();
  const OpenGeneration& g = **opened;

  TrackReading reading;
  reading.media_root = "/media";
  ASSERT_TRUE(parse_tracks(*dir_ / "tracks.tsv", kTracksMaxLine, kTracksMaxFile, reading));
  ASSERT_EQ(g.songs.size(), reading.tracks.size());
  for (size_t i = 0; i < reading.tracks.size(); ++i) {
    const SongView song = g.songs[i];
    const IndexTrack& track = reading.tracks[i];
    ASSERT_EQ(song.media_path, track.media_path) << i;
    ASSERT_EQ(song.cdg_path, track.cdg_path) << i;
    ASSERT_EQ(song.artist, track.artist) << i;
    ASSERT_EQ(song.title, track.title) << i;
    ASSERT_EQ(song.provider, track.provider) << i;
    ASSERT_EQ(song.ordinal, i);
    ASSERT_EQ(song.title.data()[song.title.size()], '\0');
  }

  std::istringstream lines(*postings_);
  std::string line;
  size_t row = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string field;
    std::getline(fields, field, '\t');
    std::vector<uint32_t> ordinals;
    while (std::getline(fields, field, '\t')) ordinals.push_back(static_cast<uint32_t>(std::stoul(field)));
    const auto got = g.postings[row++];
    ASSERT_EQ(std::vector<uint32_t>(got.begin(), got.end()), ordinals) << line;
  }
  EXPECT_EQ(row, g.postings.size());
}

// Each case breaks two rows far apart; the earlier one decides the failure.
TEST_F(ChunkedReading, TheFirstFaultInRowOrderIsReported) {
  const size_t early = 10, late = kSongs - 5;
  // The media path of row 0, as written.
  auto first_path = [] {
    const std::string line = line_of(*tracks_, 1);
    const size_t tab = line.find('\t');
    return line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
  };
  auto row = [](size_t n, const std::string& path) {
    return std::to_string(n) + "\t" + path + "\t\ta\tb\t";
  };
  const std::string invalid = "not a row";
  struct Case {
    std::string first, second;  // replacements of rows `early` and `late`
    std::string error;
  };
  const Case cases[] = {
      {row(early, first_path()), invalid, "duplicate normalized media path"},
      {invalid, row(late, first_path()), "invalid index track row"},
      {"", invalid, "invalid index track row"},
      {row(early, "/m/dup.mp3"), row(late, "/m/dup.mp3"), "duplicate normalized media path"},
      {row(early + 1, "/m/x.mp3"), invalid, "invalid index track ordinal or media path"},
  };
  for (const auto& c : cases) {
    std::string text = *tracks_;
    if (!c.second.empty()) text = with_line(text, late + 1, c.second);
    if (!c.first.empty()) text = with_line(text, early + 1, c.first);
    test::write_file(*dir_ / "tracks.tsv", text);
    EXPECT_EQ(open_error(), c.error) << c.first << " / " << c.second;
  }
}

TEST_F(ChunkedReading, PostingFaultsLateInTheFileAreFound) {
  const size_t rows = static_cast<size_t>(std::count(postings_->begin(), postings_->end(), '\n'));
  const std::string last = line_of(*postings_, rows - 1);
  const std::string key = last.substr(0, last.find('\t'));
  const std::pair<std::string, std::string> cases[] = {
      {key + "\t" + std::to_string(kSongs), "index posting references an unknown track"},
      {key + "\tx", std::string(kNumberFault)},
      {key + "x\t1", "index key and posting table disagree"},
      {key, "empty index posting"},
  };
  for (const auto& [replacement, error] : cases) {
    test::write_file(*dir_ / "postings.tsv", with_line(*postings_, rows - 1, replacement));
    EXPECT_EQ(open_error(), error) << replacement;
  }
  // A fault in the first stretch wins over one in the last.
  const std::string early = line_of(*postings_, 3);
  std::string both = with_line(*postings_, rows - 1, key + "\tx");
  both = with_line(both, 3, "x" + early);
  test::write_file(*dir_ / "postings.tsv", both);
  EXPECT_EQ(open_error(), "index key and posting table disagree");
  both = with_line(*postings_, rows - 1, "x" + last);
  both = with_line(both, 3, early + "\tx");
  test::write_file(*dir_ / "postings.tsv", both);
  EXPECT_EQ(open_error(), std::string(kNumberFault));
  EXPECT_EQ(last_operation().stage, 5u);
}

// Stretches read side by side stop once they hold more than a bound together
// and leave their rest to be read in row order: wherever that happens, the
// tables and the first failure are the same.
TEST_F(ChunkedReading, StretchesThatStopEarlyGiveTheSameTables) {
  auto opened = open_index(dir_->path());
  ASSERT_TRUE(opened) << opened.error();
  const OpenGeneration& g = **opened;
  auto songs_of = [&](const std::string& text, uint64_t bound, std::string& error) {
    AdmissionBudget budget;
    bool header = false;
    SongTable songs;
    auto read = read_song_table(text, kTracksMaxLine, "/media", budget, header, songs, bound);
    error = read ? "" : read.error();
    return songs;
  };
  auto postings_of = [&](const std::string& text, uint64_t bound) {
    AdmissionBudget budget;
    return check_postings_text(text, kPostingsMaxLine, g.key_map, budget, bound);
  };
  for (const uint64_t bound : {uint64_t{0}, uint64_t{5000}, uint64_t{400000}}) {
    std::string error;
    const SongTable songs = songs_of(*tracks_, bound, error);
    ASSERT_EQ(error, "") << bound;
    ASSERT_EQ(songs.size(), g.songs.size());
    for (size_t i = 0; i < songs.size(); i += 997) {
      EXPECT_EQ(songs[i].media_path, g.songs[i].media_path) << bound << " " << i;
      EXPECT_EQ(songs[i].title, g.songs[i].title) << bound << " " << i;
    }
    auto postings = postings_of(*postings_, bound);
    ASSERT_TRUE(postings) << postings.error();
    EXPECT_TRUE(*postings == g.postings) << bound;

    // A duplicate early and a broken row late: the duplicate is reported.
    std::string text = with_line(*tracks_, kSongs - 4, "not a row");
    text = with_line(text, 12, std::to_string(11) + "\t" + std::string(g.songs[0].media_path) + "\t\ta\tb\t");
    songs_of(text, bound, error);
    EXPECT_EQ(error, "duplicate normalized media path") << bound;
    const size_t rows = static_cast<size_t>(std::count(postings_->begin(), postings_->end(), '\n'));
    const std::string last = line_of(*postings_, rows - 1);
    auto broken = postings_of(with_line(*postings_, rows - 1, last.substr(0, last.find('\t')) + "\tx"), bound);
    EXPECT_EQ(broken ? "" : broken.error(), std::string(kNumberFault)) << bound;
  }
}

}  // namespace
}  // namespace kolo::index
