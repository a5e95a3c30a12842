#include "names/artist_title.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::core;

TEST(ArtistTitle, FromNames) {
  struct Case {
    const char* name;
    const char* artist;
    const char* title;
  } cases[] = {
      {"Artist - Title", "Artist", "Title"},
      {"SF123-01 - Artist - Title", "Artist", "Title"},
      {"Artist - Title - Live", "Artist", "Title - Live"},
      {"SF123 - Artist - Title", "SF123", "Artist - Title"},
      {"Artist -- Title", "Artist", "Title"},
      {"Artist / Title", "Artist", "Title"},
      {"Artist | Title", "Artist", "Title"},
      {"Hello by The Band", "The Band", "Hello"},
      {"Stand By Me", "Me", "Stand"},
      {"by Me", "", "by Me"},
      {"Artist_Title", "Artist", "Title"},
      {"A_B_C", "", "A_B_C"},
      {"AC-DC", "AC", "DC"},
      {"- Title", "", "- Title"},
      {"Art?ist  -  Ti*tle", "Art ist", "Ti tle"},
      {"12 - Artist - Title", "Artist", "Title"},
      {"DK.045 - Artist - Title", "Artist", "Title"},
      {"", "", ""},
      {"   ", "", ""},
      {"Song: Live", "", "Song Live"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(artistTitleFromName(c.name), (ArtistTitle{c.artist, c.title})) << c.name;
}

TEST(ArtistTitle, SidecarNamesWinWhenPresent) {
  SongSidecar sidecar;
  sidecar.songTitle = " Better\tTitle ";
  EXPECT_EQ(mergeSidecarNames({"Artist", "Title"}, sidecar), (ArtistTitle{"Artist", "Better Title"}));
  sidecar.artist = "New|Artist";
  EXPECT_EQ(mergeSidecarNames({"Artist", "Title"}, sidecar), (ArtistTitle{"New Artist", "Better Title"}));
}

TEST(ArtistTitle, SplitKeepsEmptyPieces) {
  EXPECT_EQ(splitTrimmed("a -  - b", " - "), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(joinParts({"x", "", "y", "z"}, 1, " - "), "y - z");
}

}  // namespace
