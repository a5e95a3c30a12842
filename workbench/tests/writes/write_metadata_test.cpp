// The in-place write of leading-ID3 files on real MP3s: what lands on disk,
// the backup, the lock, and every refusal leaving the file as it was.
#include "write_fixture.h"

#include "support/tag_builders.h"
#include "worker/conversion_reviews.h"
#include "worker/sha256.h"
#include "worker/write_metadata.h"
#include "worker/writer_lock.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sonmill::testing {
namespace {

class WriteMetadata : public WriteFixture {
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
  WriteOptions options;
};

TEST_F(WriteMetadata, ATitleWriteIsTheNewTagBeforeTheOldAudioWithAByteExactBackup) {
  const QDateTime before = QDateTime::currentDateTimeUtc();
  const FileResult result = writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(result.published);
  const QByteArray written = fileBytes(song);
  EXPECT_EQ(written, result.snapshot.tagBytes + original.mid(snapshot.audioOffset));
  EXPECT_EQ(result.snapshot.identity, Sha256::hash(written));
  EXPECT_EQ(result.snapshot.size, written.size());
  EXPECT_EQ(result.snapshot.fields.value("title"), "New");
  EXPECT_EQ(open(song).fields.value("title"), "New");

  ASSERT_EQ(backups().size(), 1);
  EXPECT_EQ(result.backupPath, folder.filePath(backups().first()));
  EXPECT_EQ(fileBytes(result.backupPath), original);
  const QRegularExpression name(R"(^a\.mp3\.sonmill-backup-(\d{8}-\d{6}-\d{3})-[0-9a-f]{8}\.bak$)");
  const auto match = name.match(backups().first());
  ASSERT_TRUE(match.hasMatch()) << backups().first().toStdString();
  QDateTime stamp = QDateTime::fromString(match.captured(1), "yyyyMMdd-HHmmss-zzz");
  stamp.setTimeSpec(Qt::UTC);
  EXPECT_LE(std::abs(stamp.msecsTo(before)), 60000) << "the stamp is UTC";
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(WriteMetadata, ARemovedTrailerEndsTheFileWhereItsLastBytesBegan) {
  // The 1 MiB copy boundary falls inside the 128 bytes that are left out.
  const qint64 audio = original.size() - snapshot.audioOffset;
  const QByteArray padded = original + QByteArray(2 * 1048576 + 64 - 128 - audio, '\0') + id3v1("Old");
  ASSERT_TRUE(writeBytes(song, padded));
  const FileSnapshot source = open(song);
  const FileResult review = previewSecondaryTag(source, source.fields, {{"action", "remove"}}, idle);
  ASSERT_TRUE(review.ok) << review.message.toStdString();
  QVariantMap draft = source.fields;
  draft.insert("__id3v1", QVariantMap{{"action", "remove"}});
  draft.insert("__id3v1Expected", review.review.value("approvedHash"));
  const FileResult result = writeMetadata(source, draft, options, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(fileBytes(song), result.snapshot.tagBytes + padded.mid(source.audioOffset).chopped(128));
  EXPECT_EQ(fileBytes(result.backupPath), padded);
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(WriteMetadata, AnMp2IsWrittenThroughAProvedStagedCopy) {
  const QString mp2 = tone("c.mp2");
  const QByteArray before = fileBytes(mp2);
  const FileSnapshot source = open(mp2);
  const FileResult result = writeMetadata(source, edited(source, "title", "New"), options, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.snapshot.path, mp2);
  EXPECT_EQ(result.snapshot.auxiliaryBytes, source.auxiliaryBytes);
  EXPECT_EQ(fileBytes(mp2), result.snapshot.tagBytes + before.mid(source.audioOffset));
  EXPECT_EQ(open(mp2).fields.value("title"), "New");
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

TEST_F(WriteMetadata, KeepsTheModificationTimeWhenAsked) {
  const QDateTime old = QDateTime::fromString("2001-02-03T04:05:06.789Z", Qt::ISODateWithMs);
  {
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
  }
  options.preserveModifiedTime = true;
  options.backupBeforeWrite = false;
  const FileResult result = writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(QFileInfo(song).lastModified().toUTC(), old);
  EXPECT_TRUE(backups().isEmpty());
}

struct Refusal {
  const char* name;
  std::function<void(QVariantMap& draft, WriteOptions& options, QString& path, CancelFlagRef& cancel)> arrange;
  QString message;
  bool cancelled = false;
};

TEST_F(WriteMetadata, RefusalsLeaveTheFileAsItWas) {
  const Refusal refusals[] = {
      {"cancelled at once", [](QVariantMap&, WriteOptions&, QString&, CancelFlagRef& c) { c->store(true); },
       "Cancelled.", true},
      {"every field blank",
       [](QVariantMap& d, WriteOptions&, QString&, CancelFlagRef&) {
         for (const QString& key : d.keys())
           if (!key.startsWith("__")) d.insert(key, "  ");
       },
       "Clearing every standard field is blocked by Settings."},
      {"stale trailer review",
       [](QVariantMap& d, WriteOptions&, QString&, CancelFlagRef&) {
         d.insert("__id3v1", QVariantMap{{"action", "sync"}});
         d.insert("__id3v1Expected", QString(64, 'a'));
       },
       "Secondary tag no longer matches its approved draft. Review again."},
      {"stale conversion review",
       [](QVariantMap& d, WriteOptions&, QString&, CancelFlagRef&) {
         d.insert("__id3", QVariantMap{{"version", 3}});
         d.insert("__id3Expected", QString(64, 'a'));
       },
       "Conversion no longer matches a complete approved review. Review it again."},
      {"grown after opening",
       [](QVariantMap&, WriteOptions&, QString& p, CancelFlagRef&) {
         QFile file(p);
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("x");
       },
       "The current file changed or could not be read. Open it again before writing."},
      {"rewritten with the same size",
       [](QVariantMap&, WriteOptions&, QString& p, CancelFlagRef&) {
         QByteArray bytes = fileBytes(p);
         bytes[bytes.size() - 200] = char(bytes[bytes.size() - 200] ^ 1);
         ASSERT_TRUE(writeBytes(p, bytes));
       },
       "The current file changed since opening. Open it again before writing."},
  };
  for (const Refusal& r : refusals) {
    ASSERT_TRUE(writeBytes(song, original));
    QVariantMap draft = edited(snapshot, "title", "New");
    WriteOptions chosen;
    QString path = song;
    CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
    r.arrange(draft, chosen, path, cancel);
    const QByteArray before = fileBytes(song);
    const FileResult result = writeMetadata(snapshot, draft, chosen, cancel);
    EXPECT_FALSE(result.ok) << r.name;
    EXPECT_EQ(result.message, r.message) << r.name;
    EXPECT_EQ(result.cancelled, r.cancelled) << r.name;
    EXPECT_EQ(fileBytes(song), before) << r.name;
    EXPECT_TRUE(backups().isEmpty()) << r.name;
    EXPECT_TRUE(leftovers().isEmpty()) << r.name << leftovers().join(' ').toStdString();
  }
}

TEST_F(WriteMetadata, ABlankDraftIsWrittenWhenTheGuardIsOff) {
  QVariantMap draft = snapshot.fields;
  for (const QString& key : draft.keys())
    if (!key.startsWith("__")) draft.insert(key, "");
  options.preventEmptyWrite = false;
  const FileResult result = writeMetadata(snapshot, draft, options, idle);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(open(song).fields.value("title"), "");
}

TEST_F(WriteMetadata, ConversionsNeedALeadingId3File) {
  const QString flac = tone("b.flac");
  const FileSnapshot source = open(flac);
  for (const QString& key : {QStringLiteral("__id3"), QStringLiteral("__id3v1")}) {
    QVariantMap draft = source.fields;
    draft.insert(key, QVariantMap{});
    EXPECT_EQ(writeMetadata(source, draft, options, idle).message, "Conversion requires a leading ID3 audio file.");
  }
}

// A lock file as another live or finished process left it.
void plantLock(const QString& guarded, qint64 pid, const QString& application) {
  const QString lock = guarded + ".sonmill.lock";
  ASSERT_TRUE(writeBytes(lock, QByteArray::number(pid) + "\n" + application.toUtf8() + "\n" +
                                   QSysInfo::machineHostName().toUtf8() + "\n"));
  QFile file(lock);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
}

TEST_F(WriteMetadata, OnlyAGoneWriterLosesItsLockHoweverOldItIs) {
  const QString lockSentence = "Another Sonmill writer owns this file. Try again after it finishes.";
  {
    WriterLock held(song);
    ASSERT_TRUE(held.tryTake());
    EXPECT_EQ(writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle).message, lockSentence);
  }
  EXPECT_FALSE(QFile::exists(song + ".sonmill.lock"));

  // A writer in another process that has held its lock for an hour.
  QProcess live;
  live.start("/usr/bin/sleep", {"30"});
  ASSERT_TRUE(live.waitForStarted());
  const qint64 owner = live.processId();
  plantLock(song, owner, "sleep");
  EXPECT_EQ(writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle).message, lockSentence);
  EXPECT_EQ(fileBytes(song), original);
  live.kill();
  live.waitForFinished();

  // The same lock once its owner is gone.
  plantLock(song, owner, "sleep");
  const FileResult result = writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle);
  EXPECT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// What a writer killed between creating its lock file and naming itself in it leaves.
TEST_F(WriteMetadata, ALockFileNamingNoOwnerIsTakenOverOnlyWhenNobodyHoldsIt) {
  const QString lock = song + ".sonmill.lock";
  ASSERT_TRUE(writeBytes(lock, {}));
  {
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
  }
  const int holder = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle).message,
            "Another Sonmill writer owns this file. Try again after it finishes.");
  ::close(holder);
  const FileResult result = writeMetadata(snapshot, edited(snapshot, "title", "New"), options, idle);
  EXPECT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_FALSE(QFile::exists(lock));
}

TEST_F(WriteMetadata, LongNamesFailBeforeTheSourceChanges) {
  const struct {
    int length;
    QString message;
  } cases[] = {
      {243, "Another Sonmill writer owns this file. Try again after it finishes."},
      {230, "Could not publish the backup. The current file was not replaced."},
  };
  for (const auto& c : cases) {
    const QString path = folder.filePath(QString(c.length - 4, 'n') + ".mp3");
    ASSERT_TRUE(writeBytes(path, original));
    const FileSnapshot source = open(path);
    const FileResult result = writeMetadata(source, edited(source, "title", "New"), options, idle);
    EXPECT_EQ(result.message, c.message) << c.length;
    EXPECT_EQ(fileBytes(path), original) << c.length;
    EXPECT_TRUE(leftovers().isEmpty()) << c.length << leftovers().join(' ').toStdString();
    QFile::remove(path);
  }
}

}  // namespace
}  // namespace sonmill::testing
