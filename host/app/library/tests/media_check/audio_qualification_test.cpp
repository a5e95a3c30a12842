// The decode test's refusals: cancelled, not a plain file, nothing decodable.
#include "library/audio_qualification.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(AudioQualificationTest, RefusalsBeforeAndAfterDecoding) {
  QTemporaryDir dir;
  const QString junk = dir.filePath("junk.mp3");
  {
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'j'));
  }
  const QString link = dir.filePath("link.mp3");
  ASSERT_TRUE(QFile::link(junk, link));
  const QString plainRule = "Audio must be a readable regular nonsymlink file within the 256 MiB playback limit";
  EXPECT_EQ(qualifyAudioFile(junk, [] { return true; }).status, 2);
  for (const QString& path : {QString(), dir.path(), link, dir.filePath("gone.mp3")}) {
    const AudioQualification refused = qualifyAudioFile(path, {});
    EXPECT_EQ(refused.status, 1) << path.toStdString();
    EXPECT_EQ(refused.message, plainRule) << path.toStdString();
  }
  const AudioQualification undecodable = qualifyAudioFile(junk, {});
  EXPECT_EQ(undecodable.status, 1);
  EXPECT_FALSE(undecodable.message.isEmpty());
  EXPECT_GE(undecodable.elapsedMilliseconds, 0.0);
}

// A short 16-bit mono WAV.
QByteArray waveBytes(int sampleRate, int frames) {
  QByteArray pcm(frames * 2, '\0');
  for (int i = 0; i < frames; ++i) pcm[2 * i + 1] = static_cast<char>((i % 64) - 32);
  const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
  const auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
  QByteArray wav = "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(sampleRate) +
                   le32(sampleRate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size());
  return wav + pcm;
}

TEST(AudioQualificationTest, SizeLimitsAndGoodAudio) {
  QTemporaryDir dir;
  const QString plainRule = "Audio must be a readable regular nonsymlink file within the 256 MiB playback limit";
  const QString empty = dir.filePath("empty.mp3");
  QFile(empty).open(QIODevice::WriteOnly);
  const QString huge = dir.filePath("huge.wav");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(268435457));  // sparse
  }
  for (const QString& path : {empty, huge}) EXPECT_EQ(qualifyAudioFile(path, {}).message, plainRule);

  const QString good = dir.filePath("good.wav");
  {
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(waveBytes(44100, 44100));
  }
  const AudioQualification qualified = qualifyAudioFile(good, {});
  ASSERT_EQ(qualified.status, 0) << qualified.message.toStdString();
  EXPECT_EQ(qualified.sampleRate, 44100);
  EXPECT_EQ(qualified.channelCount, 1);
  EXPECT_GT(qualified.frameCount, 0);
  EXPECT_TRUE(qualified.message.isEmpty());

  // The file grows while its first buffer is decoded (the cancel test runs in between).
  const AudioQualification rewritten = qualifyAudioFile(good, [&good, calls = 0]() mutable {
    if (++calls == 2) {  // the first call comes before the file is looked at
      QFile file(good);
      EXPECT_TRUE(file.open(QIODevice::Append) && file.write("more") == 4);
    }
    return false;
  });
  EXPECT_EQ(rewritten.status, 1);
  EXPECT_EQ(rewritten.message, "Audio changed during decoder qualification");

  EXPECT_EQ(qualifyPreparedAudioBytes(waveBytes(22050, 2000), {}).status, 0);
  const AudioQualification noBytes = qualifyPreparedAudioBytes({}, {});
  EXPECT_EQ(noBytes.message, "Prepared audio must be nonempty and within the 256 MiB playback limit");
  EXPECT_EQ(qualifyPreparedAudioBytes(waveBytes(22050, 2000), [] { return true; }).status, 2);
}

}  // namespace
}  // namespace kolo::qtquick
