// Next-track choice, end-of-track advance, crossfade plans, autoplay and the
// preload list.
#include "music/sequencing.h"

#include <gtest/gtest.h>

namespace kolo::music {
namespace {

QStringList playlist(int n) {
  QStringList tracks;
  for (int i = 0; i < n; ++i) tracks << QStringLiteral("/m/%1.mp3").arg(i);
  return tracks;
}

ConsumedTracks consumedOf(std::initializer_list<int> indexes) {
  ConsumedTracks set;
  for (int i : indexes) set.insert(QStringLiteral("/m/%1.mp3").arg(i));
  return set;
}

TEST(Sequencing, NextAvailableTrack) {
  const struct {
    int n;
    std::initializer_list<int> consumed;
    int position;
    int next;
    int found;
  } cases[] = {
      {3, {}, 2, 0, 0},       {3, {}, 0, 1, 1},        {3, {0, 1, 2}, 1, -1, -1}, {1, {}, 0, 0, 0},
      {3, {}, -1, 0, -1},     {4, {2, 3}, 1, 0, 0},    {3, {0, 2}, 1, 1, 1},      {0, {}, 0, -1, -1},
      {3, {1}, -1, 0, -1},    {3, {0}, -5, 1, -1},
  };
  for (const auto& c : cases) {
    const QStringList tracks = playlist(c.n);
    const ConsumedTracks consumed = consumedOf(c.consumed);
    EXPECT_EQ(nextAvailableFillerTrackIndex(tracks, consumed, c.position), c.next) << c.n << " " << c.position;
    const FillerTrackChoice choice = findNextFillerTrack(tracks, consumed, c.position);
    EXPECT_EQ(choice.index, c.found) << c.n << " " << c.position;
  }
}

TEST(Sequencing, MarkConsumed) {
  const QStringList tracks = playlist(3);
  FillerConsumedUpdate update = markFillerTrackConsumed(tracks, {}, 1);
  EXPECT_TRUE(update.added);
  EXPECT_EQ(update.consumedTracks, consumedOf({1}));
  update = markFillerTrackConsumed(tracks, update.consumedTracks, 1);
  EXPECT_FALSE(update.added);
  EXPECT_FALSE(markFillerTrackConsumed(tracks, {}, 3).added);
  EXPECT_FALSE(markFillerTrackConsumed(tracks, {}, -1).added);
  // Identity is the exact path.
  EXPECT_TRUE(markFillerTrackConsumed(tracks, {QStringLiteral("/M/1.mp3")}, 1).added);
}

TEST(Sequencing, ProgressStartsTheAutomaticCrossfadeOnlyInTheTail) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double position;
    double duration;
    bool enabled;
    bool deckFade;
    const char* mode;
    double seconds;
    bool inProgress;
    const char* status;
    bool start;
  } cases[] = {
      {6500, 10000, true, true, "between", 4, false, "playing", true},
      {6000, 10000, true, true, "continuous", 4, false, "playing", true},
      {5999, 10000, true, true, "between", 4, false, "playing", false},
      {10000, 10000, true, true, "between", 4, false, "playing", false},
      {9000, 10000, true, true, "between", 0, false, "playing", false},
      {9000, 10000, true, true, "between", 12, false, "playing", false},
      {9000, 10000, false, true, "between", 4, false, "playing", false},
      {9000, 10000, true, false, "between", 4, false, "playing", false},
      {9000, 10000, true, true, "manual", 4, false, "playing", false},
      {9000, 10000, true, true, "between", 4, true, "playing", false},
      {9000, 10000, true, true, "between", 4, false, "fadingIn", false},
      {9000, nan, true, true, "between", 4, false, "playing", false},
      {9000, 10000, true, true, "between", nan, false, "playing", false},
  };
  for (const auto& c : cases) {
    const FillerProgressUpdate update =
        fillerDeckProgressState(c.position, c.duration, c.enabled, c.deckFade, QString::fromUtf8(c.mode), c.seconds,
                                c.inProgress, QString::fromUtf8(c.status));
    EXPECT_EQ(update.startAutomaticTransition, c.start) << c.position << " " << c.mode << " " << c.seconds;
  }
  const FillerProgressUpdate cleaned = fillerDeckProgressState(-5, nan, true, true, "between", 4, false, "playing");
  EXPECT_EQ(cleaned.positionMilliseconds, 0);
  EXPECT_EQ(cleaned.durationMilliseconds, 0);
}

