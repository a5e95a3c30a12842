// The audience presentation as a whole: defaults, stored records, the
// scheduled ad cards and the choice of the ad due now.
#include "operator_state/operator_state.h"

#include "ads/ad_tracking.h"
#include "ads/audience_ad_cards.h"
#include "audience/audience_overlay.h"
#include "audience/audience_storage.h"
#include "settings/settings_values.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::applyAudienceDefaults(bool clearImages, bool clearAds) {
  // Only the defaults' part: the marquee's own text, the lyric colours and the
  // screen are kept.
  static_cast<AudienceDefaults&>(audience_) = defaultAudienceSettings();
  if (clearImages) {
    audience_.backgroundImagePath.clear();
    ++audienceExtras_.overlayGeneration;
    audience_.imageOverlay = normalizeAudienceOverlay(QVariantMap());
  }
  if (clearAds) {
    audience_.scheduledAds.clear();
    audienceExtras_.activeAd = {false, blankAudienceAdCard()};
  }
}

void KoloQtQuickOperatorState::applyAudienceSettings(const AudienceSettings& record) {
  const QVariantList current = audience_.scheduledAds;
  audience_ = record;
  audience_.scheduledAds = current;
  ++audienceExtras_.overlayGeneration;
  audience_.imageOverlay = normalizeAudienceOverlay(record.imageOverlay);
  // The cards go through their JSON form, as any stored list does.
  const QJsonDocument cards = QJsonDocument::fromJson(audienceAdCardsToJson(record.scheduledAds, QJsonDocument::Compact));
  applyScheduledAudienceAds(cards.array().toVariantList(), false, false);
}

void KoloQtQuickOperatorState::applyPortableAudienceSettings(const AudienceSettings& record) {
  // The document holds neither the marquee's own text nor the screen.
  AudienceSettings kept = record;
  kept.marqueeText = audience_.marqueeText;
  kept.screenIndex = audience_.screenIndex;
  applyAudienceSettings(kept);
}

AudienceSettings KoloQtQuickOperatorState::audienceSettingsSnapshot() const { return audience_; }

void KoloQtQuickOperatorState::loadAudienceSettings(QSettings& store, int screenCount) {
  applyAudienceSettings(kolo::qtquick::loadAudienceSettings(store, audienceSettingsSnapshot(), screenCount));
}

void KoloQtQuickOperatorState::saveAudienceSettings(QSettings& store) {
  kolo::qtquick::saveAudienceSettings(store, audienceSettingsSnapshot());
}

void KoloQtQuickOperatorState::publishAudienceChange() {
  if (status_.status != status_.publishedStatus) {
    status_.publishedStatus = status_.status;
    emit statusChanged();
  }
  emit audiencePresentationChanged();
}

bool KoloQtQuickOperatorState::applyScheduledAudienceAds(const QVariantList& ads, bool persist, bool announce) {
  QVariantList cards;
  try {
    cards = audienceAdCardsToVariantList(normalizeAudienceAdCards(ads));
  } catch (const std::exception&) {
    return false;  // the core refused its own views; the cards stay
  }
  if (sameAudienceAdCards(cards, audience_.scheduledAds)) return false;
  audience_.scheduledAds = cards;
  if (announce) status_.status = QStringLiteral("Scheduled audience ads updated");
  if (persist) persistSettingsNow();
  emit scheduledAudienceAdsChanged();
  refreshScheduledAudienceAd();
  emit changed();
  return true;
}

QString KoloQtQuickOperatorState::scheduledAudienceAdsJson() const {
  return QString::fromUtf8(audienceAdCardsToJson(audience_.scheduledAds, QJsonDocument::Indented));
}

void KoloQtQuickOperatorState::setScheduledAudienceAds(const QVariantList& ads) {
  applyScheduledAudienceAds(ads, true, true);
}

void KoloQtQuickOperatorState::setScheduledAudienceAdsJson(const QString& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) {
    status_.status = QStringLiteral("Scheduled ad JSON could not be parsed");
    emit changed();
    return;
  }
  applyScheduledAudienceAds(document.array().toVariantList(), true, true);
}

void KoloQtQuickOperatorState::setScheduledAudienceAdSetting(int AudienceDefaults::*member, int value,
                                                             const QString& message) {
  if (value == audience_.*member) return;
  audience_.*member = value;
  status_.status = message;
  persistSettingsNow();
  emit scheduledAudienceAdsChanged();
  refreshScheduledAudienceAd();
  emit changed();
}

void KoloQtQuickOperatorState::setScheduledAudienceAdIntervalSeconds(int value) {
  setScheduledAudienceAdSetting(&AudienceDefaults::scheduledAdIntervalSeconds, kolo_settings_clamp_ad_interval(value),
                                QStringLiteral("Scheduled audience ad interval updated"));
}

void KoloQtQuickOperatorState::setScheduledAudienceAdDurationSeconds(int value) {
  setScheduledAudienceAdSetting(&AudienceDefaults::scheduledAdDurationSeconds, kolo_settings_clamp_ad_duration(value),
                                QStringLiteral("Scheduled audience ad length updated"));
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
