#include "music/sequencing.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "settings/settings_values.h"

namespace kolo::music {
namespace {

bool insidePlaylist(const QStringList& tracks, int index) { return index >= 0 && index < tracks.size(); }

// The next track of a deck that follows another deck's track; none after no track.
int nextAfter(const QStringList& tracks, const ConsumedTracks& consumed, int position) {
  return position < 0 ? -1 : nextAvailableFillerTrackIndex(tracks, consumed, position);
}

FillerTransitionPlan startingTransition(const FillerDecks& decks) {
  FillerTransitionPlan plan;
  plan.deckAIndex = decks.indexA;
  plan.deckBIndex = decks.indexB;
  plan.deckAStatus = decks.statusA;
  plan.deckBStatus = decks.statusB;
  return plan;
}

void finishTransition(FillerTransitionPlan& plan, bool fromDeckA, double seconds) {
  plan.planned = true;
  plan.crossfaderStart = fromDeckA ? -1.0 : 1.0;
  plan.crossfaderEnd = -plan.crossfaderStart;
  plan.refreshPreloads = true;
  plan.durationMilliseconds = fillerSecondsToMilliseconds(seconds);
}

}  // namespace

int nextAvailableFillerTrackIndex(const QStringList& tracks, const ConsumedTracks& consumed, int position) {
  const int n = static_cast<int>(tracks.size());
  for (int k = 1; k <= n; ++k) {
    const int index = position >= 0 ? static_cast<int>((static_cast<long long>(position) + k) % n) : k - 1;
    if (consumed.isEmpty() || !consumed.contains(tracks.at(index))) return index;
  }
  return -1;
}

FillerTrackChoice findNextFillerTrack(const QStringList& tracks, const ConsumedTracks& consumed, int position) {
  return FillerTrackChoice{nextAfter(tracks, consumed, position), 0, 0};
}

FillerConsumedUpdate markFillerTrackConsumed(const QStringList& tracks, const ConsumedTracks& consumed, int index) {
  FillerConsumedUpdate update{false, consumed};
  if (!insidePlaylist(tracks, index) || consumed.contains(tracks.at(index))) return update;
  update.consumedTracks.insert(tracks.at(index));
  update.added = true;
  return update;
}

FillerProgressUpdate fillerDeckProgressState(double positionMilliseconds, double durationMilliseconds,
                                             bool autoTransitionEnabled, bool deckAutoFadeEnabled,
                                             const QString& mode, double autoTransitionSeconds,
                                             bool transitionInProgress, const QString& deckStatus) {
  const auto kept = [](double value) { return std::isfinite(value) && value > 0 ? value : 0.0; };
  FillerProgressUpdate update{kept(positionMilliseconds), kept(durationMilliseconds), false};
  update.startAutomaticTransition =
      kolo_filler_should_play(autoTransitionEnabled, deckAutoFadeEnabled, fillerModeAutomates(mode),
                              update.positionMilliseconds, update.durationMilliseconds,
                              autoTransitionSeconds) != 0 &&
      !transitionInProgress && deckStatus == kDeckPlaying;
  return update;
}

FillerTransitionPlan planFillerCrossfade(const QStringList& tracks, const ConsumedTracks& consumedA,
                                         const ConsumedTracks& consumedB, bool fromDeckA, const FillerDecks& decks,
                                         double autoTransitionSeconds) {
  FillerTransitionPlan plan = startingTransition(decks);
  if (tracks.isEmpty()) return plan;
  if (fromDeckA) {
    if (!isFillerDeckAudible(decks.statusA)) return plan;
    if (decks.indexB < 0) {
      plan.deckBIndex = nextAfter(tracks, consumedB, decks.indexA);
      if (plan.deckBIndex < 0) return plan;
      plan.writeDeckBDuration = true;
    }
    plan.deckBStatus = kDeckPlaying;
    plan.reloadDeckB = true;
    plan.message = QStringLiteral("Crossfading from Music deck A to B");
  } else {
    if (!isFillerDeckAudible(decks.statusB) || decks.indexB < 0) return plan;
    plan.deckAIndex = nextAvailableFillerTrackIndex(tracks, consumedA, decks.indexB);
    if (plan.deckAIndex < 0) return plan;
    plan.deckAStatus = kDeckPlaying;
    plan.writeDeckADuration = true;
    plan.reloadDeckA = true;
    plan.message = QStringLiteral("Crossfading from Music deck B to A");
  }
  finishTransition(plan, fromDeckA, autoTransitionSeconds);
  return plan;
}

FillerTransitionPlan planManualFillerTransition(const QStringList& tracks, const ConsumedTracks& consumedA,
                                                const ConsumedTracks& consumedB, bool fromDeckA,
                                                const FillerDecks& decks, double autoTransitionSeconds) {
  FillerTransitionPlan plan = startingTransition(decks);
  if (tracks.isEmpty() || !isFillerDeckAudible(fromDeckA ? decks.statusA : decks.statusB)) return plan;
  if (fromDeckA) {
    const int target =
        insidePlaylist(tracks, decks.indexB) ? decks.indexB : nextAfter(tracks, consumedB, decks.indexA);
    if (target < 0 || target == decks.indexA) return plan;
    plan.deckBIndex = target;
    plan.deckBStatus = kDeckPlaying;
    plan.writeDeckBDuration = plan.reloadDeckB = plan.restartDeckB = true;
    plan.message = QStringLiteral("Manually transitioning from Music deck A to B");
  } else {
    const int target = insidePlaylist(tracks, decks.indexA)
                           ? decks.indexA
                           : nextAvailableFillerTrackIndex(tracks, consumedA, decks.indexB);
    if (target < 0 || target == decks.indexB) return plan;
    plan.deckAIndex = target;
    plan.deckAStatus = kDeckPlaying;
    plan.writeDeckADuration = plan.reloadDeckA = plan.restartDeckA = true;
    plan.message = QStringLiteral("Manually transitioning from Music deck B to A");
  }
  finishTransition(plan, fromDeckA, autoTransitionSeconds);
  return plan;
}

FillerCrossfadeCompletion completeFillerCrossfadeState(bool transitionInProgress, bool fromDeckA,
                                                       const QString& statusA, const QString& statusB) {
  FillerCrossfadeCompletion completion{false, statusA, statusB, false, false};
  if (!transitionInProgress) return completion;
  completion.apply = true;
  (fromDeckA ? completion.deckAStatus : completion.deckBStatus) = kDeckPaused;
  completion.requeueDeckB = !fromDeckA;
  completion.persist = true;
  return completion;
}

FillerFinishPlan planFillerDeckFinished(const QStringList& tracks, const ConsumedTracks& consumedA,
                                        const ConsumedTracks& consumedB, bool finishedDeckA, bool advance,
                                        bool finishedTrackNewlyConsumed, const FillerDecks& decks) {
  FillerFinishPlan plan;
  plan.deckAIndex = decks.indexA;
  plan.deckBIndex = decks.indexB;
  plan.deckAStatus = decks.statusA;
  plan.deckBStatus = decks.statusB;
  plan.refreshPreloads = plan.persist = true;
  const bool advancing = advance && decks.indexB >= 0;
  if (finishedDeckA) {
    plan.deckAStatus = kDeckPaused;
    if (advancing) {
      plan.deckBStatus = kDeckPlaying;
      plan.setCrossfader = true;
      plan.crossfader = 1.0;
      plan.reloadDeckA = plan.reloadDeckB = true;
      if (!finishedTrackNewlyConsumed)
        plan.deckAIndex = nextAvailableFillerTrackIndex(tracks, consumedA, decks.indexB);
    }
  } else {
    plan.deckBStatus = kDeckPaused;
    if (advancing) {
      plan.deckAIndex = nextAvailableFillerTrackIndex(tracks, consumedA, decks.indexB);
      plan.deckAStatus = kDeckPlaying;
      plan.setCrossfader = true;
      plan.crossfader = -1.0;
      plan.deckBIndex = nextAfter(tracks, consumedB, plan.deckAIndex);
      plan.writeDeckBDuration = true;
      plan.reloadDeckA = plan.reloadDeckB = true;
    }
  }
  if (!advance && finishedTrackNewlyConsumed)
    plan.reloadDeckA = plan.reloadDeckB = plan.restartDeckA = plan.restartDeckB = true;
  plan.message = advance ? QStringLiteral("Music autoplay advanced") : QStringLiteral("Music deck finished");
  return plan;
}

FillerAutoplayPlan toggleFillerAutoplayState(const QStringList& tracks, int indexA, const ConsumedTracks& consumedB,
                                             const QString& mode, const QString& statusA, const QString& statusB) {
  FillerAutoplayPlan plan;
  plan.mode = mode;
  plan.deckAStatus = statusA;
  plan.deckBStatus = statusB;
  if (isFillerDeckActive(statusA) || isFillerDeckActive(statusB)) {
    if (statusA != kDeckIdle) plan.deckAStatus = kDeckPaused;
    if (statusB != kDeckIdle) plan.deckBStatus = kDeckPaused;
    plan.message = QStringLiteral("Music autoplay paused");
    return plan;
  }
  if (tracks.isEmpty()) {
    plan.needsMusic = true;
    plan.message = QStringLiteral("Choose Music first");
    return plan;
  }
  plan.start = plan.persist = true;
  if (mode == QLatin1String("off") || mode == QLatin1String("manual")) plan.mode = QStringLiteral("between");
  plan.deckAIndex = insidePlaylist(tracks, indexA) ? indexA : 0;
  plan.deckBIndex = nextAvailableFillerTrackIndex(tracks, consumedB, plan.deckAIndex);
  plan.crossfader = -1.0;
  plan.deckAStatus = kDeckFadingIn;
  plan.deckBStatus = kDeckPaused;
  plan.reloadDeckA = plan.reloadDeckB = plan.refreshPreloads = plan.startDeckAFadeIn = true;
  plan.message = QStringLiteral("Music autoplay playing");
  return plan;
}

FillerBetweenSingersPlan planFillerBetweenSingers(const QStringList& tracks, const ConsumedTracks& consumedB,
                                                  const QString& mode, int indexA) {
  FillerBetweenSingersPlan plan;
  if (tracks.isEmpty() || !fillerModeAutomates(mode)) return plan;
  plan.planned = true;
  plan.deckAIndex = insidePlaylist(tracks, indexA) ? indexA : 0;
  plan.deckBIndex = nextAvailableFillerTrackIndex(tracks, consumedB, plan.deckAIndex);
  plan.crossfader = -1.0;
  plan.deckAStatus = kDeckFadingIn;
  plan.deckBStatus = kDeckIdle;
  plan.reloadDeckA = plan.reloadDeckB = plan.refreshPreloads = plan.startDeckAFadeIn = true;
  return plan;
}

FillerPreloadCandidates fillerPreloadCandidates(const QStringList& tracks, const QString& deckAPath,
                                                const QString& deckBPath, int indexA, int indexB, int limit) {
  FillerPreloadCandidates result;
  if (limit <= 0) return result;
  const auto add = [&](const QString& path) {
    if (path.isEmpty() || result.paths.size() >= limit) return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (result.seen.contains(absolute)) return;
    result.seen.insert(absolute);
    result.paths.append(absolute);
  };
  add(deckAPath);
  add(deckBPath);
  const int n = static_cast<int>(tracks.size());
  if (n == 0) return result;
  const int a0 = std::clamp(indexA, 0, n - 1);
  const int b0 = std::clamp(indexB >= 0 ? indexB : a0, 0, n - 1);
  for (int k = 0; k < n && result.paths.size() < limit; ++k) {
    add(tracks.at((a0 + 1 + k) % n));
    add(tracks.at((b0 + 1 + k) % n));
  }
  return result;
}

}  // namespace kolo::music
