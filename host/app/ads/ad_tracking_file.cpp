#include "ads/ad_tracking_file.h"

#include "ads/ad_slot.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace kolo::qtquick {

AdTrackingLoad parseAdTrackingDocument(const QByteArray& bytes) {
  AdTrackingLoad load;
  load.result = AdTrackingLoad::Result::Invalid;
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  const QJsonObject root = document.object();
  // 1.0 is the whole number 1; the text "1" is not.
  const QJsonValue version = root.value(QStringLiteral("schemaVersion"));
  if (!document.isObject() || !version.isDouble() || version.toDouble() != 1.0) return load;
  const QJsonValue slotsValue = root.value(QStringLiteral("slots"));
  if (!slotsValue.isArray()) return load;
  const QJsonArray entries = slotsValue.toArray();
  if (entries.size() > kMaxAdTrackingSlots) return load;
  load.result = AdTrackingLoad::Result::Loaded;
  for (const QJsonValue& entry : entries) {
    QJsonObject slot = entry.toObject();
    if (slot.value(QStringLiteral("outcome")).toString() == QLatin1String("observing")) {
      closeAbandonedAdSlot(slot);
      load.closedAbandoned = true;
    }
    load.records.append(slot);
  }
  return load;
}

AdTrackingLoad loadAdTrackingFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) return {};
  AdTrackingLoad unreadable;
  unreadable.result = AdTrackingLoad::Result::Unreadable;
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxAdTrackingFileBytes) return unreadable;
  // Read one byte past the limit so a file that grew since the size check is refused too.
  const QByteArray bytes = file.read(kMaxAdTrackingFileBytes + 1);
  if (bytes.size() > kMaxAdTrackingFileBytes || file.error() != QFileDevice::NoError) return unreadable;
  return parseAdTrackingDocument(bytes);
}

QByteArray adTrackingSlotJson(const QJsonObject& slot) { return QJsonDocument(slot).toJson(QJsonDocument::Compact); }

QByteArray adTrackingDocument(const QList<QByteArray>& slotJson) {
  qsizetype size = 32;
  for (const QByteArray& text : slotJson) size += text.size() + 1;
  QByteArray document;
  document.reserve(size);
  document += R"({"schemaVersion":1,"slots":[)";
  for (qsizetype i = 0; i < slotJson.size(); ++i) {
    if (i > 0) document += ',';
    document += slotJson[i];
  }
  return document + "]}";
}

}  // namespace kolo::qtquick
