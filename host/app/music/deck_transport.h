// The operator's direct deck commands and the players' reports, each a plan
// the operator state applies. `deckA` is true for deck A.
#pragma once

#include "music/deck_model.h"

namespace kolo::music {

struct FillerPlayPausePlan {
  bool accepted = false;
  bool needsMusic = false;
  bool setCrossfader = false;
  double crossfader = 0;
  int index = -1;
  QString status;
  bool reloadDeck = false;
  bool refreshPreloads = false;
  bool startFadeIn = false;
  QString message;
};

struct FillerDeckChange {
  bool accepted = false;
  int index = -1;
  QString status;
  double positionMilliseconds = 0;
  double durationMilliseconds = 0;
  bool reloadDeck = false;
  bool restart = false;
  bool startFadeIn = false;
  bool refreshPreloads = false;
  bool persist = false;
  QString message;
};

struct FillerDeckStop {
  QString status;
  double positionMilliseconds = 0;
  double durationMilliseconds = 0;
  bool reloadWithRestart = false;
  QString message;
};

struct FillerDecksStop {
  QString statusA;
  QString statusB;
  double deckAPositionMilliseconds = 0;
  double deckADurationMilliseconds = 0;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  bool reloadDeckAWithRestart = false;
  bool reloadDeckBWithRestart = false;
  QString message;
};

struct FillerTrackSelection {
  bool accepted = false;
  bool consumedChanged = false;
  bool noneAvailable = false;
  int index = -1;
  ConsumedTracks consumedTracks;
  QString message;
};

struct FillerDeckError {
  QString status;
  QString message;
};

struct FillerKaraokeFadeOut {
  QString statusA;
  QString statusB;
  bool deckAFaded = false;
  bool deckBFaded = false;
};

struct FillerFadeStep {
  bool changed = false;
  QString status;
  int fadeMilliseconds = 0;
};

FillerPlayPausePlan toggleFillerDeckPlayback(int trackCount, int deckIndex, const QString& deckStatus,
                                             double fadeOutSeconds, double crossfaderTarget, bool deckA);
FillerDeckStop stopFillerDeckState(bool deckA);
FillerDecksStop stopFillerDecksState();
FillerDeckChange ejectFillerDeckState(bool deckA);
FillerDeckChange loadFillerTrackState(int index, int trackCount, const QString& deckStatus,
                                      const QString& trackPath, bool deckA);
// `consumeCurrent` is set under track behaviour "delete"; the set is the deck's own.
FillerTrackSelection selectFillerTrackState(const QStringList& tracks, const ConsumedTracks& consumed, bool deckA,
                                            bool next, bool consumeCurrent, int currentIndex);
FillerDeckError fillerDeckErrorState(bool deckA, const QString& error);
FillerKaraokeFadeOut fillerFadeOutForKaraoke(const QString& statusA, const QString& statusB);
// Even a 0 s fade-in takes 1 ms, so "playing" always comes from the timer.
FillerFadeStep beginFillerFadeInState(const QString& deckStatus, double fadeInSeconds);
FillerFadeStep completeFillerFadeInState(const QString& deckStatus);
FillerFadeStep completeFillerFadeOutState(const QString& deckStatus);

}  // namespace kolo::music
