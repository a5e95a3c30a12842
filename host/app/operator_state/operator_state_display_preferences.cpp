// Display preferences of the operator window that live with the audience
// record and the playback settings: the main output volume and the colours of
// the operator's own lyric view.
#include "operator_state/operator_state.h"

#include "audio/audio_processor.h"
#include "theme/skin_colors.h"

#include <QColor>

#include <algorithm>

#include <cmath>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::setAppVolume(double volume) {
  // Not a number keeps the current volume.
  const double a = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : settings_.playback.appVolume;
  if (std::fabs(settings_.playback.appVolume - a) < 0.0001) return;
  settings_.playback.appVolume = a;
  status_.status = QStringLiteral("App volume %1%").arg(static_cast<int>(std::round(a * 100.0)));
  if (mainAudio_) mainAudio_->setVolume(effectiveMusicVolume());
  scheduleSettingsSave();
  refreshPlaybackControls();
  emit changed();
}

void KoloQtQuickOperatorState::setMusicVolume(double volume) {
  // Not a number keeps the current volume.
  const double v = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : settings_.playback.musicVolume;
  if (v == settings_.playback.musicVolume) return;
  settings_.playback.musicVolume = v;
  setCoreMusicVolume(v);
  status_.status = QStringLiteral("Music volume %1%").arg(static_cast<int>(std::round(v * 100.0)));
  if (mainAudio_) mainAudio_->setVolume(effectiveMusicVolume());
  scheduleSettingsSave();
  refreshPlaybackControls();
  emit changed();
}

namespace {

// Stores the colour when it is a new "#RRGGBB"; anything else is dropped silently.
bool changeLyricColor(QString& stored, const QString& color) {
  const QString v = normalizeHexColor(color, stored);
  if (v == stored) return false;
  stored = v;
  return true;
}

bool lightCanvas(const QString& canvas) { return parseSkinColor(canvas).lightnessF() > 0.5; }

}  // namespace

void KoloQtQuickOperatorState::setOperatorLyricsLightBackgroundColor(const QString& color) {
  if (!changeLyricColor(audience_.operatorLyricsLightBackgroundColor, color)) return;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setOperatorLyricsLightTextColor(const QString& color) {
  if (!changeLyricColor(audience_.operatorLyricsLightTextColor, color)) return;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setOperatorLyricsDarkBackgroundColor(const QString& color) {
  if (!changeLyricColor(audience_.operatorLyricsDarkBackgroundColor, color)) return;
  persistSettingsNow();
  emit changed();
}

QString KoloQtQuickOperatorState::operatorLyricsBackgroundColor() const {
  return lightCanvas(canvasColor()) ? audience_.operatorLyricsLightBackgroundColor
                                    : audience_.operatorLyricsDarkBackgroundColor;
}

QString KoloQtQuickOperatorState::operatorLyricsTextColor() const {
  return lightCanvas(canvasColor()) ? audience_.operatorLyricsLightTextColor : QStringLiteral("#FFFFFF");
}

}  // namespace kolo::qtquick
