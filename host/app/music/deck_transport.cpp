#include "music/deck_transport.h"

#include <algorithm>

#include "music/sequencing.h"

namespace kolo::music {
namespace {

FillerFadeStep completeFade(const QString& deckStatus, const QString& from, const QString& to) {
  if (deckStatus != from) return FillerFadeStep{false, deckStatus, 0};
  return FillerFadeStep{true, to, 0};
}

}  // namespace

FillerPlayPausePlan toggleFillerDeckPlayback(int trackCount, int deckIndex, const QString& deckStatus,
                                             double fadeOutSeconds, double crossfaderTarget, bool deckA) {
  FillerPlayPausePlan plan;
  plan.status = deckStatus;
  if (trackCount <= 0) {
    plan.needsMusic = true;
    plan.message = QStringLiteral("Choose Music first");
    return plan;
  }
  plan.accepted = true;
  plan.index = std::max(deckIndex, 0);
  if (isFillerDeckAudible(deckStatus)) {
    plan.status = fadeOutSeconds > 0 ? kDeckFadingOut : kDeckPaused;
    plan.message = QStringLiteral("Music deck %1 pausing").arg(fillerDeckLetter(deckA));
  } else {
    plan.status = kDeckFadingIn;
    plan.setCrossfader = true;
    plan.crossfader = crossfaderTarget;
    plan.startFadeIn = true;
    plan.message = QStringLiteral("Music deck %1 playing").arg(fillerDeckLetter(deckA));
  }
  plan.reloadDeck = plan.refreshPreloads = true;
  return plan;
}

FillerDeckStop stopFillerDeckState(bool deckA) {
  return FillerDeckStop{kDeckIdle, 0, 0, true, QStringLiteral("Music deck %1 stopped").arg(fillerDeckLetter(deckA))};
}

FillerDecksStop stopFillerDecksState() {
  return FillerDecksStop{kDeckIdle, kDeckIdle, 0, 0, 0, 0, true, true, QStringLiteral("Music decks stopped")};
}

FillerDeckChange ejectFillerDeckState(bool deckA) {
  FillerDeckChange change;
  change.accepted = true;
  change.status = kDeckIdle;
  change.reloadDeck = change.persist = true;
  change.message = QStringLiteral("Music deck %1 ejected").arg(fillerDeckLetter(deckA));
  return change;
}

FillerDeckChange loadFillerTrackState(int index, int trackCount, const QString& deckStatus,
                                      const QString& trackPath, bool deckA) {
  FillerDeckChange change;
  change.status = deckStatus;
  if (index < 0 || index >= trackCount) return change;
  change.accepted = true;
  change.index = index;
  change.status = isFillerDeckAudible(deckStatus) ? kDeckFadingIn : kDeckPaused;
  change.reloadDeck = change.restart = change.refreshPreloads = change.persist = true;
  change.startFadeIn = change.status == kDeckFadingIn;
  change.message = QStringLiteral("Loaded %1 on Music deck %2")
                       .arg(trackPath.mid(trackPath.lastIndexOf(QLatin1Char('/')) + 1), fillerDeckLetter(deckA));
  return change;
}

FillerTrackSelection selectFillerTrackState(const QStringList& tracks, const ConsumedTracks& consumed, bool deckA,
                                            bool next, bool consumeCurrent, int currentIndex) {
  FillerTrackSelection selection;
  selection.consumedTracks = consumed;
  if (tracks.isEmpty()) return selection;
  selection.accepted = true;
  if (consumeCurrent && currentIndex >= 0) {
    FillerConsumedUpdate update = markFillerTrackConsumed(tracks, consumed, currentIndex);
    selection.consumedChanged = update.added;
    selection.consumedTracks = std::move(update.consumedTracks);
  }
  const long long n = tracks.size();
  for (long long k = 1; k <= n; ++k) {
    long long index = 0;
    if (currentIndex >= 0)
      index = ((currentIndex + (next ? k : -k)) % n + n) % n;
    else
      index = next ? k - 1 : n - k;
    if (!selection.consumedTracks.contains(tracks.at(index))) {
      selection.index = static_cast<int>(index);
      selection.message = QStringLiteral("Selected %1 track for Music deck %2")
                              .arg(next ? QStringLiteral("next") : QStringLiteral("previous"), fillerDeckLetter(deckA));
      return selection;
    }
  }
  selection.noneAvailable = true;
  return selection;
}

FillerDeckError fillerDeckErrorState(bool deckA, const QString& error) {
  const QString trimmed = error.trimmed();
  return FillerDeckError{kDeckIdle, QStringLiteral("Music deck %1 error%2")
                                        .arg(fillerDeckLetter(deckA),
                                             trimmed.isEmpty() ? QString() : QStringLiteral(": %1").arg(trimmed))};
}

FillerKaraokeFadeOut fillerFadeOutForKaraoke(const QString& statusA, const QString& statusB) {
  FillerKaraokeFadeOut fade{statusA, statusB, isFillerDeckActive(statusA), isFillerDeckActive(statusB)};
  if (fade.deckAFaded) fade.statusA = kDeckFadingOut;
  if (fade.deckBFaded) fade.statusB = kDeckFadingOut;
  return fade;
}

FillerFadeStep beginFillerFadeInState(const QString& deckStatus, double fadeInSeconds) {
  return FillerFadeStep{deckStatus != kDeckFadingIn, kDeckFadingIn,
                        std::max(fillerSecondsToMilliseconds(fadeInSeconds), 1)};
}

FillerFadeStep completeFillerFadeInState(const QString& deckStatus) {
  return completeFade(deckStatus, kDeckFadingIn, kDeckPlaying);
}

FillerFadeStep completeFillerFadeOutState(const QString& deckStatus) {
  return completeFade(deckStatus, kDeckFadingOut, kDeckPaused);
}

}  // namespace kolo::music
