// The settings store exported into a snapshot: schema, entry count, then each
// key and value, in the Qt 6.0 data stream format.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kolo::update_snapshot {

inline constexpr qint64 kRetainedSettingsMaxBytes = 33554432;
inline constexpr int kRetainedSettingsMaxKeys = 10000;

using RetainedSettings = QMap<QString, QVariant>;

// Clears `settings` and fills it only on success.
bool readRetainedSettings(const QByteArray& bytes, RetainedSettings& settings, QString& message);

// Exports the synchronised store in `allKeys()` order and proves the export
// reads back as the store's current values.
bool exportRetainedSettings(QSettings& store, QByteArray& bytes, QString& message);

}  // namespace kolo::update_snapshot
