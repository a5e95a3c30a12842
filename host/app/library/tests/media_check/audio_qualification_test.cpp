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

}  // namespace
}  // namespace kolo::qtquick
