// Writing the whole audience presentation at once.
#include "operator_state/operator_state.h"

#include <QJsonArray>
#include <QJsonDocument>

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
    audienceExtras_.activeAd = false;
    audienceExtras_.activeAdTitle.clear();
    audienceExtras_.activeAdText.clear();
    audienceExtras_.activeAdMediaPath.clear();
    audienceExtras_.activeAdPlacement = QStringLiteral("fullscreen");
    audienceExtras_.activeAdMediaType = QStringLiteral("text");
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

void KoloQtQuickOperatorState::tickScheduledAudienceAds() {}

}  // namespace kolo::qtquick
