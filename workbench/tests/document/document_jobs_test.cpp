// Jobs of the document: one at a time, their completion in a fixed order,
// cancellation, and what happens to a pending action when a job ends.
#include "support/document_fixture.h"

#include <QMediaPlayer>

#include <stdexcept>

namespace sonmill::testing {
namespace {

using Jobs = DocumentFixture;

TEST_F(Jobs, OpeningAFileAdoptsItsSnapshotAndListsIt) {
  const QString a = file("a.mp3");
  QSignalSpy busy(&doc(), &AudioDocument::busyChanged);
  open(a);
  EXPECT_EQ(doc().filePath(), a);
  EXPECT_EQ(doc().fileList(), QStringList{a});
  EXPECT_EQ(doc().status(), "Ready to edit.");
  EXPECT_TRUE(doc().error().isEmpty());
  EXPECT_FALSE(doc().busy());
  EXPECT_FALSE(doc().dirty());
  EXPECT_EQ(busy.count(), 2);
  EXPECT_EQ(doc().player()->source(), QUrl::fromLocalFile(a));
}

TEST_F(Jobs, OpenStatusNamesReadOnlyAndLegacySources) {
  const struct {
    QVariantMap extra;
    const char* status;
  } cases[] = {
      {{{"sourceReadOnly", true}}, "Metadata is read only. An unchanged Save Copy keeps exact tag bytes."},
      {{{"requiresConversion", true}}, "Original tag is read only. Review Compatibility before saving or editing."},
  };
  for (const auto& c : cases) {
    source = writableSource();
    source.insert(c.extra);
    document.reset();
    open(file("a.mp3"));
    EXPECT_EQ(doc().status(), c.status);
  }
}

TEST_F(Jobs, AFailedOpenKeepsThePreviousFileAndDropsTheAwaitedList) {
  const QString a = file("a.mp3"), b = file("b.mp3"), c = file("c.mp3");
  open(a);
  openFailure = "Could not read the audio file.";
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().requestFiles(urls({b, c}));
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(done.first().at(0).toString(), "open");
  EXPECT_FALSE(done.first().at(1).toBool());
  EXPECT_EQ(doc().status(), "Could not open the file.");
  EXPECT_EQ(doc().error(), "Could not read the audio file.");
  EXPECT_EQ(doc().filePath(), a);
  EXPECT_EQ(doc().fileList(), QStringList{a});
  // The next successful open is not handed the dropped list.
  openFailure.reset();
  open(c);
  EXPECT_EQ(doc().fileList(), QStringList{c});
}

TEST_F(Jobs, CancellingAnOpenKeepsThePreviousFile) {
  const QString a = file("a.mp3"), b = file("b.mp3");
  open(a);
  openGate = std::make_shared<Gate>();
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().requestFiles(urls({b}));
  EXPECT_TRUE(doc().busy());
  EXPECT_EQ(doc().status(), "Reading metadata and checking file identity…");
  doc().cancelOperation();
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(doc().status(), "Cancelled. Files were preserved.");
  EXPECT_EQ(doc().error(), "Cancelled.");
  EXPECT_EQ(doc().filePath(), a);
}

TEST_F(Jobs, CancelWithoutAJobChangesNothing) {
  QSignalSpy status(&doc(), &AudioDocument::statusChanged);
  doc().cancelOperation();
  EXPECT_EQ(status.count(), 0);
  EXPECT_EQ(doc().status(), "Open audio to get started.");
}

TEST_F(Jobs, AThrowingEngineStillEndsItsJobWithOneFailure) {
  engines.readMetadata = [](const QString&, const CancelFlagRef&) -> FileResult {
    throw std::runtime_error("broken");
  };
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().requestFiles(urls({file("a.mp3")}));
  ASSERT_TRUE(finished(done));
  EXPECT_FALSE(doc().busy());
  EXPECT_EQ(doc().status(), "Could not open the file.");
  EXPECT_FALSE(doc().error().isEmpty());
  EXPECT_FALSE(doc().loaded());
}

TEST_F(Jobs, TheDestructorWaitsForABlockedJob) {
  auto gate = std::make_shared<Gate>();
  std::atomic_bool bodyEnded{false};
  engines.readMetadata = [gate, &bodyEnded](const QString&, const CancelFlagRef& cancel) {
    gate->waitOrCancelled(cancel);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bodyEnded = true;
    return FileResult::failure(kCancelledMessage, true);
  };
  doc().requestFiles(urls({file("a.mp3")}));
  while (!gate->entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  document.reset();
  EXPECT_TRUE(bodyEnded);
}

TEST_F(Jobs, OnlyOneJobRunsAtATime) {
  openGate = std::make_shared<Gate>();
  doc().requestFiles(urls({file("a.mp3")}));
  EXPECT_FALSE(doc().startJob("structure-check", "Checking…", [](const CancelFlagRef&) { return FileResult{}; }));
  doc().requestFiles(urls({file("b.mp3")}));
  doc().navigateFiles(1);
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  openGate->open = true;
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(opens, 1);
}

// A job of any kind, run through the same frame the feature jobs use.
void runJob(AudioDocument& document, const QString& kind, const FileResult& result) {
  QSignalSpy done(&document, &AudioDocument::operationFinished);
  EXPECT_TRUE(document.startJob(kind, "Working…", [result](const CancelFlagRef&) { return result; }));
  EXPECT_TRUE(done.wait(5000));
}

TEST_F(Jobs, BackupPathFollowsEveryJobButChecksAndChapterCopies) {
  const QString a = file("a.mp3");
  open(a);
  FileResult write;
  write.ok = true;
  write.snapshot = snapshotFor(a, source);
  write.backupPath = folder.filePath("a.mp3.sonmill-backup-20260101-000000-000-abcdef12.bak");
  runJob(doc(), "write", write);
  EXPECT_EQ(doc().lastBackupPath(), write.backupPath);
  EXPECT_EQ(doc().status(), "Metadata written. Original backup: a.mp3.sonmill-backup-20260101-000000-000-abcdef12.bak");

  FileResult check;
  check.ok = true;
  check.structureReport = {{"status", "checks-passed"}};
  runJob(doc(), "structure-check", check);
  EXPECT_EQ(doc().lastBackupPath(), write.backupPath);
  EXPECT_EQ(doc().status(), "Structure check complete. Review its scope and findings.");
  check.outputPath = "/x/copy.m4a";
  runJob(doc(), "mp4-chapter-edit-copy", check);
  EXPECT_EQ(doc().lastBackupPath(), write.backupPath);
  EXPECT_EQ(doc().status(),
            "Edited MP4 chapter copy saved. The original file and its media bytes are unchanged: /x/copy.m4a");

  write.backupPath.clear();
  runJob(doc(), "write", write);
  EXPECT_TRUE(doc().lastBackupPath().isEmpty());
  EXPECT_EQ(doc().status(), "Metadata written to the current file.");
}

TEST_F(Jobs, AFailedWriteKeepsDraftsAndPointsThePlayerBackAtTheFile) {
  const QString a = file("a.mp3");
  open(a);
  ASSERT_TRUE(doc().setField("title", "Edited"));
  doc().loadPlaybackSource(folder.filePath("preview.wav"));
  EXPECT_TRUE(doc().processedPreview());
  runJob(doc(), "write", FileResult::failure("The current file changed since opening. Open it again before writing."));
  EXPECT_EQ(doc().drafts().value("title"), "Edited");
  EXPECT_EQ(doc().status(), "Could not write the file.");
  EXPECT_EQ(doc().error(), "The current file changed since opening. Open it again before writing.");
  EXPECT_FALSE(doc().processedPreview());
  EXPECT_EQ(doc().player()->source(), QUrl::fromLocalFile(a));
}

TEST_F(Jobs, OperationFinishedComesAfterTheStateAndBeforeThePendingAction) {
  const QString a = file("a.mp3");
  open(a);
  QStringList order;
  QObject::connect(&doc(), &AudioDocument::operationFinished, [&](const QString& kind) {
    order << "finished:" + kind + ":" + doc().status();
  });
  QObject::connect(&doc(), &AudioDocument::closeApproved, [&] { order << "closeApproved"; });
  openGate.reset();
  FileResult check;
  check.ok = true;
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  ASSERT_TRUE(doc().startJob("structure-check", "Checking…", [check](const CancelFlagRef&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return check;
  }));
  doc().requestClose();
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(order, (QStringList{"finished:structure-check:Structure check complete. Review its scope and findings.",
                                "closeApproved"}));
}

TEST_F(Jobs, APendingCloseSurvivesACancelAndIsDroppedByAFailure) {
  const QString a = file("a.mp3");
  open(a);
  for (const bool fail : {false, true}) {
    auto gate = std::make_shared<Gate>();
    QSignalSpy approved(&doc(), &AudioDocument::closeApproved);
    QSignalSpy cancelWork(&doc(), &AudioDocument::cancelPreparationWork);
    QSignalSpy done(&doc(), &AudioDocument::operationFinished);
    ASSERT_TRUE(doc().startJob("save", "Saving…", [gate, fail](const CancelFlagRef& cancel) {
      gate->waitOrCancelled(cancel);
      return fail ? FileResult::failure("Could not publish the copy. Choose a new writable filename.")
                  : FileResult::failure(kCancelledMessage, true);
    }));
    doc().requestClose();
    EXPECT_EQ(cancelWork.count(), 1);
    EXPECT_EQ(doc().pendingAction(), PendingAction::Close);
    ASSERT_TRUE(finished(done));
    EXPECT_EQ(approved.count(), fail ? 0 : 1) << "fail=" << fail;
    EXPECT_EQ(doc().pendingAction(), PendingAction::None);
  }
}

TEST_F(Jobs, ASuccessfulSaveContinuesAPendingOpen) {
  const QString a = file("a.mp3"), b = file("b.mp3"), copy = file("copy.mp3");
  open(a);
  doc().requestFiles(urls({a, b}), true);
  ASSERT_TRUE(doc().setField("title", "Edited"));
  QSignalSpy unsaved(&doc(), &AudioDocument::unsavedChanges);
  doc().selectFile(1);
  EXPECT_EQ(unsaved.count(), 1);
  QSignalSpy saveRequested(&doc(), &AudioDocument::saveCopyRequested);
  doc().resolvePending("save");
  EXPECT_EQ(saveRequested.count(), 1);
  EXPECT_EQ(doc().pendingAction(), PendingAction::Open);

  FileResult saved;
  saved.ok = true;
  saved.snapshot = snapshotFor(copy, source);
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  ASSERT_TRUE(doc().startJob("save", "Saving…", [saved](const CancelFlagRef&) { return saved; }));
  ASSERT_TRUE(done.wait(5000));
  while (doc().busy()) QCoreApplication::processEvents();  // the pending open
  EXPECT_EQ(doc().filePath(), b);
  EXPECT_EQ(doc().fileList(), (QStringList{copy, b}));
}

TEST_F(Jobs, ASavedCopyOverAListedNameLeavesOneEntry) {
  // The copy reuses the name of a listed file that was deleted meanwhile.
  const QString a = file("a.mp3"), b = file("b.mp3");
  open(a);
  doc().requestFiles(urls({a, b}), true);
  FileResult saved;
  saved.ok = true;
  saved.snapshot = snapshotFor(b, source);
  runJob(doc(), "save", saved);
  EXPECT_EQ(doc().fileList(), QStringList{b});
  EXPECT_EQ(doc().currentFileIndex(), 0);
  EXPECT_EQ(doc().status(), "Saved a new copy. The original was preserved.");
}

TEST_F(Jobs, ASavedCopyOverAListedNameLeavesOneEntryInAPendingOpenToo) {
  const QString a = file("a.mp3"), b = file("b.mp3"), c = file("c.mp3");
  open(a);
  doc().requestFiles(urls({a, b, c}), true);
  ASSERT_TRUE(doc().setField("title", "Edited"));
  doc().selectFile(2);
  ASSERT_EQ(doc().pendingAction(), PendingAction::Open);
  FileResult saved;
  saved.ok = true;
  saved.snapshot = snapshotFor(b, source);
  runJob(doc(), "save", saved);
  while (doc().busy()) QCoreApplication::processEvents();  // the pending open of c
  EXPECT_EQ(doc().filePath(), c);
  EXPECT_EQ(doc().fileList(), (QStringList{b, c}));
}

TEST_F(Jobs, ReviewKindsStoreTheirReportsAndStatus) {
  open(file("a.mp3"));
  const struct {
    const char* kind;
    QVariantMap review;
    const char* status;
  } cases[] = {
      {"compatibility", {{"ready", true}}, "Conversion ready for page review. Apply to draft when reviewed."},
      {"compatibility", {{"ready", false}}, "Choose how to handle each conversion issue."},
      {"secondary", {{"ready", true}}, "Review the resulting trailing values, then apply to draft."},
      {"secondary", {{"ready", false}}, "Resolve each ID3v1 limit explicitly, then review again."},
      {"dff-native", {{"ready", true}}, "Review native title and artist, then apply the choice to your draft."},
  };
  for (const auto& c : cases) {
    FileResult result;
    result.ok = true;
    result.review = c.review;
    runJob(doc(), c.kind, result);
    EXPECT_EQ(doc().status(), c.status) << c.kind;
  }
  FileResult lyrics;
  lyrics.ok = true;
  lyrics.lyricImport = {{"cues", QVariantList{}}};
  QSignalSpy lyricSpy(&doc(), &AudioDocument::lyricImportChanged);
  runJob(doc(), "lyrics-import", lyrics);
  EXPECT_EQ(lyricSpy.count(), 1);
  EXPECT_EQ(doc().status(), "Review LRC headers and timestamp offsets before adding lyrics.");
  lyrics.outputPath = "/x/a.lrc";
  runJob(doc(), "lyrics-export", lyrics);
  EXPECT_EQ(doc().status(), "Lyrics exported to /x/a.lrc");
}

TEST_F(Jobs, ArtworkImportAddsOrIsRefusedWithoutChangingTheDraft) {
  open(file("a.mp3"));
  FileResult picture;
  picture.ok = true;
  picture.item = {{"mime", "image/png"}, {"type", 3}, {"description", ""}, {"data", QByteArray(12, 'x').toBase64()}};
  runJob(doc(), "artwork-import", picture);
  EXPECT_EQ(doc().drafts().value("__artwork").toList().size(), 1);
  EXPECT_EQ(doc().status(), "Artwork added to the draft. Review before writing or saving.");

  picture.item.insert("data", QByteArray(16777216, 'x').toBase64());
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  ASSERT_TRUE(doc().startJob("artwork-import", "Checking artwork…", [picture](const CancelFlagRef&) { return picture; }));
  ASSERT_TRUE(done.wait(5000));
  EXPECT_FALSE(done.first().at(1).toBool());
  EXPECT_EQ(doc().status(), "Artwork draft exceeds 16 MiB; the added image was refused.");
  EXPECT_EQ(doc().drafts().value("__artwork").toList().size(), 1);
}

TEST_F(Jobs, BatchWriteReloadsOnlyTheCleanCurrentFile) {
  const QString a = file("a.mp3"), b = file("b.mp3");
  open(a);
  FileResult written;
  written.ok = true;
  written.backupPath = "/x/a.bak";
  written.snapshot = snapshotFor(b, source);
  doc().reloadAfterBatchWrite(written);
  EXPECT_EQ(doc().status(), "Ready to edit.");

  written.snapshot = snapshotFor(a, source);
  written.snapshot.fields.insert("title", "From batch");
  ASSERT_TRUE(doc().setField("title", "Mine"));
  doc().reloadAfterBatchWrite(written);
  EXPECT_EQ(doc().drafts().value("title"), "Mine");

  doc().revert();
  doc().reloadAfterBatchWrite(written);
  EXPECT_EQ(doc().drafts().value("title"), "From batch");
  EXPECT_EQ(doc().lastBackupPath(), "/x/a.bak");
  EXPECT_EQ(doc().status(), "Metadata written and verified by the batch editor.");
}

TEST_F(Jobs, RenamesUpdateTheListAndTheCurrentPath) {
  const QString a = file("a.mp3"), b = file("b.mp3");
  open(a);
  doc().requestFiles(urls({a, b}), true);
  ASSERT_TRUE(doc().setField("title", "Kept"));
  QSignalSpy documentSpy(&doc(), &AudioDocument::documentChanged);
  doc().reloadAfterRename({{b, b + ".renamed.mp3"}});
  EXPECT_EQ(doc().fileList(), (QStringList{a, b + ".renamed.mp3"}));
  EXPECT_EQ(documentSpy.count(), 0);
  doc().reloadAfterRename({{a, a + ".renamed.mp3"}});
  EXPECT_EQ(doc().filePath(), a + ".renamed.mp3");
  EXPECT_EQ(doc().currentFileIndex(), 0);
  EXPECT_EQ(doc().drafts().value("title"), "Kept");
  EXPECT_EQ(documentSpy.count(), 1);
  EXPECT_EQ(doc().status(), "File names updated. Metadata and audio bytes were not edited.");
}

TEST_F(Jobs, ExternalBusyBlocksAndItsEndContinuesThePendingAction) {
  const QString a = file("a.mp3"), b = file("b.mp3");
  open(a);
  doc().requestFiles(urls({a, b}), true);
  QSignalSpy busy(&doc(), &AudioDocument::busyChanged);
  doc().setBusy(true);
  doc().setBusy(true);
  EXPECT_EQ(busy.count(), 1);
  doc().selectFile(1);
  EXPECT_EQ(doc().pendingAction(), PendingAction::None);
  doc().requestClose();
  QSignalSpy approved(&doc(), &AudioDocument::closeApproved);
  doc().setBusy(false);
  EXPECT_EQ(approved.count(), 1);
}

}  // namespace
}  // namespace sonmill::testing