TEST(Sequencing, AutomaticCrossfade) {
  const QStringList tracks = playlist(4);
  FillerTransitionPlan plan =
      planFillerCrossfade(tracks, {}, consumedOf({2}), true, {kDeckPlaying, kDeckIdle, 1, -1}, 4);
  ASSERT_TRUE(plan.planned);
  EXPECT_EQ(plan.deckBIndex, 3);
  EXPECT_EQ(plan.deckBStatus, kDeckPlaying);
  EXPECT_TRUE(plan.writeDeckBDuration);
  EXPECT_TRUE(plan.reloadDeckB);
  EXPECT_FALSE(plan.restartDeckB);
  EXPECT_EQ(plan.crossfaderStart, -1.0);
  EXPECT_EQ(plan.crossfaderEnd, 1.0);
  EXPECT_EQ(plan.durationMilliseconds, 4000);
  EXPECT_EQ(plan.message, QStringLiteral("Crossfading from Music deck A to B"));

  // A queued deck B keeps its track and its reported length.
  plan = planFillerCrossfade(tracks, {}, {}, true, {kDeckFadingIn, kDeckPaused, 1, 0}, 2.5);
  ASSERT_TRUE(plan.planned);
  EXPECT_EQ(plan.deckBIndex, 0);
  EXPECT_FALSE(plan.writeDeckBDuration);
  EXPECT_EQ(plan.durationMilliseconds, 2500);

  plan = planFillerCrossfade(tracks, consumedOf({0}), {}, false, {kDeckPaused, kDeckPlaying, 2, 3}, 4);
  ASSERT_TRUE(plan.planned);
  EXPECT_EQ(plan.deckAIndex, 1);
  EXPECT_EQ(plan.deckAStatus, kDeckPlaying);
  EXPECT_TRUE(plan.writeDeckADuration);
  EXPECT_EQ(plan.crossfaderStart, 1.0);
  EXPECT_EQ(plan.message, QStringLiteral("Crossfading from Music deck B to A"));

  const struct {
    QStringList tracks;
    bool fromA;
    FillerDecks decks;
  } refused[] = {
      {{}, true, {kDeckPlaying, kDeckIdle, 0, -1}},
      {tracks, true, {kDeckPaused, kDeckIdle, 0, -1}},
      {tracks, true, {kDeckFadingOut, kDeckIdle, 0, -1}},
      {tracks, true, {kDeckPlaying, kDeckIdle, -1, -1}},
      {tracks, false, {kDeckPaused, kDeckPlaying, 0, -1}},
      {tracks, false, {kDeckPaused, kDeckPaused, 0, 1}},
  };
  for (const auto& r : refused)
    EXPECT_FALSE(planFillerCrossfade(r.tracks, {}, {}, r.fromA, r.decks, 4).planned) << r.fromA;
  EXPECT_FALSE(planFillerCrossfade(tracks, {}, consumedOf({0, 1, 2, 3}), true, {kDeckPlaying, kDeckIdle, 0, -1}, 4)
                   .planned);
}

TEST(Sequencing, ManualTransition) {
  const QStringList tracks = playlist(3);
  FillerTransitionPlan plan = planManualFillerTransition(tracks, {}, {}, true, {kDeckPlaying, kDeckIdle, 0, 2}, 1);
  ASSERT_TRUE(plan.planned);
  EXPECT_EQ(plan.deckBIndex, 2);
  EXPECT_TRUE(plan.restartDeckB && plan.reloadDeckB && plan.writeDeckBDuration);
  EXPECT_EQ(plan.message, QStringLiteral("Manually transitioning from Music deck A to B"));

  plan = planManualFillerTransition(tracks, {}, {}, true, {kDeckPlaying, kDeckIdle, 0, 7}, 1);
  EXPECT_EQ(plan.deckBIndex, 1);

  plan = planManualFillerTransition(tracks, {}, {}, false, {kDeckIdle, kDeckFadingIn, -1, 1}, 0);
  ASSERT_TRUE(plan.planned);
  EXPECT_EQ(plan.deckAIndex, 2);
  EXPECT_TRUE(plan.restartDeckA);
  EXPECT_EQ(plan.crossfaderEnd, -1.0);
  EXPECT_EQ(plan.durationMilliseconds, 0);

  // The target may not be the outgoing deck's own track.
  EXPECT_FALSE(planManualFillerTransition(tracks, {}, {}, true, {kDeckPlaying, kDeckIdle, 1, 1}, 1).planned);
  EXPECT_FALSE(planManualFillerTransition(playlist(1), {}, {}, true, {kDeckPlaying, kDeckIdle, 0, -1}, 1).planned);
  EXPECT_FALSE(planManualFillerTransition(tracks, {}, {}, true, {kDeckPlaying, kDeckIdle, -1, -1}, 1).planned);
  EXPECT_FALSE(planManualFillerTransition(tracks, {}, {}, false, {kDeckPlaying, kDeckPaused, 0, 1}, 1).planned);
}

