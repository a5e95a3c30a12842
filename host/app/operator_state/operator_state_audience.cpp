// Writing the whole audience presentation at once.
#include "operator_state/operator_state.h"

#include "ads/ad_tracking.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::applyDefaultAudienceSettings(bool resetBackgroundImage, bool resetAdvertisements) {
  // Only the defaults' part: the marquee's own text, the lyric colours and the
  // screen are kept.
  static_cast<AudienceDefaults&>(audience_) = defaultAudienceSettings();
  if (resetBackgroundImage) {
    audience_.backgroundImagePath.clear();
    ++audienceExtras_.backgroundImageRevision;
    audience_.imageOverlay = normalizeImageOverlay(QVariantMap());
  }
  if (resetAdvertisements) {
    audience_.scheduledAds.clear();
    audienceExtras_.activeAd = {false, blankAudienceAdCard()};
  }
}

void KoloQtQuickOperatorState::applyAudienceSettings(const AudienceSettings& record) {
  static_cast<AudienceDefaults&>(audience_) = record;
  audience_.marqueeText = record.marqueeText;
  audience_.backgroundImagePath = record.backgroundImagePath;
  ++audienceExtras_.backgroundImageRevision;
  audience_.imageOverlay = normalizeImageOverlay(record.imageOverlay);
  audience_.singerLyricColors = record.singerLyricColors;
  audience_.screenIndex = record.screenIndex;
  const QJsonDocument ads = QJsonDocument::fromJson(record.scheduledAdsJson.toUtf8());
  replaceScheduledAudienceAds(ads.isArray() ? ads.array().toVariantList() : QVariantList(), false, false);
}

// Stand-ins until the audience ads land.
bool KoloQtQuickOperatorState::replaceScheduledAudienceAds(const QVariantList& ads, bool, bool) {
  if (ads == audience_.scheduledAds) return false;
  audience_.scheduledAds = ads;
  emit scheduledAudienceAdsChanged();
  emit changed();
  return true;
}

QString KoloQtQuickOperatorState::activeAudienceAdText(const char* key) const {
  return audienceExtras_.activeAd.card.value(QLatin1String(key)).toString();
}

QUrl KoloQtQuickOperatorState::activeScheduledAudienceAdMediaUrl() const {
  const QString path = activeAudienceAdText("mediaPath");
  return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

bool KoloQtQuickOperatorState::audiencePerformanceActive() const {
  return isCurrentPerformanceLoaded() && playbackStatus() != QLatin1String("stopped");
}

void KoloQtQuickOperatorState::refreshScheduledAudienceAd() {
  refreshScheduledAudienceAd(QDateTime::currentDateTime());
}

void KoloQtQuickOperatorState::refreshScheduledAudienceAd(const QDateTime& now) {
  const QVariantList& cards = audience_.scheduledAds;
  const int interval = audience_.scheduledAdIntervalSeconds;
  const int defaultDuration = audience_.scheduledAdDurationSeconds;
  const qint64 nowMs = now.toMSecsSinceEpoch();
  qint64& deadline = audienceExtras_.upcomingAdSlotsDeadline;
  // A clock set back by more than a minute recomputes at once.
  if (nowMs >= deadline || nowMs < deadline - 60000) {
    const QVariantList upcoming = upcomingAudienceAdSlotList(cards, interval, defaultDuration, now);
    deadline = nowMs + 60000;
    if (!upcoming.isEmpty())
      deadline = std::min(deadline, upcoming.first().toMap().value(QStringLiteral("timestamp")).toLongLong() + 1);
    if (upcoming != audienceExtras_.upcomingAdSlots) {
      audienceExtras_.upcomingAdSlots = upcoming;
      emit upcomingAudienceAdSlotsChanged();
    }
  }
  const bool performance = audiencePerformanceActive();
  const std::vector<AdSlotRecord>& records = audienceExtras_.slotRecords.recordsFor(cards);
  const AudienceAdSelection due =
      selectAudienceAdCard(cards, records, interval, defaultDuration, now, true, performance);
  AudienceAdSelection period = selectAudienceAdCard(cards, records, interval, 0, now, false, false);
  // A card without its own duration is tracked with the default, so changing
  // that setting opens new slots for it.
  if (period.card.value(QStringLiteral("durationSeconds")).toInt() == 0)
    period.card[QStringLiteral("durationSeconds")] = defaultDuration;
  const QString displayState = performance         ? QStringLiteral("performance")
                               : audienceVisible() ? QString()
                                                   : QStringLiteral("hidden");
  if (adTracking_) {
    const QVariantMap context{{QStringLiteral("profileId"), selectedDJProfileId()},
                              {QStringLiteral("venueId"), QString()},
                              {QStringLiteral("venue"), activeDJVenueName()}};
    adTracking_->observeSchedule(period, interval, now, displayState,
                                 sessionStartedAtIso() + QStringLiteral(" \u00b7 ") + sessionDisplayName(), context);
  }
  const AudienceAdSelection& active = audienceExtras_.activeAd;
  if (due.found == active.found && (!due.found || due.card == active.card)) return;
  audienceExtras_.activeAd = due;
  emit scheduledAudienceAdChanged();
  emit audienceMarqueeChanged();
}

}  // namespace kolo::qtquick
