#include "trace_state.h"

#include "log_file.h"
#include "log_retention.h"
#include "private_folder.h"
#include "stdout_copy.h"
#include "trace_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace kolo::trace {

TraceState::TraceState(const QString& logsFolder, int copyFd, std::function<qint64()> elapsedMs)
    : elapsedMs_(std::move(elapsedMs)), copyFd_(copyFd) {
  clock_.start();
  if (!elapsedMs_) elapsedMs_ = [this] { return clock_.elapsed(); };
  ignoreBrokenPipes();
  if (!createLogFolder(logsFolder)) return;
  pruneSessionLogs(logsFolder);
  logPath_ = QDir(logsFolder).filePath(sessionLogName(QDateTime::currentDateTimeUtc(), QCoreApplication::applicationPid()));
  encodedLogPath_ = QFile::encodeName(logPath_);
}

void TraceState::write(const QString& event, const QJsonObject& details) {
  // Serialising the caller's part before taking the lock keeps other threads' waits short.
  const TraceEventText text = traceEventText(event, details, ::gettid());
  // Both variables are read at every event, so a run can switch the copy on.
  const bool copy = qEnvironmentVariableIsSet("KOLO_SESSION_TRACE_STDOUT");
  const bool toLog = !qEnvironmentVariableIsSet("KOLO_SESSION_TRACE_STDOUT_ONLY") && !encodedLogPath_.isEmpty();

  std::lock_guard lock(mutex_);
  const QByteArray line = sessionTraceLine(text, elapsedMs_(), ++sequence_, utcNow());
  if (line.size() > kMaxLineBytes) return;
  if (copy) copyLineWithoutBlocking(copyFd_, line);
  if (toLog) appendLogLine(encodedLogPath_, line);
}

const QByteArray& TraceState::utcNow() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now != utcMsecs_) {
    utcMsecs_ = now;
    utcText_ = traceUtcText(now);
  }
  return utcText_;
}

}  // namespace kolo::trace
