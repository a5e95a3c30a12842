// CD+G in the operator state: which screens are asked for, which are
// published, and the sync offset.
#include "media/media_access.h"

#include "../../../cdg/tests/playback/cdg_fixture.h"
#include "../../../media_preparation/tests/preparation/media_fixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using namespace kolo::qtquick::testing;

class CdgInOperatorState : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    state_->setCdgImageProvider(&provider_);
    cdgPath_ = root_.filePath(QStringLiteral("song.cdg"));
    ASSERT_TRUE(writeCdg(cdgPath_, cdgStream(600, 300, true)));
    for (const char* name : {"song.mp3", "a.mp3", "b.mp3"})
      ASSERT_TRUE(writeFile(root_.filePath(QString::fromLatin1(name)), toneWav().toStdString()));
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  // The song's renderer loaded as the preparation would.
  void loadCdg() {
    OperatorStateTestAccess access(*state_);
    access.loadSong(root_.filePath(QStringLiteral("song.mp3")), cdgPath_);
    access.prepareCdgRenderer();
    ASSERT_TRUE(processEventsUntil([&] { return access.cdg().loadedPath == cdgPath_; }));
  }

  QTemporaryDir root_;
  QString cdgPath_;
  KoloCdgImageProvider provider_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

KoloCdgPlayback::Frame frame(uint64_t generation, uint64_t serial, int renderStat, QSize size = {300, 216}) {
  KoloCdgPlayback::Frame f;
  f.image = QImage(size, QImage::Format_RGBA8888);
  f.generation = generation;
  f.frameSerial = serial;
  f.renderStat = renderStat;
  return f;
}

TEST_F(CdgInOperatorState, PlayingSongPublishesChangingAddresses) {
  loadCdg();
  ASSERT_TRUE(processEventsUntil([this] { return !state_->cdgFrameDataUrl().isEmpty(); }));
  const QString first = state_->cdgFrameDataUrl();
  EXPECT_TRUE(first.startsWith(QStringLiteral("image://kolo-cdg/live/")));
  state_->updatePresentationTime(1500);
  ASSERT_TRUE(processEventsUntil([&] { return state_->cdgFrameDataUrl() != first; }));
  EXPECT_EQ(provider_.requestImage(state_->cdgFrameDataUrl(), nullptr, {}).size(), QSize(300, 216));

  state_->refreshDiagnostics();
  const QStringList rows = state_->diagnosticsRows().filter(QStringLiteral("CDG Frames: "));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_FALSE(rows.first().startsWith(QStringLiteral("CDG Frames: 0 rendered"))) << "the diagnostics count the screens";
}

TEST_F(CdgInOperatorState, OnlyChangedScreensWithEnoughDrawnArePublished) {
  loadCdg();
  OperatorStateTestAccess access(*state_);
  ASSERT_TRUE(processEventsUntil([this] { return !state_->cdgFrameDataUrl().isEmpty(); }));
  const uint64_t g = access.cdg().generation;
  struct Case {
    const char* name;
    KoloCdgPlayback::Frame frame;
    bool published;
  };
  const std::vector<Case> cases = {
      {"enough drawn", frame(g, 1000, 810), true},
      {"same serial again", frame(g, 1000, 5000), false},
      {"nearly uniform", frame(g, 1001, 809), false},
      {"nearly uniform, judged once", frame(g, 1001, 5000), false},
      {"older generation", frame(g - 1, 1002, 5000), false},
      {"impossible size", frame(g, 1003, 5000, {5000, 2}), false},
      {"null image", KoloCdgPlayback::Frame{QImage(), g, 0, 1004, 0, 0, 5000, 0}, false},
      {"next screen", frame(g, 1005, 900), true},
  };
  for (const Case& c : cases) {
    QSignalSpy published(state_.get(), &KoloQtQuickOperatorState::cdgFrameChanged);
    QSignalSpy sampled(state_.get(), &KoloQtQuickOperatorState::cdgFrameSampled);
    const QString before = state_->cdgFrameDataUrl();
    access.acceptCdgFrame(c.frame);
    EXPECT_EQ(published.count(), c.published ? 1 : 0) << c.name;
    EXPECT_EQ(state_->cdgFrameDataUrl() != before, c.published) << c.name;
    EXPECT_EQ(sampled.count(), c.frame.generation == g ? 1 : 0) << c.name;
  }
  EXPECT_EQ(state_->cdgFrameDataUrl(), QStringLiteral("image://kolo-cdg/live/%1/1005").arg(g));
}

