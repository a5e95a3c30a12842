#include "remote/index_progress_text.h"

namespace kolo::qtquick {

QString indexProgressText(bool indexing, uint64_t processed, uint64_t total, const QString& status) {
  if (!indexing || !status.isEmpty()) return status;
  if (total > 0 && total >= processed) {
    return QStringLiteral("Loading song index: %1 of %2 tracks").arg(processed).arg(total);
  }
  return QStringLiteral("Song indexer scanning media folders...");
}

QJsonObject mediaIndexJobCompletion(const QVariantMap& result, const QString& message, const QDateTime& now) {
  const bool succeeded = result.value(QStringLiteral("succeeded")).toBool();
  const QString state = succeeded ? QStringLiteral("succeeded") : QStringLiteral("failed");
  return {
      {QStringLiteral("state"), state},
      {QStringLiteral("status"), state},
      {QStringLiteral("statusCode"), succeeded ? 200 : 500},
      {QStringLiteral("resultStatus"), succeeded ? QStringLiteral("ok") : QStringLiteral("error")},
      {QStringLiteral("message"), message},
      {QStringLiteral("result"),
       QJsonObject{{QStringLiteral("indexed"), result.value(QStringLiteral("indexed")).toLongLong()},
                   {QStringLiteral("rebuilt"), result.value(QStringLiteral("rebuilt")).toBool()},
                   {QStringLiteral("path"), result.value(QStringLiteral("path")).toString()}}},
      {QStringLiteral("completedAt"), now.toUTC().toString(Qt::ISODateWithMs)},
  };
}

}  // namespace kolo::qtquick
