#include "operator_state/operator_state.h"

#include "ads/ad_tracking.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void setAds(const QVariantList& cards, int interval, int duration) {
    state_.audience_.scheduledAds = cards;
    state_.audience_.scheduledAdIntervalSeconds = interval;
    state_.audience_.scheduledAdDurationSeconds = duration;
  }
  void refresh(const QDateTime& now) { state_.refreshScheduledAudienceAd(now); }
  KoloAdTracking* tracking() { return state_.adTracking_.get(); }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

QVariantMap allDayCard(const QString& text) {
  return {{QStringLiteral("id"), QStringLiteral("ad")},          {QStringLiteral("enabled"), true},
          {QStringLiteral("title"), QStringLiteral("Specials")}, {QStringLiteral("placement"), QStringLiteral("lowerThird")},
          {QStringLiteral("mediaType"), QStringLiteral("text")}, {QStringLiteral("startTime"), QStringLiteral("00:00")},
          {QStringLiteral("endTime"), QStringLiteral("23:59")},  {QStringLiteral("daysOfWeek"), QVariantList()},
          {QStringLiteral("text"), text},                        {QStringLiteral("mediaPath"), QString()},
          {QStringLiteral("durationSeconds"), 0}};
}

QDateTime at(int hour, int minute, int second) { return QDateTime(QDate(2024, 3, 5), QTime(hour, minute, second)); }

TEST(ScheduledAudienceAd, PublishesOnlyChangesAndTracksTheRotationCard) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  access.setAds({allDayCard(QStringLiteral("Two for one"))}, 120, 20);
  QStringList signalOrder;
  QObject::connect(&state, &KoloQtQuickOperatorState::scheduledAudienceAdChanged, [&] { signalOrder << "ad"; });
  QObject::connect(&state, &KoloQtQuickOperatorState::audienceMarqueeChanged, [&] { signalOrder << "marquee"; });
  QSignalSpy upcoming(&state, &KoloQtQuickOperatorState::upcomingAudienceAdSlotsChanged);

  access.refresh(at(12, 0, 0));
  EXPECT_EQ(signalOrder, (QStringList{"ad", "marquee"}));
  EXPECT_TRUE(state.activeScheduledAudienceAd());
  EXPECT_EQ(state.activeScheduledAudienceAdText(), QStringLiteral("Two for one"));
  EXPECT_EQ(state.activeScheduledAudienceAdPlacement(), QStringLiteral("lowerThird"));
  EXPECT_TRUE(state.activeScheduledAudienceAdMediaUrl().isEmpty());
  EXPECT_EQ(upcoming.count(), 1);
  EXPECT_EQ(state.upcomingAudienceAdSlots().size(), 6);
  const QString token = access.tracking()->currentToken();
  EXPECT_FALSE(token.isEmpty());
  EXPECT_EQ(access.tracking()->history().first().toMap().value(QStringLiteral("state")).toString(),
            QStringLiteral("hidden"));
  EXPECT_EQ(access.tracking()->history().first().toMap().value(QStringLiteral("scheduledMs")).toLongLong(), 20000);

  access.refresh(at(12, 0, 5));
  EXPECT_EQ(signalOrder.size(), 2) << "the same card publishes nothing";
  access.refresh(at(12, 0, 25));
  EXPECT_FALSE(state.activeScheduledAudienceAd());
  EXPECT_EQ(state.activeScheduledAudienceAdPlacement(), QStringLiteral("fullscreen"));
  EXPECT_EQ(access.tracking()->currentToken(), token) << "the window's card is still observed";
  EXPECT_EQ(signalOrder.size(), 4);

  access.setAds({allDayCard(QStringLiteral("Three for two"))}, 120, 20);
  access.refresh(at(12, 2, 1));
  EXPECT_EQ(state.activeScheduledAudienceAdText(), QStringLiteral("Three for two"));
  EXPECT_NE(access.tracking()->currentToken(), token);

  const int before = upcoming.count();
  access.refresh(at(10, 0, 0));  // the clock went back two hours
  EXPECT_EQ(upcoming.count(), before + 1);
  EXPECT_EQ(state.upcomingAudienceAdSlots().first().toMap().value(QStringLiteral("time")).toString(),
            QStringLiteral("10:00"));
}

}  // namespace
}  // namespace kolo::qtquick
