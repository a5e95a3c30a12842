// The read-only descriptions of the current file shown in the header and
// the inspector.
#pragma once

#include <QString>
#include <QVariantMap>

namespace sonmill {

struct TagFacts {
  bool loaded = false;
  QString tagKind;
  int id3v2Version = 0;
  QVariantMap originalMetadata;
  bool compatibilityStaged = false;
  QVariantMap compatibilityPlan;
  bool secondaryStaged = false;
  bool legacyConversionRequired = false;
};

// "MP3" for an empty label, otherwise the label upper-cased.
QString formatLabelText(const QString& containerFormat);
QString tagVersionLabelText(const TagFacts& facts);
QString tagDescriptionText(const TagFacts& facts);
// Base-1024 units with two decimals, in the default locale.
QString sizeDescriptionText(qint64 bytes);

}  // namespace sonmill
