#include "recovery/session_name.h"

#include <QLocale>

namespace kolo::qtquick {

QString sanitizeSessionName(const QString& name) {
  QString cleaned = name.simplified();
  cleaned.remove(QChar(0));
  cleaned = cleaned.left(kSessionNameMaximumLength).trimmed();
  if (!cleaned.isEmpty() && cleaned.back().isHighSurrogate()) cleaned.chop(1);
  return cleaned;
}

QString sessionDisplayName(const QString& customName, const QString& profileName, const QDateTime& startedAt) {
  if (!customName.isEmpty()) return customName;
  const QString profile = profileName.trimmed().isEmpty() ? QStringLiteral("Default") : profileName.trimmed();
  const QDateTime when = startedAt.isValid() ? startedAt : QDateTime::currentDateTime();
  return QStringLiteral("%1 \u2014 %2").arg(profile, QLocale::system().toString(when, QLocale::ShortFormat));
}

}  // namespace kolo::qtquick
