#include "music/setting_decisions.h"

#include <algorithm>
#include <cmath>

#include "music/sequencing.h"
#include "settings/settings_values.h"

namespace kolo::music {
namespace {

FillerNumberChange numberChange(double current, double clamped) {
  const bool changed = fillerValueChanged(current, clamped);
  return FillerNumberChange{changed, clamped, changed};
}

FillerNumberChangeWithMessage withMessage(const FillerNumberChange& change, const QString& message) {
  return FillerNumberChangeWithMessage{change.changed, change.value, change.scheduleSave,
                                       change.changed ? message : QString()};
}

FillerChoiceChange choiceChange(const QString& current, const QString& value) {
  const bool changed = value != current;
  return FillerChoiceChange{changed, value, false, false, false};
}

}  // namespace

QString fillerDeckView(bool showDeckEqualizer, bool deckAEqualizerVisible, bool deckBEqualizerVisible) {
  if (showDeckEqualizer && deckAEqualizerVisible && !deckBEqualizerVisible) return QStringLiteral("A+EQ");
  if (showDeckEqualizer && !deckAEqualizerVisible && deckBEqualizerVisible) return QStringLiteral("EQ+B");
  return QStringLiteral("A+B");
}

FillerFlagChange setFillerFlagState(bool current, bool requested) {
  const bool changed = requested != current;
  return FillerFlagChange{changed, requested, changed, false, QString()};
}

FillerFlagChange setFillerDeckEqualizerVisibleState(bool current, bool requested) {
  const bool changed = requested != current;
  FillerFlagChange change{changed, requested, false, changed, QString()};
  if (changed) change.message = requested ? QStringLiteral("Music deck EQ visible") : QStringLiteral("Music deck EQ hidden");
  return change;
}

FillerDialogChange setFillerDialogVisible(bool requested) {
  return FillerDialogChange{true, requested, requested ? QStringLiteral("Music visible") : QStringLiteral("Music hidden")};
}

FillerNumberChange setFillerGainState(double current, double requested) {
  return numberChange(current, kolo_settings_clamp_volume(requested, kolo_default_gain()));
}

FillerNumberChange setFillerSecondsState(double current, double requested) {
  return numberChange(current, kolo_settings_clamp_music_fade_seconds(requested));
}

FillerNumberChangeWithMessage setFillerCrossfaderState(double current, double requested) {
  const FillerNumberChange change = numberChange(current, kolo_settings_clamp_crossfader(requested));
  return withMessage(change, fillerCrossfaderText(change.value));
}

FillerNumberChangeWithMessage setFillerVolumeState(double current, double requested) {
  const FillerNumberChange change =
      numberChange(current, kolo_settings_clamp_volume(requested, kolo_default_filler_volume()));
  return withMessage(change, fillerVolumeText(change.value));
}

FillerChoiceChange setFillerCrossfadeCurveState(const QString& current, const QString& requested) {
  FillerChoiceChange change = choiceChange(
      current, QString::fromUtf8(kolo_settings_normalize_crossfade_curve(requested.toUtf8().constData())));
  change.firstSideFlag = change.secondSideFlag = change.changed;
  return change;
}

FillerChoiceChange setFillerTrackBehaviorState(const QString& current, const QString& requested) {
  const bool remove = requested.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
  FillerChoiceChange change = choiceChange(current, remove ? QStringLiteral("delete") : QStringLiteral("retain"));
  change.firstSideFlag = change.secondSideFlag = change.changed;
  return change;
}

FillerChoiceChange setFillerCommandLabelModeState(const QString& current, const QString& requested) {
  const bool kept = requested == QLatin1String("text") || requested == QLatin1String("icon");
  FillerChoiceChange change = choiceChange(current, kept ? requested : QStringLiteral("both"));
  change.secondSideFlag = change.thirdSideFlag = change.changed;
  return change;
}

FillerModeChange setFillerModeState(const QString& requested, const QString& current) {
  const QString mode = QString::fromUtf8(kolo_settings_normalize_filler_mode(requested.toUtf8().constData()));
  if (mode == current) return FillerModeChange{false, mode, false, false, QString()};
  return FillerModeChange{true, mode, mode == QLatin1String("off"), true, QStringLiteral("Music mode: %1").arg(mode)};
}

FillerDeckModeChange setFillerDeckModeState(const QString& requested, const QString& current,
                                            const QString& deckAStatus) {
  FillerDeckModeChange change;
  const bool single = requested.compare(QLatin1String("single"), Qt::CaseInsensitive) == 0;
  change.deckMode = single ? QStringLiteral("single") : QStringLiteral("dual");
  if (change.deckMode == current) return change;
  change.changed = change.saveNow = true;
  if (single) {
    change.deckBStatus = kDeckIdle;
    change.reloadDeckB = change.restartDeckB = change.progressChanged = true;
    if (isFillerDeckActive(deckAStatus)) {
      change.setCrossfader = true;
      change.crossfader = -1.0;
    }
  }
  return change;
}

FillerShuffleChange setFillerShuffleState(const QStringList& tracks, const ConsumedTracks& consumedB, bool current,
                                          bool requested, int deckAIndex, const QString& deckBStatus) {
  FillerShuffleChange change;
  change.value = current;
  if (requested == current) return change;
  change.changed = change.saveNow = true;
  change.value = requested;
  change.message = requested ? QStringLiteral("Music shuffle enabled") : QStringLiteral("Music shuffle disabled");
  if (!isFillerDeckAudible(deckBStatus)) {
    change.requeueDeckB = true;
    change.deckBIndex = findNextFillerTrack(tracks, consumedB, deckAIndex).index;
  }
  return change;
}

FillerDeckViewChange cycleFillerDeckViewState(bool showDeckEqualizer, bool deckAEqualizerVisible,
                                              bool deckBEqualizerVisible) {
  const QString view = fillerDeckView(showDeckEqualizer, deckAEqualizerVisible, deckBEqualizerVisible);
  FillerDeckViewChange change;
  change.deckMode = QStringLiteral("dual");
  change.saveNow = true;
  if (view == QLatin1String("A+EQ")) {
    change.showDeckEqualizer = change.deckBEqualizerVisible = true;
    change.message = QStringLiteral("Music view: EQ+B");
  } else if (view == QLatin1String("EQ+B")) {
    change.message = QStringLiteral("Music view: A+B");
  } else {
    change.showDeckEqualizer = change.deckAEqualizerVisible = true;
    change.message = QStringLiteral("Music view: A+EQ");
  }
  return change;
}

FillerEqualizerBandChange setFillerDeckEqualizerBandState(bool deckB, const QList<double>& gains, int band,
                                                          double requestedGain) {
  FillerEqualizerBandChange change;
  if (band < 0 || band >= gains.size()) return change;
  change.valid = true;
  change.gains = gains;
  const double gain = kolo_settings_clamp_equalizer_gain(requestedGain);
  // Exact comparison: a stored NaN always differs.
  if (gains.at(band) == gain) return change;
  change.changed = change.scheduleSave = true;
  change.gains[band] = gain;
  change.appliedGains = appliedFillerEqualizerGains(change.gains);
  change.message = QStringLiteral("Deck %1 EQ band %2 set to %3 dB")
                       .arg(fillerDeckLetter(!deckB))
                       .arg(band + 1)
                       .arg(gain, 0, 'f', 1);
  return change;
}

FillerEqualizerReset resetFillerDeckEqualizerState(bool deckB, int bandCount) {
  FillerEqualizerReset reset;
  reset.gains = QList<double>(std::max(bandCount, 0), 0.0);
  reset.appliedGains = appliedFillerEqualizerGains(reset.gains);
  reset.scheduleSave = true;
  reset.message = QStringLiteral("Deck %1 EQ reset to flat").arg(fillerDeckLetter(!deckB));
  return reset;
}

QList<double> appliedFillerEqualizerGains(const QList<double>& gains) {
  QList<double> applied;
  applied.reserve(gains.size());
  for (double gain : gains) applied.append(kolo_settings_clamp_equalizer_gain(gain * 0.5));
  return applied;
}

}  // namespace kolo::music
