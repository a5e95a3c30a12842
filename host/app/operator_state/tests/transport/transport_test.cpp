// The transport on a real operator state and core, with a stepped monotonic
// clock: fades, the progress throttle, the restart window, badges and a
// rotation the core refuses.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void useClock(const qint64* now) {
    state_.playback_.clock = [now] { return *now; };
  }
  void setCrossfade(bool on, int introSeconds) {
    state_.settings_.playback.crossfadeEnabled = on;
    state_.settings_.playback.introFadeSeconds = introSeconds;
  }
  void setDeckAStatus(const QString& status) { state_.music_.fillerDeckAStatus = status; }
  QString deckAStatus() const { return state_.music_.fillerDeckAStatus; }
  QVariantList singerRows() const { return state_.rows_.singerRows; }
  quint64 singerRowsRevision() const { return state_.rows_.singerRowsRevision; }
  kolo::transport::RotationTurn rotationPlan() const { return state_.rotationPlan(); }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    QSettings().clear();
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    access_ = std::make_unique<OperatorStateTestAccess>(*state_);
    access_->useClock(&now_);
  }
  void TearDown() override {
    access_.reset();
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  kolo_core* core() const { return state_->coreHandle(); }
  // Video without CD+G plays from disk, so no media read is started.
  int addSingerWithSongs(const char* name, int songs) {
    const int singer = kolo_core_add_singer(core(), name);
    for (int i = 0; i < songs; ++i) {
      const QByteArray path = QStringLiteral("/media/%1-%2.mp4").arg(QString::fromUtf8(name)).arg(i).toUtf8();
      kolo_core_enqueue_for_singer(core(), kolo_core_add_song(core(), path.constData(), "Song", "Artist", "mp4"), singer);
    }
    state_->refreshRotationProjection();
    return singer;
  }
  QString badgeOf(int singerId) const {
    for (const QVariant& row : access_->singerRows())
      if (row.toMap().value(QStringLiteral("id")).toInt() == singerId)
        return row.toMap().value(QStringLiteral("badge")).toString();
    return {};
  }

  qint64 now_ = 100000;
  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  std::unique_ptr<OperatorStateTestAccess> access_;
};

TEST_F(TransportTest, TheFadeInFollowsMonotonicTimeSinceTheStart) {
  addSingerWithSongs("Ann", 1);
  access_->setCrossfade(true, 4);
  state_->playPause();
  ASSERT_EQ(state_->playbackStatus(), QStringLiteral("playing"));
  const double base = state_->appVolume() * state_->musicVolume();
  // Started at the 3 s offset: the position alone would give 75 %.
  state_->updatePlaybackProgress(3000, 200000);
  EXPECT_DOUBLE_EQ(state_->effectiveMusicVolume(), 0);
  now_ += 1000;
  state_->updatePlaybackProgress(4000, 200000);
  EXPECT_DOUBLE_EQ(state_->effectiveMusicVolume(), base * 0.25);
  now_ += 10000;
  state_->updatePlaybackProgress(14000, 200000);
  EXPECT_DOUBLE_EQ(state_->effectiveMusicVolume(), base);
}

TEST_F(TransportTest, StartingKaraokeFadesOutTheSoundingDeck) {
  addSingerWithSongs("Ann", 1);
  access_->setCrossfade(false, 0);
  access_->setDeckAStatus(QStringLiteral("playing"));
  state_->playPause();
  EXPECT_EQ(access_->deckAStatus(), QStringLiteral("fadingOut"));
  // Without singer fades the karaoke comes in over one second meanwhile.
  state_->updatePlaybackProgress(3500, 200000);
  now_ += 500;
  EXPECT_DOUBLE_EQ(state_->effectiveMusicVolume(), state_->appVolume() * state_->musicVolume() * 0.5);
}

