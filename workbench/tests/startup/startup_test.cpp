// The command line's rules, and a window run that hands its files to the
// window's requestPaths as the program does.
#include "startup/command_line.h"
#include "startup/workbench_window.h"
#include "support/audio_fixtures.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace sonmill::testing {
namespace {

TEST(CommandLine, ConsoleWordsAreExactFirstArguments) {
  const struct {
    std::vector<const char*> argv;
    bool console;
  } cases[] = {{{"sonmill", "data"}, true},        {{"sonmill", "capabilities"}, true},
               {{"sonmill", "Data"}, false},       {{"sonmill", "DATA"}, false},
               {{"sonmill", "data2"}, false},      {{"sonmill", "a.mp3", "data"}, false},
               {{"sonmill"}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(isConsoleCommand(static_cast<int>(c.argv.size()), c.argv.data()), c.console) << c.argv.back();
  EXPECT_TRUE(hasVaultArgument({"/bin/x", "a", "--session-vault"}));
  EXPECT_TRUE(hasVaultArgument({"--session-vault-window"})) << "the program path counts too";
  EXPECT_FALSE(hasVaultArgument({"/bin/x", "--session-vault=x"}));
}

TEST(CommandLine, ReportRunsAndReportMode) {
  const struct {
    QStringList arguments;
    std::optional<ReportRun> run;
  } cases[] = {{{"x", "--smoke-report", "s", "--analysis-report", "a"}, ReportRun::Analysis},
               {{"x", "--smoke-report", "s", "--rich-report", "r"}, ReportRun::Rich},
               {{"x", "--format-report", "f", "--bundle-report", "b"}, ReportRun::Bundle},
               {{"x", "--smoke-fixture", "f.mp3", "a.mp3"}, std::nullopt},
               {{"x", "--format-fixtures", "folder"}, std::nullopt}};
  for (const auto& c : cases) {
    QCommandLineParser parser;
    addWorkbenchOptions(parser);
    ASSERT_TRUE(parser.parse(c.arguments)) << parser.errorText().toStdString();
    const auto choice = chooseReportRun(parser);
    EXPECT_EQ(choice.has_value(), c.run.has_value());
    EXPECT_EQ(isReportMode(parser), c.run.has_value());
    if (choice && c.run) {
      EXPECT_EQ(choice->run, *c.run);
    }
  }
  QCommandLineParser parser;
  addWorkbenchOptions(parser);
  EXPECT_FALSE(parser.parse({"x", "--analysis-report"})) << "a value option without its value";
}

TEST(CommandLine, FilesResolveAgainstTheWorkingDirectory) {
  const QVariantList urls = fileHandOverUrls({"a.mp3", "/abs/b.flac", "../c.mp3"}, "/work/dir");
  EXPECT_EQ(urls, (QVariantList{QUrl::fromLocalFile("/work/dir/a.mp3"), QUrl::fromLocalFile("/abs/b.flac"),
                                QUrl::fromLocalFile("/work/dir/../c.mp3")}));
}

// Warnings of the window's own QML (binding loops, reference or type errors).
QStringList windowWarnings;
void recordWindowWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && message.contains("KoloSonmill")) windowWarnings.append(message);
}

TEST(WindowRun, OpensTheFirstOfTheFilesGiven) {
  windowWarnings.clear();
  const QtMessageHandler previousHandler = qInstallMessageHandler(recordWindowWarnings);
  QTemporaryDir folder;
  ASSERT_TRUE(makeTone(folder.filePath("a.mp3")));
  ASSERT_TRUE(makeTone(folder.filePath("b.flac")));
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder.path());

  WorkbenchWindow run(false);
  QQuickWindow* window = run.load();
  ASSERT_TRUE(window);
  EXPECT_FALSE(window->property("smokeMode").toBool());
  EXPECT_EQ(window->property("document").value<QObject*>(), &run.document());
  run.installHandTool(*qApp);
  QSignalSpy done(&run.document(), &AudioDocument::operationFinished);
  run.scheduleFileHandOver({"a.mp3", "b.flac"});
  ASSERT_TRUE(done.wait(10000));
  QDir::setCurrent(previous);
  const QString a = QFileInfo(folder.filePath("a.mp3")).canonicalFilePath();
  EXPECT_EQ(run.document().filePath(), a) << run.document().error().toStdString();
  EXPECT_EQ(run.document().fileList(), (QStringList{a, QFileInfo(folder.filePath("b.flac")).canonicalFilePath()}));
  EXPECT_EQ(run.document().fields().value("title"), "Song");
  qInstallMessageHandler(previousHandler);
  EXPECT_TRUE(windowWarnings.isEmpty()) << windowWarnings.join('\n').toStdString();
}

TEST(WindowRun, AReportRunIsIsolated) {
  WorkbenchWindow run(true);
  QQuickWindow* window = run.load();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->property("smokeMode").toBool());
  run.document().setSetting("defaultVolume", 70);
  EXPECT_FALSE(QSettings().contains("guards/defaultVolume"));
}

}  // namespace
}  // namespace sonmill::testing
