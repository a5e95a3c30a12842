// The audience presentation properties the settings dialog and the audience
// window write: each normalises, stops on no change, saves and publishes.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "audience/audience_texts.h"
#include "lyrics_lookup/embedded_lyrics.h"
#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QJsonObject>

#include <cmath>
#include <optional>

namespace kolo::qtquick {
namespace {

bool validIndex(int index, qsizetype size) { return index >= 0 && index < size; }

}  // namespace

void KoloQtQuickOperatorState::wireAudiencePresentation() {
  connect(this, &KoloQtQuickOperatorState::changed, this, [this] {
    refreshAudienceScreenLines();
    emit audienceMarqueeChanged();
    emit audiencePresentationChanged();
  });
}

void KoloQtQuickOperatorState::finishAudienceWrite(const QString& status, AudienceSave save) {
  if (!status.isEmpty()) status_.status = status;
  if (save == AudienceSave::Now)
    persistSettingsNow();
  else if (save == AudienceSave::Soon)
    scheduleSettingsSave();
  publishAudienceChange();
}

void KoloQtQuickOperatorState::writeAudienceText(QString AudienceSettings::*member, const QString& value,
                                                 const QString& status) {
  if (audience_.*member == value) return;
  audience_.*member = value;
  finishAudienceWrite(status, AudienceSave::Now);
}

void KoloQtQuickOperatorState::writeAudienceColor(QString AudienceSettings::*member, const QString& value) {
  writeAudienceText(member, normalizeAudienceColor(value, audience_.*member), QString());
}

void KoloQtQuickOperatorState::writeAudienceNumber(int AudienceSettings::*member, int value, const QString& status,
                                                   AudienceSave save) {
  if (audience_.*member == value) return;
  audience_.*member = value;
  finishAudienceWrite(status, save);
}

void KoloQtQuickOperatorState::writeAudienceReal(double AudienceSettings::*member, double value) {
  if (std::abs(audience_.*member - value) < 0.0001) return;
  audience_.*member = value;
  finishAudienceWrite(QString(), AudienceSave::Soon);
}

void KoloQtQuickOperatorState::writeAudienceFlag(bool AudienceSettings::*member, bool value, const QString& status) {
  if (audience_.*member == value) return;
  audience_.*member = value;
  finishAudienceWrite(status, AudienceSave::Now);
}

void KoloQtQuickOperatorState::setAudienceMarqueeEnabled(bool value) {
  writeAudienceFlag(&AudienceSettings::marqueeEnabled, value,
                    value ? QStringLiteral("Audience marquee enabled") : QStringLiteral("Audience marquee disabled"));
}

void KoloQtQuickOperatorState::setAudienceMarqueeText(const QString& text) {
  writeAudienceText(&AudienceSettings::marqueeText, sanitizeAudienceText(text), QStringLiteral("Audience marquee updated"));
}

void KoloQtQuickOperatorState::setAudienceMarqueeSpeed(int value) {
  const int speed = kolo_settings_clamp_marquee_speed(value);
  writeAudienceNumber(&AudienceSettings::marqueeSpeed, speed,
                      QStringLiteral("Audience marquee speed %1 px/s").arg(speed), AudienceSave::Soon);
}

void KoloQtQuickOperatorState::setAudienceMarqueeDirection(const QString& value) {
  writeAudienceText(&AudienceSettings::marqueeDirection,
                    coreNormalizedText(kolo_settings_normalize_marquee_direction, value),
                    QStringLiteral("Audience marquee direction updated"));
}

void KoloQtQuickOperatorState::setAudienceMarqueeSingerCount(int value) {
  const int count = kolo_settings_clamp_marquee_singer_count(value);
  writeAudienceNumber(&AudienceSettings::marqueeSingerCount, count,
                      QStringLiteral("Audience marquee will show %1 upcoming singer%2")
                          .arg(QString::number(count), count == 1 ? QString() : QStringLiteral("s")),
                      AudienceSave::Now);
}

void KoloQtQuickOperatorState::setAudienceMarqueeAtTop(bool value) {
  writeAudienceFlag(&AudienceSettings::marqueeAtTop, value,
                    value ? QStringLiteral("Audience marquee moved to top")
                          : QStringLiteral("Audience marquee moved to bottom"));
}

void KoloQtQuickOperatorState::setAudienceMarqueeBackgroundColor(const QString& value) {
  writeAudienceColor(&AudienceSettings::marqueeBackgroundColor, value);
}

void KoloQtQuickOperatorState::setAudienceMarqueeTextColor(const QString& value) {
  writeAudienceColor(&AudienceSettings::marqueeTextColor, value);
}

void KoloQtQuickOperatorState::setAudienceTextShadowStrength(double value) {
  writeAudienceReal(&AudienceSettings::textShadowStrength, kolo_settings_clamp_text_shadow_strength(value));
}

void KoloQtQuickOperatorState::setAudienceBackgroundColor(const QString& value) {
  writeAudienceColor(&AudienceSettings::backgroundColor, value);
}

void KoloQtQuickOperatorState::setLyricDisplayScale(double value) {
  writeAudienceReal(&AudienceSettings::lyricDisplayScale, kolo_settings_clamp_lyric_display_scale(value));
}

void KoloQtQuickOperatorState::setLyricDisplayColor(const QString& value) {
  writeAudienceColor(&AudienceSettings::lyricDisplayColor, value);
}

void KoloQtQuickOperatorState::setAudienceProgressBarColor(const QString& value) {
  writeAudienceColor(&AudienceSettings::progressBarColor, value);
}

void KoloQtQuickOperatorState::setAudienceProgressBarThickness(int value) {
  writeAudienceNumber(&AudienceSettings::progressBarThickness, kolo_settings_clamp_progress_bar_thickness(value),
                      QString(), AudienceSave::Soon);
}

void KoloQtQuickOperatorState::setAudienceProgressBarPosition(const QString& value) {
  writeAudienceText(&AudienceSettings::progressBarPosition,
                    coreNormalizedText(kolo_settings_normalize_progress_bar_position, value), QString());
}

void KoloQtQuickOperatorState::setAudienceTextField(int index, const QString& text) {
  if (!validIndex(index, audience_.textFields.size())) return;
  audience_.textFields[index] = sanitizeAudienceText(text);
  finishAudienceWrite(QStringLiteral("Audience message updated"), AudienceSave::Now);
}

void KoloQtQuickOperatorState::writeAudienceFieldColor(QStringList AudienceSettings::*list, int index,
                                                       const QString& value, const QString& status) {
  QStringList& colors = audience_.*list;
  if (!validIndex(index, colors.size())) return;
  colors[index] = normalizeAudienceColor(value, colors[index]);
  finishAudienceWrite(status, AudienceSave::Now);
}

void KoloQtQuickOperatorState::setAudienceTextFieldColor(int index, const QString& value) {
  writeAudienceFieldColor(&AudienceSettings::textColors, index, value, QStringLiteral("Audience message colour updated"));
}

void KoloQtQuickOperatorState::setAudienceTextFieldBackgroundColor(int index, const QString& value) {
  writeAudienceFieldColor(&AudienceSettings::textBackgroundColors, index, value,
                          QStringLiteral("Audience message background updated"));
}

void KoloQtQuickOperatorState::setAudienceTextFieldBorderColor(int index, const QString& value) {
  writeAudienceFieldColor(&AudienceSettings::textBorderColors, index, value,
                          QStringLiteral("Audience message border updated"));
}

void KoloQtQuickOperatorState::setAudienceTextFieldFontSize(int index, double value) {
  if (!validIndex(index, audience_.textFieldFontSizes.size())) return;
  audience_.textFieldFontSizes[index] = normalizeAudienceTextFieldFontSize(index, value);
  finishAudienceWrite(QStringLiteral("Audience message size updated"), AudienceSave::Soon);
}

void KoloQtQuickOperatorState::setAudienceTextFieldPosition(int index, double x, double y, bool persist) {
  if (!validIndex(index, audience_.textFieldXPositions.size()) ||
      !validIndex(index, audience_.textFieldYPositions.size()))
    return;
  const int nx = normalizeAudienceTextFieldX(index, x);
  const int ny = normalizeAudienceTextFieldY(index, y);
  if (nx == audience_.textFieldXPositions[index] && ny == audience_.textFieldYPositions[index]) return;
  audience_.textFieldXPositions[index] = nx;
  audience_.textFieldYPositions[index] = ny;
  // A drag publishes every move and saves on release.
  if (persist)
    finishAudienceWrite(QStringLiteral("Audience message position updated"), AudienceSave::Soon);
  else
    finishAudienceWrite(QString(), AudienceSave::None);
}

void KoloQtQuickOperatorState::resetAudienceTextFieldPosition(int index) {
  if (!validIndex(index, audience_.textFieldXPositions.size()) ||
      !validIndex(index, audience_.textFieldYPositions.size()))
    return;
  audience_.textFieldXPositions[index] = defaultAudienceTextFieldXPositions().value(index);
  audience_.textFieldYPositions[index] = defaultAudienceTextFieldYPositions().value(index);
  finishAudienceWrite(QStringLiteral("Audience message position reset"), AudienceSave::Now);
}

void KoloQtQuickOperatorState::resetAudienceSettings() {
  applyAudienceDefaults(true, true);
  status_.status = QStringLiteral("Audience settings reset");
  persistSettingsNow();
  emit scheduledAudienceAdsChanged();
  emit scheduledAudienceAdChanged();
  publishAudienceChange();
}

QString KoloQtQuickOperatorState::audienceMarqueeText() const {
  kolo_core* core = core_.get();
  QList<MarqueeQueueEntry> entries;
  const int count = core ? kolo_core_queue_count(core) : 0;
  entries.reserve(count);
  for (int i = 0; i < count; ++i) {
    entries.append({kolo_core_queue_entry_singer_id(core, i),
                    performersForQueueEntry(0, i).value(QStringLiteral("performers")).toString(),
                    coreText(kolo_core_queue_entry_title(core, i))});
  }
  return composeAudienceMarqueeText(playbackStatus(), playback_.currentPath, currentPerformersText(),
                                    core ? coreText(kolo_core_current_title(core)) : QString(), entries,
                                    nextRotationSingerId(), audience_.marqueeSingerCount);
}

QString KoloQtQuickOperatorState::currentPerformersText() const {
  return performersForQueueEntry(1, 0).value(QStringLiteral("performers")).toString();
}

int KoloQtQuickOperatorState::nextRotationSingerId() const { return rotationPlan().nextSingerId; }

void KoloQtQuickOperatorState::refreshAudienceScreenLines() {
  kolo_core* core = core_.get();
  audienceExtras_.nowPlayingLine =
      audienceReadyText(core ? coreText(kolo_core_current_title(core)) : QString(), currentPerformersText());
  audienceExtras_.upNextLine = upNextText(rows_.upNextEntries);
}

void KoloQtQuickOperatorState::setSingerLyricColors(const QStringList& colors) {
  if (colors.size() > defaultSingerLyricColors().size()) return;
  const QStringList normal = normalizeSingerLyricColors(colors);
  if (normal == audience_.singerLyricColors) return;
  audience_.singerLyricColors = normal;
  finishAudienceWrite(QString(), AudienceSave::Now);
}

void KoloQtQuickOperatorState::setSingerLyricColor(int index, const QString& color) {
  if (!validIndex(index, audience_.singerLyricColors.size())) return;
  QStringList colors = audience_.singerLyricColors;
  // Unchanged here: a malformed colour becomes its position's default.
  colors[index] = color;
  setSingerLyricColors(colors);
}

void KoloQtQuickOperatorState::setSingerLyricColorCount(int count) {
  if (count < 0 || count > defaultSingerLyricColors().size()) return;
  const QStringList defaults = defaultSingerLyricColors();
  QStringList colors = audience_.singerLyricColors;
  while (colors.size() < count) colors.append(defaults.value(colors.size()));
  setSingerLyricColors(colors.first(count));
}

void KoloQtQuickOperatorState::resetSingerLyricColors() { setSingerLyricColors(defaultSingerLyricColors()); }

bool KoloQtQuickOperatorState::selectEmbeddedLyricChoice(int index) {
  const QVariantList choices = embeddedLyricChoices();
  if (isShuttingDown() || playback_.currentPath.isEmpty() || !validIndex(index, choices.size())) return false;
  std::optional<QJsonObject> record;
  if (index > 0) {
    const QVariantMap choice = choices[index].toMap();
    if (!choice.value(QStringLiteral("supported")).toBool()) return false;
    record = QJsonObject{{QStringLiteral("kind"), choice.value(QStringLiteral("kind")).toString()},
                         {QStringLiteral("language"), choice.value(QStringLiteral("language")).toString()},
                         {QStringLiteral("description"), choice.value(QStringLiteral("description")).toString()}};
  }
  if (!storeLyricChoiceAndSave(embeddedLyricRecordPath(playback_.currentPath), record)) return false;
  prepareLyricTimeline();
  return true;
}

}  // namespace kolo::qtquick
