// The quick search: fuzzy index path with its distances and fallbacks, the
// core path, display lines and result helpers.
#include "library/library_search.h"

#include "api/kolo_core.h"

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {
namespace {

using CoreHandle = std::unique_ptr<kolo_core, decltype(&kolo_core_destroy)>;

class LibrarySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    red_ = kolo_core_add_song(core(), "/m/Red Song.mp3", "Red Song", "Ann", "mp3");
    blue_ = kolo_core_add_song(core(), "/m/Blue Song.mp4", "Blue Song", "", "mp4");
  }
  kolo_core* core() { return core_.get(); }
  // A fuzzy index that records what it was asked and answers `hits_`.
  FuzzySongSearch fuzzy() {
    return [this](const QString& root, const QString& query, int distance, int limit)
               -> std::optional<std::vector<SongIndexRow>> {
      asked_.push_back({root, query, distance, limit});
      if (root.isEmpty()) return std::nullopt;
      return hits_;
    };
  }
  struct Asked {
    QString root, query;
    int distance, limit;
  };

  CoreHandle core_{kolo_core_create(), &kolo_core_destroy};
  int red_ = 0, blue_ = 0;
  std::vector<SongIndexRow> hits_;
  std::vector<Asked> asked_;
  LibrarySearchState state_;
};

TEST_F(LibrarySearch, DistanceByTrimmedLengthAndTheUntrimmedQueryToTheIndex) {
  hits_ = {{1, "/m/Red Song.mp3", "", "Ann", "Red Song", "SC"}};
  const struct {
    QString query;
    int distance;
  } cases[] = {{" abcd ", 0}, {"abcde", 2}, {QString(16, 'x'), 2}, {QString(17, 'x'), 1}};
  for (const auto& c : cases) {
    asked_.clear();
    const LibrarySearchResult result = state_.searchWith(core(), c.query, 250, {}, "/index", fuzzy());
    ASSERT_EQ(asked_.size(), 1u) << c.query.toStdString();
    EXPECT_EQ(asked_[0].distance, c.distance) << c.query.toStdString();
    EXPECT_EQ(asked_[0].query, c.query) << "not trimmed";
    EXPECT_EQ(asked_[0].limit, 250);
    EXPECT_TRUE(result.cacheHit);
    EXPECT_TRUE(result.statusText.startsWith("1 ")) << result.statusText.toStdString();
  }
  asked_.clear();
  state_.searchWith(core(), "red", 0, {}, "/index", fuzzy());
  EXPECT_EQ(asked_.at(0).limit, 100);
}

TEST_F(LibrarySearch, FiltersBypassTheIndex) {
  hits_ = {{1, "/m/Red Song.mp3", "", "Ann", "Red Song", ""}};
  LibraryFilter provider;
  provider.provider = "?";
  const LibraryFilter filters[] = {makeLibraryFilter(1, 0, 0, 0), makeLibraryFilter(0, 1, 0, 0),
                                   makeLibraryFilter(0, 0, 1, 0), makeLibraryFilter(0, 0, 0, 1), provider};
  for (const LibraryFilter& filter : filters) {
    state_.searchWith(core(), "red", 250, filter, "/index", fuzzy());
  }
  state_.searchWith(core(), "   ", 250, {}, "/index", fuzzy());
  EXPECT_TRUE(asked_.empty());
  const LibrarySearchResult all = state_.searchWith(core(), "", 250, {}, "/index", fuzzy());
  EXPECT_EQ(all.statusText, "2 songs indexed");
  EXPECT_EQ(all.count, 2);
}

TEST_F(LibrarySearch, FuzzyHitsAreListedOncePerKnownSong) {
  hits_ = {{1, "/m/Red Song.mp3", "/m/Red Song.cdg", "Ann", "Red Song", "SC"},
           {2, "/m/unknown.mp3", "", "X", "Y", ""},
           {3, "/m/Red Song.mp3", "", "Ann", "Red Song (again)", ""},
           {4, "/m/Blue Song.mp4", "", "", "", ""}};
  const LibrarySearchResult result = state_.searchWith(core(), "song", 250, {}, "/index", fuzzy());
  EXPECT_EQ(result.count, 2);
  EXPECT_EQ(state_.songIds, QList<int>({red_, blue_}));
  EXPECT_EQ(state_.displayRows, QStringList({"Ann - Red Song  [SC]  [MP3]", "Untitled  [MP4]"}));
  EXPECT_EQ(state_.cdgPaths.front(), "/m/Red Song.cdg");

  hits_ = {{1, "/m/none", "", "", "", ""}};
  const LibrarySearchResult unknown = state_.searchWith(core(), "red", 250, {}, "/index", fuzzy());
  EXPECT_FALSE(unknown.cacheHit && unknown.statusText.contains("fuzzy"));
  EXPECT_EQ(state_.songIds, QList<int>({red_})) << "unknown hits fall back to the core search";
  EXPECT_EQ(unknown.statusText, "1 search results");

  const LibrarySearchResult closed = state_.searchWith(core(), "blue", 250, {}, "", fuzzy());
  EXPECT_EQ(state_.songIds, QList<int>({blue_})) << "no open generation: core search";
  EXPECT_TRUE(closed.ok);
}

TEST_F(LibrarySearch, NoCoreAndTheRowHelpers) {
  state_.searchWith(core(), "red", 250, {}, "", fuzzy());
  ASSERT_EQ(state_.songIds.size(), 1);
  EXPECT_EQ(state_.copyTextAt(0), "Ann - Red Song");
  EXPECT_EQ(state_.pathAt(0), "/m/Red Song.mp3");
  EXPECT_EQ(state_.revealPathAt(0), "/m");
  EXPECT_TRUE(state_.copyTextAt(1).isEmpty());
  EXPECT_EQ(state_.selectedSongIds({0, 0, 4}), QList<int>({red_}));

  const LibrarySearchResult failed = state_.searchWith(nullptr, "red", 250, {}, "/index", fuzzy());
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.statusText, "Search failed");
  EXPECT_TRUE(state_.displayRows.isEmpty());
  EXPECT_FALSE(state_.search(core(), "red", 250, {}, "").cacheHit) << "the real reader with no folder";
}

TEST(SearchResultText, Parts) {
  const struct {
    QString artist, title, format, path, provider, expected;
  } cases[] = {
      {"A", "T", "mp3", "/x.mp3", "SC", "A - T  [SC]  [MP3]"},
      {"", "", "", "/x.zip", "", "Untitled  [ZIP]"},
      {"", "T", "", "/x", "", "T"},
      {"A", "T", " ", "/x", "SBI", "A - T  [SBI]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(searchResultDisplayText(c.artist, c.title, c.format, c.path, c.provider), c.expected);
}

}  // namespace
}  // namespace kolo::qtquick
