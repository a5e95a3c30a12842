// The background music section of the portable settings document.
#include "portable_settings/portable_filler.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

PortableFillerSettings threeTracks() {
  PortableFillerSettings current;
  current.filler.fillerTracks = {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"};
  current.filler.fillerDeckAIndex = 1;
  current.deckAEqualizerGains = {0, 0, 0};
  current.deckBEqualizerGains = {0, 0, 0};
  return current;
}

PortableFillerSettings fillerFrom(const char* json, const PortableFillerSettings& current = threeTracks()) {
  return readPortableFillerSettings(QJsonDocument::fromJson(json).object(), QStringLiteral("linux"), current);
}

TEST(PortableFiller, TracksAndTheCurrentIndex) {
  struct Case {
    const char* name;
    const char* json;
    QStringList tracks;
    int index;
  };
  const QStringList kept{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"};
  const Case cases[] = {
      {"empty plain list keeps", R"({"tracks":[]})", kept, 1},
      {"empty platform list empties", R"({"tracksByPlatform":{"linux":[]},"tracks":["/m/x.mp3"]})", {}, -1},
      {"index beyond the list", R"({"currentIndex":7})", kept, 2},
      {"platform index wins", R"({"currentIndex":0,"currentIndexByPlatform":{"linux":2,"windows":0}})", kept, 2},
      {"paths cleaned, relative and non-text dropped",
       R"({"tracks":[" /m/./d.mp3 ","rel.mp3",5,"C:\\w.mp3"],"currentIndex":-4})", {"/m/d.mp3"}, -1},
  };
  for (const Case& c : cases) {
    const PortableFillerSettings read = fillerFrom(c.json);
    EXPECT_EQ(read.filler.fillerTracks, c.tracks) << c.name;
    EXPECT_EQ(read.filler.fillerDeckAIndex, c.index) << c.name;
  }
}

TEST(PortableFiller, PlaylistsVolumeAndGains) {
  const PortableFillerSettings read = fillerFrom(R"({
      "playlists":{"Old":["/m/o.mp3"]},
      "playlistsByPlatform":{"linux":{"Party":["/m/p.mp3"],"Chill":["/m/q.mp3"]}},
      "playlistName":"Party","volume":"loud","volumePercent":30,"fadeInSeconds":50,
      "deckAEqualizerGains":[3,"x",-40,9],"mode":"between"})");
  EXPECT_EQ(read.filler.fillerPlaylists.keys(), (QStringList{"Chill", "Party"}));
  EXPECT_EQ(read.filler.fillerTracks, QStringList{"/m/p.mp3"});
  EXPECT_DOUBLE_EQ(read.filler.fillerVolume, 0.3);
  EXPECT_DOUBLE_EQ(read.filler.fillerFadeInSeconds, 12.0);
  EXPECT_EQ(read.deckAEqualizerGains, (QList<double>{3, 0, -12}));
  EXPECT_EQ(read.filler.fillerMode, QStringLiteral("between"));
}

TEST(PortableFiller, WrittenSectionReadsBackAndKeepsTheCurrentPlaylist) {
  PortableFillerSettings settings = threeTracks();
  settings.filler.fillerPlaylistName = QStringLiteral("Night");
  settings.filler.fillerPlaylists = {{QStringLiteral("Day"), {"/m/day.mp3"}}};
  settings.filler.fillerShuffle = true;
  settings.deckBEqualizerGains = {1.5, 0, -2};
  const QJsonObject section = fillerSettingsToJson(settings, QStringLiteral("linux"));
  EXPECT_FALSE(section.contains("playlists"));
  const PortableFillerSettings reread = readPortableFillerSettings(section, QStringLiteral("linux"), threeTracks());
  EXPECT_EQ(reread.filler.fillerTracks, settings.filler.fillerTracks);
  EXPECT_EQ(reread.filler.fillerPlaylistName, QStringLiteral("Night"));
  EXPECT_EQ(reread.filler.fillerPlaylists.keys(), (QStringList{"Day", "Night"}));
  EXPECT_EQ(reread.filler.fillerDeckAIndex, 1);
  EXPECT_TRUE(reread.filler.fillerShuffle);
  EXPECT_EQ(reread.deckBEqualizerGains, settings.deckBEqualizerGains);
}

}  // namespace
}  // namespace kolo::qtquick
