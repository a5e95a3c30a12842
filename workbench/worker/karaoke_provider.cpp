#include "worker/karaoke_provider.h"

#include "providers/providers.h"
#include "worker/json_variant.h"

namespace sonmill {

bool customNamesCaseSensitive(const QString& style) {
  return style == "id3" || style == "mp4" || style == "caf";
}

bool isKaraokeProviderField(const QString& name, const QString& style) {
  QString bare = name;
  if (style == "mp4" && bare.startsWith(kMp4FreeformPrefix)) bare = bare.mid(kMp4FreeformPrefix.size());
  return bare.compare(kKaraokeProviderField,
                      customNamesCaseSensitive(style) ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QString normalizeKaraokeProvider(const QString& code) {
  const auto normal = kolo::providers::normalize_code(code.toStdString());
  return normal ? QString::fromStdString(*normal) : QString();
}

QVariantList karaokeProviderValues(const QVariantMap& fields, const QVariantMap& report) {
  const QString style = report.value("customNameStyle").toString();
  const QVariantMap drafts = fields.value("__custom").toMap();
  for (auto it = drafts.cbegin(); it != drafts.cend(); ++it)
    if (isKaraokeProviderField(it.key(), style)) return it.value().toList();
  QVariantList values;
  for (const QVariant& row : report.value("custom").toList()) {
    const QVariantMap record = row.toMap();
    if (isKaraokeProviderField(record.value("key").toString(), style)) values += record.value("values").toList();
  }
  return values;
}

QVariantMap withKaraokeProvider(const QVariantMap& fields, const QVariantMap& report) {
  const QVariantList values = karaokeProviderValues(fields, report);
  QVariantMap result = fields;
  result.insert("karaokeProvider", values.size() == 1 ? normalizeKaraokeProvider(values.first().toString()) : QString());
  return result;
}

QString suggestKaraokeProvider(const QString& baseName) {
  const std::string name = baseName.toStdString();
  const auto split = kolo::providers::split_filename_provider(name);
  return split.code ? QString::fromStdString(*split.code) : QString();
}

QString withoutKaraokeProvider(const QString& baseName) {
  const std::string name = baseName.toStdString();
  const auto split = kolo::providers::split_filename_provider(name);
  return QString::fromUtf8(split.display.data(), static_cast<qsizetype>(split.display.size()));
}

const QVariantList& loadKaraokeProviders() {
  // The compiled-in catalogue is the one text the whole suite reads.
  static const QVariantList providers = toVariant(kolo::providers::catalog()["providers"]).toList();
  return providers;
}

}  // namespace sonmill
