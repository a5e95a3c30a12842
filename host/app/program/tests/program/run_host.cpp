#include "run_host.h"

#include <QDir>
#include <QProcess>

HostSandbox::HostSandbox() {
  for (const char* folder : {"home/.config", "home/.local/share", "runtime", "data"})
    QDir().mkpath(dir_.path() + "/" + folder);
  QFile::setPermissions(dir_.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment HostSandbox::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", dir_.path() + "/home");
  env.insert("XDG_CONFIG_HOME", dir_.path() + "/home/.config");
  env.insert("XDG_DATA_HOME", dir_.path() + "/home/.local/share");
  env.insert("XDG_RUNTIME_DIR", dir_.path() + "/runtime");
  env.insert("KOLO_UI_SMOKE_DATA_ROOT", dataRoot());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.remove("KOLO_SESSION_TRACE_STDOUT");
  env.remove("KOLO_SESSION_TRACE_STDOUT_ONLY");
  return env;
}

HostRun HostSandbox::run(const QStringList& arguments, int timeoutMs) const {
  QProcess process;
  process.setProcessEnvironment(environment());
  process.start(QStringLiteral(KOLO_KARAOKE_BIN), arguments);
  process.closeWriteChannel();
  HostRun result;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    result.crashed = true;
  }
  result.exitCode = process.exitCode();
  result.crashed = result.crashed || process.exitStatus() != QProcess::NormalExit;
  result.out = process.readAllStandardOutput();
  result.err = process.readAllStandardError();
  return result;
}
