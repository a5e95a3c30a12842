// The favourites route: a login first, then saved and sung songs of the
// current venue with the singer's performance calendar.
#include "singers/singer_access.h"

#include <QDateTime>
#include <QJsonArray>

namespace kolo::qtquick {
namespace {

using Favorites = SingerTest;

TEST_F(Favorites, RefusedWithoutALoginWhateverFailed) {
  int status = 0;
  state_->remoteSingerClaimJson(json(R"({"singer":"Ann","code":"123456","confirmCode":"123456"})"), status);
  for (const char* body : {R"({"singer":"Ann","code":"654321"})", R"({"singer":"","code":"123456"})",
                           R"({"singer":"Ann"})", R"({"singer":"Ann","code":123456})"}) {
    const QJsonObject reply = state_->remoteSingerFavoritesJson(json(body), status);
    EXPECT_EQ(status, 403) << body;
    EXPECT_EQ(reply.value("message").toString(), "Log in before loading favorites");
    EXPECT_FALSE(reply.contains("performanceCalendar"));
  }
}

TEST_F(Favorites, SavedFirstThenSungByPlays) {
  const int known = addSong("Known");
  const int often = addSong("Often");
  int status = 0;
  state_->remoteSingerClaimJson(json(R"({"singer":"Ann","code":"123456","confirmCode":"123456"})"), status);
  const QJsonArray saved{QJsonObject{{"path", "/media/Known.mp3"}, {"plays", 5}},
                         QJsonObject{{"songId", 999}, {"title", ""}}};
  ASSERT_TRUE(store().updateSinger(state_->remoteSingerScope(), "ann",
                                   [&](QJsonObject& account) { account.insert("favorites", saved); }));
  const double now = double(QDateTime::currentSecsSinceEpoch());
  for (const auto& [path, singer, at] : {std::tuple{"/media/Often.mp3", "ann", now - 30},
                                         std::tuple{"/media/Known.mp3", "ANN", now - 20},
                                         std::tuple{"/media/Often.mp3", " Ann ", now - 10},
                                         std::tuple{"/media/Often.mp3", "Bo", now}}) {
    ASSERT_EQ(kolo_core_append_history_entry(core(), path, "", "", 0, singer, at), 1);
  }
  const QJsonObject reply = state_->remoteSingerFavoritesJson(json(R"({"singer":"ann","code":"123456"})"), status);
  ASSERT_EQ(status, 200);
  EXPECT_EQ(reply.value("message").toString(), "Favorites loaded");
  const QJsonArray favorites = reply.value("favorites").toArray();
  ASSERT_EQ(favorites.size(), 3);
  EXPECT_EQ(favorites[0]["songId"].toInt(), known);
  EXPECT_EQ(favorites[0]["source"].toString(), "account");
  EXPECT_EQ(favorites[0]["plays"].toInt(), 5);
  EXPECT_EQ(favorites[1]["title"].toString(), "Saved favorite");
  EXPECT_FALSE(favorites[1]["available"].toBool());
  EXPECT_EQ(favorites[2]["songId"].toInt(), often);
  EXPECT_EQ(favorites[2]["plays"].toInt(), 2);
  EXPECT_EQ(reply.value("performanceCalendar").toObject().value("total").toInt(), 3);
}

TEST_F(Favorites, NothingSavedOrSungYet) {
  int status = 0;
  state_->remoteSingerClaimJson(json(R"({"singer":"Ann","code":"123456","confirmCode":"123456"})"), status);
  const QJsonObject reply = state_->remoteSingerFavoritesJson(json(R"({"singer":"Ann","code":"123456"})"), status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(reply.value("message").toString(), "No favorites for this venue yet");
  EXPECT_TRUE(reply.value("favorites").toArray().isEmpty());
}

}  // namespace
}  // namespace kolo::qtquick
