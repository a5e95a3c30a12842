// Every music setting the operator changes: normalise or clamp, compare with
// the current value, and say what else must happen.
#pragma once

#include <QList>

#include "music/deck_model.h"

namespace kolo::music {

struct FillerFlagChange {
  bool changed = false;
  bool value = false;
  bool scheduleSave = false;
  bool saveNow = false;
  QString message;
};

struct FillerNumberChange {
  bool changed = false;
  double value = 0;
  bool scheduleSave = false;
};

struct FillerNumberChangeWithMessage {
  bool changed = false;
  double value = 0;
  bool scheduleSave = false;
  QString message;
};

struct FillerChoiceChange {
  bool changed = false;
  QString value;
  bool firstSideFlag = false;
  bool secondSideFlag = false;
  bool thirdSideFlag = false;
};

struct FillerModeChange {
  bool changed = false;
  QString value;
  bool modeIsOff = false;
  bool saveNow = false;
  QString message;
};

struct FillerDeckModeChange {
  bool changed = false;
  QString deckMode;
  QString deckBStatus;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  bool reloadDeckB = false;
  bool restartDeckB = false;
  bool progressChanged = false;
  bool setCrossfader = false;
  double crossfader = 0;
  bool saveNow = false;
};

struct FillerShuffleChange {
  bool changed = false;
  bool value = false;
  bool requeueDeckB = false;
  int deckBIndex = -1;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  bool saveNow = false;
  QString message;
};

struct FillerDeckViewChange {
  QString deckMode;
  bool showDeckEqualizer = false;
  bool deckAEqualizerVisible = false;
  bool deckBEqualizerVisible = false;
  bool saveNow = false;
  QString message;
};

struct FillerEqualizerBandChange {
  bool valid = false;
  bool changed = false;
  QList<double> gains;
  QList<double> appliedGains;
  bool scheduleSave = false;
  QString message;
};

struct FillerEqualizerReset {
  QList<double> gains;
  QList<double> appliedGains;
  bool scheduleSave = false;
  QString message;
};

struct FillerDialogChange {
  bool changed = true;
  bool value = false;
  QString message;
};

// "A+EQ", "EQ+B" or "A+B".
QString fillerDeckView(bool showDeckEqualizer, bool deckAEqualizerVisible, bool deckBEqualizerVisible);

FillerFlagChange setFillerFlagState(bool current, bool requested);
FillerFlagChange setFillerDeckEqualizerVisibleState(bool current, bool requested);
FillerDialogChange setFillerDialogVisible(bool requested);
FillerNumberChange setFillerGainState(double current, double requested);
FillerNumberChange setFillerSecondsState(double current, double requested);
FillerNumberChangeWithMessage setFillerCrossfaderState(double current, double requested);
FillerNumberChangeWithMessage setFillerVolumeState(double current, double requested);
FillerChoiceChange setFillerCrossfadeCurveState(const QString& current, const QString& requested);
FillerChoiceChange setFillerTrackBehaviorState(const QString& current, const QString& requested);
FillerChoiceChange setFillerCommandLabelModeState(const QString& current, const QString& requested);
FillerModeChange setFillerModeState(const QString& requested, const QString& current);
FillerDeckModeChange setFillerDeckModeState(const QString& requested, const QString& current,
                                            const QString& deckAStatus);
FillerShuffleChange setFillerShuffleState(const QStringList& tracks, const ConsumedTracks& consumedB, bool current,
                                          bool requested, int deckAIndex, const QString& deckBStatus);
FillerDeckViewChange cycleFillerDeckViewState(bool showDeckEqualizer, bool deckAEqualizerVisible,
                                              bool deckBEqualizerVisible);
FillerEqualizerBandChange setFillerDeckEqualizerBandState(bool deckB, const QList<double>& gains, int band,
                                                          double requestedGain);
FillerEqualizerReset resetFillerDeckEqualizerState(bool deckB, int bandCount);
// The processor hears half the stored gain.
QList<double> appliedFillerEqualizerGains(const QList<double>& gains);

}  // namespace kolo::music
