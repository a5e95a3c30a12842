// The media write path on real container files, and the native DSDIFF text
// review's refusals.
#include "write_fixture.h"

#include "worker/media_write.h"
#include "worker/sha256.h"
#include "worker/write_metadata.h"
#include "worker/writer_lock.h"

#include <QRegularExpression>

namespace sonmill::testing {
namespace {

class MediaWrite : public WriteFixture {
 protected:
  void SetUp() override {
    WriteFixture::SetUp();
    song = tone("b.flac");
    original = fileBytes(song);
    snapshot = open(song);
  }
  QString song;
  QByteArray original;
  FileSnapshot snapshot;
  WriteOptions options;
};

TEST_F(MediaWrite, AnInPlaceFlacWriteKeepsALocalTimeBackupAndTheAudio) {
  const FileResult result = writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(result.published);
  EXPECT_EQ(result.snapshot.path, song);
  EXPECT_EQ(result.snapshot.auxiliaryBytes, snapshot.auxiliaryBytes);
  EXPECT_EQ(result.snapshot.identity, Sha256::hash(fileBytes(song)));
  EXPECT_EQ(open(song).fields.value("title"), "New");
  ASSERT_EQ(backups().size(), 1);
  EXPECT_EQ(fileBytes(result.backupPath), original);
  const auto match = QRegularExpression(R"(^b\.flac\.sonmill-backup-(\d{8}-\d{6}-\d{3})-[0-9a-f]{8}\.bak$)")
                         .match(backups().first());
  ASSERT_TRUE(match.hasMatch()) << backups().first().toStdString();
  const QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyyMMdd-HHmmss-zzz");  // local time
  EXPECT_LE(std::abs(stamp.msecsTo(QDateTime::currentDateTime())), 60000);
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(MediaWrite, RefusalsBeforeAnythingIsWritten) {
  QVariantMap dffDraft = edited(snapshot, "title", "New");
  dffDraft.insert("__dff", QVariantMap{{"native", "sync"}});
  FileSnapshot dff = snapshot;
  dff.formatLabel = "Dff";
  QVariantMap upperCase = dffDraft;
  upperCase.insert("__dffExpected", QString(64, 'A'));
  QVariantMap blank = snapshot.fields;
  for (const QString& key : blank.keys())
    if (!key.startsWith("__")) blank.insert(key, " ");
  const QString dangling = folder.filePath("gone.flac");
  ASSERT_TRUE(QFile::link(folder.filePath("nowhere.flac"), dangling));
  const QString existing = tone("c.flac");
  const QString unreviewed = "Review and apply native DFF text choices before saving metadata.";
  const struct {
    const char* name;
    FileSnapshot source;
    QVariantMap draft;
    QString destination;  // empty: in place
    QString message;
  } cases[] = {
      {"DFF review on a FLAC", snapshot, dffDraft, {}, "Native DFF review cannot be applied to another format."},
      {"upper-case approved hash", dff, upperCase, {}, unreviewed},
      {"DFF edit without a review", dff, edited(snapshot, "title", "New"), {}, unreviewed},
      {"blank fields in place", snapshot, blank, {}, "Clearing every standard field is blocked in Settings."},
      {"existing destination", snapshot, snapshot.fields, existing, "Choose a new filename; existing files are protected."},
      {"dangling link destination", snapshot, snapshot.fields, dangling,
       "Choose a new filename; existing files are protected."},
      {"other suffix", snapshot, snapshot.fields, folder.filePath("d.ogg"),
       "Keep the original file extension; saving does not convert audio."},
  };
  for (const auto& c : cases) {
    const bool inPlace = c.destination.isEmpty();
    const FileResult result = writeMediaMetadata(c.source, c.draft, inPlace ? c.source.path : c.destination, inPlace,
                                                 options, idle);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(fileBytes(song), original) << c.name;
    EXPECT_TRUE(leftovers().isEmpty()) << c.name;
  }
  EXPECT_TRUE(backups().isEmpty());

  const FileResult copy = saveMetadataCopy(snapshot, blank, folder.filePath("blank.flac"), idle);
  EXPECT_TRUE(copy.ok) << "a copy has no empty-write guard: " << copy.message.toStdString();
}

TEST_F(MediaWrite, ASecondWriterIsRefusedWhileTheLockIsHeld) {
  WriterLock held(song);
  ASSERT_TRUE(held.tryTake());
  EXPECT_EQ(writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle).message,
            "Another Sonmill writer holds this file.");
  EXPECT_EQ(fileBytes(song), original);
}

TEST_F(MediaWrite, AFileAppendedToAfterOpeningIsRefused) {
  ASSERT_TRUE(writeBytes(song, original + "x"));
  EXPECT_EQ(writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle).message,
            "The source changed. Open it again.");
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(MediaWrite, ACopyGetsTheSourcePermissionsAndLeavesTheSourceAlone) {
  ASSERT_TRUE(QFile::setPermissions(song, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  const QString copy = folder.filePath("copy.FLAC");
  const FileResult result = saveMetadataCopy(snapshot, edited(snapshot, "artist", "X"), copy, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_FALSE(result.published);
  EXPECT_EQ(result.snapshot.path, QFileInfo(copy).canonicalFilePath());
  EXPECT_EQ(QFileInfo(copy).permissions(), QFileInfo(song).permissions());
  EXPECT_EQ(open(copy).fields.value("artist"), "X");
  EXPECT_EQ(fileBytes(song), original);
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(MediaWrite, NativeTextReviewsNeedADsdiffFileAndAKnownPolicy) {
  FileSnapshot dff = snapshot;
  dff.formatLabel = "Dff";
  const QString policy = "Choose a supported native DFF text policy.";
  EXPECT_EQ(previewDffNativeText(snapshot, snapshot.fields, "sync", idle).message, policy);
  EXPECT_EQ(previewDffNativeText(dff, snapshot.fields, "Sync", idle).message, policy);
  QVariantMap staged = snapshot.fields;
  staged.insert("__dffExpected", QString(64, 'a'));
  EXPECT_EQ(previewDffNativeText(dff, staged, "sync", idle).message,
            "Clear the staged DFF review before changing its choice.");
}

TEST_F(MediaWrite, ADsdiffWritePublishesExactlyTheReviewedBytes) {
  const QString dff = folder.filePath("t.dff");
  ASSERT_TRUE(QFile::copy(KOLO_SOURCE_ROOT "/tools/kolo-labelsmith/tests/dff/data/tiny.dff", dff));
  const QByteArray before = fileBytes(dff);
  const FileSnapshot source = open(dff);
  QVariantMap draft = edited(source, "title", "New");
  const FileResult review = previewDffNativeText(source, draft, "preserve", idle);
  ASSERT_TRUE(review.ok) << review.message.toStdString();
  const QString approved = review.review.value("approvedHash").toString();
  ASSERT_EQ(approved.size(), 64);
  draft.insert("__dff", QVariantMap{{"native", "preserve"}});

  QString other = approved;
  other[0] = other[0] == 'a' ? 'b' : 'a';
  draft.insert("__dffExpected", other);
  EXPECT_EQ(writeMetadata(source, draft, options, idle).message,
            "DFF staged bytes differ from the reviewed result. Original preserved.");
  EXPECT_EQ(fileBytes(dff), before);

  draft.insert("__dffExpected", approved);
  const FileResult result = writeMetadata(source, draft, options, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(QString::fromLatin1(Sha256::hash(fileBytes(dff)).toHex()), approved);
  EXPECT_EQ(fileBytes(result.backupPath), before);
  EXPECT_EQ(open(dff).fields.value("title"), "New");
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

}  // namespace
}  // namespace sonmill::testing
