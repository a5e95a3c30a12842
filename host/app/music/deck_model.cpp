#include "music/deck_model.h"

#include <algorithm>
#include <cmath>

#include "settings/settings_values.h"

namespace kolo::music {

bool isFillerDeckActive(const QString& status) {
  return status == kDeckPlaying || status == kDeckFadingIn || status == kDeckFadingOut;
}

bool isFillerDeckAudible(const QString& status) { return status == kDeckPlaying || status == kDeckFadingIn; }

bool fillerModeAutomates(const QString& mode) {
  return mode == QLatin1String("between") || mode == QLatin1String("continuous");
}

QString fillerDeckLetter(bool deckA) { return deckA ? QStringLiteral("A") : QStringLiteral("B"); }

QString fillerTrackPathAt(const QStringList& tracks, int index) {
  return index >= 0 && index < tracks.size() ? tracks.at(index) : QString();
}

QString fillerDeckTitleText(const QStringList& tracks, int index, const QString& emptyText) {
  const QString path = fillerTrackPathAt(tracks, index);
  if (path.isEmpty()) return emptyText;
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fillerDeckATitle(const QStringList& tracks, int index) {
  return fillerDeckTitleText(tracks, index, QStringLiteral("No Music track selected"));
}

QString fillerDeckBTitle(const QStringList& tracks, int index) {
  return fillerDeckTitleText(tracks, index, QStringLiteral("No queued deck B track"));
}

int fillerSecondsToMilliseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  // Callers pass clamped seconds; the cap only keeps a stray huge value in range.
  return static_cast<int>(std::llround(std::min(seconds, 1.0e6) * 1000.0));
}

bool fillerValueChanged(double oldValue, double newValue) {
  if (std::isnan(oldValue) != std::isnan(newValue)) return true;
  return std::fabs(newValue - oldValue) >= 0.0001;
}

int fillerPercent(double fraction) { return static_cast<int>(std::llround(fraction * 100.0)); }

QString fillerBetweenSingersText(const QString& title) {
  return QStringLiteral("Music playing between singers: %1").arg(title);
}

QString fillerVolumeText(double volume) { return QStringLiteral("Music volume %1%").arg(fillerPercent(volume)); }

QString fillerCrossfaderText(double position) {
  return QStringLiteral("Music crossfader %1%").arg(fillerPercent(kolo_crossfader_fraction(position)));
}

QString fillerScanningText() { return QStringLiteral("Scanning Music folder..."); }

QString fillerNoNewTracksText() { return QStringLiteral("No new Music tracks found"); }

QString defaultFillerPlaylistName() { return QString::fromUtf8(kolo_filler_default_playlist_name()); }

}  // namespace kolo::music
