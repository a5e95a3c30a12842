#include "inspection/tool_runner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace sonmill {

QString findInspectionTool(const QString& name) {
  const QString path = QString::fromLocal8Bit(qgetenv("PATH"));
  for (const QString& entry : path.split(QLatin1Char(':'))) {
    if (entry.isEmpty() || !QDir::isAbsolutePath(entry)) continue;
    const QFileInfo candidate(QDir(entry).filePath(name));
    if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
  }
  return {};
}

ToolRun runInspectionTool(const QString& program, const QStringList& arguments, const ToolBounds& bounds,
                          const CancelFlagRef& cancel) {
  ToolRun run;
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(bounds.startMs)) {
    process.kill();
    process.waitForFinished(bounds.killWaitMs);
    return run;
  }
  run.started = true;
  QElapsedTimer clock;
  clock.start();
  while (process.state() != QProcess::NotRunning) {
    process.waitForFinished(bounds.sliceMs);
    run.output += process.readAllStandardOutput();
    run.error += process.readAllStandardError();
    if (process.state() == QProcess::NotRunning) break;
    run.cancelled = cancelRequested(cancel);
    if (run.cancelled || clock.elapsed() > bounds.timeLimitMs || run.output.size() > bounds.outputCap ||
        run.error.size() > bounds.errorCap) {
      run.bounded = true;
      process.kill();
      process.waitForFinished(bounds.killWaitMs);
      return run;
    }
  }
  run.output += process.readAllStandardOutput();
  run.error += process.readAllStandardError();
  // Output that arrived with the exit still counts against the caps.
  if (run.output.size() > bounds.outputCap || run.error.size() > bounds.errorCap) {
    run.bounded = true;
    return run;
  }
  run.normalExit = process.exitStatus() == QProcess::NormalExit;
  run.exitCode = process.exitCode();
  return run;
}

}  // namespace sonmill
