#include "trace_line.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kolo::trace {

TraceEventText traceEventText(const QString& event, const QJsonObject& details, qint64 threadId) {
  // Qt escapes the name as the element of a one-element array: strip "[" and "]".
  const QByteArray name = QJsonDocument(QJsonArray{event}).toJson(QJsonDocument::Compact);
  return {name.mid(1, name.size() - 2), QJsonDocument(details).toJson(QJsonDocument::Compact), threadId};
}

QByteArray sessionTraceLine(const TraceEventText& text, qint64 elapsedMs, quint64 sequence, const QByteArray& utc) {
  QByteArray line;
  line.reserve(text.details.size() + text.event.size() + 128);
  line.append(R"({"details":)").append(text.details);
  line.append(R"(,"elapsedMs":)").append(QByteArray::number(elapsedMs));
  line.append(R"(,"event":)").append(text.event);
  line.append(R"(,"sequence":)").append(QByteArray::number(sequence));
  line.append(R"(,"threadId":)").append(QByteArray::number(text.threadId));
  line.append(R"(,"utc":")").append(utc).append("\"}\n");
  return line;
}

QByteArray traceUtcText(qint64 msecsSinceEpoch) {
  return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs).toLatin1();
}

QString sessionLogName(const QDateTime& utc, qint64 processId) {
  return QStringLiteral("session-%1-%2.jsonl").arg(utc.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))).arg(processId);
}

}  // namespace kolo::trace
