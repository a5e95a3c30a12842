// The state behind the session trace: one per process in the program, one per
// case in the tests.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <mutex>
#include <unistd.h>

namespace kolo::trace {

class TraceState {
 public:
  // Opens the trace on `logsFolder` (no session log when it is empty or cannot
  // be created), pruning old logs there. `copyFd` receives the standard output
  // copy; `elapsedMs` replaces the monotonic clock in tests.
  explicit TraceState(const QString& logsFolder, int copyFd = STDOUT_FILENO,
                      std::function<qint64()> elapsedMs = {});
  TraceState(const TraceState&) = delete;
  TraceState& operator=(const TraceState&) = delete;

  QString logPath() const { return logPath_; }

  // One lock runs from numbering the line to closing the log, so lines stand
  // in sequence order and never interleave.
  void write(const QString& event, const QJsonObject& details);

 private:
  // The "utc" text, formatted again only when the millisecond changes.
  const QByteArray& utcNow();

  std::mutex mutex_;
  QElapsedTimer clock_;
  std::function<qint64()> elapsedMs_;
  QString logPath_;
  QByteArray encodedLogPath_;
  quint64 sequence_ = 0;
  qint64 utcMsecs_ = -1;
  QByteArray utcText_;
  int copyFd_;
};

}  // namespace kolo::trace
