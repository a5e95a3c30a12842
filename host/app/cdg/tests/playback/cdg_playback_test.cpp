#include "cdg/cdg_playback.h"

#include "cdg_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace kolo::qtquick {
namespace {

using namespace kolo::qtquick::testing;

class CdgPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeCdg(folder.filePath(QStringLiteral("song.cdg")), cdgStream(600)));
    renderer = loadCdg(folder.filePath(QStringLiteral("song.cdg")));
    ASSERT_TRUE(renderer);
  }

  // Processes events until `count` frames arrived (or five seconds passed).
  bool waitForFrames(size_t count) {
    QElapsedTimer clock;
    clock.start();
    while (frames.size() < count && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return frames.size() >= count;
  }

  QTemporaryDir folder;
  CdgRendererRef renderer;
  std::vector<KoloCdgPlayback::Frame> frames;
  KoloCdgPlayback playback{[this](KoloCdgPlayback::Frame frame) { frames.push_back(std::move(frame)); }};
};

TEST_F(CdgPlaybackTest, RendersTheRequestedTimeIntoAFrame) {
  EXPECT_FALSE(playback.requestFrame(1000, 30));
  playback.setRenderer(renderer, 7);
  ASSERT_TRUE(playback.requestFrame(1000, 30));
  ASSERT_TRUE(waitForFrames(1));
  const KoloCdgPlayback::Frame& frame = frames.front();
  EXPECT_EQ(frame.generation, 7u);
  EXPECT_EQ(frame.slot, 30);
  EXPECT_EQ(frame.image.size(), QSize(300, 216));
  EXPECT_EQ(frame.image.format(), QImage::Format_RGBA8888);
  EXPECT_GE(frame.renderStat, 300 * 216 / 80);
  EXPECT_GT(frame.frameSerial, 0u);
}

TEST_F(CdgPlaybackTest, JumpsStartANewEpochButSteadyStepsDoNot) {
  struct Case {
    double first;
    double second;
    bool newEpoch;
  };
  for (const Case& c : {Case{1000, 1250, false}, Case{1000, 1251, true}, Case{1000, 999, true}}) {
    frames.clear();
    playback.setRenderer(renderer, 1);
    ASSERT_TRUE(playback.requestFrame(c.first, 0));
    ASSERT_TRUE(waitForFrames(1));
    ASSERT_TRUE(playback.requestFrame(c.second, 1));
    ASSERT_TRUE(waitForFrames(2));
    EXPECT_EQ(frames[1].epoch != frames[0].epoch, c.newEpoch) << c.first << " then " << c.second;
  }
}

TEST_F(CdgPlaybackTest, InvalidatedAndReplacedWorkIsNeverDelivered) {
  playback.setRenderer(renderer, 1);
  ASSERT_TRUE(playback.requestFrame(1000, 0));
  playback.invalidate();  // whatever the worker renders for that request is stale
  playback.setRenderer(renderer, 2);
  ASSERT_TRUE(playback.requestFrame(2000, 1));
  ASSERT_TRUE(waitForFrames(1));
  QCoreApplication::processEvents();
  for (const auto& frame : frames) EXPECT_EQ(frame.generation, 2u);
}

TEST_F(CdgPlaybackTest, ShutdownStopsRequestsAndJoins) {
  playback.setRenderer(renderer, 1);
  playback.shutdown();
  EXPECT_FALSE(playback.renderThreadRunning());
  EXPECT_FALSE(playback.requestFrame(1000, 0));
  playback.shutdown();
}

}  // namespace
}  // namespace kolo::qtquick
