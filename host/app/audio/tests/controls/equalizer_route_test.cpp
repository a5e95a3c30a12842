#include "audio/equalizer_route.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(EqualizerRoute, SingerFileNames) {
  const struct {
    QString name;
    QString cleaned;
  } cases[] = {
      {"  Ann Lee  ", "Ann_Lee"},
      {"Bo-Ray V'Day!", "Bo-Ray_V_Day_"},
      {"!!!", "_"},
      {"   ", "singer"},
      {QString(60, 'x'), QString(48, 'x')},
      {"Zoë", "Zo_"},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanedSingerProfileName(c.name), c.cleaned) << c.name.toStdString();
  EXPECT_EQ(QFileInfo(singerEqualizerProfilePath(7, " Ann Lee ")).fileName(), "7-Ann_Lee.json");
  EXPECT_TRUE(singerEqualizerProfilePath(7, "Ann").contains("/singers/"));
}

TEST(EqualizerRoute, TrackFilesFollowTheExactPath) {
  const QString a = fillerEqualizerProfilePath("/music/Track.mp3");
  EXPECT_EQ(a, fillerEqualizerProfilePath("/music/Track.mp3"));
  EXPECT_NE(a, fillerEqualizerProfilePath("/music/track.mp3"));
  EXPECT_EQ(QFileInfo(a).fileName().size(), 20 + 5);
  EXPECT_TRUE(a.contains("/fillertunes/"));
}

TEST(EqualizerRoute, ChoiceFollowsTheDecksOrTheSinger) {
  const struct {
    bool followMusic;
    QString deckA, deckB;
    int singerId;
    EqualizerRoute route;
  } cases[] = {
      {false, "/m/a.mp3", "", 4, {singerEqualizerProfilePath(4, "Ann"), "singer"}},
      {false, "", "", 0, {}},
      {true, "/m/a.mp3", "/m/b.mp3", 4, {fillerEqualizerProfilePath("/m/a.mp3"), "filler"}},
      {true, "", "/m/b.mp3", 4, {fillerEqualizerProfilePath("/m/b.mp3"), "filler"}},
      {true, "", "", 4, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chooseEqualizerRoute(c.followMusic, c.deckA, c.deckB, c.singerId, "Ann"), c.route) << c.route.path.toStdString();
}

}  // namespace
}  // namespace kolo::qtquick
