// The open engine on real files: admission, the tag state it reads and the
// identity it proves.
#include "support/audio_fixtures.h"
#include "worker/read_metadata.h"
#include "worker/sha256.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

class ReadMetadata : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }
  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

TEST_F(ReadMetadata, AnMp3WithATitle) {
  ASSERT_TRUE(makeTone(path("a.mp3")));
  const FileResult result = readMetadata(path("a.mp3"), cancel);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.snapshot.fields.value("title"), "Song");
  EXPECT_EQ(result.snapshot.formatLabel, "MP3");
  EXPECT_EQ(result.snapshot.id3v2Version, 4);
  EXPECT_GT(result.snapshot.audioOffset, 0);
  QFile file(path("a.mp3"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(result.snapshot.identity, Sha256::hash(file.readAll()));
}

TEST_F(ReadMetadata, AFlacThroughTheMediaAdapter) {
  ASSERT_TRUE(makeTone(path("b.flac"), "Other"));
  const FileResult result = readMetadata(path("b.flac"), cancel);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.snapshot.formatLabel, "Flac");
  EXPECT_EQ(result.snapshot.fields.value("title"), "Other");
}

TEST_F(ReadMetadata, RefusalsAndCancellation) {
  ASSERT_TRUE(makeTone(path("a.mp3")));
  ASSERT_TRUE(QFile::link(path("a.mp3"), path("link.mp3")));
  QFile(path("empty.mp3")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::copy(path("a.mp3"), path("a.txt")));
  ASSERT_TRUE(QFile::copy(path("a.mp3"), path("wrong.flac")));
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"link.mp3", "Choose a regular audio file, not a shortcut or symbolic link."},
               {"empty.mp3", "Choose an audio file smaller than 4 GiB."},
               {"a.txt", "Choose a supported audio file."},
               {"gone.mp3", "Choose a regular audio file, not a shortcut or symbolic link."}};
  for (const auto& c : cases) {
    const FileResult result = readMetadata(path(c.name), cancel);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
  }
  EXPECT_FALSE(readMetadata(path("wrong.flac"), cancel).ok);
  cancel->store(true);
  const FileResult cancelled = readMetadata(path("a.mp3"), cancel);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(cancelled.message, "Cancelled.");
  EXPECT_TRUE(cancelled.snapshot.path.isEmpty());
}

}  // namespace
}  // namespace sonmill::testing
