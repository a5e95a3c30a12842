#include "audio/audio_processor.h"
#include "decoded_audio/decoded_audio_tap.h"
#include "fake_pcm_sink.h"

#include <QAudioFormat>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kolo::qtquick {
namespace {

QAudioBuffer silence(int rate, int channels, int frames) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(channels);
  format.setSampleFormat(QAudioFormat::Float);
  return QAudioBuffer(QByteArray(qsizetype(frames) * channels * 4, '\0'), format);
}

TEST(AudioProcessor, WithoutAnyOutputDeviceTheRouteReportsInsteadOfCrashing) {
  // The test programs run without a sound server.
  KoloQtQuickAudioProcessor route(nullptr);
  QSignalSpy errors(&route, &KoloQtQuickAudioProcessor::routeError);
  route.setTransportState(QStringLiteral("playing"));
  emit route.audioBufferOutput()->audioBufferReceived(silence(48000, 2, 1024));
  ASSERT_TRUE(errors.wait(5000));
  const QString message = errors.first().first().toString();
  EXPECT_TRUE(message == QStringLiteral("No audio output device is available") ||
              message == QStringLiteral("The audio device does not support this sample rate/channel layout"))
      << message.toStdString();
}

TEST(AudioProcessor, ReportsOfAnOlderGenerationAreDropped) {
  testing::FakeAudioWorld world;
  world.devices.clear();
  KoloQtQuickAudioProcessor route(std::make_unique<testing::FakeOutputs>(world), nullptr);
  QSignalSpy errors(&route, &KoloQtQuickAudioProcessor::routeError);
  route.setTransportState(QStringLiteral("playing"));
  emit route.audioBufferOutput()->audioBufferReceived(silence(48000, 2, 1024));
  route.reset();  // before the worker's report reaches this thread
  QTest::qWait(200);
  EXPECT_EQ(errors.count(), 0);
  emit route.audioBufferOutput()->audioBufferReceived(silence(48000, 2, 1024));
  EXPECT_TRUE(errors.wait(5000));
}

TEST(AudioProcessor, DestroyingWhileBuffersArriveNeitherBlocksNorDelivers) {
  testing::FakeAudioWorld world;
  auto* route = new KoloQtQuickAudioProcessor(std::make_unique<testing::FakeOutputs>(world), nullptr);
  route->setTransportState(QStringLiteral("playing"));
  const std::shared_ptr<AudioHandoff> handoff = route->handoff();
  std::atomic<bool> running{true};
  std::atomic<int> sent{0};
  // The decoding side keeps its own reference, as the tap's connection does.
  std::thread producer([&] {
    const QAudioBuffer buffer = silence(48000, 2, 256);
    while (running) {
      handoff->enqueueDecodedBuffer(buffer);
      ++sent;
    }
  });
  while (sent < 1000) std::this_thread::yield();
  delete route;
  const int atDestruction = sent;
  while (sent < atDestruction + 1000) std::this_thread::yield();  // not blocked
  running = false;
  producer.join();
  EXPECT_FALSE(handoff->enqueueDecodedBuffer(silence(48000, 2, 256)));
}

}  // namespace
}  // namespace kolo::qtquick
