// The karaoke provider code kept in the custom field "KARAOKE_PROVIDER".
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

inline const QString kKaraokeProviderField = QStringLiteral("KARAOKE_PROVIDER");
inline const QString kMp4FreeformPrefix = QStringLiteral("----:com.apple.iTunes:");

// Custom names compare case-sensitively for these styles, ignoring case otherwise.
bool customNamesCaseSensitive(const QString& style);

bool isKaraokeProviderField(const QString& name, const QString& style);

// 1-3 ASCII letters or digits after trimming, upper-cased; empty otherwise.
QString normalizeKaraokeProvider(const QString& code);

// A pending "__custom" edit of the field wins over the report's rows.
QVariantList karaokeProviderValues(const QVariantMap& fields, const QVariantMap& report);

QVariantMap withKaraokeProvider(const QVariantMap& fields, const QVariantMap& report);

// A catalogue code bracketed at the start or end of a base name, or empty.
QString suggestKaraokeProvider(const QString& baseName);
// The base name without that bracketed code, trimmed; the trimmed name without one.
QString withoutKaraokeProvider(const QString& baseName);

// The catalogue rows, loaded once.
const QVariantList& loadKaraokeProviders();

}  // namespace sonmill
