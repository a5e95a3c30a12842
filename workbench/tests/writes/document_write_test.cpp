// The document writing a real MP3 through the workbench's own engines.
#include "write_fixture.h"

#include "document/audio_document.h"
#include "document/document_engines.h"

#include <QSignalSpy>
#include <QUrl>

namespace sonmill::testing {
namespace {

class DocumentWrite : public WriteFixture {};

TEST_F(DocumentWrite, ATitleWriteReportsTheBackupThatEqualsTheOriginal) {
  const QString song = tone("a.mp3");
  const QByteArray original = fileBytes(song);
  AudioDocument document(nullptr, false, sonmillEngines());
  QSignalSpy finished(&document, &AudioDocument::operationFinished);
  document.requestFiles({QUrl::fromLocalFile(song)});
  ASSERT_TRUE(finished.wait(30000));
  ASSERT_TRUE(finished.last().at(1).toBool()) << document.status().toStdString();

  QObject::connect(&document, &AudioDocument::writeConfirmationRequested, &document,
                   [&document] { document.confirmWriteMetadata(); });
  ASSERT_TRUE(document.setField("title", "New"));
  finished.clear();
  document.requestWriteMetadata();
  ASSERT_TRUE(finished.wait(30000));
  ASSERT_TRUE(finished.last().at(1).toBool()) << document.status().toStdString();
  const QString backup = document.lastBackupPath();
  EXPECT_EQ(document.status(), "Metadata written. Original backup: " + QFileInfo(backup).fileName());
  EXPECT_EQ(fileBytes(backup), original);
  EXPECT_EQ(open(song).fields.value("title"), "New");
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

}  // namespace
}  // namespace sonmill::testing
