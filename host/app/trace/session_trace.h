// The session trace: one compact JSON line per event in this run's session
// log, optionally copied to standard output. Nothing here reports a failure:
// a trace that cannot be written is lost and the caller carries on.
//
// The log's path is fixed by the first call, so nothing may trace before the
// organisation and application names are set.
#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QString>

// Writes one event; safe from any thread at any time.
void writeSessionTraceEvent(const QString& event, const QJsonObject& details = {});

// This run's session log, empty when there is no logs folder.
QString sessionTraceFilePath();

// "logs" under KOLO_UI_SMOKE_DATA_ROOT when set, else under the application-local
// data location; read afresh on every call and not created here.
QString sessionLogDirectory();

// A timed operation: "io.begin" when made, "io.end" with its duration and
// outcome when finished, or with "returned" when left without finishing.
class IoOperationTrace {
 public:
  explicit IoOperationTrace(const QString& operation);
  ~IoOperationTrace();
  IoOperationTrace(const IoOperationTrace&) = delete;
  IoOperationTrace& operator=(const IoOperationTrace&) = delete;

  qint64 id() const { return id_; }

  // Writes "io.end" once; "operation", "id", "durationMs" and "outcome"
  // replace keys of the same name in `details`.
  void finish(const QString& outcome, const QJsonObject& details = {});

 private:
  QString operation_;
  qint64 id_;
  QElapsedTimer clock_;
  bool finished_ = false;
};
