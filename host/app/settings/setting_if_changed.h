// Write-if-changed for the settings store. Every settings writer goes through
// this one helper so that an unchanged save leaves the store file alone.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

namespace kolo::qtquick {

// Whether the stored value of `key` already equals `value`. The stored value
// is first converted to the written type: an INI store hands back numbers and
// flags as text, a one-entry list as a text and an empty list as an invalid
// value (while the key is still present).
bool storedSettingEquals(const QSettings& store, const QString& key, const QVariant& value);

// Writes `value` unless the stored value equals it; an absent key is always
// written. Returns whether it wrote.
bool setSettingIfChanged(QSettings& store, const QString& key, const QVariant& value);

}  // namespace kolo::qtquick
