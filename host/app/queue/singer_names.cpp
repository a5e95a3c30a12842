#include "queue/singer_names.h"

#include "records/cleaned_text.h"

#include <QStringList>

namespace kolo::queue {
namespace {

constexpr int kSingerKeyLength = 160;

bool isRemovedControl(QChar c) {
  const char16_t u = c.unicode();
  return u <= 0x08 || u == 0x0B || u == 0x0C || (u >= 0x0E && u <= 0x1F) || u == 0x7F;
}

}  // namespace

QString statisticsSingerKey(const QString& name) {
  QString kept = kolo::records::cutText(name, kSingerKeyLength);
  kept.removeIf(isRemovedControl);
  return kept.simplified().toCaseFolded();
}

QString addedSingerName(const QString& name, bool titleCase) {
  const QString simplified = name.simplified();
  if (!titleCase) return simplified;
  QStringList words = simplified.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (QString& word : words) word[0] = word[0].toUpper();
  return words.join(QLatin1Char(' '));
}

QString normalizedSingerState(const QString& state) {
  const QString trimmed = state.trimmed();
  if (trimmed.compare(QLatin1String("away"), Qt::CaseInsensitive) == 0) return QStringLiteral("Away");
  if (trimmed.compare(QLatin1String("skipped"), Qt::CaseInsensitive) == 0) return QStringLiteral("Skipped");
  return QStringLiteral("Ready");
}

QString normalizeSingerRotationInsertMode(const QString& mode) {
  const QString trimmed = mode.trimmed();
  if (trimmed == QLatin1String("fair") || trimmed == QLatin1String("alwaysLast")) return trimmed;
  return QStringLiteral("half");
}

}  // namespace kolo::queue
