// The form of one session trace line and the limits the writer keeps.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace kolo::trace {

// A line longer than this, line feed included, is dropped everywhere
// (the pipe's atomic write size, so a copy on a pipe never blocks part-way).
inline constexpr qsizetype kMaxLineBytes = 4096;
// A log part that would grow past this is rotated first.
inline constexpr qint64 kMaxLogBytes = 262144;

// What the caller gives, serialised before the trace lock is taken.
struct TraceEventText {
  QByteArray event;    // a JSON string
  QByteArray details;  // a compact JSON object, keys ascending
  qint64 threadId = 0;
};

TraceEventText traceEventText(const QString& event, const QJsonObject& details, qint64 threadId);

// Compact JSON with the keys in ascending order ("details", "elapsedMs",
// "event", "sequence", "threadId", "utc"), then a line feed.
QByteArray sessionTraceLine(const TraceEventText& text, qint64 elapsedMs, quint64 sequence, const QByteArray& utc);

// ISO 8601 UTC with milliseconds and "Z", as the "utc" key holds it.
QByteArray traceUtcText(qint64 msecsSinceEpoch);

// "session-yyyyMMdd-HHmmss-zzz-<pid>.jsonl" for the given UTC time.
QString sessionLogName(const QDateTime& utc, qint64 processId);

}  // namespace kolo::trace