TEST(Sequencing, CrossfadeCompletion) {
  EXPECT_FALSE(completeFillerCrossfadeState(false, true, kDeckPlaying, kDeckPlaying).apply);
  FillerCrossfadeCompletion done = completeFillerCrossfadeState(true, true, kDeckPlaying, kDeckPlaying);
  EXPECT_TRUE(done.apply && done.persist);
  EXPECT_EQ(done.deckAStatus, kDeckPaused);
  EXPECT_EQ(done.deckBStatus, kDeckPlaying);
  EXPECT_FALSE(done.requeueDeckB);
  done = completeFillerCrossfadeState(true, false, kDeckPlaying, kDeckPlaying);
  EXPECT_EQ(done.deckAStatus, kDeckPlaying);
  EXPECT_EQ(done.deckBStatus, kDeckPaused);
  EXPECT_TRUE(done.requeueDeckB);
}

TEST(Sequencing, DeckFinished) {
  const QStringList tracks = playlist(4);
  const struct {
    const char* name;
    bool finishedA;
    bool advance;
    bool newlyConsumed;
    FillerDecks decks;
    ConsumedTracks consumedA;
    int indexA;
    int indexB;
    const char* statusA;
    const char* statusB;
    bool setCrossfader;
    double crossfader;
    bool reload;
    bool restart;
    bool writeB;
    const char* message;
  } cases[] = {
      {"A ends, advance", true, true, false, {kDeckPlaying, kDeckPaused, 0, 1}, {}, 2, 1, "paused", "playing", true,
       1.0, true, false, false, "Music autoplay advanced"},
      {"A ends, consumed", true, true, true, {kDeckPlaying, kDeckPaused, 0, 1}, {}, 0, 1, "paused", "playing", true,
       1.0, true, false, false, "Music autoplay advanced"},
      {"A ends, no B", true, true, false, {kDeckPlaying, kDeckIdle, 0, -1}, {}, 0, -1, "paused", "idle", false, 0,
       false, false, false, "Music autoplay advanced"},
      {"B ends, advance", false, true, false, {kDeckPaused, kDeckPlaying, 0, 1}, consumedOf({2}), 3, 0, "playing",
       "paused", true, -1.0, true, false, true, "Music autoplay advanced"},
      {"B ends, no advance", false, false, false, {kDeckPaused, kDeckPlaying, 0, 1}, {}, 0, 1, "paused", "paused",
       false, 0, false, false, false, "Music deck finished"},
      {"A ends, no advance, consumed", true, false, true, {kDeckPlaying, kDeckPaused, 0, 1}, {}, 0, 1, "paused",
       "paused", false, 0, true, true, false, "Music deck finished"},
  };
  for (const auto& c : cases) {
    const FillerFinishPlan plan =
        planFillerDeckFinished(tracks, c.consumedA, {}, c.finishedA, c.advance, c.newlyConsumed, c.decks);
    EXPECT_EQ(plan.deckAIndex, c.indexA) << c.name;
    EXPECT_EQ(plan.deckBIndex, c.indexB) << c.name;
    EXPECT_EQ(plan.deckAStatus, QString::fromUtf8(c.statusA)) << c.name;
    EXPECT_EQ(plan.deckBStatus, QString::fromUtf8(c.statusB)) << c.name;
    EXPECT_EQ(plan.setCrossfader, c.setCrossfader) << c.name;
    EXPECT_EQ(plan.crossfader, c.crossfader) << c.name;
    EXPECT_EQ(plan.reloadDeckA && plan.reloadDeckB, c.reload) << c.name;
    EXPECT_EQ(plan.restartDeckA && plan.restartDeckB, c.restart) << c.name;
    EXPECT_EQ(plan.writeDeckBDuration, c.writeB) << c.name;
    EXPECT_FALSE(plan.writeDeckADuration) << c.name;
    EXPECT_TRUE(plan.refreshPreloads && plan.persist) << c.name;
    EXPECT_EQ(plan.message, QString::fromUtf8(c.message)) << c.name;
  }
}

