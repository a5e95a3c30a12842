#include "records/operator_rows.h"

#include <QRegularExpression>

#include <cmath>

namespace kolo::records {

bool isHotbarSequence(const QString& sequence) {
  static const QRegularExpression functionKey(QStringLiteral("^F([1-9]|1[0-2])$"));
  return functionKey.match(sequence).hasMatch();
}

QVariantMap hotbarRow(const QString& sequence, const QString& shortLabel, const QString& title,
                      const QString& id) {
  return {{QStringLiteral("key"), sequence},
          {QStringLiteral("label"),
           QStringLiteral("%1 %2").arg(sequence, shortLabel.isEmpty() ? title : shortLabel)},
          {QStringLiteral("title"), title},
          {QStringLiteral("id"), id}};
}

QVariantMap fileEditorFolderRow(const QString& name, const QString& absolutePath, qint64 bytes,
                                const QDateTime& modified, const QLocale& locale) {
  return {{QStringLiteral("name"), name},
          {QStringLiteral("path"), absolutePath},
          {QStringLiteral("size"), locale.formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat)},
          {QStringLiteral("modified"), locale.toString(modified, QLocale::ShortFormat)}};
}

bool anyGainActive(const QVariantList& gains) {
  for (const QVariant& gain : gains)
    if (std::abs(gain.toDouble()) >= 0.01) return true;
  return false;
}

}  // namespace kolo::records
