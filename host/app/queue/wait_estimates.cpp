#include "queue/wait_estimates.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace kolo::queue {
namespace {

const QString kUnknown = QStringLiteral("\u2014");

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString queueSignature(const QList<std::pair<int, QString>>& entries) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const auto& [id, path] : entries) {
    hash.addData(QByteArray::number(id));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(path.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
  }
  return QString::fromLatin1(hash.result().toHex());
}

QString queueEntryDurationText(qint64 milliseconds) {
  if (milliseconds <= 0) return QStringLiteral("--:--");
  const qint64 c = milliseconds + 500;
  const qint64 h = c / 3600000;
  const qint64 m = (c / 1000 - 3600 * h) / 60;
  const qint64 s = (c / 1000) % 60;
  if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(twoDigits(s));
  return QStringLiteral("%1:%2:%3").arg(h).arg(twoDigits(m), twoDigits(s));
}

QString songLengthText(qint64 milliseconds) {
  if (milliseconds <= 0) return kUnknown;
  const qint64 s = (milliseconds + 500) / 1000;
  return QStringLiteral("%1:%2").arg(twoDigits(s / 60), twoDigits(s % 60));
}

QString queueTotalDurationText(double seconds) {
  // Half away from zero, kept within 32 bits.
  const double rounded = std::round(std::isfinite(seconds) ? seconds : 0.0);
  const qint64 s = rounded < 1 ? 0 : qint64(std::min(rounded, 2147483647.0));
  return QStringLiteral("%1:%2:%3").arg(twoDigits(s / 3600), twoDigits((s % 3600) / 60), twoDigits(s % 60));
}

QString clockText(qint64 epochMilliseconds) {
  if (epochMilliseconds <= 0) return kUnknown;
  return QDateTime::fromMSecsSinceEpoch(epochMilliseconds).toString(QStringLiteral("HH:mm"));
}

QVariantList nextWaitEstimates(const EstimateInputs& in) {
  const qint64 liveLength =
      in.playbackDurationMs > 0 ? std::llround(in.playbackDurationMs) : in.durations.value(in.currentPath);
  qint64 acc = in.live ? std::max<qint64>(liveLength - std::llround(in.playbackPositionMs), 0) : 0;
  QList<int> order;
  for (int i = 0; i < in.singerRows.size(); ++i)
    if (in.live && in.singerRows[i].toMap().value(QStringLiteral("id")).toInt() == in.currentSingerId) order.append(i);
  for (int i = 0; i < in.singerRows.size(); ++i)
    if (!order.contains(i)) order.append(i);

  QVariantList rows;
  for (const int index : order) {
    QVariantMap row = in.singerRows[index].toMap();
    const int id = row.value(QStringLiteral("id")).toInt();
    const auto first = in.firstQueuedPath.constFind(id);
    const bool queued = first != in.firstQueuedPath.cend();
    const qint64 cached = queued ? std::max<qint64>(in.durations.value(first.value()), 0) : 0;
    const qint64 shown = in.live && id == in.currentSingerId ? liveLength : cached;
    const auto played = in.lastPlayedSeconds.constFind(id);
    const bool counted = queued && row.value(QStringLiteral("state")).toString() == QLatin1String("Ready");
    row.insert(QStringLiteral("coreIndex"), index);
    row.insert(QStringLiteral("songLength"), songLengthText(shown));
    row.insert(QStringLiteral("lastPerformance"),
               clockText(played == in.lastPlayedSeconds.cend() ? 0 : std::llround(played.value() * 1000.0)));
    row.insert(QStringLiteral("enteredRotation"), clockText(in.addedAt.value(id)));
    row.insert(QStringLiteral("nextWaitMilliseconds"), counted ? acc : qint64(-1));
    row.insert(QStringLiteral("timingNote"), kTimingNote);
    if (counted && cached > 0) acc += cached;
    rows.append(row);
  }
  return rows;
}

}  // namespace kolo::queue
