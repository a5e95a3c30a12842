#include "decoded_audio/audio_stream_decoder.h"
#include "decoded_audio/tap_pacing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace kolo::qtquick {
namespace {

// A 16-bit PCM WAV whose sample n of channel c is (n + c) % 100 / 1000.
QByteArray makeWav(int rate, int channels, int frames) {
  QByteArray data;
  for (int n = 0; n < frames; ++n) {
    for (int c = 0; c < channels; ++c) {
      const qint16 v = static_cast<qint16>(((n + c) % 100) * 32768 / 1000);
      data.append(reinterpret_cast<const char*>(&v), 2);
    }
  }
  QByteArray wav("RIFF");
  auto u32 = [&wav](quint32 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&wav](quint16 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char*>(&v), 2); };
  u32(36 + data.size());
  wav.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);
  u16(channels * 2);
  u16(16);
  wav.append("data");
  u32(data.size());
  return wav + data;
}

struct Decoded {
  int rate = 0;
  int channels = 0;
  int64_t frames = 0;
  int64_t largestChunk = 0;
  int64_t firstStartUs = -1;
  std::vector<float> firstSamples;
};

Decoded decodeAll(AudioStreamDecoder& decoder) {
  Decoded out;
  while (auto chunk = decoder.next()) {
    if (out.firstStartUs < 0) {
      out.firstStartUs = chunk->startMicroseconds;
      out.firstSamples = chunk->samples;
    }
    out.rate = chunk->sampleRate;
    out.channels = chunk->channels;
    out.frames += chunk->frames();
    out.largestChunk = std::max(out.largestChunk, chunk->frames());
  }
  return out;
}

TEST(AudioStreamDecoder, DecodesEveryFrameAsFloatInBoundedChunks) {
  const struct {
    int rate, channels, frames, expectChannels;
  } cases[] = {
      {8000, 1, 8000, 1},
      {192000, 8, 20000, 8},
      {48000, 18, 5000, 2},  // more than 16 channels fold to stereo
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
    QString error;
    auto decoder = AudioStreamDecoder::openBytes(makeWav(c.rate, c.channels, c.frames), 0, &error);
    ASSERT_TRUE(decoder) << error.toStdString();
    const Decoded d = decodeAll(*decoder);
    EXPECT_EQ(d.rate, c.rate);
    EXPECT_EQ(d.channels, c.expectChannels);
    EXPECT_EQ(d.frames, c.frames);
    EXPECT_LE(d.largestChunk, kDecodedChunkFrames);
    EXPECT_EQ(d.firstStartUs, 0);
    if (c.expectChannels == c.channels) {
      ASSERT_GE(d.firstSamples.size(), size_t(c.channels + 1));
      EXPECT_NEAR(d.firstSamples[1], 0.001f, 1e-4);  // frame 0 channel 1, or frame 1
    }
  }
}

TEST(AudioStreamDecoder, SeekDropsSamplesBeforeTheTarget) {
  auto decoder = AudioStreamDecoder::openBytes(makeWav(8000, 1, 16000), 0, nullptr);
  ASSERT_TRUE(decoder);
  decoder->next();
  ASSERT_TRUE(decoder->seekMilliseconds(1500));
  const Decoded d = decodeAll(*decoder);
  EXPECT_EQ(d.firstStartUs, 1500000);
  EXPECT_EQ(d.frames, 4000);
  ASSERT_FALSE(d.firstSamples.empty());
  EXPECT_NEAR(d.firstSamples[0], (12000 % 100) / 1000.0f, 1e-4);  // sample 12000
}

TEST(AudioStreamDecoder, ReadsAnMp3FileByPath) {
  QString error;
  auto decoder = AudioStreamDecoder::openPath(
      QStringLiteral(KOLO_SOURCE_ROOT "/tools/kolo-labelsmith/tests/media/data/tagged.mp3"), 0, &error);
  ASSERT_TRUE(decoder) << error.toStdString();
  const Decoded d = decodeAll(*decoder);
  EXPECT_EQ(d.rate, 8000);
  EXPECT_EQ(d.channels, 1);
  EXPECT_EQ(d.frames, 1600);  // what the reference command-line decoder gives
}

TEST(AudioStreamDecoder, RefusesWhatIsNotAudioOrReachesOutside) {
  QTemporaryDir dir;
  const QString secret = dir.filePath("secret.wav");
  {
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeWav(8000, 1, 8000));
  }
  const QByteArray inputs[] = {
      QByteArray(),
      QByteArray("not audio at all, just some text that no demuxer should accept"),
      // A playlist named like a song: its entries must not be opened.
      QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n") + QFile::encodeName(secret) +
          "\n#EXT-X-ENDLIST\n",
      QByteArray("ffconcat version 1.0\nfile '") + QFile::encodeName(secret) + "'\n",
  };
  for (const QByteArray& input : inputs) {
    SCOPED_TRACE(input.left(20).toStdString());
    auto decoder = AudioStreamDecoder::openBytes(input, 0, nullptr);
    if (decoder) {
      EXPECT_FALSE(decoder->next());
    }
  }
  EXPECT_FALSE(AudioStreamDecoder::openPath(dir.filePath("missing.mp3"), 0, nullptr));
  ASSERT_TRUE(QFile::link(secret, dir.filePath("link.wav")));
  EXPECT_FALSE(AudioStreamDecoder::openPath(dir.filePath("link.wav"), 0, nullptr));
}

TEST(TapPacing, DecodesAheadWaitsAndSeeksOnJumps) {
  const struct {
    int64_t cursor, player;
    TapStep step;
  } cases[] = {
      {0, 0, TapStep::Decode},       {299, 0, TapStep::Decode},      {300, 0, TapStep::Wait},
      {550, 0, TapStep::Wait},       {551, 0, TapStep::Seek},        {1000, 1250, TapStep::Decode},
      {1000, 1251, TapStep::Seek},   {5000, 1000, TapStep::Seek},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nextTapStep(c.cursor, c.player), c.step) << c.cursor << " " << c.player;
  }
}

TEST(TapPacing, ExtrapolatesOnlyWhilePlaying) {
  EXPECT_EQ(extrapolatedPlayerPositionMs({1000, 100, 1.25, true}, 500), 1500);
  EXPECT_EQ(extrapolatedPlayerPositionMs({1000, 100, 1.25, false}, 500), 1000);
  EXPECT_EQ(extrapolatedPlayerPositionMs({1000, 100, std::nan(""), true}, 500), 1400);
  EXPECT_EQ(extrapolatedPlayerPositionMs({1000, 600, 1.0, true}, 500), 1000);
}

}  // namespace
}  // namespace kolo::qtquick
