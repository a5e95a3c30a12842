// "ad-delivery.json": {schemaVersion: 1, slots: [...]}, at most 2000 slots,
// read up to 32 MiB.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kolo::qtquick {

inline constexpr qint64 kMaxAdTrackingFileBytes = 33554432;
inline constexpr int kMaxAdTrackingSlots = 2000;

struct AdTrackingLoad {
  enum class Result { Missing, Loaded, Unreadable, Invalid };
  Result result = Result::Missing;
  QJsonArray records;
  bool closedAbandoned = false;  // a slot left "observing" was closed
};

// Parses the document; non-object entries become empty records.
AdTrackingLoad parseAdTrackingDocument(const QByteArray& bytes);
AdTrackingLoad loadAdTrackingFile(const QString& path);

// Compact JSON of one slot; closed slots never change, so their text is kept.
QByteArray adTrackingSlotJson(const QJsonObject& slot);
// The document around slot texts from adTrackingSlotJson, oldest first.
QByteArray adTrackingDocument(const QList<QByteArray>& slotJson);

}  // namespace kolo::qtquick