TEST(Sequencing, AutoplaySwitch) {
  const QStringList tracks = playlist(3);
  FillerAutoplayPlan plan = toggleFillerAutoplayState(tracks, 7, consumedOf({1}), "off", kDeckIdle, kDeckPaused);
  ASSERT_TRUE(plan.start);
  EXPECT_EQ(plan.mode, QStringLiteral("between"));
  EXPECT_EQ(plan.deckAIndex, 0);
  EXPECT_EQ(plan.deckBIndex, 2);
  EXPECT_EQ(plan.deckAStatus, kDeckFadingIn);
  EXPECT_EQ(plan.deckBStatus, kDeckPaused);
  EXPECT_EQ(plan.crossfader, -1.0);
  EXPECT_TRUE(plan.persist && plan.startDeckAFadeIn && plan.reloadDeckA && plan.reloadDeckB);
  EXPECT_EQ(plan.message, QStringLiteral("Music autoplay playing"));

  EXPECT_EQ(toggleFillerAutoplayState(tracks, 1, {}, "continuous", kDeckIdle, kDeckIdle).mode,
            QStringLiteral("continuous"));
  EXPECT_EQ(toggleFillerAutoplayState(tracks, 1, {}, "manual", kDeckIdle, kDeckIdle).mode, QStringLiteral("between"));

  plan = toggleFillerAutoplayState(tracks, 1, {}, "between", kDeckFadingOut, kDeckIdle);
  EXPECT_FALSE(plan.start || plan.persist);
  EXPECT_EQ(plan.deckAStatus, kDeckPaused);
  EXPECT_EQ(plan.deckBStatus, kDeckIdle);
  EXPECT_EQ(plan.message, QStringLiteral("Music autoplay paused"));

  plan = toggleFillerAutoplayState({}, 0, {}, "between", kDeckIdle, kDeckIdle);
  EXPECT_TRUE(plan.needsMusic);
  EXPECT_EQ(plan.message, QStringLiteral("Choose Music first"));
}

TEST(Sequencing, MusicBetweenSingers) {
  const QStringList tracks = playlist(3);
  EXPECT_FALSE(planFillerBetweenSingers(tracks, {}, "manual", 0).planned);
  EXPECT_FALSE(planFillerBetweenSingers(tracks, {}, "after", 0).planned);
  EXPECT_FALSE(planFillerBetweenSingers({}, {}, "between", 0).planned);
  const FillerBetweenSingersPlan plan = planFillerBetweenSingers(tracks, {}, "continuous", 2);
  ASSERT_TRUE(plan.planned);
  EXPECT_EQ(plan.deckAIndex, 2);
  EXPECT_EQ(plan.deckBIndex, 0);
  EXPECT_EQ(plan.deckAStatus, kDeckFadingIn);
  EXPECT_EQ(plan.deckBStatus, kDeckIdle);
  EXPECT_TRUE(plan.startDeckAFadeIn);
}

TEST(Sequencing, PreloadCandidates) {
  const QStringList tracks = playlist(5);
  FillerPreloadCandidates c = fillerPreloadCandidates(tracks, tracks[1], tracks[3], 1, 3, 16);
  EXPECT_EQ(c.paths, (QStringList{tracks[1], tracks[3], tracks[2], tracks[4], tracks[0]}));
  EXPECT_EQ(c.seen.size(), 5);

  // Without deck B both walks are the same and nothing repeats.
  c = fillerPreloadCandidates(tracks, tracks[0], QString(), 0, -1, 16);
  EXPECT_EQ(c.paths, (QStringList{tracks[0], tracks[1], tracks[2], tracks[3], tracks[4]}));

  c = fillerPreloadCandidates(tracks, tracks[1], tracks[3], 1, 3, 3);
  EXPECT_EQ(c.paths, (QStringList{tracks[1], tracks[3], tracks[2]}));
  EXPECT_TRUE(fillerPreloadCandidates(tracks, tracks[0], tracks[1], 0, 1, 0).paths.isEmpty());
  EXPECT_EQ(fillerPreloadCandidates({}, QString(), QString(), 9, 9, 16).paths.size(), 0);

  // Relative entries become absolute, so the same file is listed once.
  c = fillerPreloadCandidates({QStringLiteral("x.mp3")}, QStringLiteral("x.mp3"), QString(), 40, -1, 16);
  ASSERT_EQ(c.paths.size(), 1);
  EXPECT_TRUE(c.paths[0].startsWith(QLatin1Char('/')));
}

}  // namespace
}  // namespace kolo::music