TEST_F(TransportTest, ProgressIsPublishedAtMostEveryHundredMillisecondsWhilePlaying) {
  addSingerWithSongs("Ann", 1);
  state_->playPause();
  QSignalSpy published(state_.get(), &KoloQtQuickOperatorState::playbackProgressChanged);
  for (int step = 0; step < 10; ++step) {  // 10 reports 20 ms apart
    state_->updatePlaybackProgress(4000 + step * 20, 200000);
    now_ += 20;
  }
  EXPECT_EQ(published.count(), 2);
  EXPECT_EQ(state_->playbackPositionMilliseconds(), 4180);  // stored all the same
  state_->playPause();  // paused: every change is published
  published.clear();
  state_->updatePlaybackProgress(5000, 200000);
  state_->updatePlaybackProgress(5020, 200000);
  EXPECT_EQ(published.count(), 2);
}

TEST_F(TransportTest, PreviousRestartsOnlyOutsideTheThreeSecondWindow) {
  addSingerWithSongs("Ann", 1);
  addSingerWithSongs("Bob", 1);
  state_->playPause();
  state_->finishCurrentPlayback();
  state_->playPause();
  state_->updatePlaybackProgress(30000, 200000);
  state_->previousPerformance();
  EXPECT_EQ(state_->status(), QStringLiteral("Restarted current song; press Previous again for history"));
  now_ += 3001;
  state_->updatePlaybackProgress(9000, 200000);
  state_->previousPerformance();
  EXPECT_EQ(state_->status(), QStringLiteral("Restarted current song; press Previous again for history"));
  now_ += 2000;
  state_->updatePlaybackProgress(9000, 200000);
  state_->previousPerformance();
  EXPECT_EQ(state_->status(), QStringLiteral("Returned to previous performance"));
  EXPECT_EQ(state_->currentSinger(), QStringLiteral("Ann"));
}

TEST_F(TransportTest, PauseAndResumeMarkTheLiveSingerInPlace) {
  const int ann = addSingerWithSongs("Ann", 1);
  state_->playPause();
  EXPECT_EQ(badgeOf(ann), QStringLiteral("LIVE"));
  const quint64 revision = access_->singerRowsRevision();
  state_->playPause();
  EXPECT_EQ(badgeOf(ann), QStringLiteral("PAUSED"));
  EXPECT_GT(access_->singerRowsRevision(), revision);
  state_->playPause();
  EXPECT_EQ(badgeOf(ann), QStringLiteral("LIVE"));
}

TEST_F(TransportTest, AStopRewindsThePlayersToTheStartOffset) {
  addSingerWithSongs("Ann", 1);
  state_->playPause();
  state_->updatePlaybackProgress(60000, 200000);
  QSignalSpy seeks(state_.get(), &KoloQtQuickOperatorState::seekRequested);
  state_->stopPlayback();
  ASSERT_EQ(seeks.count(), 1);
  EXPECT_EQ(seeks.at(0).at(0).toDouble(), 3000);
  EXPECT_EQ(state_->audiencePlaybackProgress(), 0);
  state_->finishCurrentPlayback();
  EXPECT_EQ(seeks.at(1).at(0).toDouble(), 0);
}

// The core holds at most 10,000 singers, so the rotation step never sees more
// (its refusal of more is covered with the rules).
TEST_F(TransportTest, AFullRotationStillTurns) {
  for (int i = 0; i < 10001; ++i) kolo_core_add_singer(core(), QByteArray::number(i).constData());
  ASSERT_EQ(kolo_core_singer_count(core()), 10000);
  const int last = kolo_core_singer_id(core(), 9999);
  kolo_core_enqueue_for_singer(core(), kolo_core_add_song(core(), "/media/a.mp4", "A", "B", "mp4"), last);
  state_->refreshRotationProjection();
  EXPECT_EQ(access_->rotationPlan().error, 0u);
  EXPECT_EQ(access_->rotationPlan().nextSingerId, last);
  state_->playPause();
  EXPECT_EQ(state_->status(), QStringLiteral("Playback started"));
}

}  // namespace
}  // namespace kolo::qtquick
