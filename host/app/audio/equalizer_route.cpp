#include "audio/equalizer_route.h"

#include "audio/equalizer_profile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

namespace kolo::qtquick {

QString cleanedSingerProfileName(const QString& name) {
  static const QRegularExpression outside(QStringLiteral("[^A-Za-z0-9._-]+"));
  QString cleaned = name.trimmed().left(48);
  cleaned.replace(outside, QStringLiteral("_"));
  return cleaned.isEmpty() ? QStringLiteral("singer") : cleaned;
}

QString singerEqualizerProfilePath(int singerId, const QString& singerName) {
  return QDir(equalizerProfileDirectory())
      .filePath(QStringLiteral("singers/%1-%2.json").arg(singerId).arg(cleanedSingerProfileName(singerName)));
}

QString fillerEqualizerProfilePath(const QString& trackPath) {
  const QByteArray digest = QCryptographicHash::hash(trackPath.toUtf8(), QCryptographicHash::Sha256).toHex();
  return QDir(equalizerProfileDirectory())
      .filePath(QStringLiteral("fillertunes/%1.json").arg(QString::fromLatin1(digest.left(20))));
}

EqualizerRoute chooseEqualizerRoute(bool followMusic, const QString& deckAPath, const QString& deckBPath,
                                    int currentSingerId, const QString& currentSingerName) {
  if (followMusic) {
    const QString track = deckAPath.isEmpty() ? deckBPath : deckAPath;
    if (!track.isEmpty()) return {fillerEqualizerProfilePath(track), QStringLiteral("filler")};
  } else if (currentSingerId > 0) {
    return {singerEqualizerProfilePath(currentSingerId, currentSingerName), QStringLiteral("singer")};
  }
  return {};
}

}  // namespace kolo::qtquick
