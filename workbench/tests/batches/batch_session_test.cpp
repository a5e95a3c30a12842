// The batch editor's session over a document of real MP3 files: the
// selection, the guarded review and write, and what drops a review.
#include "support/document_fixture.h"
#include "support/media_fixtures.h"

#include "staging_folders.h"

#include "batch/batch_session.h"
#include "worker/read_metadata.h"

namespace sonmill::testing {
namespace {

class BatchSessionTest : public DocumentFixture {
 protected:
  // `count` real MP3s loaded in the document; the open engine is fake.
  QStringList load(int count) {
    QStringList paths;
    for (int at = 0; at < count; ++at) {
      const QString path = folder.filePath(QString("%1.mp3").arg(at));
      EXPECT_TRUE(makeEncodedTone(path, {}, "Old"));
      paths.append(QFileInfo(path).canonicalFilePath());
    }
    QSignalSpy done(&doc(), &AudioDocument::operationFinished);
    doc().requestFiles(urls(paths));
    EXPECT_TRUE(finished(done));
    session = std::make_unique<BatchSession>(doc());
    return paths;
  }

  // Runs one session job to its end; its (kind, succeeded).
  QVariantList run(const std::function<void()>& start) {
    QSignalSpy done(session.get(), &BatchSession::operationFinished);
    start();
    if (!finished(done)) return {};
    return done.first();
  }

  void TearDown() override {
    session.reset();
    DocumentFixture::TearDown();
  }

