#include "worker/karaoke_provider.h"

#include "providers/providers.h"
#include "worker/json_variant.h"

#include <QFile>
#include <QRegularExpression>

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
  static const QRegularExpression bracketed(QStringLiteral("\\[([^\\[\\]]*)\\]"));
  QString name = baseName.trimmed();
  int matches = 0;
  QString suggestion;
  qsizetype from = -1;
  qsizetype length = 0;
  for (auto it = bracketed.globalMatch(name); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    ++matches;
    const QString inner = match.captured(1);
    const QString code = normalizeKaraokeProvider(inner);
    const bool atEdge = match.capturedStart() == 0 || match.capturedEnd() == name.size();
    if (inner != inner.trimmed() || code.isEmpty() || !atEdge) continue;
    for (const QVariant& row : loadKaraokeProviders()) {
      if (row.toMap().value("code").toString() != code) continue;
      suggestion = code;
      from = match.capturedStart();
      length = match.capturedLength();
    }
  }
  // A name that is nothing but the code suggests nothing.
  if (!suggestion.isEmpty() && name.remove(from, length).trimmed().isEmpty()) return {};
  return matches == 1 ? suggestion : QString();
}

QString withoutKaraokeProvider(const QString& baseName) {
  const std::string name = baseName.toStdString();
  const auto split = kolo::providers::split_filename_provider(name);
  return QString::fromUtf8(split.display.data(), static_cast<qsizetype>(split.display.size()));
}

const QVariantList& loadKaraokeProviders() {
  static const QVariantList providers = [] {
    QFile resource(QStringLiteral(":/karaoke/karaoke-providers.json"));
    if (!resource.open(QIODevice::ReadOnly)) return QVariantList();
    const QByteArray text = resource.readAll();
    return toVariantMap(parseJsonObject(text.constData(), static_cast<std::size_t>(text.size())))
        .value("providers")
        .toList();
  }();
  return providers;
}

}  // namespace sonmill
