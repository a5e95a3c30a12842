// Favourites: grouping of sung songs, saved ones first, the 25-entry cap and
// one entry per song after the library lookup.
#include "remote/remote_favorites.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

RemoteSingerFavoriteCandidate sung(int songId, const char* title, double playedAt) {
  return *favoriteCandidateFromHistory("Ann", "  ANN ", songId, QStringLiteral("/m/%1.mp3").arg(songId), title, "A",
                                       playedAt);
}

TEST(RemoteFavorites, HistoryGroupsByPlaysThenLatest) {
  EXPECT_FALSE(favoriteCandidateFromHistory("Ann", "Bo", 1, "", "T", "A", 1).has_value());
  const QList<RemoteSingerFavoriteCandidate> groups = historyFavoriteGroups(
      {sung(1, "One", 10), sung(2, "Two", 50), sung(1, "One again", 30), sung(3, "Three", 60), sung(1, "One", 20)});
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[0].songId, 1);
  EXPECT_EQ(groups[0].plays, 3);
  EXPECT_EQ(groups[0].lastPlayedAt, 30);
  EXPECT_EQ(groups[0].title, "One") << "the last entry's song";
  EXPECT_EQ(groups[1].songId, 3) << "equal plays: latest first";
  EXPECT_EQ(groups[2].songId, 2);
}

TEST(RemoteFavorites, AccountFavoritesTakeDefaultsForBadMembers) {
  const QJsonObject account = QJsonDocument::fromJson(R"({"favorites":[
      {"songId":4,"path":"/a.mp3","title":"T","artist":"A","plays":3,"lastPlayedAt":9.5},
      {"songId":"4","plays":-2,"title":7},
      "not an object"]})").object();
  const QList<RemoteSingerFavoriteCandidate> saved = accountFavoriteCandidates(account);
  ASSERT_EQ(saved.size(), 3);
  EXPECT_EQ(saved[0].plays, 3);
  EXPECT_EQ(saved[0].lastPlayedAt, 9.5);
  EXPECT_EQ(saved[1].songId, 0);
  EXPECT_EQ(saved[1].plays, 0);
  EXPECT_EQ(saved[2].source, "account");
  EXPECT_TRUE(accountFavoriteCandidates({{"favorites", 5}}).isEmpty());
}

TEST(RemoteFavorites, ListKeysAfterTheLookupAndStopsAt25) {
  int lookups = 0;
  // The library knows "/known.mp3" as song 7.
  RemoteFavoriteList list([&](RemoteSingerFavoriteCandidate candidate) {
    ++lookups;
    if (candidate.path == "/known.mp3" || candidate.songId == 7) {
      candidate.songId = 7;
      candidate.path = "/known.mp3";
      candidate.title = "Known";
      candidate.available = true;
    }
    return candidate;
  });
  RemoteSingerFavoriteCandidate saved;
  saved.path = "/known.mp3";
  saved.source = "account";
  saved.plays = 2;
  list.append(saved);
  RemoteSingerFavoriteCandidate blank;
  blank.path = "/gone.mp3";
  list.append(blank);
  list.append(sung(7, "Known", 5));
  ASSERT_EQ(list.favorites().size(), 2) << "the sung copy of a saved song is not listed again";
  const QJsonObject first = list.favorites()[0].toObject();
  EXPECT_EQ(first.value("source").toString(), "account");
  EXPECT_EQ(first.value("message").toString(), "Ready to request");
  EXPECT_EQ(first.value("plays").toInt(), 2);
  const QJsonObject second = list.favorites()[1].toObject();
  EXPECT_EQ(second.value("title").toString(), "Saved favorite");
  EXPECT_EQ(second.value("message").toString(), "Not in this venue library");
  for (int i = 100; i < 130; ++i) list.append(sung(i, "x", i));
  EXPECT_EQ(list.favorites().size(), 25);
  EXPECT_EQ(lookups, 3 + 23) << "nothing is looked up once the list is full";
}

}  // namespace
}  // namespace kolo::qtquick
