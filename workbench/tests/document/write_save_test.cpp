// Writing into the current file and saving a new copy: what the engines are
// given, what their results do to the document, and the names proposed.
#include "support/engine_fixture.h"

#include <QMediaPlayer>
#include <QSettings>

namespace sonmill::testing {
namespace {

class WriteSave : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    source.remove("multiple");
  }

  void openSong() {
    song = file("song.mp3");
    open(song);
    doc().setSetting("confirmWrite", false);
  }

  // A write or save that reloads `path` with the drafts it was given.
  void answerWith(const QString& kind, const QString& path, const QString& backup = {}) {
    replies[kind] = okWith([this, path, backup](FileResult& r) {
      r.snapshot = snapshotFor(path, source);
      r.snapshot.fields.insert("title", "Written");
      r.backupPath = backup;
    });
  }

  QString song;
};

TEST_F(WriteSave, AWriteHandsOverTheSettingsAndReleasesThePlayer) {
  openSong();
  doc().setSetting("preserveModifiedTime", true);
  doc().setSetting("verifyAfterWrite", false);
  ASSERT_TRUE(doc().setField("title", "Written"));
  answerWith("write", song, folder.filePath("song.mp3.sonmill-backup-20260101-000000-000-0a1b2c3d.bak"));
  jobGate = std::make_shared<Gate>();
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().requestWriteMetadata();
  ASSERT_TRUE(doc().busy());
  EXPECT_EQ(doc().status(), "Preparing a protected metadata write…");
  EXPECT_TRUE(doc().player()->source().isEmpty()) << "the file is not held open while it is replaced";
  doc().confirmWriteMetadata();  // a second confirm while busy starts nothing
  jobGate->open = true;
  ASSERT_TRUE(finished(done));
  ASSERT_EQ(calls.size(), 1);
  const WriteOptions& options = calls.first().options;
  EXPECT_TRUE(options.backupBeforeWrite);
  EXPECT_TRUE(options.preserveModifiedTime);
  EXPECT_FALSE(options.verifyAfterWrite);
  EXPECT_TRUE(options.preventEmptyWrite);
  EXPECT_EQ(calls.first().snapshot.path, song);
  EXPECT_EQ(doc().status(), "Metadata written. Original backup: song.mp3.sonmill-backup-20260101-000000-000-0a1b2c3d.bak");
  EXPECT_FALSE(doc().dirty());
  EXPECT_EQ(doc().player()->source(), QUrl::fromLocalFile(song));

  ASSERT_TRUE(doc().setField("album", "Next"));
  answerWith("write", song);
  runs([&] { doc().requestWriteMetadata(); });
  EXPECT_EQ(doc().status(), "Metadata written to the current file.");
  EXPECT_TRUE(doc().lastBackupPath().isEmpty());
}

TEST_F(WriteSave, ACancelledOrFailedWriteKeepsTheDraftsAndPlaysTheFileAgain) {
  openSong();
  ASSERT_TRUE(doc().setField("title", "Kept"));
  const QString backup = folder.filePath("song.mp3.sonmill-backup-x.bak");
  FileResult cancelled = FileResult::failure("Cancelled before replacement. Any completed backup was retained.", true);
  cancelled.backupPath = backup;
  replies["write"] = cancelled;
  runs([&] { doc().requestWriteMetadata(); });
  EXPECT_EQ(doc().status(), "Cancelled. Files were preserved.");
  EXPECT_EQ(doc().error(), "Cancelled before replacement. Any completed backup was retained.");
  EXPECT_EQ(doc().lastBackupPath(), backup);
  EXPECT_EQ(doc().drafts().value("title"), "Kept");
  EXPECT_EQ(doc().player()->source(), QUrl::fromLocalFile(song));

  replies["write"] = FileResult::failure("The current file changed since opening. Open it again before writing.");
  runs([&] { doc().requestWriteMetadata(); });
  EXPECT_EQ(doc().status(), "Could not write the file.");
  EXPECT_EQ(doc().error(), "The current file changed since opening. Open it again before writing.");
  EXPECT_TRUE(doc().dirty());
  EXPECT_EQ(doc().player()->source(), QUrl::fromLocalFile(song));
}

