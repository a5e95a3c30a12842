#include "ads/audience_ad_cards.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

AudienceAdCard only(const QVariantMap& map) {
  const QList<AudienceAdCard> cards = normalizeAudienceAdCards({map});
  EXPECT_EQ(cards.size(), 1);
  return cards.value(0);
}

bool isLowerUuid(const QString& id) {
  return id.size() == 36 && id == id.toLower() && !QUuid::fromString(id).isNull();
}

TEST(AudienceAdCards, AnEmptyCardTakesEveryDefault) {
  const AudienceAdCard card = only({});
  EXPECT_TRUE(isLowerUuid(card.id));
  EXPECT_TRUE(card.enabled);
  EXPECT_EQ(card.title, "");
  EXPECT_EQ(card.placement, "fullscreen");
  EXPECT_EQ(card.mediaType, "text");
  EXPECT_TRUE(card.daysOfWeek.isEmpty());
  EXPECT_EQ(card.durationSeconds, 0);
  // The generated id is the card's own: the same map gives the same id.
  EXPECT_EQ(only({}).id, card.id);
}

TEST(AudienceAdCards, IdsAreNormalisedAndDuplicatesTakeTheirAlternate) {
  const QString upper = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
  const QString lower = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
  const QList<AudienceAdCard> cards =
      normalizeAudienceAdCards({QVariantMap{{"id", upper}}, QVariantMap{{"id", lower}}, QVariantMap{}, QVariantMap{},
                                QVariantMap{{"id", "00000000-0000-0000-0000-000000000000"}}});
  ASSERT_EQ(cards.size(), 5);
  EXPECT_EQ(cards[0].id, lower);
  EXPECT_NE(cards[1].id, lower);
  EXPECT_TRUE(isLowerUuid(cards[1].id));
  EXPECT_NE(cards[2].id, cards[3].id);
  EXPECT_TRUE(isLowerUuid(cards[4].id));
  EXPECT_NE(cards[4].id, "00000000-0000-0000-0000-000000000000");
}

TEST(AudienceAdCards, FieldsAreNormalised) {
  struct Case {
    const char* name;
    QVariantMap map;
    std::function<void(const AudienceAdCard&)> check;
  };
  const Case cases[] = {
      {"video without a path", {{"mediaType", "VIDEO"}}, [](auto& c) { EXPECT_EQ(c.mediaType, "text"); }},
      {"placement trimmed", {{"placement", " Overlay "}}, [](auto& c) { EXPECT_EQ(c.placement, "overlay"); }},
      {"unknown placement", {{"placement", "banner"}}, [](auto& c) { EXPECT_EQ(c.placement, "fullscreen"); }},
      {"days", {{"daysOfWeek", QVariantList{7, 1, 1, 9, 0}}},
       [](auto& c) { EXPECT_EQ(c.daysOfWeek, (QList<int32_t>{1, 7})); }},
      {"no valid day", {{"daysOfWeek", QVariantList{0, 8}}}, [](auto& c) { EXPECT_TRUE(c.daysOfWeek.isEmpty()); }},
      {"days not a list", {{"daysOfWeek", "1,2"}}, [](auto& c) { EXPECT_TRUE(c.daysOfWeek.isEmpty()); }},
      {"short duration", {{"durationSeconds", 3}}, [](auto& c) { EXPECT_EQ(c.durationSeconds, 5); }},
      {"long duration", {{"durationSeconds", 601}}, [](auto& c) { EXPECT_EQ(c.durationSeconds, 600); }},
      {"negative duration", {{"durationSeconds", -4}}, [](auto& c) { EXPECT_EQ(c.durationSeconds, 5); }},
      {"file URL", {{"mediaPath", " file:///media/ads/a b.png "}, {"mediaType", "image"}},
       [](auto& c) {
         EXPECT_EQ(c.mediaPath, "/media/ads/a b.png");
         EXPECT_EQ(c.mediaType, "image");
       }},
      {"plain path", {{"mediaPath", "  /media/x.mp4 "}}, [](auto& c) { EXPECT_EQ(c.mediaPath, "/media/x.mp4"); }},
      {"long title", {{"title", QString(200, 't')}}, [](auto& c) { EXPECT_EQ(c.title.size(), 120); }},
      {"long text", {{"text", QString(600, 'x')}}, [](auto& c) { EXPECT_EQ(c.text.size(), 512); }},
      {"disabled", {{"enabled", false}}, [](auto& c) { EXPECT_FALSE(c.enabled); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(only(c.map));
  }
}

TEST(AudienceAdCards, OnlyMapsCountAndAtMost128) {
  QVariantList list;
  for (int i = 0; i < 10000; ++i) list.append(i % 2 ? QVariant(i) : QVariant(QVariantMap{{"title", QString::number(i)}}));
  const QList<AudienceAdCard> cards = normalizeAudienceAdCards(list);
  ASSERT_EQ(cards.size(), 128);
  EXPECT_EQ(cards[1].title, "2");
  EXPECT_TRUE(normalizeAudienceAdCards({}).isEmpty());
}

TEST(AudienceAdCards, JsonListsKeysAscendingAndRoundTrips) {
  const QList<AudienceAdCard> cards = normalizeAudienceAdCards({QVariantMap{{"title", "Ad"}, {"daysOfWeek", QVariantList{2}}}});
  const QByteArray compact = audienceAdCardsToJson(cards, QJsonDocument::Compact);
  EXPECT_TRUE(compact.startsWith(R"([{"daysOfWeek":[2],"durationSeconds":0,"enabled":true,"endTime":"","id":")"));
  EXPECT_TRUE(compact.endsWith(R"(","mediaPath":"","mediaType":"text","placement":"fullscreen","startTime":"","text":"","title":"Ad"}])"));
  const QVariantList maps = audienceAdCardsToVariantList(cards);
  EXPECT_EQ(maps.first().toMap().size(), 11);
  // A list read back from its JSON is the same list.
  const QVariantList again = audienceAdCardsToVariantList(
      normalizeAudienceAdCards(QJsonDocument::fromJson(compact).array().toVariantList()));
  EXPECT_TRUE(sameAudienceAdCards(again, maps));
  EXPECT_EQ(audienceAdCardsToJson(QVariantList{}, QJsonDocument::Compact), "[]");
}

}  // namespace
}  // namespace kolo::qtquick
