#include "session_trace.h"

#include "trace_state.h"

#include <QDir>
#include <QStandardPaths>

#include <atomic>

namespace {

// Never destroyed: threads that are still running while the process exits may
// still trace.
kolo::trace::TraceState& traceState() {
  static auto* state = new kolo::trace::TraceState(sessionLogDirectory());
  return *state;
}

std::atomic<qint64> lastOperationId{0};

}  // namespace

void writeSessionTraceEvent(const QString& event, const QJsonObject& details) { traceState().write(event, details); }

QString sessionTraceFilePath() { return traceState().logPath(); }

QString sessionLogDirectory() {
  QString base = qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT");
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("logs"));
}

IoOperationTrace::IoOperationTrace(const QString& operation)
    : operation_(operation), id_(lastOperationId.fetch_add(1, std::memory_order_relaxed) + 1) {
  clock_.start();
  writeSessionTraceEvent(QStringLiteral("io.begin"), {{"id", id_}, {"operation", operation_}});
}

IoOperationTrace::~IoOperationTrace() { finish(QStringLiteral("returned")); }

void IoOperationTrace::finish(const QString& outcome, const QJsonObject& details) {
  if (finished_) return;
  finished_ = true;
  QJsonObject end = details;
  end.insert(QStringLiteral("operation"), operation_);
  end.insert(QStringLiteral("id"), id_);
  end.insert(QStringLiteral("durationMs"), clock_.elapsed());
  end.insert(QStringLiteral("outcome"), outcome);
  writeSessionTraceEvent(QStringLiteral("io.end"), end);
}