TEST_F(WriteSave, ASavedCopyBecomesTheFileTheNextWriteGoesTo) {
  openSong();
  EXPECT_FALSE(runs([&] { doc().saveCopy(QUrl("https://example.com/copy.mp3")); }));
  EXPECT_EQ(doc().status(), "Choose a local destination.");

  const QString copy = folder.filePath("copy.mp3");
  answerWith("save", copy);
  ASSERT_TRUE(runs([&] { doc().saveCopy(QUrl::fromLocalFile(copy)); })) << "an unchanged copy is allowed";
  EXPECT_EQ(calls.last().text, copy);
  EXPECT_EQ(doc().status(), "Saved a new copy. The original was preserved.");
  EXPECT_EQ(doc().filePath(), copy);
  EXPECT_EQ(doc().fileList(), QStringList{copy});

  ASSERT_TRUE(doc().setField("album", "x"));
  answerWith("write", copy);
  runs([&] { doc().requestWriteMetadata(); });
  EXPECT_EQ(calls.last().snapshot.path, copy);
}

TEST_F(WriteSave, SuggestedCopiesCountUpPastTakenNames) {
  openSong();
  EXPECT_EQ(doc().suggestedCopyUrl(), QUrl::fromLocalFile(folder.filePath("song - edited.mp3")));
  file("song - edited.mp3");
  EXPECT_EQ(doc().suggestedCopyUrl(), QUrl::fromLocalFile(folder.filePath("song - edited 2.mp3")));
  file("song - edited 2.mp3");
  EXPECT_EQ(doc().suggestedCopyUrl(), QUrl::fromLocalFile(folder.filePath("song - edited 3.mp3")));
}

TEST_F(WriteSave, SaveAsRemembersTheTemplateAndKeepsTheListBounded) {
  QSettings().clear();
  QStringList stored;
  for (int i = 0; i < 20; ++i) stored.append(QString("%t %1").arg(i));
  QSettings().setValue("filename/customFormats", stored);
  song = file("song.mp3");
  document = std::make_unique<AudioDocument>(nullptr, true, engines);
  open(song);
  ASSERT_EQ(doc().filenameFormats().size(), 28);

  doc().setFilenameFormat("%t (%a)");
  QSignalSpy asked(&doc(), &AudioDocument::saveFilenameAsRequested);
  doc().requestSaveFilenameAs();
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.first().first().toUrl(), QUrl::fromLocalFile(folder.filePath("Song (A).mp3")));
  const QSettings store;
  EXPECT_EQ(store.value("filename/format").toString(), "%t (%a)");
  const QStringList remembered = store.value("filename/customFormats").toStringList();
  ASSERT_EQ(remembered.size(), 20);
  EXPECT_EQ(remembered.first(), "%t (%a)");
  EXPECT_EQ(remembered.last(), "%t 18");
  const QStringList listed = doc().filenameFormats();
  ASSERT_EQ(listed.size(), 28);
  EXPECT_EQ(listed.at(8), "%t 1") << "the oldest remembered template left";
  EXPECT_EQ(listed.last(), "%t (%a)");
}

TEST_F(WriteSave, SaveAsWithoutSettingsStoresNothing) {
  QSettings().clear();
  openSong();
  const QStringList before = doc().filenameFormats();
  doc().setFilenameFormat("%t (%a)");
  QSignalSpy asked(&doc(), &AudioDocument::saveFilenameAsRequested);
  doc().requestSaveFilenameAs();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(doc().filenameFormats(), before);
  EXPECT_FALSE(QSettings().contains("filename/format"));

  doc().setFilenameFormat("");
  doc().requestSaveFilenameAs();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(doc().status(), "Check the filename format.");
  EXPECT_FALSE(doc().error().isEmpty());
}

}  // namespace
}  // namespace sonmill::testing