TEST_F(CdgInOperatorState, SyncOffsetMovesTheRequestedSlot) {
  OperatorStateTestAccess access(*state_);
  state_->setLyricsSyncMilliseconds(300);  // no CD+G song: nothing happens
  EXPECT_EQ(state_->lyricsSyncMilliseconds(), 0);
  loadCdg();
  QSignalSpy changes(state_.get(), &KoloQtQuickOperatorState::lyricsSyncChanged);
  state_->setLyricsSyncMilliseconds(7000);
  EXPECT_EQ(state_->lyricsSyncMilliseconds(), 5000);
  state_->setLyricsSyncMilliseconds(7000);
  EXPECT_EQ(changes.count(), 1);

  state_->setLyricsSyncMilliseconds(250);
  state_->updatePresentationTime(0);
  EXPECT_EQ(access.cdg().lastRequestedSlot, 7);
  state_->setLyricsSyncMilliseconds(-5000);
  state_->updatePresentationTime(4000);
  EXPECT_EQ(access.cdg().lastRequestedSlot, 0);
  state_->updatePresentationTime(5100);
  EXPECT_EQ(access.cdg().lastRequestedSlot, 3);
}

TEST_F(CdgInOperatorState, APreparationForAnotherSongIsStale) {
  OperatorStateTestAccess access(*state_);
  access.loadSong(root_.filePath(QStringLiteral("a.mp3")), cdgPath_);
  access.prepareCdgRenderer();
  const QString other = root_.filePath(QStringLiteral("other.cdg"));
  ASSERT_TRUE(writeCdg(other, cdgStream(700)));
  access.loadSong(root_.filePath(QStringLiteral("b.mp3")), other);
  access.prepareCdgRenderer();
  ASSERT_TRUE(processEventsUntil([this] { return state_->outstandingTaskCount() == 0; }));
  EXPECT_EQ(access.cdg().loadedPath, other);
}

TEST_F(CdgInOperatorState, QueuedPreviewStillIsCachedForTwentyFourFiles) {
  OperatorStateTestAccess access(*state_);
  const auto preview = [&](const QString& cdg) {
    access.updateQueuedPreview({{QStringLiteral("title"), QStringLiteral("Song")},
                                {QStringLiteral("singer"), QStringLiteral("Ana")},
                                {QStringLiteral("cdgPath"), cdg}});
    return processEventsUntil([this] { return state_->outstandingTaskCount() == 0; });
  };
  ASSERT_TRUE(preview(cdgPath_));
  EXPECT_TRUE(state_->queuedPreviewCdgFrameDataUrl().startsWith(QStringLiteral("data:image/png;base64,")));
  EXPECT_EQ(state_->queuedPreviewSinger(), QStringLiteral("Ana"));
  const QString blank = root_.filePath(QStringLiteral("blank.cdg"));
  ASSERT_TRUE(writeCdg(blank, cdgStream(0, 4000)));
  ASSERT_TRUE(preview(blank));
  EXPECT_TRUE(state_->queuedPreviewCdgFrameDataUrl().isEmpty());
  EXPECT_EQ(access.cdg().previewKeys.size(), 1);

  for (int i = 0; i < 24; ++i) {
    const QString path = root_.filePath(QStringLiteral("more%1.cdg").arg(i));
    ASSERT_TRUE(writeCdg(path, cdgStream(600)));
    ASSERT_TRUE(preview(path));
  }
  EXPECT_EQ(access.cdg().previewKeys.size(), 24);
  EXPECT_FALSE(access.cdg().previewKeys.first().startsWith(cdgPath_));
}

}  // namespace
}  // namespace kolo::qtquick
