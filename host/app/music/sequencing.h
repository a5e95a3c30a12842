// Which track plays next and how the two decks hand over: consumed tracks,
// end-of-track advance, crossfade plans, autoplay and the preload list.
#pragma once

#include "music/deck_model.h"

namespace kolo::music {

struct FillerTrackChoice {
  int index = -1;
  double positionMilliseconds = 0;
  double durationMilliseconds = 0;
};

struct FillerConsumedUpdate {
  bool added = false;
  ConsumedTracks consumedTracks;
};

struct FillerProgressUpdate {
  double positionMilliseconds = 0;
  double durationMilliseconds = 0;
  bool startAutomaticTransition = false;
};

struct FillerTransitionPlan {
  bool planned = false;
  int deckAIndex = -1;
  int deckBIndex = -1;
  QString deckAStatus;
  QString deckBStatus;
  double deckAPositionMilliseconds = 0;
  double deckADurationMilliseconds = 0;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  bool writeDeckADuration = false;
  bool writeDeckBDuration = false;
  bool reloadDeckA = false;
  bool reloadDeckB = false;
  bool restartDeckA = false;
  bool restartDeckB = false;
  bool refreshPreloads = false;
  double crossfaderStart = 0;
  double crossfaderEnd = 0;
  int durationMilliseconds = 0;
  QString message;
};

struct FillerCrossfadeCompletion {
  bool apply = false;
  QString deckAStatus;
  QString deckBStatus;
  bool requeueDeckB = false;
  bool persist = false;
};

struct FillerFinishPlan {
  int deckAIndex = -1;
  int deckBIndex = -1;
  QString deckAStatus;
  QString deckBStatus;
  double deckAPositionMilliseconds = 0;
  double deckADurationMilliseconds = 0;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  bool setCrossfader = false;
  double crossfader = 0;
  bool reloadDeckA = false;
  bool reloadDeckB = false;
  bool restartDeckA = false;
  bool restartDeckB = false;
  bool writeDeckADuration = false;
  bool writeDeckBDuration = false;
  bool refreshPreloads = false;
  bool persist = false;
  QString message;
};

struct FillerAutoplayPlan {
  bool needsMusic = false;
  bool start = false;
  bool persist = false;
  int deckAIndex = -1;
  int deckBIndex = -1;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  QString mode;
  double crossfader = 0;
  QString deckAStatus;
  QString deckBStatus;
  bool reloadDeckA = false;
  bool reloadDeckB = false;
  bool refreshPreloads = false;
  bool startDeckAFadeIn = false;
  QString message;
};

struct FillerBetweenSingersPlan {
  bool planned = false;
  int deckAIndex = -1;
  int deckBIndex = -1;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  double crossfader = 0;
  QString deckAStatus;
  QString deckBStatus;
  bool reloadDeckA = false;
  bool reloadDeckB = false;
  bool refreshPreloads = false;
  bool startDeckAFadeIn = false;
};

struct FillerPreloadCandidates {
  QStringList paths;
  QSet<QString> seen;
};

// The deck inputs every transition decision reads.
struct FillerDecks {
  QString statusA;
  QString statusB;
  int indexA = -1;
  int indexB = -1;
};

// A negative position starts at index 0; the last candidate is the position itself.
int nextAvailableFillerTrackIndex(const QStringList& tracks, const ConsumedTracks& consumed, int position);
// Unlike the index search, a negative position chooses nothing.
FillerTrackChoice findNextFillerTrack(const QStringList& tracks, const ConsumedTracks& consumed, int position);
FillerConsumedUpdate markFillerTrackConsumed(const QStringList& tracks, const ConsumedTracks& consumed, int index);

FillerProgressUpdate fillerDeckProgressState(double positionMilliseconds, double durationMilliseconds,
                                             bool autoTransitionEnabled, bool deckAutoFadeEnabled,
                                             const QString& mode, double autoTransitionSeconds,
                                             bool transitionInProgress, const QString& deckStatus);

FillerTransitionPlan planFillerCrossfade(const QStringList& tracks, const ConsumedTracks& consumedA,
                                         const ConsumedTracks& consumedB, bool fromDeckA, const FillerDecks& decks,
                                         double autoTransitionSeconds);
FillerTransitionPlan planManualFillerTransition(const QStringList& tracks, const ConsumedTracks& consumedA,
                                                const ConsumedTracks& consumedB, bool fromDeckA,
                                                const FillerDecks& decks, double autoTransitionSeconds);
FillerCrossfadeCompletion completeFillerCrossfadeState(bool transitionInProgress, bool fromDeckA,
                                                       const QString& statusA, const QString& statusB);

FillerFinishPlan planFillerDeckFinished(const QStringList& tracks, const ConsumedTracks& consumedA,
                                        const ConsumedTracks& consumedB, bool finishedDeckA, bool advance,
                                        bool finishedTrackNewlyConsumed, const FillerDecks& decks);

FillerAutoplayPlan toggleFillerAutoplayState(const QStringList& tracks, int indexA, const ConsumedTracks& consumedB,
                                             const QString& mode, const QString& statusA, const QString& statusB);
FillerBetweenSingersPlan planFillerBetweenSingers(const QStringList& tracks, const ConsumedTracks& consumedB,
                                                  const QString& mode, int indexA);

FillerPreloadCandidates fillerPreloadCandidates(const QStringList& tracks, const QString& deckAPath,
                                                const QString& deckBPath, int indexA, int indexB, int limit);

}  // namespace kolo::music
