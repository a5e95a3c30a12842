#include "audio/audio_worker.h"
#include "fake_pcm_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kolo::qtquick {
namespace {

using testing::FakeAudioWorld;
using testing::FakeOutputs;

QAudioBuffer tone(int rate, int channels, int milliseconds, QAudioFormat::SampleFormat sampleFormat = QAudioFormat::Float) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(channels);
  format.setSampleFormat(sampleFormat);
  const int frames = rate * milliseconds / 1000;
  QByteArray bytes(qsizetype(frames) * channels * format.bytesPerSample(), '\0');
  for (int f = 0; f < frames; ++f) {
    const double v = 0.5 * std::sin(2 * std::numbers::pi * 440 * f / rate);
    for (int c = 0; c < channels; ++c) {
      const qsizetype at = (qsizetype(f) * channels + c) * format.bytesPerSample();
      if (sampleFormat == QAudioFormat::Float) {
        const float s = static_cast<float>(v);
        memcpy(bytes.data() + at, &s, 4);
      } else {
        const qint16 s = static_cast<qint16>(v * 32767);
        memcpy(bytes.data() + at, &s, 2);
      }
    }
  }
  return QAudioBuffer(bytes, format);
}

// One route on the test's thread and clock; service passes run when asked.
struct Route {
  FakeAudioWorld world;
  std::shared_ptr<AudioHandoff> handoff = std::make_shared<AudioHandoff>();
  int64_t nowMs = 0;
  KoloQtQuickAudioWorker worker{handoff, std::make_unique<FakeOutputs>(world), [this] { return nowMs; }};
  QStringList errors;
  int drains = 0;

  Route() {
    QObject::connect(&worker, &KoloQtQuickAudioWorker::routeError, [this](const QString& message, qulonglong g) {
      if (handoff->isCurrentGeneration(g)) errors.append(message);
    });
    QObject::connect(&worker, &KoloQtQuickAudioWorker::drained, [this](qulonglong g) {
      if (handoff->isCurrentGeneration(g)) ++drains;
    });
    handoff->setTransportState(QStringLiteral("playing"));
    service();
  }
  void service() { worker.serviceHandoff(); }
  void feed(const QAudioBuffer& buffer) {
    handoff->enqueueDecodedBuffer(buffer);
    service();
  }
  void finish() {
    handoff->finishStream();
    service();
  }
  QVariant snapshot(const char* key) const { return worker.bufferSnapshot().value(QLatin1String(key)); }
};

