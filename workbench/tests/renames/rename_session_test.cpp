// The rename session over a document of real MP3 files: scopes, the draft
// guard, confirmation, the undo journal, and the path updates after an apply.
#include "support/document_fixture.h"
#include "support/media_fixtures.h"

#include "batch/batch_session.h"
#include "rename/rename_session.h"

namespace sonmill::testing {
namespace {

class RenameSessionTest : public DocumentFixture {
 protected:
  // MP3s titled by `titles`, loaded in the document; the open engine is fake.
  QStringList load(const QStringList& titles) {
    QStringList paths;
    for (int at = 0; at < titles.size(); ++at) {
      const QString path = folder.filePath(QString("f%1.mp3").arg(at));
      EXPECT_TRUE(makeEncodedTone(path, {}, titles[at]));
      paths.append(QFileInfo(path).canonicalFilePath());
    }
    QSignalSpy done(&doc(), &AudioDocument::operationFinished);
    doc().requestFiles(urls(paths));
    EXPECT_TRUE(finished(done));
    batch = std::make_unique<BatchSession>(doc());
    session = std::make_unique<RenameSession>(doc(), *batch);
    return paths;
  }

  QVariantList run(const std::function<void()>& start) {
    QSignalSpy done(session.get(), &RenameSession::operationFinished);
    start();
    if (!finished(done)) return {};
    return done.first();
  }

  QStringList rowValues(const QString& key) const {
    QStringList values;
    for (const QVariant& row : session->rows()) values.append(row.toMap().value(key).toString());
    return values;
  }

  void TearDown() override {
    session.reset();
    batch.reset();
    DocumentFixture::TearDown();
  }

