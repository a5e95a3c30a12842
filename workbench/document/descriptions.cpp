#include "document/descriptions.h"

#include <QLocale>

namespace sonmill {

QString formatLabelText(const QString& containerFormat) {
  return containerFormat.isEmpty() ? QStringLiteral("MP3") : containerFormat.toUpper();
}

QString tagVersionLabelText(const TagFacts& facts) {
  if (!facts.tagKind.isEmpty()) {
    static const QVariantMap names{{"VorbisComments", "Vorbis comments"}, {"Mp4Ilst", "MP4 tags"},
                                   {"Ape", "APEv2"},                      {"Id3v2", "ID3v2"},
                                   {"Asf", "ASF tags"},                   {"CafInfo", "CAF text"},
                                   {"DffNative", "DFF native text"}};
    return names.value(facts.tagKind, facts.tagKind).toString();
  }
  if (facts.compatibilityStaged)
    return QStringLiteral("ID3v2.%1 · draft").arg(facts.compatibilityPlan.value("version").toString());
  QString label = facts.id3v2Version == 0 ? QStringLiteral("No ID3v2 tag")
                                          : QStringLiteral("ID3v2.%1").arg(facts.id3v2Version);
  const QVariantMap trailer = facts.originalMetadata.value("id3v1").toMap();
  if (trailer.value("present").toBool()) label += QStringLiteral(" + v%1").arg(trailer.value("version").toString());
  if (facts.secondaryStaged) label += QStringLiteral(" · secondary draft");
  return label;
}

QString tagDescriptionText(const TagFacts& facts) {
  if (!facts.tagKind.isEmpty() || facts.compatibilityStaged) return tagVersionLabelText(facts);
  if (facts.legacyConversionRequired) return QStringLiteral("ID3v2.%1 · conversion required").arg(facts.id3v2Version);
  if (!facts.loaded) return {};
  if (facts.id3v2Version == 0) return QStringLiteral("No ID3v2 tag · creates v2.4");
  return QStringLiteral("ID3v2.%1 · version preserved").arg(facts.id3v2Version);
}

QString sizeDescriptionText(qint64 bytes) {
  return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
}

}  // namespace sonmill
