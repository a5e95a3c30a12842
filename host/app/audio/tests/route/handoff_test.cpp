#include "audio/audio_handoff.h"

#include <QAudioFormat>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QAudioBuffer buffer(int rate, int channels, qsizetype frames, QAudioFormat::SampleFormat sampleFormat,
                    qsizetype extraBytes = 0) {
  QAudioFormat format;
  format.setSampleRate(rate);
  format.setChannelCount(channels);
  format.setSampleFormat(sampleFormat);
  const qsizetype bytes = frames * channels * std::max(format.bytesPerSample(), 1) + extraBytes;
  return QAudioBuffer(QByteArray(bytes, '\0'), format);
}

QAudioBuffer floats(int rate, int channels, qsizetype frames) {
  return buffer(rate, channels, frames, QAudioFormat::Float);
}

TEST(AudioHandoff, BadBuffersAreIgnoredOrRaiseTheOverflow) {
  const struct {
    const char* name;
    QAudioBuffer buffer;
    bool overflow;
  } cases[] = {
      {"no frames", floats(48000, 2, 0), false},
      {"invalid", QAudioBuffer(), false},
      {"byte count off by one", buffer(48000, 2, 100, QAudioFormat::Int16, 1), true},
      {"17 channels", floats(48000, 17, 100), true},
      {"7999 Hz", floats(7999, 2, 100), true},
      {"384001 Hz", floats(384001, 2, 100), true},
      {"one 2.1 s buffer", floats(10000, 1, 21000), true},
      {"unknown sample format", buffer(48000, 2, 100, QAudioFormat::Unknown), false},  // not a valid buffer
      {"16 channels at 384 kHz", floats(384000, 16, 100), false},
      {"8 kHz mono", floats(8000, 1, 100), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioHandoff handoff;
    const uint64_t generation = handoff.generation();
    const bool admitted = handoff.enqueueDecodedBuffer(c.buffer);
    const HandoffWork work = handoff.takeHandoffWork();
    EXPECT_EQ(work.overflowPending, c.overflow);
    EXPECT_EQ(handoff.generation() != generation, c.overflow);
    EXPECT_EQ(admitted, !c.overflow && work.buffer.has_value());
    EXPECT_EQ(handoff.acceptingInput(), !c.overflow);
  }
}

TEST(AudioHandoff, QueueBoundsByCountBytesAndDuration) {
  AudioHandoff handoff;
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(handoff.enqueueDecodedBuffer(floats(384000, 1, 10)));
  EXPECT_FALSE(handoff.enqueueDecodedBuffer(floats(384000, 1, 10)));  // the 257th
  HandoffWork work = handoff.takeHandoffWork();
  EXPECT_TRUE(work.overflowPending && work.resetPending);
  EXPECT_FALSE(work.buffer);
  EXPECT_EQ(work.queuedBuffers, 0);
  EXPECT_FALSE(handoff.enqueueDecodedBuffer(floats(48000, 1, 10)));  // refused until reset
  handoff.reset();
  EXPECT_TRUE(handoff.enqueueDecodedBuffer(floats(48000, 1, 10)));

  AudioHandoff timed;
  ASSERT_TRUE(timed.enqueueDecodedBuffer(floats(10000, 1, 19999)));  // 1.9999 s
  ASSERT_TRUE(timed.enqueueDecodedBuffer(floats(10000, 1, 1)));      // exactly 2 s
  EXPECT_FALSE(timed.enqueueDecodedBuffer(floats(10000, 1, 1)));

  AudioHandoff sized;  // 16 MiB: 2 x 8 MiB fits, one byte more does not
  ASSERT_TRUE(sized.enqueueDecodedBuffer(floats(384000, 16, 131072)));
  ASSERT_TRUE(sized.enqueueDecodedBuffer(floats(384000, 16, 131072)));
  EXPECT_FALSE(sized.enqueueDecodedBuffer(floats(384000, 1, 1)));
}

TEST(AudioHandoff, ControlChangesWakeOnceAndCoalesce) {
  AudioHandoff handoff;
  int wakes = 0;
  handoff.installWake([&wakes] { ++wakes; });
  handoff.changeControls([](AudioControls& c) { c.volume = 1.0; });  // unchanged
  EXPECT_EQ(wakes, 0);
  EXPECT_EQ(handoff.takeHandoffWork().controlSequence, 0u);
  handoff.changeControls([](AudioControls& c) { c.volume = 0.5; });
  handoff.changeControls([](AudioControls& c) { c.tempo = 1.2; });
  EXPECT_EQ(wakes, 1);
  HandoffWork work = handoff.takeHandoffWork();
  EXPECT_EQ(work.controlSequence, 2u);
  EXPECT_EQ(work.coalescedControls, 1u);
  EXPECT_TRUE(work.controlsPending);
  handoff.endServicePass();  // nothing left: the next change wakes again
  handoff.changeControls([](AudioControls& c) { c.spectralMeterEnabled = false; });
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(handoff.takeHandoffWork().meterRevision, 1u);
}

TEST(AudioHandoff, TransportStatesFinishAndShutDown) {
  AudioHandoff handoff;
  const uint64_t first = handoff.generation();
  handoff.setTransportState(QStringLiteral("playing"));
  EXPECT_EQ(handoff.generation(), first);
  handoff.setTransportState(QStringLiteral("stopped"));
  EXPECT_EQ(handoff.generation(), first + 1);
  EXPECT_FALSE(handoff.enqueueDecodedBuffer(floats(48000, 2, 10)));
  handoff.setTransportState(QStringLiteral("stopped"));  // same state: nothing
  EXPECT_EQ(handoff.generation(), first + 1);
  handoff.reset();  // still stopped: input stays refused
  EXPECT_FALSE(handoff.acceptingInput());
  handoff.setTransportState(QStringLiteral("playing"));
  ASSERT_TRUE(handoff.enqueueDecodedBuffer(floats(48000, 2, 10)));
  EXPECT_TRUE(handoff.finishStream());
  EXPECT_FALSE(handoff.finishStream());
  HandoffWork work = handoff.takeHandoffWork();
  EXPECT_TRUE(work.buffer && !work.endOfStream);  // the mark comes after the last buffer
  EXPECT_TRUE(handoff.takeHandoffWork().endOfStream);
  EXPECT_FALSE(handoff.takeHandoffWork().endOfStream);
  handoff.shutDown();
  handoff.reset();
  EXPECT_FALSE(handoff.isCurrentGeneration(handoff.generation()));
  EXPECT_FALSE(handoff.enqueueDecodedBuffer(floats(48000, 2, 10)));
}

}  // namespace
}  // namespace kolo::qtquick
