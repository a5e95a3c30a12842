// Which requested files join the list, and how the list and the pending open
// follow a request.
#include "support/document_fixture.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sonmill::testing {
namespace {

using FileList = DocumentFixture;

TEST_F(FileList, RefusedRequestsChangeNothing) {
  const QString a = file("a.mp3");
  open(a);
  const QString link = folder.filePath("link.mp3");
  ASSERT_TRUE(QFile::link(a, link));
  const QString fifo = folder.filePath("pipe.mp3");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString text = file("notes.txt");
  QVariantList tooMany;
  for (int i = 0; i < 1001; ++i) tooMany.append(QUrl::fromLocalFile(a));

  const struct {
    const char* name;
    QVariantList urls;
    const char* status;
    const char* error;
  } cases[] = {
      {"1,001 entries", tooMany, "Choose at most 1,000 audio files.", ""},
      {"symbolic link", urls({file("b.mp3"), link}), "Choose readable local audio files.",
       "The selection includes an unsupported, missing or symbolic-link file."},
      {"FIFO", urls({fifo}), "Choose readable local audio files.",
       "The selection includes an unsupported, missing or symbolic-link file."},
      {"missing", urls({folder.filePath("gone.mp3")}), "Choose readable local audio files.",
       "The selection includes an unsupported, missing or symbolic-link file."},
      {"unsupported suffix", urls({text}), "Choose readable local audio files.",
       "The selection includes an unsupported, missing or symbolic-link file."},
      {"non-file URL", {QUrl("https://example.com/a.mp3")}, "Choose readable local audio files.",
       "The selection includes an unsupported, missing or symbolic-link file."},
      {"plain text entry", {QString(a)}, "Choose readable local audio files.",
       "The selection includes an unsupported, missing or symbolic-link file."},
  };
  for (const auto& c : cases) {
    doc().requestFiles(c.urls);
    EXPECT_EQ(doc().status(), c.status) << c.name;
    EXPECT_EQ(doc().error(), c.error) << c.name;
    EXPECT_FALSE(doc().busy()) << c.name;
    EXPECT_EQ(doc().fileList(), QStringList{a}) << c.name;
    EXPECT_EQ(doc().pendingAction(), PendingAction::None) << c.name;
  }
}

// Root reads every file: the request is checked in a child that has become
// an unprivileged user.
TEST_F(FileList, AnUnreadableFileRefusesTheWholeRequest) {
  const QString readable = file("a.mp3");
  const QString locked = file("locked.mp3");
  ::chmod(folder.path().toLocal8Bit().constData(), 0755);
  ::chmod(readable.toLocal8Bit().constData(), 0644);
  ::chmod(locked.toLocal8Bit().constData(), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::getuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
      ::_exit(3);
    doc().requestFiles(urls({readable, locked}));
    const bool refused = doc().status() == "Choose readable local audio files." && !doc().busy();
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the request was not refused; 3: could not drop privileges";
}

TEST_F(FileList, DuplicatesAndAliasesAreListedOnce) {
  const QString a = file("a.mp3"), b = file("B.MP3");
  const QString alias = folder.path() + "/./a.mp3";
  open(a);
  doc().requestFiles(urls({a, alias, b, a}), true);
  EXPECT_EQ(doc().fileList(), (QStringList{a, b}));
  EXPECT_EQ(opens, 1) << "the current file is not reopened";
}

TEST_F(FileList, AppendingPastOneThousandIsRefusedUnlessTheFilesAreListed) {
  QStringList listed;
  for (int i = 0; i < 995; ++i) listed.append(file(QString("%1.mp3").arg(i)));
  open(listed.first());
  doc().requestFiles(urls(listed), true);
  ASSERT_EQ(doc().fileList().size(), 995);

  QStringList fresh;
  for (int i = 0; i < 10; ++i) fresh.append(file(QString("new%1.mp3").arg(i)));
  doc().requestFiles(urls(QStringList{listed.first()} + fresh), true);
  EXPECT_EQ(doc().status(), "The file list is limited to 1,000 audio files.");
  EXPECT_EQ(doc().fileList().size(), 995);

  doc().requestFiles(urls(QStringList{listed.first()} + listed.mid(1, 6) + fresh.mid(0, 4)), true);
  EXPECT_EQ(doc().fileList().size(), 999);
}

TEST_F(FileList, SelectionAndNavigationIgnoreImpossibleTargets) {
  const QString a = file("a.mp3"), b = file("b.mp3");
  open(a);
  doc().requestFiles(urls({a, b}), true);
  for (const int index : {-1, 0, 2}) doc().selectFile(index);
  doc().navigateFiles(-1);
  EXPECT_EQ(opens, 1);
  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().navigateFiles(1);
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(doc().filePath(), b);
  doc().navigateFiles(1);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(doc().files().value(1).toMap().value("name"), "b.mp3");
}

TEST_F(FileList, UnsavedDraftsParkTheOpenUntilDiscarded) {
  const QString a = file("a.mp3"), b = file("b.mp3");
  open(a);
  ASSERT_TRUE(doc().setField("title", "Edited"));
  QSignalSpy unsaved(&doc(), &AudioDocument::unsavedChanges);
  doc().requestFiles(urls({b}));
  EXPECT_EQ(unsaved.count(), 1);
  EXPECT_EQ(doc().pendingAction(), PendingAction::Open);
  EXPECT_EQ(opens, 1);

  QSignalSpy done(&doc(), &AudioDocument::operationFinished);
  doc().resolvePending("discard");
  ASSERT_TRUE(finished(done));
  EXPECT_EQ(doc().filePath(), b);
  EXPECT_EQ(doc().fileList(), QStringList{b});
}

TEST_F(FileList, PendingActionScenarios) {
  const QString a = file("a.mp3");
  open(a);
  QSignalSpy approved(&doc(), &AudioDocument::closeApproved);
  QSignalSpy external(&doc(), &AudioDocument::externalNavigationApproved);

  doc().setAudioEditsPending(true);
  doc().requestClose();
  EXPECT_EQ(approved.count(), 0);
  doc().resolvePending("cancel");
  EXPECT_EQ(doc().pendingAction(), PendingAction::None);
  doc().setAudioEditsPending(false);

  doc().setBusy(true);
  doc().requestExternalNavigation();
  doc().setBusy(false);
  EXPECT_EQ(external.count(), 0) << "a navigation asked while busy is not remembered";
  doc().requestExternalNavigation();
  EXPECT_EQ(external.count(), 1);

  ASSERT_TRUE(doc().setField("title", "Edited"));
  doc().requestClose();
  doc().cancelPending();
  doc().continuePending();
  EXPECT_EQ(approved.count(), 0);
  doc().requestClose();
  doc().resolvePending("discard");
  EXPECT_EQ(doc().status(), "Edits reverted.");
  EXPECT_EQ(approved.count(), 1);
}

}  // namespace
}  // namespace sonmill::testing
