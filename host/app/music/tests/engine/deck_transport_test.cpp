// The operator's deck commands and the players' fade and error reports.
#include "music/deck_transport.h"

#include <gtest/gtest.h>

namespace kolo::music {
namespace {

QStringList playlist(int n) {
  QStringList tracks;
  for (int i = 0; i < n; ++i) tracks << QStringLiteral("/m/%1.mp3").arg(i);
  return tracks;
}

TEST(DeckTransport, PlayPause) {
  const struct {
    int count;
    int index;
    const char* status;
    double fadeOut;
    bool deckA;
    int newIndex;
    const char* newStatus;
    bool fadeIn;
    const char* message;
  } cases[] = {
      {5, -1, "idle", 2, true, 0, "fadingIn", true, "Music deck A playing"},
      {5, 3, "fadingOut", 2, false, 3, "fadingIn", true, "Music deck B playing"},
      {5, 3, "paused", 0, true, 3, "fadingIn", true, "Music deck A playing"},
      {5, 3, "playing", 2, true, 3, "fadingOut", false, "Music deck A pausing"},
      {5, 3, "fadingIn", 0, false, 3, "paused", false, "Music deck B pausing"},
  };
  for (const auto& c : cases) {
    const FillerPlayPausePlan plan =
        toggleFillerDeckPlayback(c.count, c.index, QString::fromUtf8(c.status), c.fadeOut, c.deckA ? -1 : 1, c.deckA);
    EXPECT_TRUE(plan.accepted) << c.status;
    EXPECT_EQ(plan.index, c.newIndex) << c.status;
    EXPECT_EQ(plan.status, QString::fromUtf8(c.newStatus)) << c.status;
    EXPECT_EQ(plan.startFadeIn, c.fadeIn) << c.status;
    EXPECT_EQ(plan.setCrossfader, c.fadeIn) << c.status;
    if (plan.setCrossfader) {
      EXPECT_EQ(plan.crossfader, c.deckA ? -1.0 : 1.0);
    }
    EXPECT_TRUE(plan.reloadDeck && plan.refreshPreloads) << c.status;
    EXPECT_EQ(plan.message, QString::fromUtf8(c.message)) << c.status;
  }
  const FillerPlayPausePlan empty = toggleFillerDeckPlayback(0, 2, kDeckPlaying, 2, -1, true);
  EXPECT_FALSE(empty.accepted);
  EXPECT_TRUE(empty.needsMusic);
  EXPECT_FALSE(empty.reloadDeck);
  EXPECT_EQ(empty.message, QStringLiteral("Choose Music first"));
}

TEST(DeckTransport, StopEjectAndLoad) {
  const FillerDeckStop stop = stopFillerDeckState(false);
  EXPECT_EQ(stop.status, kDeckIdle);
  EXPECT_TRUE(stop.reloadWithRestart);
  EXPECT_EQ(stop.message, QStringLiteral("Music deck B stopped"));
  const FillerDecksStop both = stopFillerDecksState();
  EXPECT_EQ(both.statusA, kDeckIdle);
  EXPECT_EQ(both.statusB, kDeckIdle);
  EXPECT_EQ(both.message, QStringLiteral("Music decks stopped"));

  const FillerDeckChange eject = ejectFillerDeckState(true);
  EXPECT_EQ(eject.index, -1);
  EXPECT_TRUE(eject.reloadDeck && eject.persist);
  EXPECT_FALSE(eject.restart);
  EXPECT_EQ(eject.message, QStringLiteral("Music deck A ejected"));

  FillerDeckChange load = loadFillerTrackState(2, 3, kDeckPlaying, QStringLiteral("/m/dir/song.mp3"), false);
  EXPECT_TRUE(load.accepted);
  EXPECT_EQ(load.status, kDeckFadingIn);
  EXPECT_TRUE(load.startFadeIn && load.restart && load.persist);
  EXPECT_EQ(load.message, QStringLiteral("Loaded song.mp3 on Music deck B"));
  load = loadFillerTrackState(0, 3, kDeckFadingOut, QStringLiteral("/m/a.mp3"), true);
  EXPECT_EQ(load.status, kDeckPaused);
  EXPECT_FALSE(load.startFadeIn);
  for (int bad : {-1, 3}) {
    load = loadFillerTrackState(bad, 3, kDeckPlaying, QString(), true);
    EXPECT_FALSE(load.accepted);
    EXPECT_TRUE(load.message.isEmpty());
    EXPECT_FALSE(load.reloadDeck);
  }
}

TEST(DeckTransport, SelectNextOrPrevious) {
  const struct {
    int n;
    bool next;
    bool consume;
    int current;
    std::initializer_list<int> consumed;
    int index;
    bool consumedChanged;
  } cases[] = {
      {5, false, false, 0, {}, 4, false}, {5, true, false, 4, {}, 0, false}, {3, true, true, 1, {2}, 0, true},
      {3, true, false, -1, {}, 0, false}, {3, false, false, -1, {}, 2, false}, {3, true, true, 0, {1, 2}, -1, true},
      {1, true, false, 0, {}, 0, false},  {3, true, true, 1, {1}, 2, false},
  };
  for (const auto& c : cases) {
    const QStringList tracks = playlist(c.n);
    ConsumedTracks consumed;
    for (int i : c.consumed) consumed.insert(tracks[i]);
    const FillerTrackSelection s = selectFillerTrackState(tracks, consumed, true, c.next, c.consume, c.current);
    EXPECT_TRUE(s.accepted);
    EXPECT_EQ(s.index, c.index) << c.n << " " << c.current;
    EXPECT_EQ(s.consumedChanged, c.consumedChanged) << c.n << " " << c.current;
    EXPECT_EQ(s.noneAvailable, c.index < 0);
    EXPECT_EQ(s.message.isEmpty(), c.index < 0);
  }
  const FillerTrackSelection s = selectFillerTrackState(playlist(3), {}, false, false, false, 1);
  EXPECT_EQ(s.message, QStringLiteral("Selected previous track for Music deck B"));
  EXPECT_FALSE(selectFillerTrackState({}, {}, true, true, true, 0).accepted);
}

TEST(DeckTransport, ErrorsAndKaraokeFadeOut) {
  EXPECT_EQ(fillerDeckErrorState(true, QStringLiteral("  no decoder ")).message,
            QStringLiteral("Music deck A error: no decoder"));
  EXPECT_EQ(fillerDeckErrorState(false, QStringLiteral("   ")).message, QStringLiteral("Music deck B error"));
  EXPECT_EQ(fillerDeckErrorState(false, QString()).status, kDeckIdle);

  FillerKaraokeFadeOut fade = fillerFadeOutForKaraoke(kDeckFadingIn, kDeckPaused);
  EXPECT_EQ(fade.statusA, kDeckFadingOut);
  EXPECT_EQ(fade.statusB, kDeckPaused);
  EXPECT_TRUE(fade.deckAFaded);
  EXPECT_FALSE(fade.deckBFaded);
  fade = fillerFadeOutForKaraoke(kDeckIdle, kDeckFadingOut);
  EXPECT_EQ(fade.statusB, kDeckFadingOut);
  EXPECT_TRUE(fade.deckBFaded);
}

TEST(DeckTransport, FadeSteps) {
  FillerFadeStep step = beginFillerFadeInState(kDeckPaused, 0);
  EXPECT_TRUE(step.changed);
  EXPECT_EQ(step.fadeMilliseconds, 1);
  step = beginFillerFadeInState(kDeckFadingIn, 2.5);
  EXPECT_FALSE(step.changed);
  EXPECT_EQ(step.fadeMilliseconds, 2500);

  const struct {
    const char* status;
    bool inChanged;
    const char* afterIn;
    bool outChanged;
    const char* afterOut;
  } cases[] = {
      {"fadingIn", true, "playing", false, "fadingIn"},
      {"fadingOut", false, "fadingOut", true, "paused"},
      {"paused", false, "paused", false, "paused"},
      {"idle", false, "idle", false, "idle"},
  };
  for (const auto& c : cases) {
    const FillerFadeStep in = completeFillerFadeInState(QString::fromUtf8(c.status));
    const FillerFadeStep out = completeFillerFadeOutState(QString::fromUtf8(c.status));
    EXPECT_EQ(in.changed, c.inChanged) << c.status;
    EXPECT_EQ(in.status, QString::fromUtf8(c.afterIn)) << c.status;
    EXPECT_EQ(out.changed, c.outChanged) << c.status;
    EXPECT_EQ(out.status, QString::fromUtf8(c.afterOut)) << c.status;
  }
}

}  // namespace
}  // namespace kolo::music
