#include "history/session_timeline.h"

#include <QLocale>
#include <QTimeZone>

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

struct Song {
  QString title;
  QString artist;
  QString label;  // "title - artist", or the title alone
};

Song songOf(const QJsonObject& entry) {
  Song song{
      textOr(entry, "title", "Untitled"), entry.value(QStringLiteral("artist")).toString(), {}};
  song.label =
      song.artist.isEmpty() ? song.title : QStringLiteral("%1 - %2").arg(song.title, song.artist);
  return song;
}

double playedAtOf(const QJsonObject& entry) {
  const QJsonValue value = entry.value(QStringLiteral("playedAt"));
  const double at = value.isDouble() ? value.toDouble() : 0;
  return std::isfinite(at) && at > 0 ? at : 0;
}

// The system locale and zone are looked up once per timeline, not per row.
struct WhenFormat {
  QLocale locale = QLocale::system();
  QString pattern = locale.dateTimeFormat(QLocale::ShortFormat);
  QTimeZone zone = QTimeZone::systemTimeZone();
  QString text(const QDateTime& time) const {
    return time.isValid() ? locale.toString(time, pattern) : kDash;
  }
  // A finite number above 0, scaled to milliseconds; else invalid.
  QDateTime at(double value, double toMilliseconds) const {
    if (!std::isfinite(value) || value <= 0) return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(value * toMilliseconds), zone);
  }
  QDateTime at(const QJsonValue& value, double toMilliseconds) const {
    return value.isDouble() ? at(value.toDouble(), toMilliseconds) : QDateTime();
  }
};

void append(QVariantList& rows, const WhenFormat& when, const QDateTime& time, const char* event,
            const QString& singer, const QString& title, const QString& artist,
            const QString& duration, const QString& action) {
  if (action.trimmed().isEmpty()) return;
  rows.append(QVariantMap{{QStringLiteral("when"), when.text(time)},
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
  return static_cast<int>(std::count_if(history.begin(), history.end(), [](const QJsonValue& v) {
    return isFailedHistoryEntry(v.toObject());
  }));
}

QString performanceDurationText(const QJsonObject& entry) {
  for (const char* key : {"durationMilliseconds", "durationMs", "performedMilliseconds",
                          "playbackDurationMilliseconds"}) {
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

QVariantList buildSessionTimeline(const QJsonObject& document, bool live,
                                  const QDateTime& reference) {
  QVariantList rows;
  const WhenFormat when;
  rows.reserve(document.value(QStringLiteral("history")).toArray().size());
  for (const QJsonValue& item : document.value(QStringLiteral("singers")).toArray()) {
    const QJsonObject singer = item.toObject();
    const QString name = singer.value(QStringLiteral("name")).toString();
    if (name.isEmpty()) continue;
    append(rows, when, when.at(singer.value(QStringLiteral("enteredAt")), 1), "Added", name, {}, {},
           {}, QStringLiteral("Added '%1'.").arg(name));
  }
  const QJsonObject current = document.value(QStringLiteral("current")).toObject();
  if (!current.isEmpty()) {
    const QString singer = current.value(QStringLiteral("singer")).toString();
    const Song song = songOf(current);
    append(rows, when, {}, "Loaded", singer, song.title, song.artist, {},
           singer.isEmpty() ? QStringLiteral("Loaded '%1'.").arg(song.label)
                            : QStringLiteral("Loaded '%1' for %2.").arg(song.label, singer));
  }
  for (const QJsonValue& item : document.value(QStringLiteral("queue")).toArray()) {
    const QJsonObject entry = item.toObject();
    const QString singer = textOr(entry, "singer", "Singer");
    const Song song = songOf(entry);
    append(rows, when, when.at(entry.value(QStringLiteral("queuedAt")), 1), "Queued", singer,
           song.title, song.artist, {},
           QStringLiteral("Queued '%1' to %2.").arg(song.label, singer));
  }
  const QJsonArray historyArray = document.value(QStringLiteral("history")).toArray();
  std::vector<std::pair<double, QJsonObject>> history;
  history.reserve(historyArray.size());
  for (const QJsonValue& item : historyArray) {
    QJsonObject entry = item.toObject();
    history.emplace_back(playedAtOf(entry), std::move(entry));
  }
  // Timed entries first, ascending; untimed ones after them.
  std::sort(history.begin(), history.end(), [](const auto& a, const auto& b) {
    if ((a.first > 0) != (b.first > 0)) return a.first > 0;
    return a.first < b.first;
  });
  for (const auto& [playedAt, entry] : history) {
    const QString singer = textOr(entry, "singer", "Singer");
    const Song song = songOf(entry);
    const QString& label = song.label;
    const QString duration = performanceDurationText(entry);
    const bool failed = isFailedHistoryEntry(entry);
    QString action;
    if (failed)
      action = duration.isEmpty()
                   ? QStringLiteral("%1 started '%2', but the performance was stopped.")
                         .arg(singer, label)
                   : QStringLiteral("%1 started '%2', but the performance was stopped after %3.")
                         .arg(singer, label, duration);
    else
      action =
          duration.isEmpty()
              ? QStringLiteral("%1 sang '%2' successfully.").arg(singer, label)
              : QStringLiteral("%1 sang '%2' successfully for %3.").arg(singer, label, duration);
    append(rows, when, when.at(playedAt, 1000), failed ? "Failed" : "Performed", singer, song.title,
           song.artist, duration, action);
  }
  if (rows.isEmpty())
    append(rows, when, reference.isValid() ? reference : QDateTime::currentDateTime(), "Status", {},
           {}, {}, {},
           live ? QStringLiteral("No session activity has been recorded yet.")
                : QStringLiteral("No session activity was recorded in this snapshot."));
  return rows;
}

}  // namespace kolo::history