  const QVariantMap byTitle{{"template", "%t"}};
  std::unique_ptr<BatchSession> batch;
  std::unique_ptr<RenameSession> session;
};

TEST_F(RenameSessionTest, ScopesPickTheCurrentTheSelectedOrEveryFileInListOrder) {
  const QStringList paths = load({"A", "B", "C"});
  batch->select(2);
  batch->select(0, true);
  EXPECT_EQ(run([&] { session->review(1, byTitle); }), QVariantList({"review", true}));
  EXPECT_EQ(rowValues("source"), QStringList({paths[0], paths[2]}));
  EXPECT_EQ(session->status(), "2 file(s) ready. Check the before/after names before applying.");
  EXPECT_TRUE(session->reviewed());

  run([&] { session->review(0, byTitle); });
  EXPECT_EQ(rowValues("source"), QStringList{doc().filePath()});
  run([&] { session->review(2, byTitle); });
  EXPECT_EQ(session->readyCount(), 3);
  EXPECT_EQ(run([&] { session->review(7, byTitle); }), QVariantList({"review", false}));
  EXPECT_EQ(session->status(), "Choose between 1 and 128 audio files.");
  EXPECT_FALSE(session->reviewed());
}

TEST_F(RenameSessionTest, AnApplyRenamesUpdatesTheDocumentAndSelectionAndCanBeUndone) {
  const QStringList paths = load({"A", "B"});
  batch->selectAll();
  run([&] { session->review(2, byTitle); });
  session->requestApply();
  EXPECT_TRUE(session->confirmationPending()) << "confirmation is on by default";
  EXPECT_EQ(run([&] { session->confirmApply(); }), QVariantList({"apply", true}));
  const QString a = folder.filePath("A.mp3");
  const QString b = folder.filePath("B.mp3");
  EXPECT_EQ(rowValues("status"), QStringList({"Renamed", "Renamed"}));
  EXPECT_EQ(session->status(),
            "Finished. Check each result; completed renames remain if another file fails or work is cancelled.");
  EXPECT_FALSE(session->reviewed());
  EXPECT_EQ(session->readyCount(), 0);
  EXPECT_TRUE(session->canUndo());
  EXPECT_EQ(doc().fileList(), QStringList({a, b}));
  EXPECT_EQ(doc().filePath(), a);
  EXPECT_EQ(batch->selectedPaths(), QStringList({a, b}));
  EXPECT_FALSE(doc().busy());

  // One file cannot go back: undo keeps only it in the journal.
  ASSERT_TRUE(writeBytes(paths[1], "someone else's"));
  EXPECT_EQ(run([&] { session->reviewUndo(); }), QVariantList({"review", true}));
  EXPECT_TRUE(session->undoing());
  EXPECT_EQ(rowValues("status"), QStringList({"Blocked", "Ready"}));
  doc().setSetting("confirmRename", false);
  EXPECT_TRUE(session->rows().isEmpty()) << "a settings change drops the rows";
  run([&] { session->reviewUndo(); });
  EXPECT_EQ(run([&] { session->requestApply(); }), QVariantList({"apply", true}));
  EXPECT_TRUE(QFileInfo::exists(paths[0]));
  EXPECT_TRUE(session->canUndo());
  ASSERT_EQ(session->undoJournal().size(), 1);
  EXPECT_EQ(session->undoJournal().first().pairs.first().to, b);

  QFile::remove(paths[1]);
  run([&] { session->reviewUndo(); });
  run([&] { session->requestApply(); });
  EXPECT_FALSE(session->canUndo());
  EXPECT_TRUE(QFileInfo::exists(paths[1]));
}

TEST_F(RenameSessionTest, AnApplyThatRenamesNothingKeepsTheEarlierJournal) {
  const QStringList paths = load({"A", "B"});
  doc().setSetting("confirmRename", false);
  run([&] { session->review(0, byTitle); });
  run([&] { session->requestApply(); });
  ASSERT_TRUE(session->canUndo());
  run([&] { session->review(2, byTitle); });
  ASSERT_EQ(session->readyCount(), 1);
  QFile::remove(paths[1]);
  run([&] { session->requestApply(); });
  EXPECT_EQ(rowValues("status"), QStringList({"Unchanged", "Failed"}));
  ASSERT_EQ(session->undoJournal().size(), 1);
  EXPECT_EQ(session->undoJournal().first().pairs.first().from, paths[0]);
}

TEST_F(RenameSessionTest, AnUnsavedDraftBlocksEveryStartAndKeepsTheDraft) {
  load({"A"});
  run([&] { session->review(0, byTitle); });
  ASSERT_TRUE(session->reviewed());
  ASSERT_TRUE(doc().setField("title", "Draft"));
  EXPECT_TRUE(session->rows().isEmpty()) << "a draft drops the review";
  const QString sentence = "Save or revert the current Meta draft before renaming. Your draft is preserved.";
  for (const auto& start : std::vector<std::function<void()>>{[&] { session->review(0, byTitle); },
                                                              [&] { session->reviewUndo(); },
                                                              [&] { session->requestApply(); },
                                                              [&] { session->confirmApply(); }}) {
    session->invalidate();
    start();
    EXPECT_FALSE(session->busy());
  }
  session->review(0, byTitle);
  EXPECT_EQ(session->status(), sentence);
  EXPECT_EQ(doc().fields().value("title"), "Draft");
}

TEST_F(RenameSessionTest, ABusyDocumentRefusesSilentlyAndCancellingEndsTheReview) {
  load({"A", "B", "C"});
  doc().setBusy(true);
  session->review(2, byTitle);
  EXPECT_FALSE(session->busy());
  EXPECT_TRUE(session->status().isEmpty());
  doc().setBusy(false);

  QSignalSpy done(session.get(), &RenameSession::operationFinished);
  session->review(2, byTitle);
  session->invalidate();
  EXPECT_TRUE(session->busy()) << "invalidate waits while busy";
  emit doc().cancelPreparationWork();
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(done.first(), QVariantList({"review", false}));
  EXPECT_EQ(session->status(), "Preview cancelled. No files renamed.");
}

}  // namespace
}  // namespace sonmill::testing
