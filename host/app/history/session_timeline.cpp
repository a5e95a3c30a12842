#include "history/session_timeline.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kolo::history {
namespace {

const QString kDash = QStringLiteral("\u2014");

QString textOr(const QJsonObject& object, const char* key, const char* fallback) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString::fromLatin1(fallback);
}

QString songLabel(const QJsonObject& entry) {
  const QString title = textOr(entry, "title", "Untitled");
  const QString artist = entry.value(QStringLiteral("artist")).toString();
  return artist.isEmpty() ? title : QStringLiteral("%1 - %2").arg(title, artist);
}

// A finite number above 0, scaled to milliseconds; else invalid.
QDateTime eventTime(const QJsonValue& value, double toMilliseconds) {
  if (!value.isDouble()) return {};
  const double raw = value.toDouble();
  if (!std::isfinite(raw) || raw <= 0) return {};
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(raw * toMilliseconds)).toLocalTime();
}

double playedAtOf(const QJsonObject& entry) {
  const QJsonValue value = entry.value(QStringLiteral("playedAt"));
  const double at = value.isDouble() ? value.toDouble() : 0;
  return std::isfinite(at) && at > 0 ? at : 0;
}

QString whenText(const QDateTime& time) {
  return time.isValid() ? QLocale::system().toString(time, QLocale::ShortFormat) : kDash;
}

void append(QVariantList& rows, const QDateTime& time, const char* event, const QString& singer, const QString& title,
            const QString& artist, const QString& duration, const QString& action) {
  if (action.trimmed().isEmpty()) return;
  rows.append(QVariantMap{{QStringLiteral("when"), whenText(time)},
                          {QStringLiteral("event"), QString::fromLatin1(event)},
                          {QStringLiteral("singer"), singer},
                          {QStringLiteral("title"), title},
                          {QStringLiteral("artist"), artist},
                          {QStringLiteral("duration"), duration},
                          {QStringLiteral("action"), action}});
}

}  // namespace

bool isFailedHistoryEntry(const QJsonObject& entry) {
  if (entry.value(QStringLiteral("aborted")).toBool()) return true;
  const QString status = entry.value(QStringLiteral("status")).toString().toLower();
  return status == QLatin1String("aborted") || status == QLatin1String("stopped") ||
         status == QLatin1String("cancelled");
}

int failedHistoryEntryCount(const QJsonArray& history) {
  return static_cast<int>(std::count_if(history.begin(), history.end(),
                                        [](const QJsonValue& v) { return isFailedHistoryEntry(v.toObject()); }));
}

QString performanceDurationText(const QJsonObject& entry) {
  for (const char* key : {"durationMilliseconds", "durationMs", "performedMilliseconds", "playbackDurationMilliseconds"}) {
    const double ms = entry.value(QLatin1String(key)).toDouble();
    if (!(ms > 0)) continue;
    if (!std::isfinite(ms)) return {};
    const qint64 seconds = std::llround(ms / 1000.0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }
  return {};
}

SessionSpan sessionSpan(const QJsonArray& history, const QDateTime& fallback) {
  double first = 0, last = 0;
  for (const QJsonValue& item : history) {
    const double at = playedAtOf(item.toObject());
    if (at <= 0) continue;
    first = first > 0 ? std::min(first, at) : at;
    last = std::max(last, at);
  }
  if (first <= 0) {
    const QDateTime time = fallback.isValid() ? fallback : QDateTime::currentDateTime();
    return {time, time};
  }
  return {QDateTime::fromSecsSinceEpoch(static_cast<qint64>(first)).toLocalTime(),
          QDateTime::fromSecsSinceEpoch(static_cast<qint64>(last)).toLocalTime()};
}

QVariantList buildSessionTimeline(const QJsonObject& document, bool live, const QDateTime& reference) {
  QVariantList rows;
  for (const QJsonValue& item : document.value(QStringLiteral("singers")).toArray()) {
    const QJsonObject singer = item.toObject();
    const QString name = singer.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) continue;
    append(rows, eventTime(singer.value(QStringLiteral("enteredAt")), 1), "Added", name, {}, {}, {},
           QStringLiteral("Added '%1'.").arg(name));
  }
  const QJsonObject current = document.value(QStringLiteral("current")).toObject();
  if (!current.isEmpty()) {
    const QString singer = current.value(QStringLiteral("singer")).toString();
    const QString label = songLabel(current);
    append(rows, {}, "Loaded", singer, textOr(current, "title", "Untitled"),
           current.value(QStringLiteral("artist")).toString(), {},
           singer.isEmpty() ? QStringLiteral("Loaded '%1'.").arg(label)
                            : QStringLiteral("Loaded '%1' for %2.").arg(label, singer));
  }
  for (const QJsonValue& item : document.value(QStringLiteral("queue")).toArray()) {
    const QJsonObject entry = item.toObject();
    const QString singer = textOr(entry, "singer", "Singer");
    append(rows, eventTime(entry.value(QStringLiteral("queuedAt")), 1), "Queued", singer,
           textOr(entry, "title", "Untitled"), entry.value(QStringLiteral("artist")).toString(), {},
           QStringLiteral("Queued '%1' to %2.").arg(songLabel(entry), singer));
  }
  const QJsonArray historyArray = document.value(QStringLiteral("history")).toArray();
  std::vector<QJsonObject> history;
  history.reserve(historyArray.size());
  for (const QJsonValue& item : historyArray) history.push_back(item.toObject());
  // Timed entries first, ascending; untimed ones after them.
  std::sort(history.begin(), history.end(), [](const QJsonObject& a, const QJsonObject& b) {
    const double x = playedAtOf(a), y = playedAtOf(b);
    if ((x > 0) != (y > 0)) return x > 0;
    return x < y;
  });
  for (const QJsonObject& entry : history) {
    const QString singer = textOr(entry, "singer", "Singer");
    const QString label = songLabel(entry);
    const QString duration = performanceDurationText(entry);
    const bool failed = isFailedHistoryEntry(entry);
    QString action;
    if (failed)
      action = duration.isEmpty()
                   ? QStringLiteral("%1 started '%2', but the performance was stopped.").arg(singer, label)
                   : QStringLiteral("%1 started '%2', but the performance was stopped after %3.").arg(singer, label, duration);
    else
      action = duration.isEmpty() ? QStringLiteral("%1 sang '%2' successfully.").arg(singer, label)
                                  : QStringLiteral("%1 sang '%2' successfully for %3.").arg(singer, label, duration);
    append(rows, eventTime(entry.value(QStringLiteral("playedAt")), 1000), failed ? "Failed" : "Performed", singer,
           textOr(entry, "title", "Untitled"), entry.value(QStringLiteral("artist")).toString(), duration, action);
  }
  if (rows.isEmpty())
    append(rows, reference.isValid() ? reference : QDateTime::currentDateTime(), "Status", {}, {}, {}, {},
           live ? QStringLiteral("No session activity has been recorded yet.")
                : QStringLiteral("No session activity was recorded in this snapshot."));
  return rows;
}

}  // namespace kolo::history
