#include "document/lyric_import.h"

#include <QVariantList>

namespace sonmill {

std::optional<QVariantMap> lrcImportRecord(const QVariantMap& import, const QString& language,
                                           const QString& description, bool applyOffset) {
  constexpr qint64 kLatestCue = 4294967295LL;
  const qint64 offset = applyOffset ? import.value("offsetMs").toLongLong() : 0;
  QVariantList cues;
  for (const QVariant& element : import.value("cues").toList()) {
    const QVariantMap cue = element.toMap();
    const qint64 shifted = cue.value("time").toLongLong() - offset;
    if (shifted < 0 || shifted > kLatestCue) return std::nullopt;
    const QString text = cue.value("text").toString();
    cues.append(QVariantMap{{"time", shifted}, {"text", cues.isEmpty() ? text : QStringLiteral("\n") + text}});
  }
  return QVariantMap{{"kind", "synchronized"}, {"language", language}, {"description", description},
                     {"timestampFormat", 2},   {"contentType", 1},   {"cues", cues}};
}

}  // namespace sonmill
