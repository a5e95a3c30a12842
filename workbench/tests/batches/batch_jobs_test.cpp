// The batch review and apply on real MP3 files: rows, trial copies, the
// files each job touches, and the one-file-at-a-time failures.
#include "writes/write_fixture.h"

#include "staging_folders.h"

#include "worker/batch_jobs.h"
#include "worker/writer_lock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <unistd.h>

namespace sonmill::testing {
namespace {

QVariantMap setGenre(const QString& value) { return {{"genre", QVariantMap{{"action", "set"}, {"value", value}}}}; }

QStringList statuses(const BatchResult& result) {
  QStringList list;
  for (const BatchItem& item : result.items) list.append(item.row.value("status").toString());
  return list;
}

class BatchJobs : public WriteFixture {
 protected:
  OwnTemporaryLocation temporaryLocation;
  WriteOptions options;
};

TEST_F(BatchJobs, AReviewProvesEachEditAndBlocksWhatItCannotWrite) {
  const QString a = tone("a.mp3");
  const QString b = tone("b.mp3");
  ASSERT_TRUE(writeBytes(folder.filePath("b.CDG"), "graphics"));
  const QByteArray before = fileBytes(a);
  ASSERT_TRUE(temporaryLocation.stagingFolders().isEmpty());

  const BatchResult result = reviewBatch({a, "relative.mp3", b, a}, setGenre("Pop"), options, idle);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(statuses(result), QStringList({"Ready", "Blocked", "Ready", "Blocked"}));
  const QVariantMap ready = result.items[0].row;
  EXPECT_EQ(ready.value("message"), "Audio and unselected metadata preserved.");
  EXPECT_EQ(ready.value("changes"),
            QVariantList({QVariantMap{{"field", "genre"}, {"before", QStringList{}}, {"after", QStringList{"Pop"}}}}));
  EXPECT_EQ(ready.value("cdg"), false);
  EXPECT_EQ(result.items[2].row.value("cdg"), true) << "an upper-case .CDG pairs too";
  EXPECT_EQ(result.items[1].row.value("message"), "Choose unique absolute local file paths.");
  EXPECT_EQ(result.items[3].row.value("message"), "Choose unique absolute local file paths.");
  EXPECT_TRUE(result.items[3].snapshot.path.isEmpty()) << "a blocked file keeps no snapshot";
  EXPECT_EQ(result.items[0].edit.value("genre"), "Pop");
  EXPECT_EQ(result.items[0].snapshot.path, a);

  EXPECT_EQ(fileBytes(a), before) << "a review only reads";
  EXPECT_TRUE(temporaryLocation.stagingFolders().isEmpty()) << "the private folder goes with the review";
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(BatchJobs, ATrialCopyIsGoneAsSoonAsItsValuesAreRead) {
  const QString a = tone("a.mp3");
  QTemporaryDir trials;
  const QString trial = trials.filePath("0.mp3");
  const FileSnapshot snapshot = open(a);
  const FileResult staged = stageTrialCopy(snapshot, edited(snapshot, "genre", "Pop"), trial, idle);
  ASSERT_TRUE(staged.ok) << staged.message.toStdString();
  EXPECT_EQ(staged.snapshot.fields.value("genre"), "Pop");
  EXPECT_FALSE(QFileInfo::exists(trial));
}

TEST_F(BatchJobs, UnchangedEmptyAndWholeRunRefusals) {
  const QString a = tone("a.mp3");
  const QVariantMap sameTitle{{"title", QVariantMap{{"action", "set"}, {"value", "Old"}}}};
  BatchResult result = reviewBatch({a}, sameTitle, options, idle);
  EXPECT_EQ(statuses(result), QStringList{"Unchanged"});
  EXPECT_EQ(result.items[0].row.value("message"), "No changes needed.");
  EXPECT_FALSE(result.items[0].ready);

  const QVariantMap clearTitle{{"title", QVariantMap{{"action", "clear"}}}};
  result = reviewBatch({a}, clearTitle, options, idle);
  EXPECT_EQ(result.items[0].row.value("message"), "Clearing every descriptive field is blocked in Settings.");
  options.preventEmptyWrite = false;
  EXPECT_EQ(statuses(reviewBatch({a}, clearTitle, options, idle)), QStringList{"Ready"});

  QStringList tooMany;
  for (int at = 0; at < 129; ++at) tooMany.append(a);
  EXPECT_EQ(reviewBatch(tooMany, setGenre("Pop"), options, idle).error, "Choose between 1 and 128 files for one batch.");
  EXPECT_EQ(reviewBatch({}, setGenre("Pop"), options, idle).error, "Choose between 1 and 128 files for one batch.");
  EXPECT_EQ(reviewBatch({a}, {}, options, idle).error, "Choose at least one field to change.");

  const auto cancelled = std::make_shared<JobCancelFlag>(true);
  result = reviewBatch({a}, setGenre("Pop"), options, cancelled);
  EXPECT_EQ(result.error, "Batch review cancelled. No files were written.");
  EXPECT_TRUE(result.items.isEmpty());
}

QByteArray syncsafe(quint32 value) {
  const char bytes[] = {char((value >> 21) & 0x7F), char((value >> 14) & 0x7F), char((value >> 7) & 0x7F),
                        char(value & 0x7F)};
  return QByteArray(bytes, 4);
}

// Bare MP3 frames behind an ID3v2.4 tag of `tagSize` bytes, mostly padding.
QByteArray mp3WithLeadingTag(const QByteArray& frames, quint32 tagSize) {
  const QByteArray title = QByteArray("\x03", 1) + "Big";
  const QByteArray frame = "TIT2" + syncsafe(title.size()) + QByteArray(2, '\0') + title;
  return "ID3" + QByteArray("\x04\x00\x00", 3) + syncsafe(tagSize) + frame + QByteArray(tagSize - frame.size(), '\0') +
         frames;
}

TEST_F(BatchJobs, OnlyFilesThatWouldPassTheMetadataBudgetAreBlocked) {
  const QString model = folder.filePath("bare.mp3");
  ASSERT_TRUE(makeEncodedTone(model, {"-write_id3v2", "0"}));
  const QByteArray frames = fileBytes(model);
  // Leading tags stop at 16 MiB: the fifth 15 MiB file would pass 64 MiB.
  const quint32 large = 15 * 1024 * 1024;
  QStringList paths;
  for (int at = 0; at < 5; ++at) {
    paths.append(folder.filePath(QString("big%1.mp3").arg(at)));
    ASSERT_TRUE(writeBytes(paths.last(), mp3WithLeadingTag(frames, large)));
  }
  paths.append(folder.filePath("small.mp3"));
  ASSERT_TRUE(writeBytes(paths.last(), mp3WithLeadingTag(frames, 4096)));
  ASSERT_GE(batchMetadataSize(open(paths.first())), large) << "the leading tag counts whole";

  const BatchResult result = reviewBatch(paths, setGenre("Pop"), options, idle);
  EXPECT_EQ(statuses(result), QStringList({"Ready", "Ready", "Ready", "Ready", "Blocked", "Ready"}));
  EXPECT_EQ(result.items[4].row.value("message"), "Batch review metadata exceeds 64 MiB. Use a smaller batch.");
}

TEST_F(BatchJobs, AnApplyWritesFileByFileAndKeepsEarlierWrites) {
  const QString a = tone("a.mp3");
  const QString b = tone("b.mp3");
  const QString c = tone("c.mp3");
  options.backupBeforeWrite = false;
  BatchResult review = reviewBatch({a, b, c}, setGenre("Pop"), options, idle);
  ASSERT_EQ(statuses(review), QStringList({"Ready", "Ready", "Ready"}));
  review.items.append(BatchItem{{}, {}, {{"status", "Blocked"}, {"message", "kept"}}, false});
  // The second file changes after its review.
  QByteArray changed = fileBytes(b);
  changed.append('x');
  ASSERT_TRUE(writeBytes(b, changed));

  const BatchResult applied = applyBatch(review.items, options, idle);
  EXPECT_EQ(applied.error, "");
  EXPECT_EQ(statuses(applied), QStringList({"Written", "Failed", "Written", "Blocked"}));
  EXPECT_EQ(applied.items[0].row.value("message"), "Metadata verified.");
  EXPECT_EQ(applied.items[0].row.value("backupPath"), "");
  EXPECT_EQ(applied.items[0].row.value("committed"), true);
  EXPECT_EQ(applied.items[1].row.value("message"), applied.outcomes[1].message);
  EXPECT_FALSE(applied.outcomes[1].message.isEmpty());
  EXPECT_EQ(applied.items[3].row.value("message"), "kept");
  EXPECT_FALSE(applied.outcomes[3].ok);
  EXPECT_TRUE(applied.outcomes[3].message.isEmpty());
  EXPECT_EQ(open(a).fields.value("genre"), "Pop");
  EXPECT_EQ(fileBytes(b), changed);
  for (const BatchItem& item : applied.items) EXPECT_FALSE(item.ready);
}

TEST_F(BatchJobs, BackupsAndCancellationShowInTheRows) {
  const QString a = tone("a.mp3");
  const QString b = tone("b.mp3");
  const BatchResult review = reviewBatch({a, b}, setGenre("Pop"), options, idle);

  const auto cancelled = std::make_shared<JobCancelFlag>(true);
  const BatchResult stopped = applyBatch(review.items, options, cancelled);
  EXPECT_EQ(statuses(stopped), QStringList({"Not written", "Not written"}));
  EXPECT_EQ(stopped.items[0].row.value("message"), "Cancelled before this file.");
  EXPECT_FALSE(stopped.items[0].row.contains("committed"));

  WriterLock other(b);
  ASSERT_TRUE(other.tryTake());
  const BatchResult applied = applyBatch(review.items, options, idle);
  EXPECT_EQ(statuses(applied), QStringList({"Written", "Failed"}));
  EXPECT_EQ(applied.items[0].row.value("message"), "Original backup retained.");
  EXPECT_EQ(applied.items[0].row.value("backupPath"), applied.outcomes[0].backupPath);
  EXPECT_TRUE(QFileInfo::exists(applied.outcomes[0].backupPath));
  EXPECT_EQ(applied.items[1].row.value("message"), "Another Sonmill writer owns this file. Try again after it finishes.");
}

// The probe as an unprivileged user, since root ignores a read-only mode.
TEST_F(BatchJobs, TheProbeSetsTheGenreAndReportsAReadOnlyFileAsFailed) {
  QStringList paths{tone("a.mp3"), tone("b.mp3"), tone("c.mp3")};
  ASSERT_TRUE(QFile::setPermissions(paths[1], QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QStringList command{SONMILL_WORKER_PROBE, "batch", "--set", "genre=Pop"};
  command += paths;
  if (::geteuid() == 0) {
    for (const QString& path : paths + QStringList{folder.path()})
      ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    command = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + command;
  }
  QProcess probe;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("TMPDIR", folder.path());  // reachable by the unprivileged user
  probe.setProcessEnvironment(environment);
  probe.start(::geteuid() == 0 ? "/usr/bin/setpriv" : command.takeFirst(), command);
  ASSERT_TRUE(probe.waitForFinished(60000));
  const QJsonArray rows = QJsonDocument::fromJson(probe.readAllStandardOutput())["apply"]["rows"].toArray();
  QStringList written;
  for (const auto& row : rows) written.append(row.toObject().value("status").toString());
  EXPECT_EQ(written, QStringList({"Written", "Failed", "Written"}));
  EXPECT_EQ(open(paths[2]).fields.value("genre"), "Pop");
}

}  // namespace
}  // namespace sonmill::testing
