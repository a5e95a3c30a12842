#include "audience/audience_access.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kolo::qtquick {
namespace {

QVariantMap card(const char* title) { return {{"title", title}, {"text", QString("Text of ") + title}}; }

TEST_F(AudienceStateTest, CardSettersAnnounceSaveAndSkipEqualLists) {
  KoloQtQuickOperatorState state;
  QSignalSpy cards(&state, &KoloQtQuickOperatorState::scheduledAudienceAdsChanged);
  state.setScheduledAudienceAds({card("A"), 7, card("B")});
  EXPECT_EQ(cards.count(), 1);
  EXPECT_EQ(state.status(), "Scheduled audience ads updated");
  const QVariantList stored = state.scheduledAudienceAds();
  ASSERT_EQ(stored.size(), 2);
  const QByteArray saved = storedValue("audience/scheduledAdsJson").toByteArray();
  EXPECT_EQ(QJsonDocument::fromJson(saved).array().size(), 2);

  // The same cards again, also through their JSON text, change nothing.
  OperatorStateTestAccess(state).setStatus("untouched");
  state.setScheduledAudienceAds(stored);
  state.setScheduledAudienceAdsJson(state.scheduledAudienceAdsJson());
  EXPECT_EQ(cards.count(), 1);
  EXPECT_EQ(state.status(), "untouched");

  state.setScheduledAudienceAds({stored[1], stored[0]});
  EXPECT_EQ(cards.count(), 2);
  EXPECT_EQ(state.scheduledAudienceAds().first().toMap().value("title"), "B");

  for (const char* bad : {"{}", "", "[1,"}) {
    state.setScheduledAudienceAdsJson(bad);
    EXPECT_EQ(state.status(), "Scheduled ad JSON could not be parsed") << bad;
  }
  EXPECT_EQ(cards.count(), 2);
}

TEST_F(AudienceStateTest, IntervalAndLengthAreClampedAndSavedOnChange) {
  KoloQtQuickOperatorState state;
  QSignalSpy cards(&state, &KoloQtQuickOperatorState::scheduledAudienceAdsChanged);
  state.setScheduledAudienceAdIntervalSeconds(5);
  EXPECT_EQ(state.scheduledAudienceAdIntervalSeconds(), 10);
  EXPECT_EQ(state.status(), "Scheduled audience ad interval updated");
  EXPECT_EQ(storedValue("audience/scheduledAdIntervalSeconds").toInt(), 10);
  state.setScheduledAudienceAdIntervalSeconds(7200);
  EXPECT_EQ(state.scheduledAudienceAdIntervalSeconds(), 3600);
  state.setScheduledAudienceAdDurationSeconds(900);
  EXPECT_EQ(state.scheduledAudienceAdDurationSeconds(), 600);
  EXPECT_EQ(state.status(), "Scheduled audience ad length updated");
  EXPECT_EQ(cards.count(), 3);
  state.setScheduledAudienceAdDurationSeconds(601);
  EXPECT_EQ(cards.count(), 3);
}

TEST_F(AudienceStateTest, CardsSurviveARestart) {
  {
    KoloQtQuickOperatorState state;
    state.setScheduledAudienceAds({card("Happy hour")});
  }
  KoloQtQuickOperatorState again;
  ASSERT_EQ(again.scheduledAudienceAds().size(), 1);
  EXPECT_EQ(again.scheduledAudienceAds().first().toMap().value("title"), "Happy hour");
}

}  // namespace
}  // namespace kolo::qtquick
