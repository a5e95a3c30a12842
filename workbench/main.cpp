// Kolo Sonmill: a console data command, a vault mode, the identity migration
// alone, a scripted report run or the workbench window.
#include "commands/data_command.h"
#include "identity/legacy_identity.h"
#include "selfcheck/self_check.h"
#include "startup/command_line.h"
#include "startup/workbench_window.h"
#include "vault/session_vault_modes.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickStyle>
#include <QQuickWindow>

#include <memory>

namespace {

using sonmill::ReportRun;

void setIdentity() {
  QCoreApplication::setApplicationName(QString::fromLatin1(sonmill::kApplicationName));
  QCoreApplication::setOrganizationName(QString::fromLatin1(kolo::qtquick::kOrganizationName));
  QCoreApplication::setOrganizationDomain(kolo::qtquick::organizationDomain());
}

int runConsole(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  setIdentity();
  const auto result = kolo::qtquick::runDataCommand(argc, argv, sonmill::kToolName, sonmill::kVersion,
                                                    kolo::qtquick::RuntimeControlMembers::Omitted);
  return result.handled ? result.exitStatus : 2;
}

int runReport(QGuiApplication& app, sonmill::WorkbenchWindow& run, const sonmill::ReportChoice& choice,
              const QCommandLineParser& parser) {
  QQuickWindow& window = *run.window();
  const QString fixture = parser.value("smoke-fixture");
  const QString report = choice.reportPath;
  switch (choice.run) {
    case ReportRun::Analysis:
      return SelfCheck::runAnalysisReport(app, run.document(), window, fixture, report);
    case ReportRun::Rename:
      return SelfCheck::runRenameReport(app, run.document(), run.batch(), run.rename(), window, fixture, report);
    case ReportRun::Batch:
      return SelfCheck::runBatchReport(app, run.document(), run.batch(), window, fixture, report);
    case ReportRun::Bundle:
      return SelfCheck::runBundleReport(app, run.bundle(), window, report);
    case ReportRun::Chapter:
      return SelfCheck::runChapterReport(app, run.document(), window, fixture, report);
    case ReportRun::Lyrics:
      return SelfCheck::runLyricsReport(app, run.document(), window, fixture, report);
    case ReportRun::Rich:
      return SelfCheck::runRichReport(app, run.document(), window, fixture, report);
    case ReportRun::Format:
      return SelfCheck::runFormatReport(app, run.document(), window, parser.value("format-fixtures"), report);
    case ReportRun::Smoke:
      return SelfCheck::runSmokeReport(app, run.document(), window, fixture, report);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (sonmill::isConsoleCommand(argc, argv)) return runConsole(argc, argv);

  // Debian's Qt picks gstreamer otherwise.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  QGuiApplication app(argc, argv);
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/branding/Sonmill.png")));
  setIdentity();
  QCoreApplication::setApplicationVersion(QString::fromLatin1(sonmill::kVersion));

  const QStringList arguments = QCoreApplication::arguments();
  if (sonmill::hasVaultArgument(arguments)) {
    for (const auto& mode : {kolo::qtquick::runSessionVaultAction, kolo::qtquick::runSessionVaultWindow}) {
      const auto result = mode(arguments, true);
      if (result.handled) return result.exitStatus;
    }
  }

  QQuickStyle::setStyle(QStringLiteral("Fusion"));
  QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

  QCommandLineParser parser;
  sonmill::addWorkbenchOptions(parser);
  parser.process(app);
  const bool reportMode = sonmill::isReportMode(parser);

  QString error;
  if (!kolo::qtquick::migrateLegacyIdentity(kolo::qtquick::legacyOrganizationDomain(), reportMode, &error)) {
    qCritical("%s", error.toLocal8Bit().constData());
    return 2;
  }
  if (parser.isSet("migrate-calderine-identity")) {
    qInfo("Calderine identity migration complete.");
    return 0;
  }

  sonmill::WorkbenchWindow run(reportMode);
  QQuickWindow* window = run.load();
  if (!window) return 1;
  run.installHandTool(app);
  if (!reportMode) window->showMaximized();
  if (const auto choice = sonmill::chooseReportRun(parser)) return runReport(app, run, *choice, parser);
  run.scheduleFileHandOver(parser.positionalArguments());
  return QGuiApplication::exec();
}
