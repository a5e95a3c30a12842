// The workbench's fourteen guard settings: defaults, bounds and the store keys.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace sonmill {

// Store keys live under this group: "guards/" + key.
inline const QString kSettingsGroupPrefix = QStringLiteral("guards/");

QVariantMap defaultDocumentSettings();

// The value as the document keeps it: an int clamped to its bounds for
// "defaultVolume" and "fontAdjustment" (a non-number gives 0 first), a bool
// for the others. Nothing for a key outside the table.
std::optional<QVariant> normalizeDocumentSetting(const QString& key, const QVariant& value);

// Each key from "guards/" + key, the default where the store has none.
QVariantMap readDocumentSettings();
void writeDocumentSetting(const QString& key, const QVariant& value);

}  // namespace sonmill
