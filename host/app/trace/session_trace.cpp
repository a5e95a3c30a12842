#include "session_trace.h"

#include "trace_state.h"

#include <QDir>
#include <QStandardPaths>

#include <atomic>

namespace {

kolo::trace::TraceState& traceState() {
  static kolo::trace::TraceState state(sessionLogDirectory());
  return state;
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
