// Save copy of leading-ID3 files: the destination rules and the new file.
#include "write_fixture.h"

#include "worker/write_metadata.h"

namespace sonmill::testing {
namespace {

class SaveCopy : public WriteFixture {
 protected:
  void SetUp() override {
    WriteFixture::SetUp();
    song = tone("a.mp3");
    original = fileBytes(song);
    snapshot = open(song);
  }
  QString song;
  QByteArray original;
  FileSnapshot snapshot;
};

TEST_F(SaveCopy, TheCopyIsTheNewTagBeforeTheOldAudioAndTheSourceIsUntouched) {
  const QDateTime modified = QFileInfo(song).lastModified();
  const QString copy = folder.filePath("b.MP3");
  const FileResult result = saveMetadataCopy(snapshot, edited(snapshot, "title", "New"), copy, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(fileBytes(copy), result.snapshot.tagBytes + original.mid(snapshot.audioOffset));
  EXPECT_EQ(result.snapshot.path, QFileInfo(copy).canonicalFilePath());
  EXPECT_EQ(open(copy).fields.value("title"), "New");
  EXPECT_EQ(fileBytes(song), original);
  EXPECT_EQ(QFileInfo(song).lastModified(), modified);
  EXPECT_EQ(QFileInfo(copy).permissions(), QFileInfo(song).permissions());
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
  EXPECT_TRUE(backups().isEmpty());
}

TEST_F(SaveCopy, DestinationsThatAreRefused) {
  const QString existing = folder.filePath("taken.mp3");
  ASSERT_TRUE(writeBytes(existing, "keep"));
  const QString dangling = folder.filePath("link.mp3");
  ASSERT_TRUE(QFile::link(folder.filePath("nowhere.mp3"), dangling));
  const QString newName = "Choose a new filename. Sonmill preserves the original and existing files.";
  const struct {
    const char* name;
    QString destination;
    QString message;
  } cases[] = {
      {"the source itself", song, newName},
      {"an existing file", existing, newName},
      {"a dangling link", dangling, newName},
      {"another suffix", folder.filePath("b.flac"), "Keep the source file extension; Save Copy does not convert audio."},
      {"a missing folder", folder.filePath("none/b.mp3"), "Choose an existing destination folder."},
  };
  for (const auto& c : cases) {
    const FileResult result = saveMetadataCopy(snapshot, edited(snapshot, "title", "New"), c.destination, idle);
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_FALSE(result.ok) << c.name;
  }
  EXPECT_EQ(fileBytes(existing), "keep");
  EXPECT_EQ(fileBytes(song), original);
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();

  const FileResult cancelled =
      saveMetadataCopy(snapshot, snapshot.fields, folder.filePath("c.mp3"), std::make_shared<JobCancelFlag>(true));
  EXPECT_EQ(cancelled.message, "Cancelled.");
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(QFile::exists(folder.filePath("c.mp3")));
}

}  // namespace
}  // namespace sonmill::testing