TEST(AudioWorker, EveryFailureReachesTheRouteWithItsMessage) {
  const struct {
    const char* message;
    std::function<void(Route&)> provoke;
  } cases[] = {
      {"Decoded audio queue exceeded its bounded capacity; playback stopped",
       [](Route& r) { r.feed(tone(48000, 17, 10)); }},
      {"No audio output device is available",
       [](Route& r) {
         r.world.devices.clear();
         r.feed(tone(48000, 2, 10));
       }},
      {"Selected audio output device is unavailable",
       [](Route& r) {
         r.worker.setOutputDeviceId(QStringLiteral(" gone "));
         r.feed(tone(48000, 2, 10));
       }},
      {"The audio device does not support this sample rate/channel layout",
       [](Route& r) {
         r.world.supportsFormat = false;
         r.feed(tone(48000, 2, 10));
       }},
      {"Could not open processed audio output",
       [](Route& r) {
         r.world.startFails = true;
         r.feed(tone(48000, 2, 10));
       }},
      {"Audio output device disconnected or failed",
       [](Route& r) {
         r.feed(tone(48000, 2, 100));
         r.world.sink->breakDown();
         r.worker.writePendingAudio();
       }},
      {"Failed to write processed audio",
       [](Route& r) {
         for (int i = 0; i < 3; ++i) r.feed(tone(48000, 2, 100));  // more than the 60 ms the sink takes
         r.world.sink->play(1 << 30);
         r.world.sink->writeResult = -1;
         r.worker.writePendingAudio();
       }},
      {"Audio output fell behind; playback stopped to avoid losing samples",
       [](Route& r) {
         for (int i = 0; i < 25 && r.errors.isEmpty(); ++i) r.feed(tone(48000, 2, 100));
       }},
      {"No decoded audio received. Kolo requires the Qt FFmpeg media backend.", [](Route& r) { r.finish(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Route route;
    c.provoke(route);
    EXPECT_EQ(route.errors, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(route.drains, 0);
  }
}

TEST(AudioWorker, FailuresCloseTheOutputAndTheNextBufferReopensIt) {
  Route route;
  route.feed(tone(48000, 2, 100));
  route.world.sink->breakDown();
  route.worker.writePendingAudio();
  EXPECT_EQ(route.world.sink, nullptr);
  EXPECT_EQ(route.snapshot("sinkState").toInt(), -1);
  route.feed(tone(48000, 2, 100));
  EXPECT_NE(route.world.sink, nullptr);
  EXPECT_EQ(route.world.opened, 2);
}

TEST(AudioWorker, IntegerInputOpensAFloatSinkAndReusesItUntilTheFormatChanges) {
  Route route;
  route.feed(tone(48000, 2, 50, QAudioFormat::Int16));
  EXPECT_EQ(route.world.openedFormat.sampleFormat(), QAudioFormat::Float);
  EXPECT_EQ(route.world.openedFormat.sampleRate(), 48000);
  EXPECT_EQ(route.world.openedFormat.channelCount(), 2);
  EXPECT_EQ(route.world.sink->bufferSize(), 48000 * 2 * 4 * 60 / 1000);
  route.feed(tone(48000, 2, 50, QAudioFormat::Int16));
  EXPECT_EQ(route.world.opened, 1);
  route.feed(tone(44100, 2, 50));
  EXPECT_EQ(route.world.opened, 2);
  EXPECT_TRUE(route.errors.isEmpty());
}

TEST(AudioWorker, DrainsOnlyWhenFinishingWithNothingPendingAndTheSinkIdle) {
  Route route;
  for (int i = 0; i < 3; ++i) route.feed(tone(48000, 2, 100));
  route.world.sink->play(1 << 30);  // an underrun while playing
  EXPECT_EQ(route.snapshot("idleTransitions").toULongLong(), 1u);
  route.worker.writePendingAudio();
  route.finish();
  EXPECT_EQ(route.drains, 0);
  for (int i = 0; i < 200 && route.drains == 0; ++i) {
    route.world.sink->play(4096);
    route.worker.writePendingAudio();
  }
  EXPECT_EQ(route.drains, 1);
  EXPECT_EQ(route.world.sink, nullptr);  // closed after the drain
  EXPECT_TRUE(route.errors.isEmpty());
}

TEST(AudioWorker, PauseSuspendsAndHidesMetersResumeKeepsTheSink) {
  Route route;
  QVariantList lastLevels;
  QObject::connect(&route.worker, &KoloQtQuickAudioWorker::meterSnapshotChanged,
                   [&lastLevels](const QVariantList& levels, double, qulonglong, qulonglong) { lastLevels = levels; });
  for (int i = 0; i < 3; ++i) {
    route.nowMs += 60;
    route.feed(tone(48000, 2, 100));
  }
  ASSERT_GT(route.worker.peakAmplitude(), 0.0);
  route.handoff->setTransportState(QStringLiteral("paused"));
  route.service();
  EXPECT_TRUE(route.world.sink->suspended);
  EXPECT_EQ(route.worker.peakAmplitude(), 0.0);
  for (const QVariant& level : lastLevels) EXPECT_EQ(level.toDouble(), 0.0);
  route.handoff->setTransportState(QStringLiteral("playing"));
  route.service();
  EXPECT_FALSE(route.world.sink->suspended);
  EXPECT_EQ(route.world.opened, 1);
}

TEST(AudioWorker, SnapshotsAreThrottledUnlessForced) {
  Route route;
  int published = 0;
  QObject::connect(&route.worker, &KoloQtQuickAudioWorker::bufferSnapshotChanged, [&published] { ++published; });
  route.feed(tone(48000, 2, 100));  // opening forces one
  const int afterOpen = published;
  route.nowMs += 100;
  route.feed(tone(48000, 2, 10));
  EXPECT_EQ(published, afterOpen);
  route.nowMs += 250;
  route.feed(tone(48000, 2, 10));
  EXPECT_EQ(published, afterOpen + 1);
}

TEST(AudioWorker, MutedSmokeRunsKeepTheSinkAtVolumeZero) {
  qputenv("KOLO_SMOKE_AUDIO_MUTED", "1");
  Route route;
  qunsetenv("KOLO_SMOKE_AUDIO_MUTED");
  route.feed(tone(48000, 2, 100));
  ASSERT_NE(route.world.sink, nullptr);
  EXPECT_EQ(route.world.sink->volume(), 0.0);
  EXPECT_FALSE(route.world.sink->played.isEmpty());
  EXPECT_TRUE(route.snapshot("smokeOutputMuted").toBool());
}

TEST(AudioMeters, WindowGoertzelAndSmoothing) {
  EXPECT_EQ(meterWindowFrames(8000, 10000), 400u);
  EXPECT_EQ(meterWindowFrames(8000, 100), 100u);
  EXPECT_EQ(meterWindowFrames(20, 100), 1u);
  std::vector<double> sine(2400);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2 * std::numbers::pi * 1000 * i / 48000.0);
  // Power of a unit sine at its own frequency is 1/4: (10 log10(0.25) + 72) / 72.
  EXPECT_NEAR(goertzelLevel(sine, 1000, 48000), (10 * std::log10(0.25) + 72) / 72, 0.01);
  EXPECT_LT(goertzelLevel(sine, 5000, 48000), 0.5);
  EXPECT_DOUBLE_EQ(goertzelLevel(std::vector<double>(10, 0.0), 1000, 48000), 0.0);
  EXPECT_DOUBLE_EQ(smoothMeterLevel(0.0, 1.0), 0.8);
  EXPECT_DOUBLE_EQ(smoothMeterLevel(1.0, 0.0), 0.72);
  EXPECT_DOUBLE_EQ(smoothMeterLevel(std::nan(""), 0.5), 0.4);
}

}  // namespace
}  // namespace kolo::qtquick
