#include "testing/child_run.h"

#include <QCoreApplication>
#include <QProcess>

ChildRun rerunInChild(const QString& filter, const QProcessEnvironment& extra, const QStringList& wrapper,
                      int timeoutMs) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(extra);
  environment.insert(QStringLiteral("KOLO_TEST_CHILD"), QStringLiteral("1"));
  QStringList command = wrapper;
  command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + filter;

  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(command.takeFirst(), command);
  ChildRun run;
  if (!child.waitForFinished(timeoutMs)) {
    child.kill();
    child.waitForFinished();
    run.output = QStringLiteral("child did not finish in time\n");
  }
  run.output += QString::fromLocal8Bit(child.readAll());
  run.passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
               !run.output.contains(QLatin1String("[  SKIPPED ]")) &&
               run.output.contains(QLatin1String("[  PASSED  ]")) &&
               !run.output.contains(QLatin1String("[  PASSED  ] 0 tests"));
  return run;
}