  static QVariantMap genre(const QString& value) { return {{"genre", QVariantMap{{"action", "set"}, {"value", value}}}}; }
  std::unique_ptr<BatchSession> session;
};

TEST_F(BatchSessionTest, PlainToggleAndRangeSelectionsFollowTheAnchor) {
  const QStringList paths = load(8);
  const struct {
    int index;
    bool toggle;
    bool range;
    QList<int> selected;
    int anchor;
  } steps[] = {
      {1, false, true, {1}, 1},           // no anchor yet: a plain selection
      {3, false, false, {3}, 3},
      {1, false, true, {1, 2, 3}, 3},     // index order, anchor stays
      {2, false, false, {2}, 2},
      {5, true, false, {2, 5}, 5},
      {7, true, true, {2, 5, 6, 7}, 5},   // toggle keeps the earlier selection
      {5, true, false, {2, 6, 7}, 5},     // toggling a selected file drops it
      {9, false, false, {2, 6, 7}, 5},    // outside the list: nothing
  };
  for (const auto& step : steps) {
    session->select(step.index, step.toggle, step.range);
    QStringList expected;
    for (int at : step.selected) expected.append(paths[at]);
    EXPECT_EQ(session->selectedPaths(), expected) << "select " << step.index;
    EXPECT_EQ(session->anchor(), step.anchor) << "select " << step.index;
  }
  session->selectAll();
  EXPECT_EQ(session->selectedPaths(), paths);
  EXPECT_EQ(session->anchor(), 0);
}

TEST_F(BatchSessionTest, AReviewedBatchIsConfirmedWrittenAndCannotBeWrittenTwice) {
  const QStringList paths = load(2);
  EXPECT_EQ(run([&] { session->review(true, genre("Pop")); }), QVariantList({"review", true}));
  EXPECT_TRUE(session->reviewed());
  EXPECT_EQ(session->readyCount(), 2);
  EXPECT_EQ(session->status(), "2 file(s) ready. Review each file before applying.");
  EXPECT_FALSE(doc().busy());

  session->requestApply();
  EXPECT_TRUE(session->confirmationPending()) << "confirmation is on by default";
  session->cancelConfirmation();
  EXPECT_FALSE(session->confirmationPending());
  EXPECT_EQ(run([&] { session->confirmApply(); }), QVariantList({"write", true}));
  EXPECT_EQ(session->rows().first().toMap().value("status"), "Written");
  EXPECT_EQ(session->status(),
            "Batch finished. Check each file’s result; earlier writes are retained if later files fail.");
  EXPECT_FALSE(session->reviewed());
  EXPECT_EQ(session->readyCount(), 0);
  EXPECT_EQ(readMetadata(paths[1], nullptr).snapshot.fields.value("genre"), "Pop");

  QSignalSpy started(session.get(), &BatchSession::changed);
  session->requestApply();
  session->confirmApply();
  EXPECT_EQ(started.count(), 0) << "a finished apply is never applied again";
}

TEST_F(BatchSessionTest, WithoutConfirmationRequestApplyWritesAtOnce) {
  load(1);
  doc().setSetting("confirmBatchWrite", false);
  run([&] { session->review(true, genre("Pop")); });
  EXPECT_EQ(run([&] { session->requestApply(); }), QVariantList({"write", true}));
}

TEST_F(BatchSessionTest, AllBlockedIsAReviewThatCannotBeApplied) {
  load(1);
  const QVariantMap same{{"title", QVariantMap{{"action", "set"}, {"value", "Old"}}}};
  EXPECT_EQ(run([&] { session->review(true, same); }), QVariantList({"review", true}));
  EXPECT_TRUE(session->reviewed());
  EXPECT_EQ(session->status(), "0 file(s) ready. Review each file before applying.");
  QSignalSpy changed(session.get(), &BatchSession::changed);
  session->requestApply();
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(BatchSessionTest, ADraftBlocksTheReviewAndLaterChangesDropIt) {
  const QStringList paths = load(2);
  session->selectAll();
  run([&] { session->review(false, genre("Pop")); });
  ASSERT_EQ(session->readyCount(), 2);

  doc().setSetting("verifyAfterWrite", false);
  EXPECT_TRUE(session->rows().isEmpty()) << "a settings change drops the review";
  EXPECT_EQ(session->selectedPaths(), paths) << "the selection stays";

  run([&] { session->review(false, genre("Pop")); });
  ASSERT_EQ(session->readyCount(), 2);
  session->remapPaths({{paths[0], paths[0] + ".moved.mp3"}});
  EXPECT_EQ(session->selectedPaths(), QStringList({paths[0] + ".moved.mp3", paths[1]}));
  EXPECT_EQ(session->readyCount(), 0);

  ASSERT_TRUE(doc().setField("title", "Draft"));
  QSignalSpy finishedSpy(session.get(), &BatchSession::operationFinished);
  session->review(true, genre("Pop"));
  EXPECT_EQ(session->status(),
            "Save or revert the current metadata draft before batch editing. Your draft is preserved.");
  EXPECT_FALSE(session->busy());
  EXPECT_EQ(doc().fields().value("title"), "Draft");
  EXPECT_FALSE(finishedSpy.wait(200));
}

TEST_F(BatchSessionTest, ARunningReviewKeepsTheDocumentBusyAndIsCancelledByIt) {
  const QStringList paths = load(3);
  QSignalSpy done(session.get(), &BatchSession::operationFinished);
  session->review(true, genre("Pop"));
  EXPECT_TRUE(session->busy());
  EXPECT_TRUE(doc().busy());
  session->invalidate();
  session->select(0);
  EXPECT_TRUE(session->selectedPaths().isEmpty()) << "no selection while busy";
  emit doc().cancelPreparationWork();
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(done.first(), QVariantList({"review", false}));
  EXPECT_EQ(session->status(), "Batch review cancelled. No files were written.");
  EXPECT_FALSE(session->reviewed());
  EXPECT_FALSE(doc().busy());
}

TEST_F(BatchSessionTest, DestroyingASessionWaitsForItsJob) {
  load(3);
  const OwnTemporaryLocation temporaryLocation;
  session->review(true, genre("Pop"));
  session.reset();
  EXPECT_TRUE(temporaryLocation.stagingFolders().isEmpty()) << "the review had ended and removed its folder";
  doc().setBusy(false);
}

}  // namespace
}  // namespace sonmill::testing
